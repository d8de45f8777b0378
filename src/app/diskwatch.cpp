#include "diskwatch.h"
#include "cchildframe.h"
#include "chtmlapp.h"
#include "chtmldocument.h"
#include "cmainframe.h"
#include "framework/messages.h"
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QScopedValueRollback>

DiskWatch::DiskWatch(CHTMLApp &app) : app_(app)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DiskWatch::OnFileChanged);
    retry_.setSingleShot(true);
    retry_.setInterval(500);
    connect(&retry_, &QTimer::timeout, this, &DiskWatch::CheckAll);
    connect(&app_, &CHTMLApp::documentsChanged, this, &DiskWatch::Resync);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) CheckAll();
    });
    if (CMainFrame *frame = app_.mainFrame())
        connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
            if (auto *child = qobject_cast<CChildFrame *>(w)) Check(child->document());
        });
}

void DiskWatch::Resync()
{
    QStringList wanted;
    for (CHTMLDocument *doc : app_.documents()) {
        // A Save As moves the document to another file.
        connect(doc, &CHTMLDocument::titleChanged, this, &DiskWatch::Resync, Qt::UniqueConnection);
        if (!doc->pathName().isEmpty() && QFileInfo::exists(doc->pathName())) wanted << doc->pathName();
    }
    const QStringList watched = watcher_.files();
    for (const QString &p : watched)
        if (!wanted.contains(p)) watcher_.removePath(p);
    for (const QString &p : wanted)
        if (!watched.contains(p)) watcher_.addPath(p);
}

void DiskWatch::OnFileChanged(const QString &path)
{
    for (CHTMLDocument *doc : app_.documents())
        if (doc->pathName() == path) Check(doc);
    Resync();   // a file replaced by a rename is no longer watched
}

void DiskWatch::CheckAll()
{
    for (CHTMLDocument *doc : app_.documents()) Check(doc);
}

void DiskWatch::Check(CHTMLDocument *doc)
{
    if (!doc || asking_ || doc->pathName().isEmpty() || !app_.documents().contains(doc)) return;
    CHTMLDocument::DiskRecord &disk = doc->disk();
    if (!disk.read.exists) return;   // never read from or written to this file
    // A reload under a wizard, a Save dialog or another question would change
    // the text that dialog is about; ask once it has closed.
    if (QApplication::activeModalWidget()) {
        retry_.start();
        return;
    }
    QScopedValueRollback guard(asking_, true);
    const QString shown = QDir::toNativeSeparators(doc->pathName());
    switch (CompareWithDisk(doc->pathName(), disk.read)) {
    case FileChange::Same:
        disk.toldMissing = false;
        return;
    case FileChange::Missing:
        if (disk.toldMissing) return;
        disk.toldMissing = true;
        doc->MarkModified();
        ShowMessage(QStringLiteral("%1 has been deleted or moved by another program.\n"
                                   "Its document stays open; save it to keep the text.").arg(shown),
                    MessageIcon::Warning);
        return;
    case FileChange::Changed: break;
    }
    // The same change is asked about once; a later one asks again.
    const FileStamp now = FileStamp::Of(doc->pathName());
    if (disk.declined.exists && now.SameSizeAndTime(disk.declined)) return;
    disk.toldMissing = false;
    const QString question =
        disk.recovered ? QStringLiteral("%1 has been changed by another program since its recovered text was copied.\n"
                                        "Reload it and lose the recovered text shown here?").arg(shown)
        : doc->IsModified()
            ? QStringLiteral("%1 has been changed by another program.\nReload it and lose the changes made here?").arg(shown)
            : QStringLiteral("%1 has been changed by another program.\nReload it?").arg(shown);
    // Enter keeps the text shown: a reload is the answer that loses something.
    if (ShowMessage(question, MessageIcon::Question, MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes) {
        disk.declined = now;
        return;
    }
    QString error;
    if (!doc->ReloadFromDisk(&error)) ShowMessage(error, MessageIcon::Warning);
}
