#include "core/commandids.h"
#include "preview/previewdock.h"
#include "preview/previewengine.h"
#include "preview/webpreview.h"
#include "support/apptest.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QTcpServer>
#include <QWebEngineView>

// The browser engine is not built with the sanitizers: it frees some objects
// through a base without a virtual destructor and leaves some behind at exit.
// Only this suite runs it, so only here are those reports turned off.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libudev.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

// Waits on events, never a fixed time, until `done` or the generous timeout.
bool WaitUntil(const std::function<bool()> &done, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

const QByteArray kPicture = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                            "<rect width='40' height='30' fill='#3a7'/></svg>";

} // namespace

class Preview : public AppTest {
protected:
    // Opens `html` as page.html in the site folder and shows the preview.
    void ShowPage(const QByteArray &html)
    {
        Site("pic.svg", kPicture);
        Start({Site("page.html", html)});
        TogglePreview();
    }
    // A file in the page's folder.
    QString Site(const QString &name, const QByteArray &bytes)
    {
        QDir(dir.path()).mkpath("site");
        return WriteFile("site/" + name, bytes);
    }
    void TogglePreview()
    {
        app->router().Execute(ID_VIEW_PREVIEW);
        web = frame()->findChild<CWebPreview *>();
        ASSERT_NE(web, nullptr);
        QObject::connect(web, &CWebPreview::updated, web, [this](bool ok) { ok ? ++loads : ++failedLoads; });
        ASSERT_TRUE(WaitUntil([this] { return loads > 0; })) << "the first page never finished loading";
    }
    // Runs `script` in the page and waits for its value.
    QVariant Js(const QString &script)
    {
        std::optional<QVariant> result;
        web->page()->runJavaScript(script, [&result](const QVariant &v) { result = v; });
        EXPECT_TRUE(WaitUntil([&result] { return result.has_value(); })) << script.toStdString();
        return result.value_or(QVariant());
    }
    // Types at `at` (default: the end) and waits for the page to show it.
    void EditAndWait(const QString &text, qsizetype at = -1)
    {
        const int before = loads;
        if (at < 0) at = activeView()->Bytes().size();
        activeView()->SetSelection(at, at);
        activeView()->ReplaceSelection(text);
        ASSERT_TRUE(WaitUntil([&] { return loads > before && !web->isLoading(); }));
    }

    CWebPreview *web = nullptr;
    int loads = 0;
    int failedLoads = 0;
};

