/*
 * Checks the tag list without a window: loading from numbered subkeys, sorting and numbering,
 * finding, removing, saving, and merging with a list that changed in the meantime. Most tests use
 * a store in memory; one goes through a real settings file. Store writes raw values and can leave
 * some out, while StoreList writes through the list's own save. Two rules run through the tests:
 * stored tags count only up to the first gap or empty name, and ids run from 10001 in list order.
 */
#include "core/profilestore.h"
#include "customtags/customtaglist.h"
#include "framework/qsettingsstore.h"
#include "support/customtagprint.h"
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

QString Section(int n) { return QStringLiteral("Custom Tag List\\%1").arg(n); }

// One stored subkey; a missing value is not written at all.
struct Stored {
    int subkey;
    std::optional<QString> name, start, end;
};

void Store(ProfileStore &store, const std::vector<Stored> &entries)
{
    for (const Stored &e : entries) {
        // An empty string is written as a value that exists but is empty, so a case can tell it
        // from a value that is missing.
        if (e.name) store.WriteProfileString(Section(e.subkey), "Name", *e.name);
        if (e.start) store.WriteProfileString(Section(e.subkey), "Start", *e.start);
        if (e.end) store.WriteProfileString(Section(e.subkey), "End", *e.end);
    }
}

// The braces fill a CCustomTag as start, end, name, id, whereas a Stored has its name before the
// texts. Append keeps the given order and ids, so a test can set up a list that was never sorted
// or numbered.
CCustomTagList ListOf(std::initializer_list<CCustomTag> tags)
{
    CCustomTagList list;
    for (const CCustomTag &t : tags) list.Append(t);
    return list;
}

std::vector<CCustomTag> Tags(const CCustomTagList &list) { return {list.begin(), list.end()}; }

QStringList Names(const CCustomTagList &list)
{
    QStringList names;
    for (const CCustomTag &t : list) names << t.name;
    return names;
}

// ---- Loading ----------------------------------------------------------------

struct LoadCase {
    const char *label;
    std::vector<Stored> stored;
    QStringList names;
};

class LoadCustomTags : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadCustomTags, ReadsConsecutiveSubkeysUpToTheFirstGapOrEmptyName)
{
    MemoryProfileStore store;
    Store(store, GetParam().stored);
    // The list starts with a tag of its own, which loading has to replace. With nothing stored the
    // result is an empty list, not the old tag.
    CCustomTagList list = ListOf({{"<old>", "", "left over", 10001}});
    list.LoadCustomTags(store);
    EXPECT_EQ(Names(list), GetParam().names);
    // The ids follow the stored order, because loading does not sort: in registry_order_kept b
    // gets 10001 and a gets 10002.
    uint32_t id = 10001;
    for (const CCustomTag &t : list) EXPECT_EQ(t.commandId, id++) << t.name.toStdString();
}

// In gap_at_2 the tag in subkey 3 is present but not reached, as reading stops at 2. A missing
// name acts like an empty one, even in subkey 0, where it leaves the whole list empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadCustomTags,
    ::testing::Values(LoadCase{"nothing_stored", {}, {}},
                      LoadCase{"registry_order_kept", {{0, "b", "<b>", ""}, {1, "a", "<a>", ""}}, {"b", "a"}},
                      LoadCase{"gap_at_2", {{0, "x", "<x>", ""}, {1, "y", "<y>", ""}, {3, "z", "<z>", ""}}, {"x", "y"}},
                      LoadCase{"empty_name_ends_the_list",
                               {{0, "x", "<x>", ""}, {1, "", "<y>", ""}, {2, "z", "<z>", ""}},
                               {"x"}},
                      LoadCase{"missing_name_ends_the_list", {{0, std::nullopt, "<x>", ""}, {1, "y", "<y>", ""}}, {}}),
    [](const ::testing::TestParamInfo<LoadCase> &row) { return std::string(row.param.label); });

TEST(CustomTagList, MissingTextsLoadEmpty)
{
    MemoryProfileStore store;
    // Only the name decides whether a subkey counts. A tag without its start or end text is kept
    // and does not stop the reading.
    Store(store, {{0, "no end", "<hr>", std::nullopt}, {1, "no texts", std::nullopt, std::nullopt}});
    CCustomTagList list;
    list.LoadCustomTags(store);
    EXPECT_EQ(Tags(list), (std::vector<CCustomTag>{{"<hr>", "", "no end", 10001}, {"", "", "no texts", 10002}}));
}

