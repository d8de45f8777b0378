/*
 * Tests the find and replace dialog by working its widgets on a real Scintilla editor. In the
 * fixture a test loads bytes, sets the fields and check boxes, clicks buttons by name, and then
 * compares the selection, the document's bytes, the status text and the undo state. Tables of
 * cases cover stepping through matches and replacing all of them; separate tests cover single
 * replacements, bad input and the sharing of one dialog by the editors of a window. Load has to
 * come before any placing of the caret, as it moves the caret to the start.
 */
#include "editor/findreplacedlg.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using SB = QsciScintillaBase;

namespace {

// The defaults are a plain search in either case that wraps around, so {} in a table means just
// that. Designated initializers must name the fields in the order declared here.
struct Options {
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
    bool wrap = true;
};

class FindReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The editor has no parent and so is its own window, which gives the fixture a dialog of
        // its own. It is opened for replacing because the tests use both halves.
        dlg = CFindReplaceDlg::ForWindow(&ed);
        dlg->OpenReplace(&ed);
    }

    // Loads bytes as a file is loaded: no modified flag, nothing to undo.
    void Load(const QByteArray &bytes, bool utf8 = false)
    {
        // Recording is off while the text is exchanged and comes on again before the caret is
        // placed. Otherwise the loading itself could be undone, and the CanUndo checks would see
        // it.
        ed.SendScintilla(SB::SCI_SETUNDOCOLLECTION, 0L);
        ed.SendScintilla(SB::SCI_CLEARALL);
        ed.SendScintilla(SB::SCI_SETCODEPAGE, utf8 ? long(SB::SC_CP_UTF8) : 0L);
        // The length is passed along, so NUL bytes within the text are loaded too.
        ed.SendScintilla(SB::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
        ed.SendScintilla(SB::SCI_SETUNDOCOLLECTION, 1L);
        ed.SendScintilla(SB::SCI_EMPTYUNDOBUFFER);
        ed.SendScintilla(SB::SCI_GOTOPOS, 0L);
    }
    QByteArray Bytes()
    {
        const long len = ed.SendScintilla(SB::SCI_GETLENGTH);
        // The pointer leads into Scintilla's own buffer and holds only until the document changes,
        // so the bytes are copied at once. The length keeps whatever follows a NUL.
        return QByteArray(reinterpret_cast<const char *>(ed.SendScintilla(SB::SCI_GETCHARACTERPOINTER)), len);
    }
    bool CanUndo() { return ed.SendScintilla(SB::SCI_CANUNDO) != 0; }
    std::pair<long, long> Sel()
    {
        return {ed.SendScintilla(SB::SCI_GETSELECTIONSTART), ed.SendScintilla(SB::SCI_GETSELECTIONEND)};
    }
    void Set(const QString &find, const QString &replace, Options o)
    {
        Child<QLineEdit>("findText")->setText(find);
        Child<QLineEdit>("replaceText")->setText(replace);
        Child<QCheckBox>("matchCase")->setChecked(o.matchCase);
        Child<QCheckBox>("wholeWord")->setChecked(o.wholeWord);
        Child<QCheckBox>("regex")->setChecked(o.regex);
        Child<QCheckBox>("wrapAround")->setChecked(o.wrap);
    }
    void Click(const char *name) { Child<QPushButton>(name)->click(); }
    QString Status() { return Child<QLabel>("status")->text(); }
    template <class T> T *Child(const char *name)
    {
        // Widgets are found by object name, so renaming one in the dialog breaks these tests. The
        // check reports the missing name.
        T *w = dlg->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QsciScintilla ed;
    CFindReplaceDlg *dlg = nullptr;
};

// What one click must leave behind. On "Not found" the selection stays where it was, so such a
// step repeats the range of the step before.
struct Step {
    long start;
    long end;
    const char *status;   // "" when found without wrapping
};

struct FindCase {
    const char *name;
    const char *doc;
    const char *find;
    Options options;
    bool forward;
    long caret;
    std::vector<Step> steps;
};

const char *const kDoc = "abc Abc abcd xabc abc\r\nabc";   // "abc" at 0, 4 (Abc), 8 (abcd), 14 (xabc), 18, 23
const char *const kNF = "Not found";
const char *const kWrap = "continued";

TEST_F(FindReplaceTest, FindStepsThroughMatches)
{
    // In the regex cases a[bB]c\b passes over abcd, because no word ends after its c, but takes
    // the abc within xabc at 14. An empty match at the caret does not count, or the search would
    // stand still: in "ab\r\ncd" the first stop from 0 is 1. Place 3 is missing from the stops
    // since it lies between the carriage return and the line feed.
    const std::vector<FindCase> cases = {
        {"plain forward wraps to the first", kDoc, "abc", {}, true, 0,
         {{0, 3, ""}, {4, 7, ""}, {8, 11, ""}, {14, 17, ""}, {18, 21, ""}, {23, 26, ""}, {0, 3, kWrap}}},
        {"match case, no wrap", kDoc, "abc", {.matchCase = true, .wrap = false}, true, 0,
         {{0, 3, ""}, {8, 11, ""}, {14, 17, ""}, {18, 21, ""}, {23, 26, ""}, {23, 26, kNF}}},
        {"whole word, no wrap", kDoc, "abc", {.wholeWord = true, .wrap = false}, true, 0,
         {{0, 3, ""}, {4, 7, ""}, {18, 21, ""}, {23, 26, ""}, {23, 26, kNF}}},
        {"backward, no wrap", kDoc, "abc", {.wrap = false}, false, 26,
         {{23, 26, ""}, {18, 21, ""}, {14, 17, ""}, {8, 11, ""}, {4, 7, ""}, {0, 3, ""}, {0, 3, kNF}}},
        {"backward from inside a word wraps to the last", kDoc, "abc", {.matchCase = true, .wholeWord = true}, false, 10,
         {{0, 3, ""}, {23, 26, kWrap}, {18, 21, ""}}},
        {"regex forward", kDoc, "a[bB]c\\b", {.matchCase = true, .regex = true}, true, 0,
         {{0, 3, ""}, {14, 17, ""}, {18, 21, ""}, {23, 26, ""}, {0, 3, kWrap}}},
        {"regex whole word backward", kDoc, "[a-z]bc", {.wholeWord = true, .regex = true, .wrap = false}, false, 26,
         {{23, 26, ""}, {18, 21, ""}, {4, 7, ""}, {0, 3, ""}, {0, 3, kNF}}},
        {"regex line start", kDoc, "^abc", {.regex = true}, true, 1, {{23, 26, ""}, {0, 3, kWrap}}},
        // Empty matches must still move the selection on, and the search must end.
        {"empty matches forward", "ab\r\ncd", "x*", {.regex = true, .wrap = false}, true, 0,
         {{1, 1, ""}, {2, 2, ""}, {4, 4, ""}, {5, 5, ""}, {6, 6, ""}, {6, 6, kNF}}},
        {"empty matches backward", "ab\r\ncd", "x*", {.regex = true, .wrap = false}, false, 6,
         {{5, 5, ""}, {4, 4, ""}, {2, 2, ""}, {1, 1, ""}, {0, 0, ""}, {0, 0, kNF}}},
        {"line starts backward with wrap", "a\r\nb\r\nc", "^", {.regex = true}, false, 4,
         {{3, 3, ""}, {0, 0, ""}, {6, 6, kWrap}, {3, 3, ""}}},
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.doc);
        // Placed after Load, which leaves the caret at 0. The steps below are not reset in
        // between: each click starts from the selection the last one left.
        ed.SendScintilla(SB::SCI_GOTOPOS, c.caret);
        Set(c.find, QString(), c.options);
        for (const Step &s : c.steps) {
            Click(c.forward ? "findNext" : "findPrevious");
            EXPECT_EQ(Sel(), std::make_pair(s.start, s.end));
            // An empty status must match exactly, which proves that an earlier message was
            // cleared; otherwise a part of the text is enough.
            if (*s.status)
                EXPECT_TRUE(Status().contains(s.status)) << Status().toStdString();
            else
                EXPECT_EQ(Status(), QString());
        }
    }
}

