/*
 * Keeps the recent file list free of duplicates and within its size, and moves it to and from the
 * profile store as the values File1, File2 and so on.
 */
#include "recentfiles.h"
#include "core/profilestore.h"
#include "core/settingsmerge.h"
#include <QDir>
#include <QFileInfo>

namespace {
const QString &kSection = SettingsMerger::kRecentSection;
QString valueName(int i) { return QStringLiteral("File%1").arg(i + 1); }
} // namespace

void RecentFileList::Load(const ProfileStore &store)
{
    files_.clear();
    for (int i = 0; i < size_; ++i) {
        const QString f = store.GetProfileString(kSection, valueName(i), QString());
        if (!f.isEmpty() && !files_.contains(f)) files_ << f;
    }
}

void RecentFileList::Save(ProfileStore &store) const
{
    // Slots past the end of the list are written as empty strings, which wipes older entries; Load
    // skips them.
    for (int i = 0; i < size_; ++i) store.WriteProfileString(kSection, valueName(i), files_.value(i));
}

void RecentFileList::Add(const QString &path)
{
    // One spelling per file: "a/../b.htm" and "b.htm" become the same entry, so removeAll finds
    // it.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    files_.removeAll(full);
    files_.prepend(full);
    while (files_.size() > size_) files_.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < files_.size()) files_.removeAt(index);
}

void RecentFileList::Append(const QStringList &others)
{
    files_ = MergeRecentFiles(files_, others, size_);
}