TEST(CustomTagList, AtMost999TagsAreRead)
{
    MemoryProfileStore store;
    std::vector<Stored> stored;
    for (int n = 0; n < 1005; ++n) stored.push_back({n, QString::number(n), "<t>", ""});
    Store(store, stored);
    CCustomTagList list;
    list.LoadCustomTags(store);
    ASSERT_EQ(list.count(), 999);
    EXPECT_EQ(Names(list).last(), "998");
    // The last tag read comes from subkey 998, and 10001 + 998 = 10999. The six further subkeys
    // are ignored.
    EXPECT_EQ(std::prev(list.end())->commandId, 10999u);
    EXPECT_TRUE(list.isFull());
}

// ---- Sorting, numbering, finding -------------------------------------------

TEST(CustomTagList, SortAndNumberOrdersByNameStablyAndNumbersFrom10001)
{
    // The two tags named b differ in their start text, which makes it visible that equal names
    // keep their order.
    CCustomTagList list = ListOf({{"<b1>", "", "b", 0}, {"<c>", "", "c", 0}, {"<b2>", "", "b", 0}, {"<a>", "", "a", 0}});
    list.SortAndNumber();
    EXPECT_EQ(Tags(list), (std::vector<CCustomTag>{{"<a>", "", "a", 10001},
                                                   {"<b1>", "", "b", 10002},
                                                   {"<b2>", "", "b", 10003},
                                                   {"<c>", "", "c", 10004}}));
    EXPECT_EQ(list.FindById(10003)->startText, "<b2>");
}

TEST(CustomTagList, SortFollowsTheUsersCollationAndKeepsCase)
{
    // The default locale belongs to the whole process, so it is fixed for the sort and put back
    // before the check. A plain sort by character code would place "B" and "Banana" ahead of
    // "apple".
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CCustomTagList list = ListOf({{"", "", "cherry", 0}, {"", "", "Banana", 0}, {"", "", "apple", 0},
                                  {"", "", "B", 0}, {"", "", "b", 0}});
    list.SortAndNumber();
    QLocale::setDefault(before);
    // Letters before case, yet "b" and "B" are not the same name.
    EXPECT_EQ(Names(list), QStringList({"apple", "b", "B", "Banana", "cherry"}));
}

TEST(CustomTagList, FindByIdFindsOnlyNumberedTags)
{
    CCustomTagList list = ListOf({{"<a>", "", "a", 10001}});
    // A tag added later has id 0 until the next numbering, and asking for 0 must not return it.
    // After SortAndNumber it is second by name and therefore has 10002.
    list.Append({"<new>", "", "new", 0});   // added since the last numbering
    EXPECT_EQ(list.FindById(10001)->name, "a");
    EXPECT_EQ(list.FindById(0), nullptr);
    EXPECT_EQ(list.FindById(10002), nullptr);
    EXPECT_EQ(list.FindById(10000), nullptr);
    list.SortAndNumber();
    EXPECT_EQ(list.FindById(10002)->name, "new");
}

TEST(CustomTagList, RemoveTakesOnlyThatTagAndKeepsTheOthersInPlace)
{
    CCustomTagList list = ListOf({{"<a>", "", "same", 0}, {"<b>", "", "same", 0}, {"<c>", "", "other", 0}});
    // Remove goes by the tag's address. Two tags here share a name, so removal by name could take
    // the wrong one.
    const CCustomTag *second = &*std::next(list.begin());
    const CCustomTag *third = &*std::next(list.begin(), 2);
    list.Remove(second);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.begin()->startText, "<a>");
    // The remaining tag has the same address as before, so the list may not move its elements when
    // one is removed.
    EXPECT_EQ(&*std::next(list.begin()), third);   // a dialog's reference to it still holds
    // A pointer to a tag outside the list changes nothing.
    const CCustomTag stranger;
    list.Remove(&stranger);
    EXPECT_EQ(list.count(), 2);
}

// ---- Saving -----------------------------------------------------------------