TEST_F(Preview, EngineStartsOnlyWhenFirstShown)
{
    Start();
    app->NewDocument();
    auto *dock = frame()->findChild<CPreviewDock *>();
    ASSERT_NE(dock, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dock->isVisible());
    EXPECT_EQ(dock->pane(), nullptr);
    EXPECT_FALSE(app->router().State(ID_VIEW_PREVIEW).checked.value_or(true));
    app->router().Execute(ID_VIEW_PREVIEW);
    EXPECT_TRUE(dock->isVisible());
    ASSERT_NE(dock->pane(), nullptr);
    EXPECT_EQ(app->settings().preview, 1);
    auto *status = dock->findChild<QLabel *>("PreviewStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible()) << "a load has started and cannot have finished";
    app->router().Execute(ID_VIEW_PREVIEW);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_EQ(app->settings().preview, 0);
}

TEST_F(Preview, ShowsTheUnsavedPageWithItsFolder)
{
    Site("style.css", "h1 { color: rgb(200, 0, 0); }");
    ShowPage("<html><head><title>First</title><link rel=stylesheet href=style.css></head>"
             "<body><h1>Heading</h1><img id=pic src=pic.svg></body></html>");
    EXPECT_EQ(Js("document.title").toString(), "First");
    EXPECT_EQ(Js("getComputedStyle(document.querySelector('h1')).color").toString(), "rgb(200, 0, 0)");
    EXPECT_TRUE(WaitUntil([this] { return Js("document.getElementById('pic').naturalWidth").toInt() == 40; }));

    activeView()->SetSelection(0, 0);
    activeView()->ReplaceSelection("<!-- unsaved -->");
    const QString edit = "<script>document.title = 'Second'</script>";
    EditAndWait(edit, 0);
    EXPECT_EQ(Js("document.title").toString(), "Second") << "the view's bytes, not the file's";
    EXPECT_EQ(loads, 2) << "two edits in one pause are one update";
}

TEST_F(Preview, AnEditKeepsTheScrollPosition)
{
    QByteArray html = "<html><body style='margin:0'>";
    for (int i = 0; i < 300; ++i) html += "<p style='height:40px;margin:0'>line " + QByteArray::number(i) + "</p>";
    ShowPage(html + "</body></html>");
    Js("window.scrollTo(0, 2000)");
    ASSERT_TRUE(WaitUntil([this] { return Js("window.scrollY").toInt() == 2000; }));
    // Within a paragraph in view, so that the caret does not scroll the page.
    EditAndWait(" edited", activeView()->Bytes().indexOf("line 55<") + 7);
    EXPECT_TRUE(Js("document.body.innerText.includes('line 55 edited')").toBool());
    // Already in place once the load has finished, not scrolled there afterwards.
    EXPECT_EQ(Js("window.scrollY").toInt(), 2000);
}

TEST_F(Preview, TheCaretBringsItsElementIntoView)
{
    QByteArray html = "<html><body style='margin:0'>";
    for (int i = 0; i < 300; ++i) html += "<p style='height:40px;margin:0'>line " + QByteArray::number(i) + "</p>\n";
    ShowPage(html + "</body></html>");
    ASSERT_EQ(Js("window.scrollY").toInt(), 0);
    const qsizetype at = activeView()->Bytes().indexOf("line 200<") + 2;
    activeView()->SetSelection(at, at);
    const QString shown = "(function () { var r = document.getElementsByTagName('p')[200].getBoundingClientRect();"
                          " return r.top >= 0 && r.bottom <= innerHeight; })()";
    EXPECT_TRUE(WaitUntil([&] { return Js(shown).toBool(); })) << "scrolled to " << Js("window.scrollY").toInt();
}

TEST_F(Preview, ShowsAPageLargerThanTwoMegabytes)
{
    QByteArray html = "<html><head><title>Large</title></head><body>";
    const QByteArray row = "<p>" + QByteArray(200, 'x') + "</p>\n";
    while (html.size() < (3 << 20)) html += row;
    ShowPage(html + "<p id=last>end</p></body></html>");
    EXPECT_EQ(failedLoads, 0);
    EXPECT_FALSE(web->findChild<QLabel *>("PreviewStatus")->isVisible()) << "the status line is for loads only";
    EXPECT_EQ(Js("document.title").toString(), "Large");
    EXPECT_EQ(Js("document.getElementById('last').textContent").toString(), "end");
}

TEST_F(Preview, SingleByteDocumentIsDecodedAsTheEditorShowsIt)
{
    ShowPage("<html><body><p id=p>caf\xE9</p></body></html>");   // not UTF-8
    EXPECT_EQ(Js("document.getElementById('p').textContent").toString(), QString::fromUtf8("café"));
}

// Every way out of the page is refused, while the page's own folder still serves it.
TEST_F(Preview, ThePageReachesNothingOutsideItsFolder)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString local = QStringLiteral("http://127.0.0.1:%1/").arg(listener.serverPort());
    const QString ws = QStringLiteral("ws://127.0.0.1:%1/").arg(listener.serverPort());
    WriteFile("secret.txt", "outside");
    Site("data.txt", "inside");
    const QString outside = QUrl::fromLocalFile(dir.filePath("secret.txt")).toString();

    // Each attempt reports what it reached into `results`.
    const QString page = QStringLiteral(R"(<html><body>
<img id=pic src=pic.svg><a id=link href="other.html">link</a>
<form id=form action="%1" method=post><input name=q value=1></form>
<script>
var results = {};
function xhr(name, url) {
  var r = new XMLHttpRequest();
  r.onload = function () { results[name] = r.status == 200 ? 'read:' + r.responseText : 'status ' + r.status; };
  r.onerror = function () { results[name] = 'refused'; };
  try { r.open('GET', url); r.send(); } catch (e) { results[name] = 'refused'; }
}
xhr('same folder', 'data.txt');
xhr('file outside', '%2');
xhr('dot-dot outside', '..%2Fsecret.txt');
fetch('%1').then(function () { results['fetch'] = 'reached'; }, function () { results['fetch'] = 'refused'; });
var s = new WebSocket('%3');
s.onopen = function () { results['websocket'] = 'reached'; };
s.onerror = function () { results['websocket'] = 'refused'; };
results['window.open'] = window.open('%1') === null ? 'refused' : 'reached';
</script></body></html>)")
                             .arg(local, outside, ws);
    ShowPage(page.toUtf8());
    const QUrl shown = web->page()->url();

    const struct {
        const char *name;
        const char *expected;
    } attempts[] = {
        {"same folder", "read:inside"}, {"file outside", "refused"}, {"dot-dot outside", "refused"},
        {"fetch", "refused"},           {"websocket", "refused"},    {"window.open", "refused"},
    };
    QJsonObject results;
    ASSERT_TRUE(WaitUntil([&] {
        results = QJsonDocument::fromJson(Js("JSON.stringify(results)").toString().toUtf8()).object();
        return results.size() == int(std::size(attempts)) || listener.hasPendingConnections();
    })) << QJsonDocument(results).toJson().toStdString();
    EXPECT_FALSE(listener.hasPendingConnections()) << "something reached the local listener";
    for (const auto &a : attempts) EXPECT_EQ(results[a.name].toString().toStdString(), a.expected) << a.name;
    EXPECT_TRUE(WaitUntil([this] { return Js("document.getElementById('pic').naturalWidth").toInt() == 40; }));

    // Navigation: a link, a form, a script; none of them leaves the page, even
    // for a page of its own folder.
    Site("other.html", "<title>Other</title>");
    const int before = loads + failedLoads;
    Js("document.getElementById('link').click(); document.getElementById('form').submit();"
       "setTimeout(function () { location.href = 'other.html'; }, 0);");
    // Nothing to wait for when all goes well, so a short look for anything leaving.
    EXPECT_FALSE(WaitUntil([&] { return listener.hasPendingConnections() || web->page()->url() != shown; }, 1000))
        << "left for " << web->page()->url().toString().toStdString();
    EXPECT_EQ(loads + failedLoads, before);
}

