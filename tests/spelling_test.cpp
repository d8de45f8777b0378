/*
 * Checks spelling in an editor view and in the functions behind it: choosing a dictionary, keeping
 * the personal word list, and the commands, menu and dialog. Spelling::Instance() is shared by the
 * whole process, so the fixture configures it before each test and empties it afterwards. A view
 * test builds a HostedView from page bytes, lets Settle() refresh and wait for the marks, then
 * compares MarkedWords() with the expected bytes. Any change to the text, options or word lists
 * needs another Settle() before the marks are read again.
 */
#include "core/commandids.h"
#include "framework/commandrouting.h"
#include "framework/dialogrunner.h"
#include "spelling/dictionarylist.h"
#include "spelling/personalwords.h"
#include "spelling/spelldictionary.h"
#include "spelling/spelling.h"
#include "spelling/spellingcommands.h"
#include "spelling/spellmarks.h"
#include "spelling/spelllanguagedlg.h"
#include "support/fakeviewhost.h"
#include "support/waitfor.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kDictionaries = QStringLiteral(MQ_TEST_DATA_DIR "/spelling");

// Marks the text shown as a change does, and waits until the marks are made.
void Settle(const HostedView &v)
{
    // Refresh() comes before the wait, so that settled() speaks of the present text. A failed
    // ASSERT leaves only this helper; the calling test goes on and fails at its own comparison.
    CSpellMarks *marks = CSpellMarks::For(v.view.get());
    marks->Refresh();
    ASSERT_TRUE(WaitFor([marks] { return marks->settled(); }));
}

// Each test starts a run of its own: the fixture dictionaries, an empty
// personal list, nothing ignored, no language chosen.
class SpellingTest : public ::testing::Test {
protected:
    // The chosen language is cleared as well as the folders and word list, because the singleton
    // would otherwise carry it over from the test before.
    void SetUp() override
    {
        ASSERT_TRUE(data_.isValid());
        Spelling::Instance().SetChosen(QString());
        Spelling::Instance().Configure({kDictionaries}, personal());
    }
    // Runs before data_ is destroyed, so the singleton lets go of the word list's path while its
    // temporary folder still exists.
    void TearDown() override { Spelling::Instance().Configure({}, QString()); }
    QString personal() const { return data_.filePath("words.txt"); }

    // A shown view holding `page`, its words marked.
    std::unique_ptr<HostedView> Shown(const QByteArray &page)
    {
        auto v = std::make_unique<HostedView>(page);
        (*v)->resize(800, 600);
        (*v)->show();
        Settle(*v);
        return v;
    }

    QTemporaryDir data_;
};


// The marked words, as their bytes.
QByteArrayList MarkedWords(const HostedView &v)
{
    // Marks are half-open byte ranges: in "<p>wrod</p>" the mark 3 to 7 gives mid(3, 4), "wrod".
    // The offsets count bytes and not characters, so Bytes() must not be decoded before cutting.
    QByteArrayList out;
    const QByteArray bytes = v->Bytes();
    for (const auto &[start, end] : CSpellMarks::For(v.view.get())->Marks()) out << bytes.mid(start, end - start);
    return out;
}

// One page with the words expected to be marked, in page order and with repeats kept. An empty
// `chosen` means that no language was picked in the options.
struct MarkCase {
    const char *what;
    QByteArray page;
    const char *chosen;   // the Spelling Language option
    QByteArrayList marked;
};