struct ReplaceAllCase {
    const char *name;
    bool utf8;
    QByteArray doc;
    const char *find;
    const char *replace;
    Options options;
    QByteArray expected;
    int count;
};

TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStepAndKeepsOtherBytes)
{
    using namespace Qt::Literals::StringLiterals;
    // The _ba suffix keeps the bytes after the NUL, which a plain literal would lose on
    // conversion. The literal is split after \xFF because the f of foo would be read as one more
    // hex digit.
    const QByteArray raw = "\xFF" "foo\0foo\r\n<foo>\xFF"_ba;
    // For x* in "axxb" the matches are the empty one at 0, "xx", the empty one before b and the
    // empty one at the end, which gives "-a--b-" and a count of 4. The pattern ^ also matches the
    // empty last line, hence three. In a single-byte document the euro sign has no byte, so it is
    // written as &#8364;, its code point in decimal.
    const std::vector<ReplaceAllCase> cases = {
        {"longer text, NUL and 0xFF kept", false, raw, "foo", "longer", {},
         "\xFF" "longer\0longer\r\n<longer>\xFF"_ba, 3},
        {"shorter text", false, raw, "foo", "f", {}, "\xFF" "f\0f\r\n<f>\xFF"_ba, 3},
        {"empty text", false, raw, "foo", "", {}, "\xFF\0\r\n<>\xFF"_ba, 3},
        {"no match leaves no undo step", false, raw, "bar", "x", {}, raw, 0},
        {"match case", false, "Foo foo FOO", "foo", "x", {.matchCase = true}, "Foo x FOO", 1},
        {"ignore case", false, "Foo foo FOO", "foo", "x", {}, "x x x", 3},
        {"whole word", false, "cat catalog cat", "cat", "dog", {.wholeWord = true}, "dog catalog dog", 2},
        {"regex groups", false, "a=b\r\ncd=ef\0x"_ba, "(\\w+)=(\\w+)", "\\2=\\1", {.regex = true},
         "b=a\r\nef=cd\0x"_ba, 2},
        {"regex empty matches", false, "axxb", "x*", "-", {.regex = true}, "-a--b-", 4},
        {"regex line starts", false, "a\r\nb\r\n", "^", "> ", {.regex = true}, "> a\r\n> b\r\n> ", 3},
        {"regex line ends to nothing", false, "a \r\nb  \r\n", " +$", "", {.regex = true}, "a\r\nb\r\n", 2},
        {"latin-1 search text in a single-byte document", false, "a\xE4\0"_ba, "\u00E4", "ae", {}, "aae\0"_ba, 1},
        {"replacement beyond latin-1 becomes a reference", false, "a\xE4" "a", "a", "\u20AC", {},
         "&#8364;\xE4&#8364;", 2},
        {"UTF-8 document with an invalid byte", true, "\xC3\xA4 \xFF \xC3\xA4", "\u00E4", "\u20AC", {},
         "\xE2\x82\xAC \xFF \xE2\x82\xAC", 2},
    };
    for (const ReplaceAllCase &c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.doc, c.utf8);
        Set(QString::fromUtf8(c.find), QString::fromUtf8(c.replace), c.options);
        Click("replaceAll");
        EXPECT_EQ(Bytes(), c.expected);
        if (c.count == 0) {
            EXPECT_TRUE(Status().contains(kNF));
            // A search without a match must not leave an empty undo step behind.
            EXPECT_FALSE(CanUndo());
            continue;
        }
        EXPECT_EQ(Status(), c.count == 1 ? u"Replaced 1 occurrence."_s
                                         : u"Replaced %1 occurrences."_s.arg(c.count));
        // One undo has to restore the whole document, and nothing may be left to undo after it.
        ed.SendScintilla(SB::SCI_UNDO);
        EXPECT_EQ(Bytes(), c.doc);
        EXPECT_FALSE(CanUndo());
    }
}

