#include "core/commandids.h"
#include "preview/preview.h"
#include "preview/previewdock.h"
#include "preview/previewengine.h"
#include "preview/rendererprocess.h"
#include "preview/webpreview.h"
#include "support/apptest.h"
#include "support/waitfor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QUdpSocket>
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

const QByteArray kPicture = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                            "<rect width='40' height='30' fill='#3a7'/></svg>";

} // namespace

class Preview : public AppTest {
protected:
    // The pane made with this test's limits, whoever runs the tests.
    void SetUp() override
    {
        CMainFrame::SetExtension([this](CMainFrame &frame) {
            InstallPreview(frame, [this](QWidget *parent, QString *) { return new CWebPreview(parent, limits); });
        });
    }
    void TearDown() override
    {
        AppTest::TearDown();
        CMainFrame::SetExtension([](CMainFrame &frame) {
            InstallPreview(frame, [](QWidget *parent, QString *) { return new CWebPreview(parent, {.answerMs = 120000, .asRoot = false}); });
        });
    }
    // Opens `html` as page.html in the site folder and shows the preview.
    void ShowPage(const QByteArray &html, bool waitForIt = true)
    {
        Site("pic.svg", kPicture);
        Start({Site("page.html", html)});
        TogglePreview(waitForIt);
    }
    // A file in the page's folder.
    QString Site(const QString &name, const QByteArray &bytes)
    {
        QDir(dir.path()).mkpath("site");
        return WriteFile("site/" + name, bytes);
    }
    void TogglePreview(bool waitForTheFirstPage = true)
    {
        app->router().Execute(ID_VIEW_PREVIEW);
        web = frame()->findChild<CWebPreview *>();
        ASSERT_NE(web, nullptr);
        QObject::connect(web, &CWebPreview::updated, web, [this](bool ok) { ok ? ++loads : ++failedLoads; });
        if (waitForTheFirstPage) {
            ASSERT_TRUE(WaitFor([this] { return loads > 0; })) << "the first page never finished loading";
        }
    }
    // The line above the page named `name`, when shown.
    QWidget *Notice(const char *name) const
    {
        QWidget *notice = web->findChild<QWidget *>(name);
        return notice && notice->isVisibleTo(web) ? notice : nullptr;
    }
    QString EndedText() const { return web->findChild<QLabel *>("PreviewEndedText")->text(); }
    // Replaces the whole text, as one edit.
    void SetSource(const QByteArray &html)
    {
        activeView()->SetSelection(0, activeView()->Bytes().size());
        activeView()->ReplaceSelection(QString::fromUtf8(html));
    }
    // Runs `script` in the page and waits for its value.
    QVariant Js(const QString &script)
    {
        std::optional<QVariant> result;
        web->page()->runJavaScript(script, [&result](const QVariant &v) { result = v; });
        EXPECT_TRUE(WaitFor([&result] { return result.has_value(); })) << script.toStdString();
        return result.value_or(QVariant());
    }
    // Types at `at` (default: the end) and waits for the page to show it.
    void EditAndWait(const QString &text, qsizetype at = -1)
    {
        const int before = loads;
        if (at < 0) at = activeView()->Bytes().size();
        activeView()->SetSelection(at, at);
        activeView()->ReplaceSelection(text);
        ASSERT_TRUE(WaitFor([&] { return loads > before && !web->isLoading(); }));
    }

    // Only the tests of the limits set short ones: a large page on a loaded machine is not a hung one.
    PreviewLimits limits{.answerMs = 120000, .asRoot = false};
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
    EXPECT_TRUE(WaitFor([this] { return Js("document.getElementById('pic').naturalWidth").toInt() == 40; }));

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
    ASSERT_TRUE(WaitFor([this] { return Js("window.scrollY").toInt() == 2000; }));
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
    EXPECT_TRUE(WaitFor([&] { return Js(shown).toBool(); })) << "scrolled to " << Js("window.scrollY").toInt();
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
    ASSERT_TRUE(WaitFor([&] {
        results = QJsonDocument::fromJson(Js("JSON.stringify(results)").toString().toUtf8()).object();
        return results.size() == int(std::size(attempts)) || listener.hasPendingConnections();
    })) << QJsonDocument(results).toJson().toStdString();
    EXPECT_FALSE(listener.hasPendingConnections()) << "something reached the local listener";
    for (const auto &a : attempts) EXPECT_EQ(results[a.name].toString().toStdString(), a.expected) << a.name;
    EXPECT_TRUE(WaitFor([this] { return Js("document.getElementById('pic').naturalWidth").toInt() == 40; }));

