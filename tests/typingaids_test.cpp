#include "editor/caretcontext.h"
#include "editor/closetag.h"
#include "support/fakeviewhost.h"
#include "support/waitfor.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

using SB = QsciScintillaBase;

namespace {

const QByteArray kHtml5 = "<!DOCTYPE html>\n";
const QByteArray kClassic = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n";

void Key(CHTMLView *v, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(v, &press);
}

// Types `keys` as a user would: "\t" is Tab, "\n" Enter, "\b" Backspace,
// "\x1b" Escape, "\x01" Ctrl+Space, any other byte its character.
void Type(CHTMLView *v, const QByteArray &keys)
{
    for (const char c : keys) {
        switch (c) {
        case '\t': Key(v, Qt::Key_Tab, Qt::NoModifier, "\t"); break;
        case '\n': Key(v, Qt::Key_Return, Qt::NoModifier, "\r"); break;
        case '\b': Key(v, Qt::Key_Backspace, Qt::NoModifier, "\b"); break;
        case '\x1b': Key(v, Qt::Key_Escape, Qt::NoModifier, "\x1b"); break;
        case '\x01': Key(v, Qt::Key_Space, Qt::ControlModifier); break;
        default: {
            const bool upper = c >= 'A' && c <= 'Z';
            const int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : c;
            Key(v, key, upper ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar(c)));
        }
        }
    }
}

// The document with "|" where the caret is.
QByteArray Shown(CHTMLView *v)
{
    QByteArray text = v->Bytes();
    return text.insert(v->SendScintilla(SB::SCI_GETCURRENTPOS), '|');
}

// A view holding `text` ("|" the caret) as a saved page in `folder`.
void Load(HostedView &v, QByteArray text, const QString &folder)
{
    const qsizetype caret = text.indexOf('|');
    text.remove(caret, 1);
    v.host->path = folder.isEmpty() ? QString() : folder + "/page.html";
    v->SetBytes(text);
    v->SendScintilla(SB::SCI_COLOURISE, 0, -1);
    v->SendScintilla(SB::SCI_GOTOPOS, static_cast<unsigned long>(caret));
}

QStringList FirstOf(const QStringList &list, qsizetype n) { return list.mid(0, n); }

} // namespace