// Nearly every page also holds a word that must stay unmarked, so a rule that marks too much fails
// as well as one that marks too little. In "'wrod' good-wrod" the quotes and the hyphen end a
// word, which gives "wrod" twice. "colour color" shows which dictionary answered: en_GB marks
// "color", en_US marks "colour".
const MarkCase kMarkCases[] = {
    {"element text", "<p>The cat wrod a good word.</p>", "", {"wrod"}},
    {"the title", "<html><head><title>Pgae title</title></head><body>good</body></html>", "", {"Pgae"}},
    {"tag and attribute names and other values", "<pargraph clas=\"wrod\" id='wrod' href=wrod>good</pargraph>", "", {}},
    {"alt, title, placeholder, aria-label",
     "<img alt=\"a picure\"><p title='wrod title'>a</p><input placeholder=\"serch\"><button aria-label=\"clsoe\">",
     "",
     {"picure", "wrod", "serch", "clsoe"}},
    {"a description meta's content, no other meta's",
     "<meta name=\"description\" content=\"abuot the page\"><meta name=\"keywords\" content=\"wrod\">"
     "<meta content=\"txet\" name=\"Description\">",
     "",
     {"abuot", "txet"}},
    {"code and its kind", "<code>wrod</code><pre>wrod <b>wrod</b></pre><kbd>wrod</kbd><samp>wrod</samp><var>wrod</var><p>wrod</p>",
     "", {"wrod"}},
    {"comments, scripts, style sheets",
     "<!-- wrod --><script>var wrod = 1;</script><style>p { wrod: red }</style><p>good</p>", "", {}},
    {"character references", "<p>caf&eacute; wrod&amp;s &quot;wrod&quot;&nbsp;txet</p>", "", {"txet"}},
    {"URLs and e-mail addresses", "<p>http://wrod.example/wrod www.wrod.example wrod@example.org txet</p>", "", {"txet"}},
    {"digits and inner capitals", "<p>wrod2 2wrod iWrod WROD Wrod w_rod</p>", "", {"Wrod"}},
    {"apostrophes and hyphens", "<p>don't cats 'wrod' good-wrod</p>", "", {"wrod", "wrod"}},
    {"the element's lang, region first", "<html lang=\"en-GB\"><body><p>colour color</p></body></html>", "", {"color"}},
    {"a lang of the language only", "<html lang=\"en\"><body><p>colour color</p></body></html>", "en_US", {"colour"}},
    {"the nearest lang, in an ISO8859-1 dictionary",
     "<html lang=\"en-US\"><body><p lang=\"fr\">bonjour caf\xc3\xa9 na\xc3\xafve wrod</p><p>bonjour</p></body></html>",
     "",
     {"wrod", "bonjour"}},
    {"an attribute in its element's lang", "<p lang=\"fr\"><img lang=\"en\" alt=\"bonjour\" title=\"bonjour\"></p>", "",
     {"bonjour", "bonjour"}},
    {"a lang without a dictionary: the option", "<html lang=\"de\"><p>colour color</p></html>", "en_GB", {"color"}},
    {"no lang: the option", "<p>colour color</p>", "en_GB", {"color"}},
};

} // namespace

// The language is set before the view is made, so the first marking already uses it. A new view
// for each case keeps marks from passing between pages.
TEST_F(SpellingTest, MarksTheMisspeltWordsOfThePagesProseOnly)
{
    for (const MarkCase &c : kMarkCases) {
        Spelling::Instance().SetChosen(QString::fromLatin1(c.chosen));
        const auto v = Shown(c.page);
        EXPECT_EQ(MarkedWords(*v), c.marked) << c.what;
    }
}

// The bytes E9 and EF stand alone here, which is not valid UTF-8. The encoding is asserted first,
// so that a page read in another way cannot reach the comparison; then "café" and "naïve" must be
// found in the French dictionary and only "wrod" is left.
TEST_F(SpellingTest, ASingleBytePageIsCheckedAsItsCharsetDecodesIt)
{
    // The page's bytes are Latin-1 letters; the dictionary's words are ISO8859-1 too.
    const QByteArray page = "<html lang=\"fr\"><head><meta charset=\"windows-1252\"></head>"
                            "<body><p>caf\xE9 na\xEFve wrod</p></body></html>";
    const auto v = Shown(page);
    ASSERT_EQ((*v)->encoding(), TextEncoding::SingleByte);
    EXPECT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});
}

