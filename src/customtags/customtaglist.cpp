#include "customtaglist.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include <algorithm>
#include <vector>

namespace {

QString TagSection(int n) { return kCustomTagSection + '\\' + QString::number(n); }

constexpr qsizetype kTooltipLength = 79;

} // namespace

void CCustomTagList::LoadCustomTags(const ProfileStore &store)
{
    tags_.clear();
    for (int n = 0; n < kMaxCustomTags; ++n) {
        const QString section = TagSection(n);
        const QString name = store.GetProfileString(section, "Name", {});
        if (name.isEmpty()) break;
        tags_.push_back({store.GetProfileString(section, "Start", {}), store.GetProfileString(section, "End", {}), name,
                         uint32_t(ID_CUSTOM_FIRST + n)});
    }
}

void CCustomTagList::SaveCustomTags(ProfileStore &store) const
{
    // The names are taken once, so a subkey that will not go cannot keep the loop alive.
    for (const QString &old : store.Subkeys(kCustomTagSection)) store.DeleteSection(kCustomTagSection + '\\' + old);
    int n = 0;
    for (const CCustomTag &tag : tags_) {
        const QString section = TagSection(n++);
        store.WriteProfileString(section, "Name", tag.name);
        store.WriteProfileString(section, "Start", tag.startText);
        store.WriteProfileString(section, "End", tag.endText);
    }
}

void CCustomTagList::SortAndNumber()
{
    const QCollator collator = NameCollator();
    std::vector<CCustomTag> sorted(tags_.begin(), tags_.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&collator](const CCustomTag &a, const CCustomTag &b) { return collator.compare(a.name, b.name) < 0; });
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

QString CustomTagTooltip(const QString &name)
{
    QString tip = name.left(kTooltipLength);
    if (tip.size() == kTooltipLength && tip.back().isHighSurrogate()) tip.chop(1);   // no half character
    return tip;
}
