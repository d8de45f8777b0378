#pragma once
#include <QCollator>
#include <QString>
#include <cstdint>
#include <list>
#include <vector>

class ProfileStore;

// One tag of the user's own: the texts put before and after the selection and
// the name shown in the menu, the toolbar's tooltip and the list dialog.
struct CCustomTag {
    QString startText;   // line breaks are "\r\n"
    QString endText;     // may be empty
    QString name;
    uint32_t commandId = 0;   // 0 until the list numbers the tag

    bool operator==(const CCustomTag &) const = default;
};

// Command ids 10001 to 10999 go to the tags in list order, so the list can
// number at most this many.
constexpr int kMaxCustomTags = 999;

// The section that holds one subkey per tag, "0", "1", ... with "Name",
// "Start" and "End".
inline const QString kCustomTagSection = QStringLiteral("Custom Tag List");

// The user's tags in order. Elements stay where they are while others are
// appended or removed, so a dialog may hold pointers to them; only
// SortAndNumber moves them.
class CCustomTagList {
public:
    using iterator = std::list<CCustomTag>::iterator;
    using const_iterator = std::list<CCustomTag>::const_iterator;

    // Replaces the list by what `store` holds: consecutive subkeys from "0", up to
    // the first missing one or one without a name, at most kMaxCustomTags. The
    // tags read are also kept apart, for SaveCustomTagChanges.
    void LoadCustomTags(const ProfileStore &store);
    // Rewrites the section: every old subkey goes, then the tags from "0" in list order.
    void SaveCustomTags(ProfileStore &store) const;
    // The exit's save, where another copy of the program may have rewritten the
    // section meanwhile: what this list changed since LoadCustomTags is applied
    // to the list as stored now (MergeTagChanges), and the result sorted,
    // numbered and saved. With no change here the section is left as it is.
    void SaveCustomTagChanges(ProfileStore &store) const;

    // Stable sort by name in the user's locale collation, case-sensitive; then
    // tag i gets command id 10001 + i.
    void SortAndNumber();
    // The first tag with this command id, nullptr if there is none.
    const CCustomTag *FindById(uint32_t id) const;

    CCustomTag &Append(CCustomTag tag);
    void Remove(const CCustomTag *tag);   // a tag not in the list changes nothing
    void Clear() { tags_.clear(); }   // what LoadCustomTags read stays apart

    int count() const { return int(tags_.size()); }
    bool isFull() const { return count() >= kMaxCustomTags; }
    iterator begin() { return tags_.begin(); }
    iterator end() { return tags_.end(); }
    const_iterator begin() const { return tags_.begin(); }
    const_iterator end() const { return tags_.end(); }

private:
    std::list<CCustomTag> tags_;
    std::vector<CCustomTag> loaded_;
};

// A tag here is its name with its two texts. What went from `before` to
// `after` applied to `stored`: a tag added is added, a tag removed is removed,
// and a changed tag is one removed and one added. A tag added or removed in
// both is so once. The result keeps `stored`'s order, additions at the end.
std::vector<CCustomTag> MergeTagChanges(const std::vector<CCustomTag> &before, const std::vector<CCustomTag> &after,
                                        const std::vector<CCustomTag> &stored);

// How tag names are ordered: the user's locale collation, case-sensitive.
QCollator NameCollator();

// The one list of the process, read at start-up and written at exit.
CCustomTagList &TheCustomTagList();

// A tag button's tooltip: the name's first 79 characters.
QString CustomTagTooltip(const QString &name);