    // Navigation: a link, a form, a script; none of them leaves the page, even
    // for a page of its own folder.
    Site("other.html", "<title>Other</title>");
    const int before = loads + failedLoads;
    Js("document.getElementById('link').click(); document.getElementById('form').submit();"
       "setTimeout(function () { location.href = 'other.html'; }, 0);");
    // Nothing to wait for when all goes well, so a short look for anything leaving.
    EXPECT_FALSE(WaitFor([&] { return listener.hasPendingConnections() || web->page()->url() != shown; }, 1000))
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
    ASSERT_TRUE(WaitFor([&] { return !launcher.opened.isEmpty(); }));
    EXPECT_EQ(launcher.opened, QStringList{QFileInfo(other).canonicalFilePath()});
    EXPECT_EQ(web->page()->url(), shown);
}

TEST_F(Preview, FollowsTheActiveDocument)
{
    ShowPage("<title>One</title>");
    EXPECT_EQ(Js("document.title").toString(), "One");
    CHTMLDocument *second = app->NewDocument();
    second->firstView()->SetBytes("<title>Two</title>");
    ASSERT_TRUE(WaitFor([this] { return Js("document.title").toString() == "Two"; }));
    for (CChildFrame *c : frame()->childFrames()) c->close();
    ASSERT_TRUE(WaitFor([this] { return web->page()->url() == QUrl("about:blank"); }));
}

TEST(PreviewEngine, OurSwitchesComeAfterTheUsersSoThatTheyWin)
{
    const QByteArray ours = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp --proxy-server=127.0.0.1:1 "
                            "--proxy-bypass-list=<-loopback> --js-flags=--max-old-space-size=512 "
                            "--disable-gpu --renderer-process-limit=1";
    const struct {
        QByteArray user;
        QByteArray flags;
    } cases[] = {
        {"", ours},
        {"  ", ours},
        {"--disable-gpu", "--disable-gpu " + ours},
        {"--force-webrtc-ip-handling-policy=default --proxy-server=proxy:3128 ",
         "--force-webrtc-ip-handling-policy=default --proxy-server=proxy:3128 " + ours},
        {"--renderer-process-limit=4\t--lang=de", "--renderer-process-limit=4 --lang=de " + ours},
        // Never the renderer inside the program, however it is written.
        {"--single-process", ours},
        {"--lang=de --single-process --enable-logging", "--lang=de --enable-logging " + ours},
        {"-single-process --single-process=1", ours},
        {"--single-process-x --in-process-gpu", "--single-process-x --in-process-gpu " + ours},
    };
    for (const auto &c : cases) EXPECT_EQ(PreviewEngineFlags(c.user), c.flags) << c.user.constData();
}

// The module is found where the build puts it and where the package installs
// it, relative to the program, and only as a library.
TEST(PreviewModule, IsFoundBesideTheProgramOrInItsLibraryFolder)
{
    const struct {
        const char *file;   // under the program's folder
        bool found;
    } cases[] = {
        {nullptr, false},
        {"marrowquill-preview.so", true},
        {MQ_PREVIEW_MODULE_DIR "/marrowquill-preview.so", true},
        {"marrowquill-preview.txt", false},
        {"lib/marrowquill-preview.so", false},
    };
    for (const auto &c : cases) {
        QTemporaryDir root;
        const QDir program(root.filePath("usr/bin"));
        ASSERT_TRUE(program.mkpath("."));
        QString module;
        if (c.file) {
            module = QDir::cleanPath(program.filePath(c.file));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(module).path()));
            QFile file(module);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(FindPreviewModule(program.path()), c.found ? module : QString()) << (c.file ? c.file : "none");
    }
}

// The test programs sit apart from the module, as the program does when the
// package that brings the module is not installed.
TEST(PreviewModule, WithoutItThePaneNamesThePackageThatBringsIt)
{
    ASSERT_TRUE(FindPreviewModule(QCoreApplication::applicationDirPath()).isEmpty());
    QString error;
    EXPECT_EQ(LoadPreviewPane(nullptr, &error), nullptr);
    EXPECT_TRUE(error.contains("needs the package marrowquill-preview")) << error.toStdString();
}