TEST_F(Preview, AMiddleClickedLinkOpensOutsideThePreview)
{
    RecordingLauncher launcher;
    const QString other = Site("other.html", "<title>Other</title>");
    ShowPage("<a id=link href='other.html' style='display:block;height:60px'>other</a>");
    const QUrl shown = web->page()->url();
    QWidget *input = web->webView()->focusProxy();
    ASSERT_NE(input, nullptr);
    const QPointF at(20, Js("document.getElementById('link').getBoundingClientRect().top").toDouble() + 30);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, input->mapToGlobal(at), Qt::MiddleButton,
                          type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(input, &click);
    }
    ASSERT_TRUE(WaitUntil([&] { return !launcher.opened.isEmpty(); }));
    EXPECT_EQ(launcher.opened, QStringList{QFileInfo(other).canonicalFilePath()});
    EXPECT_EQ(web->page()->url(), shown);
}

TEST_F(Preview, FollowsTheActiveDocument)
{
    ShowPage("<title>One</title>");
    EXPECT_EQ(Js("document.title").toString(), "One");
    CHTMLDocument *second = app->NewDocument();
    second->firstView()->SetBytes("<title>Two</title>");
    ASSERT_TRUE(WaitUntil([this] { return Js("document.title").toString() == "Two"; }));
    for (CChildFrame *c : frame()->childFrames()) c->close();
    ASSERT_TRUE(WaitUntil([this] { return web->page()->url() == QUrl("about:blank"); }));
}
