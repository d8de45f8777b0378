#include "chtmldocument.h"
#include "chtmlapp.h"
#include "cmainframe.h"
#include "core/commandids.h"
#include "core/stringids.h"
#include "editor/chtmlview.h"
#include "runtestpage.h"
#include "framework/filedialogs.h"
#include "framework/fileio.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include <QFileInfo>

CHTMLDocument::CHTMLDocument(QObject *parent) : QObject(parent)
{
    commands().On(ID_FILE_SAVE, [this] { DoFileSave(); });
    commands().On(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
    commands().On(ID_FILE_TEST_PAGE, [this] {
        if (SaveIfModified(true) && CHTMLApp::instance()) RunTestPage(CHTMLApp::instance()->settings(), path_);
    });
}

void CHTMLDocument::SetTitle(const QString &title)
{
    title_ = title;
    emit titleChanged();
}

void CHTMLDocument::SetPathName(const QString &path, bool addToRecent)
{
    path_ = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path_).fileName());
    if (addToRecent && CHTMLApp::instance()) CHTMLApp::instance()->recentFiles().Add(path_);
}

bool CHTMLDocument::IsModified() const
{
    CHTMLView *v = firstView();
    return v && v->IsModifiedBuffer();
}

void CHTMLDocument::SetModifiedFlag(bool modified)
{
    if (!modified)
        for (CHTMLView *v : views_) v->SetSavePoint();
}

void CHTMLDocument::AddView(CHTMLView *view)
{
    views_ << view;
    connect(view, &CHTMLView::modificationChanged, this, &CHTMLDocument::modifiedChanged);
}

void CHTMLDocument::RemoveView(CHTMLView *view)
{
    views_.removeAll(view);
    disconnect(view, nullptr, this, nullptr);
}

bool CHTMLDocument::OnOpenDocument(const QString &path, QString *error)
{
    CHTMLView *v = firstView();
    if (!v || !CheckDocumentFile(path, error)) return false;
    v->BeginLoad(QFileInfo(path).size());
    const bool ok = ReadFileInChunks(path, [v](QByteArrayView piece) { v->AppendLoadBytes(piece); }, error);
    v->EndLoad();
    if (!ok) return false;
    SetPathName(path);
    emit modifiedChanged(false);
    return true;
}

bool CHTMLDocument::OnSaveDocument(const QString &path, QString *error)
{
    CHTMLView *v = firstView();
    if (!v) return false;
    if (!WriteFileAtomically(path, v->Bytes(), error)) return false;
    SetModifiedFlag(false);
    emit saved();
    return true;
}

MessageAnswer CHTMLDocument::AskToSave() const
{
    const QString text = LoadString(IDS_SAVE_CHANGES).replace("%s", title_);
    return ShowMessage(text, MessageIcon::Question, MessageButtons::YesNoCancel, firstView());
}

QString CHTMLDocument::ChooseSavePath(const QString &filter, const QString &suffix, const QString &initial) const
{
    return RunSaveDialog(CHTMLApp::instance() ? CHTMLApp::instance()->mainFrame() : nullptr, filter, suffix, initial);
}

bool CHTMLDocument::DoSave(const QString &path)
{
    // Without a path, the standard Save As: the template's filter and extension.
    const QString target = path.isEmpty() ? ChooseSavePath("HTML Files (*.htm;*.html;*.stm;*.shtml)|*.htm;*.html;*.stm;*.shtml||",
                                                           "html", path_.isEmpty() ? title_ : path_)
                                          : path;
    if (target.isEmpty()) return false;
    QString error;
    if (!OnSaveDocument(target, &error)) {
        ShowMessage(error, MessageIcon::Error);
        return false;
    }
    SetPathName(target);
    return true;
}

bool CHTMLDocument::DoFileSave() { return DoSave(path_); }

bool CHTMLDocument::SaveModified()
{
    if (!IsModified()) return true;
    switch (AskToSave()) {
    case MessageAnswer::Cancel: return false;
    case MessageAnswer::No: return true;
    default: return DoFileSave();
    }
}

bool CHTMLDocument::SaveIfModified(bool prompt)
{
    if (!IsModified()) return true;
    CHTMLApp *app = CHTMLApp::instance();
    if (prompt && !(app && app->settings().autoSave)) {
        switch (AskToSave()) {
        case MessageAnswer::Cancel: return false;
        case MessageAnswer::No: return true;
        default: break;
        }
    }
    if (path_.isEmpty()) {
        // The program's own Save dialog, which proposes "htm".
        const QString chosen = ChooseSavePath(LoadString(IDS_HTML_FILTER), "htm", QString());
        if (chosen.isEmpty()) return false;
        SetPathName(chosen);
    }
    return DoSave(path_);
}