TEST(CustomTagList, SaveAfterTheListShrankLeavesNoStaleSubkey)
{
    MemoryProfileStore store;
    Store(store, {{0, "e", "<e>", ""}, {1, "d", "<d>", ""}, {2, "c", "<c>", ""}, {3, "b", "<b>", ""}, {4, "a", "<a>", ""}});
    CCustomTagList list;
    list.LoadCustomTags(store);
    // Taking the first tag three times drops e, d and c. Sorting turns the remaining b, a into a,
    // b for subkeys 0 and 1, and the old subkeys 2 to 4 have to go.
    list.Remove(&*list.begin());
    list.Remove(&*list.begin());
    list.Remove(&*list.begin());
    list.SortAndNumber();
    list.SaveCustomTags(store);
    QStringList keys = store.Subkeys("Custom Tag List");
    // Sorted here so that the check does not depend on the order in which the store lists its
    // subkeys.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"0", "1"}));
    EXPECT_EQ(store.GetProfileString(Section(0), "Name", ""), "a");
    EXPECT_EQ(store.GetProfileString(Section(1), "Name", ""), "b");
    EXPECT_EQ(store.GetProfileString(Section(1), "Start", ""), "<b>");

    // Saving an empty list clears all the subkeys, so the tags do not come back at the next start.
    CCustomTagList().SaveCustomTags(store);
    EXPECT_TRUE(store.Subkeys("Custom Tag List").isEmpty());
}

// A store whose subkeys cannot be deleted, like a key the user may not change.
class UndeletableStore : public MemoryProfileStore {
public:
    // Deleting has no effect, so a save that repeated until the old subkeys were gone would never
    // return.
    void DeleteSection(const QString &) override {}
};

TEST(CustomTagList, SaveEndsEvenWhenAnOldSubkeyCannotBeDeleted)
{
    UndeletableStore store;
    Store(store, {{0, "old0", "<o>", ""}, {5, "old5", "<o>", ""}});
    ListOf({{"<n>", "</n>", "new", 10001}}).SaveCustomTags(store);
    // The new values are written over the subkey that could not be deleted.
    EXPECT_EQ(store.GetProfileString(Section(0), "Name", ""), "new");
    EXPECT_EQ(store.GetProfileString(Section(0), "End", ""), "</n>");
}