// An empty but existing folder takes the place of the dictionaries, after SetUp() has already
// configured the real ones.
TEST_F(SpellingTest, AMissingDictionaryMarksNothingAndTheOptionSaysWhy)
{
    QTemporaryDir none;
    Spelling::Instance().Configure({none.path()}, personal());
    const auto v = Shown("<p>wrod txet</p>");
    EXPECT_TRUE(CSpellMarks::For(v->view.get())->Marks().isEmpty());
    // Whether the command reports itself as run is left open; what must not happen is that it runs
    // and leaves something selected.
    EXPECT_FALSE(v->Run(ID_EDIT_NEXT_MISSPELLING) && (*v)->HasSelection());

    QMainWindow win;
    CommandMap commands;
    AppSettings settings;
    QAction check(QStringLiteral("Check S&pelling"));
    InstallSpelling(&win, commands, settings, &check);
    CommandState state;
    commands.Update(ID_OPTIONS_CHECK_SPELLING, state);
    EXPECT_FALSE(state.enabled);
    // `checked` is optional, and leaving it unset counts as unchecked here.
    EXPECT_FALSE(state.checked.value_or(false));
    EXPECT_TRUE(check.statusTip().contains("No spelling dictionary is installed")) << check.statusTip().toStdString();
    EXPECT_TRUE(check.text().contains("No Dictionary")) << check.text().toStdString();
}

// Each change is made in three steps: write the host's option, announce it, then settle. Spelling
// is announced through Spelling::OptionsChanged(), highlighting through the view's
// ApplyViewOption(). Both are turned back on to show that the marks return and are not merely
// lost.
TEST_F(SpellingTest, TheOptionTurnsTheMarksOffAndOn)
{
    const auto v = Shown("<p>wrod</p>");
    ASSERT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});
    v->host->options.checkSpelling = 0;
    Spelling::Instance().OptionsChanged();
    Settle(*v);
    EXPECT_TRUE(MarkedWords(*v).isEmpty());
    v->host->options.checkSpelling = 1;
    Spelling::Instance().OptionsChanged();
    Settle(*v);
    EXPECT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});

    // Without highlighting no styles tell the text from the markup.
    v->host->options.syntaxHighlighting = 0;
    v->view->ApplyViewOption(SyntaxHighlighting);
    Settle(*v);
    EXPECT_TRUE(MarkedWords(*v).isEmpty());
    v->host->options.syntaxHighlighting = 1;
    v->view->ApplyViewOption(SyntaxHighlighting);
    Settle(*v);
    EXPECT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});
}

// Case and the choice of "-" or "_" do not matter: "EN-gb" finds en_GB. With no dictionary for the
// region, the first one of the same language in list order wins, so "en-AU" gives en_GB and
// "de-CH" gives de_AT.
TEST_F(SpellingTest, TheDictionaryForALangIsTheSameRegionFirstThenTheLanguage)
{
    const QStringList names = {"de_AT", "de_DE", "en_GB", "en_US", "pt_BR"};
    const struct {
        const char *lang;
        const char *expected;
    } cases[] = {{"en-US", "en_US"}, {"EN-gb", "en_GB"}, {"en", "en_GB"}, {"en-AU", "en_GB"}, {"de-CH", "de_AT"},
                 {"de_DE", "de_DE"}, {"pt", "pt_BR"}, {"fr", ""},      {"", ""}};
    for (const auto &c : cases) EXPECT_EQ(DictionaryForLang(c.lang, names), QString::fromLatin1(c.expected)) << c.lang;
    // The third argument decides only among dictionaries of the wanted language: en_US beats en_GB
    // for "en", while de_DE has no say there.
    EXPECT_EQ(DictionaryForLang("en", names, "en_US"), "en_US");
    EXPECT_EQ(DictionaryForLang("en", names, "de_DE"), "en_GB");
    // The fallback tries the first argument, then the third, then en_US, and takes a name only if
    // it is in the list. "xx" and "fr_FR" are both absent, so en_US results; an empty list gives
    // an empty name.
    EXPECT_EQ(FallbackDictionary("en_US", names, "de_DE"), "en_US");
    EXPECT_EQ(FallbackDictionary("", names, "de_DE"), "de_DE");
    EXPECT_EQ(FallbackDictionary("xx", names, "fr_FR"), "en_US");
    EXPECT_EQ(FallbackDictionary("", {}, "en_US"), "");

    QStringList found;
    for (const DictionaryFile &d : FindDictionaries({kDictionaries})) found << d.name;
    // The comparison covers the order too. The dialog test below relies on the same order for its
    // rows.
    EXPECT_EQ(found, QStringList({"en_GB", "en_US", "fr_FR"}));
}