// What each typing aid does, as the user types into a page: end tags after
// start tags, "</" finished, and which list opens with which entries.
TEST(TypingAids, WhatTypingGives)
{
    QTemporaryDir site;
    QDir(site.path()).mkpath("img");
    QDir(site.path()).mkpath("css");
    for (const char *name : {"about.html", "img/logo.png", "img/photo.jpg", ".hidden", "img/.thumbs"}) {
        QFile f(site.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QByteArray big(300 << 10, 'x');
    const struct {
        const QByteArray &page;   // the doctype line before the text
        int tagCase;
        QByteArray text;          // "|" is the caret; "@" stands for 300 KB of text
        QByteArray keys;
        QByteArray expected;
        QStringList list;         // the first entries of the list shown at the end; none when empty
    } cases[] = {
        // Close Tags: the end tag after the caret, in the start tag's case.
        {kHtml5, 0, "<body>|\n</body>", "<h1 class=\"top\">", "<body><h1 class=\"top\">|</h1>\n</body>", {}},
        {kHtml5, 0, "|", "<DIV>", "<DIV>|</DIV>", {}},
        {kHtml5, 0, "|", "<p title=\"a>b\">", "<p title=\"a>b\">|</p>", {}},
        {kHtml5, 0, "|", "<br>", "<br>|", {}},
        {kHtml5, 0, "|", "<IMG src=\"a.png\">", "<IMG src=\"a.png\">|", {}},
        {kHtml5, 0, "|", "<div/>", "<div/>|", {}},
        {kHtml5, 0, "|\n  </div>", "<div>", "<div>|\n  </div>", {}},
        {kHtml5, 0, "|</B>", "<b>", "<b>|</B>", {}},
        {kHtml5, 0, "|", "<li>", "<li>|</li>", {}},
        {kClassic, 0, "|", "<li>", "<li>|", {}},
        {kClassic, 0, "|", "<td>", "<td>|", {}},
        {kClassic, 0, "|", "<b>", "<b>|</b>", {}},
        {kHtml5, 0, "<!-- | -->", "<b>", "<!-- <b>| -->", {}},
        {kHtml5, 0, "<script>|</script>", "x<b>", "<script>x<b>|</script>", {}},
        {kHtml5, 0, "<style>|</style>", "a>b", "<style>a>b|</style>", {}},
        {kHtml5, 0, "<a title=\"|\">", "<b>", "<a title=\"<b>|\">", {}},
        {kHtml5, 0, "|", "<!x>", "<!x>|", {}},
        {kHtml5, 0, "|", "<?x>", "<?x>|", {}},
        // "</" ends the innermost open element.
        {kHtml5, 0, "<ul><li>a|", "</", "<ul><li>a</li>|", {}},
        {kHtml5, 0, "<div><p>x</p><br><img src=x/>|", "</", "<div><p>x</p><br><img src=x/></div>|", {}},
        {kHtml5, 0, "<DIV><!-- <p> -->|", "</", "<DIV><!-- <p> --></DIV>|", {}},
        {kHtml5, 0, "<div><script>if (a<b) x='</p>';</script>|", "</", "<div><script>if (a<b) x='</p>';</script></div>|", {}},
        {kHtml5, 0, "<div><script>x|", "</", "<div><script>x</script>|", {}},
        {kHtml5, 0, "<div>@|", "</", "<div>@</|", {}},
        {kHtml5, 0, "<!-- <div>|", "</", "<!-- <div></|", {}},
        // Element names, in the case typed or the Tag Case option's.
        {kHtml5, 0, "<body>|", "<di", "<body><di|", {"dialog", "div"}},
        {kClassic, 0, "<body>|", "<di", "<body><di|", {"dialog", "dir", "div"}},
        {kHtml5, 0, "|", "<", "<|", {"a", "abbr", "address"}},
        {kHtml5, 1, "|", "<", "<|", {"A", "ABBR", "ADDRESS"}},
        {kHtml5, 0, "|", "<DI", "<DI|", {"DIALOG", "DIV"}},
        {kHtml5, 1, "|", "<bl\n", "<blockquote|", {}},
        {kHtml5, 0, "|", "<bl\t", "<blockquote|", {}},
        {kHtml5, 0, "|", "<di\x1b", "<di|", {}},
        {kHtml5, 0, "|", "<dix\b", "<di|", {}},   // no list to come back
        {kHtml5, 0, "|", "<dia\b", "<di|", {"dialog", "div"}},
        // Attributes of the element and the global ones, without those the tag has.
        {kHtml5, 0, "|", "<a hr", "<a hr|", {"href", "hreflang"}},
        {kHtml5, 0, "|>", "<a href=\"x\" hr", "<a href=\"x\" hr|>", {"hreflang"}},
        {kHtml5, 0, "| href=\"x\">", "<a hr", "<a hr| href=\"x\">", {"hreflang"}},
        {kHtml5, 0, "|", "<a hrefl\n", "<a hreflang=\"|\"", {}},
        {kHtml5, 0, "|", "<A HREFL\n", "<A HREFLANG=\"|\"", {}},
        {kHtml5, 0, "<p|>", " onclic", "<p onclic|>", {"onclick"}},
        // Values from the data's value sets.
        {kHtml5, 0, "|", "<a target=\"", "<a target=\"|", {"_self", "_blank", "_parent", "_top"}},
        {kHtml5, 0, "|", "<form method=\"p\t", "<form method=\"post|", {}},
        {kHtml5, 0, "|", "<p dir='", "<p dir='|", {"ltr", "rtl", "auto"}},
        {kHtml5, 0, "|", "<p class=\"", "<p class=\"|", {}},
        // Named character references.
        {kHtml5, 0, "<p>|", "&eac", "<p>&eac|", {"eacute"}},
        {kHtml5, 0, "<p>|", "&E", "<p>&E|", {"ETH", "Eacute", "Ecirc"}},
        {kHtml5, 0, "<p>|", "&eac\n", "<p>&eacute;|", {}},
        {kHtml5, 0, "<p>|;", "&cop\n", "<p>&copy;|", {}},
        // Paths: the document's folder, folders first, hidden files left out.
        {kHtml5, 0, "|", "<img src=\"", "<img src=\"|", {"css/", "img/", "about.html"}},
        {kHtml5, 0, "|", "<img src=\"i\t", "<img src=\"img/|", {"logo.png", "photo.jpg"}},
        {kHtml5, 0, "|", "<a href=\"img/p", "<a href=\"img/p|", {"photo.jpg"}},
        {kHtml5, 0, "<p style=\"|\">", "background: url(im", "<p style=\"background: url(im|\">", {"img/"}},
        // CSS properties, then their values.
        {kHtml5, 0, "<style>\np {|}\n</style>", " colo", "<style>\np { colo|}\n</style>", {"color", "color-interpolation-filters", "color-scheme"}},
        {kHtml5, 0, "<style>\np { |}\n</style>", "display: f", "<style>\np { display: f|}\n</style>", {"flex", "flexbox", "flow-root"}},
        {kHtml5, 0, "<style>\n|\n</style>", "a:ho", "<style>\na:ho|\n</style>", {}},
        {kHtml5, 0, "<p |>", "style=\"marg", "<p style=\"marg|>", {"margin", "margin-block"}},
        {kHtml5, 0, "<p style=\"|\">", "text-al\n", "<p style=\"text-align: |\">", {"center", "end", "justify"}},
        // No list by itself in text, comments or script; Ctrl+Space opens one anywhere.
        {kHtml5, 0, "<p>|", "Garden plo", "<p>Garden plo|", {}},
        {kHtml5, 0, "<!-- | -->", "<di", "<!-- <di| -->", {}},
        {kHtml5, 0, "<script>|</script>", "if (a <di", "<script>if (a <di|</script>", {}},
        {kHtml5, 0, "<p>|", "\x01", "<p>|", {"a", "abbr", "address"}},
        {kHtml5, 0, "<p>bl|", "\x01\n", "<p><blockquote>|</blockquote>", {}},
        {kHtml5, 0, "<ul><li></|", "\x01", "<ul><li></|", {"li"}},
        {kHtml5, 0, "<ul><li></|", "\x01\t", "<ul><li></li>|", {}},
    };
    for (const QByteArray lineEnd : {QByteArray("\n"), QByteArray("\r\n")}) {
        for (const auto &c : cases) {
            auto page = [&](QByteArray t) {
                QByteArray whole = c.page + t.replace("@", big);
                return whole.replace("\n", lineEnd);
            };
            SCOPED_TRACE(("line end " + lineEnd.toHex() + ", tag case " + QByteArray::number(c.tagCase) + ": " +
                          c.text.left(60) + " typing " + c.keys.toPercentEncoding()).toStdString());
            HostedView v;
            v.host->options.tagCase = c.tagCase;
            Load(v, page(c.text), site.path());
            Type(v.view.get(), c.keys);
            if (!c.list.isEmpty())
                EXPECT_TRUE(WaitFor([&] { return FirstOf(v->CompletionEntries(), c.list.size()) == c.list; }, 2000))
                    << v->CompletionEntries().mid(0, 6).join(' ').toStdString();
            else
                EXPECT_EQ(v->CompletionEntries(), QStringList());
            EXPECT_EQ(Shown(v.view.get()).toStdString(), page(c.expected).toStdString());
        }
    }
}

// In a window as the user sees it: the list and the description beside it,
// Enter and Tab take the entry (Enter adds no line), and the ">" with the end
// tag it brought is one undo step.
TEST(TypingAids, TypingIntoAWindow)
{
    HostedView v;
    v->resize(640, 400);
    v->show();
    v->activateWindow();
    v->setFocus();
    ASSERT_TRUE(WaitFor([&] { return v->isVisible() && v->hasFocus(); }, 10000));
    CHTMLView *view = v.view.get();
    Type(view, "<blo");
    ASSERT_TRUE(WaitFor([&] { return view->CompletionEntries() == QStringList{"blockquote"}; }, 10000));
    const QLabel *tip = view->findChild<QLabel *>("completionTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text().contains("quoted from another source")) << tip->text().toStdString();
    Type(view, "\n");
    EXPECT_EQ(Shown(view).toStdString(), "<blockquote|");
    EXPECT_TRUE(view->CompletionEntries().isEmpty());
    EXPECT_FALSE(tip->isVisible());
    Type(view, " cit");
    ASSERT_TRUE(WaitFor([&] { return view->CompletionEntries() == QStringList{"cite"}; }, 10000));
    Type(view, "\t");
    EXPECT_EQ(Shown(view).toStdString(), "<blockquote cite=\"|\"");
    view->SendScintilla(SB::SCI_GOTOPOS, view->SendScintilla(SB::SCI_GETLENGTH));
    Type(view, ">");
    EXPECT_EQ(Shown(view).toStdString(), "<blockquote cite=\"\">|</blockquote>");
    view->undo();
    EXPECT_EQ(Shown(view).toStdString(), "<blockquote cite=\"\"|");
    view->redo();
    EXPECT_EQ(view->Bytes().toStdString(), "<blockquote cite=\"\"></blockquote>");
}

// Each aid has its option; Ctrl+Space still opens a list with Completion Lists
// off, and without highlighting the bytes alone give the context.
TEST(TypingAids, OptionsTurnEachAidOff)
{
    const struct {
        int AppSettings::*option;   // turned off; null: none
        bool highlighting;
        QByteArray text;
        QByteArray keys;
        QByteArray expected;
        QStringList list;
    } cases[] = {
        {&AppSettings::closeTags, true, "|", "<b>", "<b>|", {}},
        {&AppSettings::finishEndTags, true, "<b>x|", "</", "<b>x</|", {}},
        {&AppSettings::completion, true, "|", "<di", "<di|", {}},
        {&AppSettings::completion, true, "<di|", "\x01", "<di|", {"dialog", "div"}},
        {nullptr, false, "|", "<di", "<di|", {"dialog", "div"}},
        {nullptr, false, "|", "<b>", "<b>|</b>", {}},
        {nullptr, false, "<ul><li>x|", "</", "<ul><li>x</li>|", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.text + " typing " + c.keys.toPercentEncoding()).toStdString());
        HostedView v;
        if (c.option) v.host->options.*c.option = 0;
        v.host->options.syntaxHighlighting = c.highlighting;
        v->ApplyViewOption(SyntaxHighlighting);
        ASSERT_EQ(v->lexer() != nullptr, c.highlighting);
        Load(v, kHtml5 + c.text, {});
        Type(v.view.get(), c.keys);
        if (!c.list.isEmpty())
            EXPECT_TRUE(WaitFor([&] { return FirstOf(v->CompletionEntries(), c.list.size()) == c.list; }, 2000))
                << v->CompletionEntries().mid(0, 6).join(' ').toStdString();
        else
            EXPECT_EQ(v->CompletionEntries(), QStringList());
        EXPECT_EQ(Shown(v.view.get()).toStdString(), (kHtml5 + c.expected).toStdString());
    }
}