TEST_F(FindReplaceTest, ReplaceShowsAMatchBeforeReplacingIt)
{
    Load("foo bar foo");
    Set("foo", "baz", {});
    Click("replace");   // the caret is not a match: only select the first one
    EXPECT_EQ(Bytes(), "foo bar foo");
    EXPECT_EQ(Sel(), std::make_pair(0L, 3L));
    Click("replace");
    EXPECT_EQ(Bytes(), "baz bar foo");
    EXPECT_EQ(Sel(), std::make_pair(8L, 11L));
    // Replaces the match at 8 and looks for the next one. Even with wrapping on no foo is left, so
    // the status says so.
    Click("replace");
    EXPECT_EQ(Bytes(), "baz bar baz");
    EXPECT_TRUE(Status().contains(kNF));
    ed.SendScintilla(SB::SCI_UNDO);   // each replacement is a step of its own
    EXPECT_EQ(Bytes(), "baz bar foo");
    ed.SendScintilla(SB::SCI_UNDO);
    EXPECT_EQ(Bytes(), "foo bar foo");
}

TEST_F(FindReplaceTest, ReplaceUsesRegexGroupsOfTheSelectedMatch)
{
    Load("10px 20px");
    Set("(\\d+)px", "\\1em", {.regex = true});
    Click("replace");
    // The first click only selected 10px; this one replaces it and goes on to 20px. The group is
    // filled from the match selected at that moment, so 10 and 20 each stay with their own unit.
    Click("replace");
    EXPECT_EQ(Bytes(), "10em 20px");
    Click("replace");
    EXPECT_EQ(Bytes(), "10em 20em");
}