// Each call must merge with what the file holds at that moment. "wrod" is added twice and stored
// once, and "txet", written between the two calls, survives the last one. The file ends up sorted,
// in UTF-8, with a newline after every word.
TEST_F(SpellingTest, ThePersonalListRoundTripsAndKeepsWhatAnotherCopyAdded)
{
    ASSERT_TRUE(AddToWordList(personal(), {QString::fromUtf8("na\xc3\xafve"), "wrod"}).ok());
    // Another copy of the program adds its word meanwhile; this one writes after it.
    ASSERT_TRUE(AddToWordList(personal(), {"txet"}).ok());
    ASSERT_TRUE(AddToWordList(personal(), {"wrod", "zebar"}).ok());
    EXPECT_EQ(ReadWordList(personal()), QStringList({QString::fromUtf8("na\xc3\xafve"), "txet", "wrod", "zebar"}));
    QFile f(personal());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "na\xc3\xafve\ntxet\nwrod\nzebar\n");
}

// Configuring again with the same paths stands in for a restart: the personal list is read back
// from its file, while the ignored words, which have no file, are forgotten.
TEST_F(SpellingTest, AddToDictionaryLastsAndIgnoreAllLastsTheRun)
{
    const auto v = Shown("<p>wrod txet</p>");
    ASSERT_EQ(MarkedWords(*v), QByteArrayList({"wrod", "txet"}));
    QString error;
    ASSERT_TRUE(Spelling::Instance().AddToPersonal("wrod", &error)) << error.toStdString();
    Spelling::Instance().IgnoreAll("txet");
    Settle(*v);
    EXPECT_TRUE(MarkedWords(*v).isEmpty());
    EXPECT_EQ(ReadWordList(personal()), QStringList{"wrod"});

    // The next run: the added word stays accepted, the ignored one does not.
    Spelling::Instance().Configure({kDictionaries}, personal());
    Settle(*v);
    EXPECT_EQ(MarkedWords(*v), QByteArrayList{"txet"});
}

TEST_F(SpellingTest, TheContextMenuOffersSuggestionsThatReplaceTheWordAsOneStep)
{
    const auto v = Shown("<p>The cta sat.</p>");
    ASSERT_EQ(MarkedWords(*v), QByteArrayList{"cta"});
    // One past the start puts the position inside the word: "cta" begins at 7, so the menu is
    // asked for at 8.
    const qsizetype at = v->view->Bytes().indexOf("cta") + 1;
    std::unique_ptr<QMenu> menu = v->view->MakeContextMenu(at);
    QStringList texts;
    for (QAction *a : menu->actions()) texts << a->text();
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.first(), "cat");
    EXPECT_TRUE(texts.contains("A&dd to Dictionary")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("I&gnore All"));
    // At most nine entries may stand before this one, which keeps the list of suggestions short.
    EXPECT_LE(texts.indexOf("A&dd to Dictionary"), 8 + 1);
    menu->actions().first()->trigger();
    EXPECT_EQ(v->view->Bytes(), "<p>The cat sat.</p>");
    // A single undo has to bring the old word back, so the replacement must not be recorded as a
    // deletion and an insertion apart.
    v->view->undo();
    EXPECT_EQ(v->view->Bytes(), "<p>The cta sat.</p>");

    // Elsewhere the menu is the editor's own.
    std::unique_ptr<QMenu> plain = v->view->MakeContextMenu(1);
    // Position 1 lies inside the "<p>" tag, where no word is marked, so no suggestions come before
    // Undo.
    EXPECT_EQ(plain->actions().first()->text(), "&Undo");
}

