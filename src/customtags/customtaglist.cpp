/*
 * Keeps the user's tags in order and moves them between memory and the profile store. Loading
 * fills the list and a second copy of what was read; the save at exit compares the two and, when
 * they differ, replays the difference on a fresh read of the store. That comparison goes by a
 * tag's three texts, since sorting can change its command id. FindById finds a newly appended tag
 * only after SortAndNumber has run.
 */
#include "customtaglist.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include <algorithm>
#include <vector>

namespace {

QString TagSection(int n) { return kCustomTagSection + '\\' + QString::number(n); }

constexpr qsizetype kTooltipLength = 79;

bool SameTag(const CCustomTag &a, const CCustomTag &b)
{
    return a.name == b.name && a.startText == b.startText && a.endText == b.endText;
}

int CountOf(const std::vector<CCustomTag> &tags, const CCustomTag &tag)
{
    return int(std::count_if(tags.begin(), tags.end(), [&tag](const CCustomTag &t) { return SameTag(t, tag); }));
}

// Order does not count, only how often each tag occurs. Equal sizes make one direction enough: {X,
// X, Y} and {X, Y, Y} differ because X occurs twice in one and once in the other.
bool SameTags(const std::vector<CCustomTag> &a, const std::vector<CCustomTag> &b)
{
    return a.size() == b.size() &&
           std::all_of(a.begin(), a.end(), [&](const CCustomTag &t) { return CountOf(a, t) == CountOf(b, t); });
}

} // namespace

void CCustomTagList::LoadCustomTags(const ProfileStore &store)
{
    tags_.clear();
    for (int n = 0; n < kMaxCustomTags; ++n) {
        const QString section = TagSection(n);
        const QString name = store.GetProfileString(section, "Name", {});
        // A missing subkey reads as an empty name through the default, so a gap ends the list just
        // as a nameless tag does.
        if (name.isEmpty()) break;
        tags_.push_back({store.GetProfileString(section, "Start", {}), store.GetProfileString(section, "End", {}), name,
                         uint32_t(ID_CUSTOM_FIRST + n)});
    }
    loaded_.assign(tags_.begin(), tags_.end());
}

void CCustomTagList::SaveCustomTags(ProfileStore &store) const
{
    // The names are taken once, so a subkey that will not go cannot keep the loop alive.
    for (const QString &old : store.Subkeys(kCustomTagSection)) store.DeleteSection(kCustomTagSection + '\\' + old);
    // The numbers must run without a gap, since loading stops at the first one missing.
    int n = 0;
    for (const CCustomTag &tag : tags_) {
        const QString section = TagSection(n++);
        store.WriteProfileString(section, "Name", tag.name);
        store.WriteProfileString(section, "Start", tag.startText);
        store.WriteProfileString(section, "End", tag.endText);
    }
}

void CCustomTagList::SaveCustomTagChanges(ProfileStore &store) const
{
    const std::vector<CCustomTag> now(tags_.begin(), tags_.end());
    if (SameTags(now, loaded_)) return;
    // A separate list does the reading, so that loaded_ here keeps the state of the last load to
    // compare against.
    CCustomTagList stored;
    stored.LoadCustomTags(store);
    CCustomTagList merged;
    for (CCustomTag &tag : MergeTagChanges(loaded_, now, stored.loaded_)) merged.Append(std::move(tag));
    merged.SortAndNumber();
    merged.SaveCustomTags(store);
}

std::vector<CCustomTag> MergeTagChanges(const std::vector<CCustomTag> &before, const std::vector<CCustomTag> &after,
                                        const std::vector<CCustomTag> &stored)
{
    // How many of a tag the result holds: as many as stored, unless this side
    // added or removed it; then at least, or at most, as many as this side has.
    const auto wanted = [&](const CCustomTag &tag) {
        // With one copy before, two after and one stored, the result gets max(1, 2) = 2; with none
        // after, min(1, 0) = 0. A tag untouched here follows the store, so one deleted there is
        // not brought back.
        const int was = CountOf(before, tag), ours = CountOf(after, tag), now = CountOf(stored, tag);
        return ours > was ? std::max(now, ours) : ours < was ? std::min(now, ours) : now;
    };
    std::vector<CCustomTag> merged;
    for (const std::vector<CCustomTag> *from : {&stored, &after})
        for (const CCustomTag &tag : *from)
            if (CountOf(merged, tag) < wanted(tag)) merged.push_back(tag);
    return merged;
}

void CCustomTagList::SortAndNumber()
{
    const QCollator collator = NameCollator();
    std::vector<CCustomTag> sorted(tags_.begin(), tags_.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&collator](const CCustomTag &a, const CCustomTag &b) { return collator.compare(a.name, b.name) < 0; });
    // The elements are made anew here, so pointers into the list from before the call are no
    // longer valid.
    tags_.clear();
    uint32_t id = ID_CUSTOM_FIRST;
    for (CCustomTag &tag : sorted) {
        tag.commandId = id++;
        tags_.push_back(std::move(tag));
    }
}

const CCustomTag *CCustomTagList::FindById(uint32_t id) const
{
    // A tag added since the last numbering has id 0 and no command yet.
    if (id < uint32_t(ID_CUSTOM_FIRST) || id > uint32_t(ID_CUSTOM_LAST)) return nullptr;
    const auto it = std::find_if(tags_.begin(), tags_.end(), [id](const CCustomTag &t) { return t.commandId == id; });
    return it == tags_.end() ? nullptr : &*it;
}

CCustomTag &CCustomTagList::Append(CCustomTag tag)
{
    tags_.push_back(std::move(tag));
    return tags_.back();
}

// Compares addresses, so a second tag with the same texts stays.
void CCustomTagList::Remove(const CCustomTag *tag)
{
    tags_.remove_if([tag](const CCustomTag &t) { return &t == tag; });
}

QCollator NameCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

CCustomTagList &TheCustomTagList()
{
    static CCustomTagList list;
    return list;
}

// The length counts UTF-16 units: a surrogate pair split by the cut at 79 loses its first half
// too, which leaves 78.
QString CustomTagTooltip(const QString &name)
{
    QString tip = name.left(kTooltipLength);
    if (tip.size() == kTooltipLength && tip.back().isHighSurrogate()) tip.chop(1);   // no half character
    return tip;
}