// A page's peer connection may not send a packet: not to a STUN or TURN
// server it names, nor to the peer of a made-up answer, over UDP or TCP.
TEST_F(Preview, WebRtcSendsNothing)
{
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    const QString page = QStringLiteral(R"(<html><body><script>
var state = {};
var pc = new RTCPeerConnection({iceServers: [
  {urls: 'stun:127.0.0.1:%1'},
  {urls: ['turn:127.0.0.1:%1?transport=udp', 'turn:127.0.0.1:%2?transport=tcp'], username: 'u', credential: 'p'}]});
var channel = pc.createDataChannel('out');
channel.onopen = function () { channel.send('secret'); };
pc.onicegatheringstatechange = function () { state.gathering = pc.iceGatheringState; };
pc.createOffer().then(function (offer) {
  return pc.setLocalDescription(offer).then(function () {
    // The answer of a peer that the listeners stand for.
    var sdp = offer.sdp.replace('a=setup:actpass', 'a=setup:active')
                       .replace(/a=ice-ufrag:.*/, 'a=ice-ufrag:peer').replace(/a=ice-pwd:.*/, 'a=ice-pwd:peerpasswordpeerpassword');
    return pc.setRemoteDescription({type: 'answer', sdp: sdp});
  });
}).then(function () {
  return Promise.all([
    pc.addIceCandidate({candidate: 'candidate:1 1 udp 2122260223 127.0.0.1 %1 typ host', sdpMid: '0', sdpMLineIndex: 0}),
    pc.addIceCandidate({candidate: 'candidate:2 1 tcp 1518280447 127.0.0.1 %2 typ host tcptype passive', sdpMid: '0', sdpMLineIndex: 0})]);
}).then(function () { state.answered = true; }, function (e) { state.error = String(e); });
</script></body></html>)")
                             .arg(udp.localPort())
                             .arg(tcp.serverPort());
    ShowPage(page.toUtf8());
    EXPECT_FALSE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("webrtc")) << "what other programs started from here see";
    const auto sent = [&] { return udp.hasPendingDatagrams() || tcp.hasPendingConnections(); };
    QJsonObject state;
    ASSERT_TRUE(WaitFor([&] {
        state = QJsonDocument::fromJson(Js("JSON.stringify(state)").toString().toUtf8()).object();
        return sent() || (state["answered"].toBool() && state["gathering"].toString() == "complete") ||
               state.contains("error");
    })) << QJsonDocument(state).toJson().toStdString();
    EXPECT_FALSE(state.contains("error")) << state["error"].toString().toStdString();
    // The checks and any retries follow within moments; nothing is to come, so a short look.
    EXPECT_FALSE(WaitFor(sent, 3000)) << (udp.hasPendingDatagrams() ? "a UDP packet" : "a TCP connection")
                                        << " reached the listener";
}

// A script without end is stopped, and the page comes back with the next edit.
TEST_F(Preview, ARendererThatDoesNotAnswerIsEndedAndAnEditShowsThePageAgain)
{
    limits.answerMs = 3000;
    ShowPage("<title>Stuck</title><script>while (true) {}</script>", false);
    ASSERT_TRUE(WaitFor([this] { return web->rendererEnded(); }));
    ASSERT_NE(Notice("PreviewEndedNotice"), nullptr);
    EXPECT_TRUE(EndedText().contains("did not answer")) << EndedText().toStdString();
    EXPECT_TRUE(EndedText().contains("when the source changes")) << EndedText().toStdString();
    EXPECT_FALSE(web->findChild<QLabel *>("PreviewStatus")->isVisible()) << "not loading any more";

    SetSource("<title>Free</title><p>no loop</p>");
    ASSERT_TRUE(WaitFor([this] { return loads > 0; }));
    EXPECT_EQ(Js("document.title").toString(), "Free");
    EXPECT_FALSE(web->rendererEnded());
    EXPECT_EQ(Notice("PreviewEndedNotice"), nullptr);
}

// A page that allocates without end is ended past the memory limit; it is
// shown again for one changed source, and after a second end only when asked.
TEST_F(Preview, ARendererPastTheMemoryLimitIsEndedAndShownAgainOncePerEnd)
{
    limits.residentBytes = qint64(400) << 20;
    const QByteArray growing = "<title>Growing</title><script>var kept = [];"
                               "setInterval(function () { var a = new Uint8Array(32 << 20); a.fill(1); kept.push(a); }, 20);"
                               "</script>";
    ShowPage(growing);
    ASSERT_TRUE(WaitFor([this] { return web->rendererEnded(); }));
    EXPECT_TRUE(EndedText().contains("more than 400 MB")) << EndedText().toStdString();

    // One edit: shown again, and ended again.
    EditAndWait("<!-- 1 -->");
    ASSERT_TRUE(WaitFor([this] { return web->rendererEnded(); }));
    EXPECT_TRUE(EndedText().contains("when you try again")) << EndedText().toStdString();

    // The next edit waits for the user, even when it mends the page.
    const int before = loads + failedLoads;
    SetSource("<title>Calm</title>");
    EXPECT_FALSE(WaitFor([&] { return loads + failedLoads > before || web->isLoading(); },
                           4 * CWebPreview::kPauseMs + 1000));
    QWidget *notice = Notice("PreviewEndedNotice");
    ASSERT_NE(notice, nullptr);
    notice->findChild<QPushButton *>()->click();
    ASSERT_TRUE(WaitFor([&] { return loads + failedLoads > before && !web->isLoading(); }));
    EXPECT_EQ(Js("document.title").toString(), "Calm");
    EXPECT_LT(Js("performance.memory.jsHeapSizeLimit").toDouble(), 1 << 30) << "the script heap is capped as well";
    EXPECT_FALSE(web->rendererEnded());
    EXPECT_EQ(Notice("PreviewEndedNotice"), nullptr);
}