// The first line takes 12 bytes, so a caret at 20 is already past the first "wrod". The search
// must cross 3000 good lines and pass over the "txet" inside <code>, which is why the expected
// place is the last "txet". The second run finds nothing further down and goes round to offset 3.
TEST_F(SpellingTest, NextMisspellingSelectsEachInTurnBeyondWhatIsShownAndGoesRound)
{
    QByteArray page = "<p>wrod</p>\n";
    for (int i = 0; i < 3000; ++i) page += "<p>The good cat.</p>\n";
    page += "<code>txet</code><p>txet</p>\n";
    const auto v = Shown(page);
    const qsizetype second = page.lastIndexOf("txet");
    v->view->SetSelection(20, 20);
    ASSERT_TRUE(v->Run(ID_EDIT_NEXT_MISSPELLING));
    EXPECT_EQ(v->view->SelectionStart(), second);
    EXPECT_EQ(v->view->SelectionEnd(), second + 4);
    ASSERT_TRUE(v->Run(ID_EDIT_NEXT_MISSPELLING));
    EXPECT_EQ(v->view->SelectionStart(), 3);
}

// The page is built past kLargePage. Marks may still arrive after Shown() returns, so the result
// is polled for and not read once.
TEST_F(SpellingTest, ALargePageIsMarkedWithAnswersFromAnotherThread)
{
    QByteArray page = "<p>wrod</p>\n";
    while (page.size() < CSpellMarks::kLargePage + 1000) page += "<p>The good cat.</p>\n";
    const auto v = Shown(page);
    EXPECT_TRUE(WaitFor([&] { return MarkedWords(*v) == QByteArrayList{"wrod"}; }));
}

// en_US is the second of three rows, so finding it chosen shows that the dialog selected the name
// it was given and not simply the first row.
TEST_F(SpellingTest, TheSpellingLanguageDialogListsTheInstalledDictionaries)
{
    CSpellLanguageDlg dlg(Spelling::Instance().installedNames(), "en_US");
    ASSERT_EQ(dlg.list()->count(), 3);
    EXPECT_EQ(dlg.chosen(), "en_US");
    dlg.list()->setCurrentRow(0);
    EXPECT_EQ(dlg.chosen(), "en_GB");
}

TEST_F(SpellingTest, TheMarksFollowEditsAndWhatTheyOpenAboveTheTextShown)
{
    QByteArray page;
    for (int i = 0; i < 2000; ++i) page += "<p>The good cat.</p>\n";
    page += "<p>wrod</p>\n";
    const auto v = Shown(page);
    CHTMLView *view = v->view.get();
    view->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 1990);
    Settle(*v);
    ASSERT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});

    // An element opened at the top makes the rest of the page code.
    view->SetSelection(0, 0);
    view->ReplaceSelection("<pre>");
    // The edit at offset 0 and the later undo can both move the view to the top, so it is scrolled
    // down again before each wait.
    view->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 1990);
    Settle(*v);
    EXPECT_TRUE(MarkedWords(*v).isEmpty());
    view->undo();
    view->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 1990);
    Settle(*v);
    EXPECT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});

    // The word put right loses its mark.
    const qsizetype at = view->Bytes().lastIndexOf("wrod");
    view->SetSelection(at, at + 4);
    view->ReplaceSelection("word");
    Settle(*v);
    EXPECT_TRUE(MarkedWords(*v).isEmpty());
}

// Offset 6 follows "<p>The", so typing gives "<p>The wrod cat</p>" with the caret right behind
// "wrod". The word is complete and wrong but still unmarked until End moves the caret away.
TEST_F(SpellingTest, TheWordBeingTypedIsMarkedOnlyOnceTheCaretLeavesIt)
{
    const auto v = Shown("<p>The cat</p>");
    CHTMLView *view = v->view.get();
    view->setFocus();
    view->SetSelection(6, 6);   // after "The"
    QTest::keyClicks(view, " wrod");
    Settle(*v);
    EXPECT_TRUE(MarkedWords(*v).isEmpty());
    QTest::keyClick(view, Qt::Key_End);
    Settle(*v);
    EXPECT_EQ(MarkedWords(*v), QByteArrayList{"wrod"});
}
