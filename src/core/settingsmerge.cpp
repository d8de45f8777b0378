/*
 * Keeps two running copies from undoing each other's settings, by comparing the store at start-up,
 * just before this copy's exit writes and just after them. SettingsMerger takes the three
 * snapshots in its constructor, Begin() and Finish(), so the exit's writes must fall between the
 * last two. Keys are judged in units that stand or fall together. The recent files stay out of
 * that comparison and are combined by MergeRecentFiles().
 */
#include "settingsmerge.h"
#include "core/profilestore.h"
#include <QSet>

const QString SettingsMerger::kRecentSection = QStringLiteral("Recent File List");

namespace {

// Sections whose values are kept or replaced together.
const char *const kWholeSections[] = {"Display Font", "Window Position", "Toolbars", "Custom Tag List"};

// The unit a key is judged in: "Toolbars/x" belongs to "Toolbars", while a key of a section not
// listed above is a unit of its own.
QString UnitOf(const QString &key)
{
    const QString section = key.section('/', 0, 0);
    for (const char *whole : kWholeSections)
        if (section == QLatin1String(whole)) return section;
    return key;
}

bool Merged(const QString &key) { return key.section('/', 0, 0) == SettingsMerger::kRecentSection; }

ProfileValues Unit(const ProfileValues &all, const QString &unit)
{
    ProfileValues out;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (UnitOf(it.key()) == unit) out.insert(it.key(), it.value());
    return out;
}

// Stores give back what was written in their own types (a number written, text
// read); compared as text, the same value is the same.
bool Same(const ProfileValues &a, const ProfileValues &b)
{
    // A value added or removed counts as a change. Equal key lists also mean that each lookup in
    // `b` below finds its entry.
    if (a.keys() != b.keys()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QVariant &o = b[it.key()];
        // Blobs are compared byte by byte, since different invalid bytes could turn into the same
        // text.
        if (it->typeId() == QMetaType::QByteArray || o.typeId() == QMetaType::QByteArray) {
            if (it->toByteArray() != o.toByteArray()) return false;
        } else if (it->toString() != o.toString()) {
            return false;
        }
    }
    return true;
}

QStringList RecentFrom(const ProfileValues &values)
{
    QStringList files;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (Merged(it.key()) && !it->toString().isEmpty()) files << it->toString();
    return files;
}

} // namespace

ExitMerge MergeAtExit(const ProfileValues &atStart, const ProfileValues &before, const ProfileValues &written)
{
    // Collected from all three snapshots, so that a unit missing from one of them is still judged.
    QSet<QString> units;
    for (const ProfileValues *m : {&atStart, &before, &written})
        for (const QString &k : m->keys())
            if (!Merged(k)) units.insert(UnitOf(k));
    ExitMerge merge;
    for (const QString &unit : units) {
        const ProfileValues start = Unit(atStart, unit), theirs = Unit(before, unit), ours = Unit(written, unit);
        // Theirs wins only when this copy left the unit alone and the other did not. With 1 at
        // start, 2 before and 1 written, the 2 is put back; had this copy written 3, the 3 would
        // stand.
        if (!Same(ours, start) || Same(theirs, start)) continue;
        for (auto it = theirs.begin(); it != theirs.end(); ++it) merge.restore.insert(it.key(), it.value());
        // Restoring alone would leave this copy's extra keys mixed into the other copy's unit.
        for (const QString &k : ours.keys())
            if (!theirs.contains(k)) merge.remove << k;
    }
    return merge;
}

// Names are compared exactly, with case. When `ours` already fills `count`, nothing of `theirs`
// gets in.
QStringList MergeRecentFiles(const QStringList &ours, const QStringList &theirs, int count)
{
    QStringList out;
    for (const QStringList *list : {&ours, &theirs})
        for (const QString &f : *list)
            if (out.size() < count && !f.isEmpty() && !out.contains(f)) out << f;
    return out;
}

SettingsMerger::SettingsMerger(ProfileStore &store) : store_(store), atStart_(store.Values()) {}

void SettingsMerger::NoteDefaults(const std::function<void(ProfileStore &)> &write)
{
    // A scratch store collects the keys and values without touching the real one.
    MemoryProfileStore asRead;
    write(asRead);
    const ProfileValues values = asRead.Values();
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!atStart_.contains(it.key())) defaults_.insert(it.key(), it.value());
    // Only keys missing at start-up were collected, so values really read from the store are not
    // overwritten.
    atStart_.insert(defaults_);
}

void SettingsMerger::Begin()
{
    // A second snapshot, taken after the exit's writes have begun, would mistake this copy's own
    // values for the other's.
    if (begun_) return;
    begun_ = true;
    store_.Sync();
    before_ = store_.Values();
    // Still missing, it still reads as the default: the other copy did not remove it.
    for (auto it = defaults_.begin(); it != defaults_.end(); ++it)
        if (!before_.contains(it.key())) before_.insert(it.key(), it.value());
}

// Compares the snapshot of Begin() with the one from start-up, so it has nothing to report before
// Begin(). A changed order counts as a change too.
QStringList SettingsMerger::OtherCopysRecentFiles() const
{
    const QStringList theirs = RecentFrom(before_);
    return theirs == RecentFrom(atStart_) ? QStringList() : theirs;
}

WriteResult SettingsMerger::Finish()
{
    // If this copy's writes cannot be stored, the merge is skipped and the reason goes to the
    // caller.
    if (const WriteResult written = store_.Sync(); !written.ok()) return written;
    const ExitMerge merge = MergeAtExit(atStart_, before_, store_.Values());
    for (auto it = merge.restore.begin(); it != merge.restore.end(); ++it) store_.SetValue(it.key(), it.value());
    for (const QString &k : merge.remove) store_.RemoveValue(k);
    // The merge changed the store again, so it needs a second write, whose result is the answer.
    return store_.Sync();
}