// Run as root the engine has no sandbox: no script runs until the user allows
// it for the document, for this run.
TEST_F(Preview, AsRootScriptsRunOnlyForADocumentTheUserAllows)
{
    limits.asRoot = true;
    limits.answerMs = 1000;   // the preview's own questions to the page still get their answers
    const QByteArray page = "<title>Static</title><script>document.title = 'Ran'</script>";
    ShowPage(page);
    EXPECT_EQ(web->page()->title(), "Static");
    QWidget *notice = Notice("PreviewScriptsNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->findChild<QLabel *>()->text().contains("root"));

    notice->findChild<QPushButton *>()->click();
    ASSERT_TRUE(WaitFor([this] { return loads > 1 && !web->isLoading(); }));
    EXPECT_EQ(web->page()->title(), "Ran");
    EXPECT_EQ(Notice("PreviewScriptsNotice"), nullptr);

    CHTMLDocument *second = app->NewDocument();
    second->firstView()->SetBytes("<title>Other</title><script>document.title = 'Ran too'</script>");
    ASSERT_TRUE(WaitFor([this] { return web->page()->title() == "Other" && !web->isLoading(); }));
    EXPECT_NE(Notice("PreviewScriptsNotice"), nullptr) << "the choice is the first document's";
    EXPECT_FALSE(web->rendererEnded());
}

// Hidden for a while, the preview lets its page and renderer go; edits made
// meanwhile wait, and showing it loads the page as it is then.
TEST_F(Preview, AHiddenPreviewLetsItsPageGoUntilShownAgain)
{
    limits.discardMs = 300;
    ShowPage("<title>Before</title>");
    const qint64 renderer = web->page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    const auto state = [this] { return web->page()->lifecycleState(); };

    app->router().Execute(ID_VIEW_PREVIEW);
    ASSERT_TRUE(WaitFor([&] { return state() == QWebEnginePage::LifecycleState::Discarded; }));
    EXPECT_TRUE(WaitFor([&] { return ResidentBytes(renderer) <= 0; })) << "the renderer ended with its page";
    EXPECT_EQ(Notice("PreviewEndedNotice"), nullptr) << "not reported as a renderer that crashed";

    const int before = loads + failedLoads;
    SetSource("<title>After</title>");
    EXPECT_FALSE(WaitFor([&] { return loads + failedLoads > before || web->isLoading(); },
                           4 * CWebPreview::kPauseMs + 1000))
        << "an edit does not bring the page back while the preview is hidden";
    EXPECT_EQ(state(), QWebEnginePage::LifecycleState::Discarded);

    app->router().Execute(ID_VIEW_PREVIEW);
    ASSERT_TRUE(WaitFor([&] { return loads + failedLoads > before && !web->isLoading(); }));
    EXPECT_EQ(failedLoads, 0);
    EXPECT_EQ(Js("document.title").toString(), "After");
    EXPECT_EQ(state(), QWebEnginePage::LifecycleState::Active);
    EXPECT_GT(web->page()->renderProcessPid(), 0);
    EXPECT_FALSE(web->rendererEnded());
}

// An empty preview would only take room: it shows while a document is open,
// as the user chose with F12.
TEST_F(Preview, TheDockShowsOnlyWhileADocumentIsOpen)
{
    store.WriteProfileInt("Settings", "Preview", 1);
    Start();
    auto *dock = frame()->findChild<CPreviewDock *>();
    ASSERT_NE(dock, nullptr);
    const auto checked = [this] { return app->router().State(ID_VIEW_PREVIEW).checked.value_or(false); };
    EXPECT_TRUE(dock->isHidden()) << "no document at start";
    EXPECT_EQ(dock->pane(), nullptr) << "nor its engine";
    EXPECT_TRUE(checked());

    app->NewDocument();
    EXPECT_FALSE(dock->isHidden());
    for (CChildFrame *c : frame()->childFrames()) c->close();
    ASSERT_TRUE(WaitFor([&] { return frame()->childFrames().isEmpty(); }));
    EXPECT_TRUE(dock->isHidden()) << "the last document closed";
    EXPECT_TRUE(checked()) << "the choice stands";

    app->router().Execute(ID_VIEW_PREVIEW);   // hidden by the user
    EXPECT_FALSE(checked());
    app->NewDocument();
    EXPECT_TRUE(dock->isHidden());
    app->router().Execute(ID_VIEW_PREVIEW);
    EXPECT_FALSE(dock->isHidden());

    app->router().Execute(ID_VIEW_PREVIEW);
    app->ExitInstance();
    EXPECT_EQ(store.GetProfileInt("Settings", "Preview", -1), 0) << "kept for the next run";
    app.reset();
}
