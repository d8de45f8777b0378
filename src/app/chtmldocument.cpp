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
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <future>
#include <utility>

namespace {
constexpr qsizetype kDigestApartBytes = 64 * 1024;
// A file up to this size is read whole and digested on another thread while
// its window is shown; a larger one piece by piece beside the load, which
// keeps a second copy of it from being held.
constexpr qint64 kDigestLaterBytes = 4 << 20;

// The text is read into and written from the document's first view.
QString NoViewError(const char *verb, const QString &path)
{
    return QStringLiteral("Cannot %1 %2:\nthe document has no window for its text.")
        .arg(QLatin1String(verb), QDir::toNativeSeparators(path));
}
} // namespace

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
    for (CHTMLView *v : views_) v->FollowPath(path_);   // a .css file is coloured as CSS, and so on
    if (addToRecent && CHTMLApp::instance()) CHTMLApp::instance()->recentFiles().Add(path_);
}

bool CHTMLDocument::IsModified() const
{
    CHTMLView *v = firstView();
    return markedModified_ || (v && v->IsModifiedBuffer());
}

void CHTMLDocument::SetModifiedFlag(bool modified)
{
    if (modified) return MarkModified();
    for (CHTMLView *v : views_) v->SetSavePoint();
    if (std::exchange(markedModified_, false)) emit modifiedChanged(IsModified());
}

void CHTMLDocument::MarkModified()
{
    if (std::exchange(markedModified_, true)) return;
    emit modifiedChanged(true);
}

void CHTMLDocument::AddView(CHTMLView *view)
{
    views_ << view;
    connect(view, &CHTMLView::modificationChanged, this, [this] { emit modifiedChanged(IsModified()); });
    connect(view, &CHTMLView::bytesAboutToChange, this, &CHTMLDocument::contentsChanged);
}

void CHTMLDocument::RemoveView(CHTMLView *view)
{
    views_.removeAll(view);
    disconnect(view, nullptr, this, nullptr);
}

bool CHTMLDocument::OnOpenDocument(const QString &path, QString *error)
{
    CHTMLView *v = firstView();
    if (!v) {
        *error = NoViewError("open", path);
        return false;
    }
    if (!CheckDocumentFile(path, error)) return false;
    // Opened anyway, such a file is kept byte for byte like any other.
    if (!LooksLikeText(path)) {
        const QString text = QStringLiteral("%1 does not look like a text file. Open it anyway?").arg(QDir::toNativeSeparators(path));
        if (ShowMessage(text, MessageIcon::Question, MessageButtons::OpenCancel) != MessageAnswer::Open) {
            error->clear();
            return false;
        }
    }
    TakeDigest();
    v->FollowPath(path);   // before the bytes, so they are lexed once, as their type
    const qint64 size = QFileInfo(path).size();
    v->BeginLoad(size);
    QCryptographicHash hash(kStampHash);
    const FileStamp before = FileStamp::Of(path);
    bool ok;
    if (size <= kDigestLaterBytes) {
        QByteArray bytes;
        bytes.reserve(size);
        ok = ReadFileInChunks(path, [&bytes](QByteArrayView piece) { bytes.append(piece); }, error);
        if (ok) {
            v->AppendLoadBytes(bytes);
            // The thread shares the bytes read: nothing is copied for it.
            digest_ = std::async(std::launch::async, [bytes] { return HashBytes(bytes); });
        }
    } else {
        ok = ReadFileInChunks(path, [v, &hash](QByteArrayView piece) {
            // The stamp's digest of a large file costs as much as loading it:
            // computed beside the load, from the same bytes, it costs no time.
            // A small piece is digested faster than a thread starts.
            if (piece.size() < kDigestApartBytes) {
                hash.addData(piece);
                v->AppendLoadBytes(piece);
                return;
            }
            auto digest = std::async(std::launch::async, [&hash, piece] { hash.addData(piece); });
            v->AppendLoadBytes(piece);
            digest.wait();
        }, error);
    }
    v->EndLoad();
    if (!ok) return false;
    disk_ = DiskRecord{before, {}, false};
    if (!digest_.valid()) disk_.read.hash = hash.result();
    SetPathName(path);
    emit modifiedChanged(false);
    return true;
}

void CHTMLDocument::TakeDigest()
{
    if (digest_.valid()) disk_.read.hash = digest_.get();
}

bool CHTMLDocument::ReloadFromDisk(QString *error)
{
    CHTMLView *v = firstView();
    if (!v) {
        *error = NoViewError("reload", path_);
        return false;
    }
    TakeDigest();
    QByteArray bytes;
    const FileStamp before = FileStamp::Of(path_);
    if (!ReadFileInChunks(path_, [&bytes](QByteArrayView piece) { bytes.append(piece); }, error)) return false;
    v->ReplaceAllBytes(bytes);
    disk_ = DiskRecord{before, {}, false};
    disk_.read.hash = HashBytes(bytes);
    markedModified_ = false;
    emit modifiedChanged(IsModified());
    return true;
}

bool CHTMLDocument::OnSaveDocument(const QString &path, QString *error)
{
    CHTMLView *v = firstView();
    if (!v) {
        *error = NoViewError("save", path);
        return false;
    }
    const QByteArray bytes = v->Bytes();
    // A large file takes seconds to write: another program that changed it
    // meanwhile is asked about before the new bytes replace its own.
    const FileStamp atStart = FileStamp::Of(path);
    const auto unchangedOrConfirmed = [&] {
        const FileStamp now = FileStamp::Of(path);
        return !now.exists || now.SameSizeAndTime(atStart) || AskToOverwriteChanged(path);
    };
    if (!WriteFileAtomically(path, bytes, error, unchangedOrConfirmed)) return false;
    TakeDigest();
    disk_ = DiskRecord{FileStamp::Of(path), {}, false};
    disk_.read.hash = HashBytes(bytes);
    SetModifiedFlag(false);
    emit saved();
    return true;
}

// Saving over bytes that another program wrote since this document read its
// file would lose them without a word.
bool CHTMLDocument::ConfirmOverwriteIfChanged(const QString &target)
{
    if (QFileInfo(target).absoluteFilePath() != path_) return true;
    TakeDigest();
    // A name given for a new page: a file there now was made by another program.
    if (!disk_.read.exists ? !QFileInfo::exists(path_) : CompareWithDisk(path_, disk_.read) != FileChange::Changed)
        return true;
    return AskToOverwriteChanged(path_);
}

bool CHTMLDocument::AskToOverwriteChanged(const QString &path) const
{
    const QString text = QStringLiteral("%1 has been changed by another program. Overwrite it?").arg(QDir::toNativeSeparators(path));
    // Enter keeps the other program's bytes; the text shown stays either way.
    return ShowMessage(text, MessageIcon::Warning, MessageButtons::YesNoDefaultNo, firstView()) == MessageAnswer::Yes;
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
    if (target.isEmpty() || !ConfirmOverwriteIfChanged(target)) return false;
    QString error;
    if (!OnSaveDocument(target, &error)) {
        if (!error.isEmpty()) ShowMessage(error, MessageIcon::Error);   // empty: the user kept the other program's file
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