TEST(CustomTagList, TextsRoundTripUnchangedThroughTheSettingsFile)
{
    // The texts hold characters that mean something in a settings file: quotes, semicolons, a
    // leading "@", backslashes, line ends and outer blanks. The ids are those that loading gives
    // in stored order, so whole tags can be compared.
    const std::vector<CCustomTag> tags = {
        {"<table>\r\n<tr>\r\n<td>", "</td>\r\n</tr>\r\n</table>\r\n", "table, with breaks", 10001},
        {"  <p class=\"a;b\"> ", "\t</p>", "@quotes = and ; and # kept", 10002},
        {"&nbsp;\u00a0\u00e9\u4e2d", "", "R&D \\ back\\slash", 10003},
        {"\n", "\r", "lone line ends", 10004},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("tags.conf");
    {
        // The inner block destroys this store before the file is opened again, so no value is
        // still waiting to be written.
        QSettingsProfileStore store(file);
        CCustomTagList list;
        for (const CCustomTag &t : tags) list.Append(t);
        list.SaveCustomTags(store);
    }
    QSettingsProfileStore reread(file);
    CCustomTagList loaded;
    loaded.LoadCustomTags(reread);
    EXPECT_EQ(Tags(loaded), tags);
}

// ---- Two copies at exit -----------------------------------------------------

// Another copy of the program may rewrite the list while this one runs; this
// copy's exit applies what it changed to the list as stored then.
struct TagMergeCase {
    const char *name;
    std::vector<CCustomTag> atStart;     // stored when this copy started
    std::vector<CCustomTag> ours;        // this copy's list at exit
    std::vector<CCustomTag> storedNow;   // what the other copy wrote meanwhile
    std::vector<CCustomTag> expected;    // stored after this copy's exit, from "0"
};

void PrintTo(const TagMergeCase &c, std::ostream *os) { *os << c.name; }

void StoreList(ProfileStore &store, const std::vector<CCustomTag> &tags)
{
    CCustomTagList list;
    for (const CCustomTag &t : tags) list.Append(t);
    list.SaveCustomTags(store);   // in this order, unsorted
}

// Leaves out the ids, because the expected tags are written without one while loaded tags are
// numbered. kA2, for example, becomes "a <a class=x></a>".
QStringList Described(const std::vector<CCustomTag> &tags)
{
    QStringList out;
    for (const CCustomTag &t : tags) out << t.name + " " + t.startText + t.endText;
    return out;
}

class TagMerge : public ::testing::TestWithParam<TagMergeCase> {};

TEST_P(TagMerge, AppliesThisCopysChangesToTheListAsStoredNow)
{
    const TagMergeCase &c = GetParam();
    MemoryProfileStore store;
    StoreList(store, c.atStart);
    CCustomTagList list;
    // Loading comes first, because this is where the list meets the tags of atStart. The later
    // save needs them to tell a tag added here from one removed by the other copy. Clear and
    // Append then play the user's edits.
    list.LoadCustomTags(store);
    list.Clear();
    for (const CCustomTag &t : c.ours) list.Append(t);
    list.SortAndNumber();
    // The other copy's save comes after this copy's load and before its exit.
    StoreList(store, c.storedNow);

    list.SaveCustomTagChanges(store);
    CCustomTagList stored;
    stored.LoadCustomTags(store);
    EXPECT_EQ(Described(Tags(stored)), Described(c.expected));
    // Loading stops at a gap, so the subkeys are counted too; a leftover behind the gap would
    // otherwise go unseen.
    EXPECT_EQ(store.Subkeys("Custom Tag List").size(), c.expected.size());
}

// The three tags named a differ in their start text, so they stand for one tag before and after a
// change.
const CCustomTag kA{"<a>", "</a>", "a"}, kA2{"<a class=x>", "</a>", "a"}, kA3{"<a id=y>", "</a>", "a"};
const CCustomTag kB{"<b>", "</b>", "b"}, kC{"<c>", "", "c"}, kX{"<x>", "</x>", "x"}, kZ{"<z>", "", "z"};

// A removal here holds only if the other copy left the tag alone: in RemoveHereChangeThere the
// changed kA2 stays. A change here brings back a tag removed there. When both changed one tag,
// both forms are kept, the stored one first. In AddHereRemoveThere b stays away, since this copy
// did not touch it, and x is added. Once something has changed here the result is sorted, as in
// NoOtherCopy, where b, a and c are stored as a, b, c.
INSTANTIATE_TEST_SUITE_P(
    CustomTagList, TagMerge,
    ::testing::Values(
        TagMergeCase{"BothAdd", {kA}, {kA, kX}, {kA, kC}, {kA, kC, kX}},
        TagMergeCase{"AddHereRemoveThere", {kA, kB}, {kA, kB, kX}, {kA}, {kA, kX}},
        TagMergeCase{"RemoveHereAddThere", {kA, kB}, {kA}, {kA, kB, kC}, {kA, kC}},
        TagMergeCase{"RemoveHereChangeThere", {kA, kB}, {kB}, {kA2, kB}, {kA2, kB}},
        TagMergeCase{"ChangeHereRemoveThere", {kA, kB}, {kA2, kB}, {kB}, {kA2, kB}},
        TagMergeCase{"BothChangeOneTag", {kA}, {kA2}, {kA3}, {kA3, kA2}},
        TagMergeCase{"BothAddTheSameTag", {}, {kX}, {kX}, {kX}},
        // Nothing changed here: the other copy's list stays as it wrote it, unsorted too.
        TagMergeCase{"NoChangeHere", {kB, kA}, {kB, kA}, {kZ, kB, kA}, {kZ, kB, kA}},
        TagMergeCase{"NoOtherCopy", {kB, kA}, {kB, kA, kC}, {kB, kA}, {kA, kB, kC}}),
    [](const auto &param) { return std::string(param.param.name); });

// ---- Tooltips ---------------------------------------------------------------

TEST(CustomTagList, TooltipIsTheNameCutTo79Characters)
{
    const QString hundred = QString(60, 'a') + QString(40, 'b');
    // The cut leaves 60 times a and 19 times b. A name of exactly 79 characters stays whole.
    EXPECT_EQ(CustomTagTooltip(hundred), hundred.left(79));
    EXPECT_EQ(CustomTagTooltip(QString(79, 'x')), QString(79, 'x'));
    EXPECT_EQ(CustomTagTooltip("short"), "short");
    // A character outside the basic plane is not cut in half.
    const QString wide = QString(78, 'x') + QString::fromUcs4(U"\U0001F600");
    // The last character takes two UTF-16 units, which makes 80 in all. A cut after 79 would split
    // the pair, so the result ends after the 78th.
    EXPECT_EQ(CustomTagTooltip(wide), QString(78, 'x'));
}

} // namespace
