#pragma once
#include "core/writeresult.h"
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <functional>

class ProfileStore;

// Two copies of the program share one settings store, and each writes every
// value at exit. So that the copy exiting last does not undo the other's
// changes, a value this copy did not change while it ran, but which the store
// no longer holds as this copy read it, keeps the store's value.
//
// Values that only make sense together (the display font, the window
// placement, the bar layout, the custom tag list) are kept or replaced as one.
// The recent-file list is merged instead: this copy's entries first; and the
// custom tag list is merged tag by tag before it is written
// (CCustomTagList::SaveCustomTagChanges), so that what stands is already both.
using ProfileValues = QMap<QString, QVariant>;   // "section/name" -> value

struct ExitMerge {
    ProfileValues restore;   // values to put back as the store held them
    QStringList remove;      // values this copy wrote that the other copy had removed
};
// `atStart`: the store as this copy read it; `before`: the store at exit before
// this copy wrote; `written`: the store after this copy wrote.
ExitMerge MergeAtExit(const ProfileValues &atStart, const ProfileValues &before, const ProfileValues &written);

// This copy's entries first, then the other copy's, without repeats, `count` in all.
QStringList MergeRecentFiles(const QStringList &ours, const QStringList &theirs, int count);

// The exit's order around the writes of the application and its frames:
// Begin() reads the store again before anything is written; Finish() writes,
// puts back what the other copy changed, and answers whether the store could
// be written (ProfileStore::Sync).
class SettingsMerger {
public:
    explicit SettingsMerger(ProfileStore &store);   // takes the start-up snapshot
    // A value the store lacked was read as its default; `write` writes what this
    // copy read, so that writing the default back at exit counts as no change.
    void NoteDefaults(const std::function<void(ProfileStore &)> &write);
    void Begin();   // once: the first call, before the first of the exit's writes
    // The recent files as another copy left them, or none when it left them alone.
    QStringList OtherCopysRecentFiles() const;
    WriteResult Finish();

    static const QString kRecentSection;   // the recent-file list's section, merged apart

private:
    ProfileStore &store_;
    ProfileValues atStart_;
    ProfileValues defaults_;
    ProfileValues before_;
    bool begun_ = false;
};
