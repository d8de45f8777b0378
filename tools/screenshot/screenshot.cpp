// Renders the main window with every toolbar shown and a sample page open, and
// saves it as a PNG: tools/screenshot.sh [out.png]
#include "app/cchildframe.h"
#include "app/chtmlapp.h"
#include "app/chtmldocument.h"
#include "app/cmainframe.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

// Starts the application on an in-memory profile, fills a new document with sample HTML, and grabs
// the main window to an image once the event loop has run briefly.
int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    // Without an argument, value() falls back to this name in the working directory.
    const QString out = qapp.arguments().value(1, "marrowquill.png");
    MemoryProfileStore store;
    store.WriteProfileInt("Window Position", "Width", 1280);
    store.WriteProfileInt("Window Position", "Height", 800);
    CHTMLApp app(store);
    if (!app.InitInstance({})) return 1;
    CMainFrame *frame = app.mainFrame();
    for (QToolBar *bar : frame->findChildren<QToolBar *>()) bar->show();
    CHTMLDocument *doc = app.NewDocument();
    doc->firstView()->SetBytes("<html>\r\n<head>\r\n<title>A page written by hand</title>\r\n</head>\r\n"
                               "<body>\r\n<h1>Welcome</h1>\r\n<p>Select some text and press <b>Ctrl+B</b>.</p>\r\n"
                               "<!-- a comment -->\r\n<img src=\"pic.gif\" alt=\"A picture\">\r\n</body>\r\n</html>\r\n");
    // Counting bytes from 0, 120 is where the bold tag opens and 140 is just past that line's
    // CRLF.
    doc->firstView()->SetSelection(120, 140);
    frame->activeChild()->showMaximized();
    // Fires only inside exec() below, so pending layout and paint events get 300 ms first; the
    // by-reference captures outlive it because main stays in exec() until quit().
    QTimer::singleShot(300, [&] {
        frame->grab().save(out);
        qapp.quit();
    });
    qapp.exec();
    app.ExitInstance();
    return 0;
}