TEST_F(FindReplaceTest, BadSearchTextIsReportedAndChangesNothing)
{
    Load("a(b \xE4");
    Set("(", "x", {.regex = true});
    Click("findNext");
    EXPECT_EQ(Status(), "Invalid regular expression.");
    // The expression is refused here as well, before any byte is touched; the checks at the end
    // cover both attempts.
    Click("replaceAll");
    EXPECT_EQ(Status(), "Invalid regular expression.");

    Set("\u20AC", "x", {});   // this single-byte document cannot hold the euro sign
    Click("findNext");
    EXPECT_TRUE(Status().contains("cannot hold"));
    Click("replaceAll");
    EXPECT_EQ(Bytes(), "a(b \xE4");
    EXPECT_FALSE(CanUndo());
}

TEST(FindReplaceDlgTest, OneModelessDialogPerWindowFollowsItsEditor)
{
    QWidget window;
    // Both editors are children of the window, so it destroys whichever is left at the end. They
    // are made with new because one is deleted early.
    auto *first = new QsciScintilla(&window);
    auto *second = new QsciScintilla(&window);
    first->setText("one two");
    second->setText("two\r\nthree");
    CFindReplaceDlg *dlg = CFindReplaceDlg::ForWindow(first);
    EXPECT_EQ(CFindReplaceDlg::ForWindow(second), dlg);

    second->SendScintilla(SB::SCI_SETSEL, 0L, 3L);
    dlg->OpenFind(second);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->findChild<QLineEdit *>("findText")->text(), "two");   // seeded from the selection
    // Opened for finding only, the dialog hides what belongs to replacing.
    EXPECT_FALSE(dlg->findChild<QPushButton *>("replaceAll")->isVisible());

    second->SendScintilla(SB::SCI_SETSEL, 0L, 6L);   // across a line break: keep the last text
    first->SendScintilla(SB::SCI_GOTOPOS, 0L);
    // The same dialog now turns to first, which has no selection, so the search text stays "two"
    // and the next match in "one two" is at 4.
    dlg->OpenFind(first);
    EXPECT_EQ(dlg->findChild<QLineEdit *>("findText")->text(), "two");
    dlg->findChild<QPushButton *>("findNext")->click();
    EXPECT_EQ(first->SendScintilla(SB::SCI_GETSELECTIONSTART), 4);

    delete first;   // the dialog must not use an editor that has gone
    // The click must do nothing harmful once the editor is gone: the dialog then reports no editor
    // and has its button disabled.
    dlg->findChild<QPushButton *>("findNext")->click();
    EXPECT_EQ(dlg->editor(), nullptr);
    EXPECT_FALSE(dlg->findChild<QPushButton *>("findNext")->isEnabled());
}

}   // namespace
