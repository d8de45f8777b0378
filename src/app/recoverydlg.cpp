/*
 * Offers the copies left by earlier runs and carries out the user's choice. OfferRecovery takes
 * the copies with their folders locked, shows them in the dialog, then restores or discards them
 * one by one, matching list rows to copies by index. A copy is deleted only when the user gave it
 * up or this run has kept the restored text in a copy of its own. The folder locks are let go
 * last.
 */
#include "recoverydlg.h"
#include "chtmlapp.h"
#include "chtmldocument.h"
#include "cmainframe.h"
#include "editor/chtmlview.h"
#include "framework/dialogrunner.h"
#include "framework/messages.h"
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

CRecoveryDlg::CRecoveryDlg(const QList<RecoveredDocument> &copies, QWidget *parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle("Recover Documents");
    auto *intro = new QLabel("The program did not end normally last time. These documents had changes that "
                             "were not saved.\nCheck those to restore; the others are discarded.", this);
    intro->setWordWrap(true);
    for (const RecoveredDocument &r : copies) {
        const QString where = r.path.isEmpty() ? QStringLiteral("never saved") : QDir::toNativeSeparators(r.path);
        const QString when = QLocale::system().toString(r.copied.toLocalTime(), QLocale::ShortFormat);
        auto *item = new QListWidgetItem(QStringLiteral("%1  (%2, copied %3)").arg(r.title, where, when), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Checked from the start, so restoring without touching the list gives up no copy.
        item->setCheckState(Qt::Checked);
    }
    list_->setObjectName("list");
    list_->setMinimumWidth(520);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *restore = buttons->addButton("&Restore Checked", QDialogButtonBox::AcceptRole);
    QPushButton *discard = buttons->addButton("&Discard All", QDialogButtonBox::DestructiveRole);
    QPushButton *later = buttons->addButton("Decide &Later", QDialogButtonBox::RejectRole);
    restore->setObjectName("restore");
    discard->setObjectName("discard");
    later->setObjectName("later");
    restore->setDefault(true);
    connect(restore, &QPushButton::clicked, this, [this] { done(Restore); });
    connect(discard, &QPushButton::clicked, this, [this] { done(DiscardAll); });
    // Rejected has the value of Later, so Escape or closing the window also leaves the copies for
    // the next start.
    connect(later, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

// The row must exist, since item() gives null for any other; rows follow the order of the copies.
bool CRecoveryDlg::isChecked(int row) const { return list_->item(row)->checkState() == Qt::Checked; }

void OfferRecovery(CHTMLApp &app, Recovery &recovery)
{
    const QList<RecoveredDocument> copies = recovery.TakeLeftovers();
    if (!copies.isEmpty()) {
        CRecoveryDlg dlg(copies, app.mainFrame());
        const int choice = RunModal(dlg);
        for (int i = 0; i < copies.size() && choice != CRecoveryDlg::Later; ++i) {
            const RecoveredDocument &r = copies[i];
            // Unchecked rows and Discard All skip this block and go straight to Discard.
            if (choice == CRecoveryDlg::Restore && dlg.isChecked(i)) {
                QByteArray bytes;
                QString error;
                if (!Recovery::ReadCopy(r, &bytes, &error)) {
                    ShowMessage(QStringLiteral("The copy of %1 could not be read: %2\nIt is kept for the next start.")
                                    .arg(r.path.isEmpty() ? r.title : QDir::toNativeSeparators(r.path), error),
                                MessageIcon::Warning);
                    // Passing over Discard keeps the info file, and with it the folder when
                    // ReleaseLeftovers runs.
                    continue;
                }
                CHTMLDocument *doc = app.NewDocument();
                CHTMLView *view = doc->firstView();
                if (!r.path.isEmpty()) view->FollowPath(r.path);   // lexed once, as its type
                view->SetBytes(bytes);
                // Back in the mode it was edited in, which its bytes alone may not
                // tell: an encoding chosen by Reopen with Encoding, the line end
                // chosen for a document without line breaks.
                if (r.encoding == QLatin1String("utf-8")) view->ReopenWithEncoding(TextEncoding::Utf8);
                if (r.encoding == QLatin1String("single-byte")) view->ReopenWithEncoding(TextEncoding::SingleByte);
                // The info file's text is used only if it is one of the three line ends.
                if (r.lineEnd == "\r\n" || r.lineEnd == "\n" || r.lineEnd == "\r") view->UseLineEnd(r.lineEnd);
                if (!r.path.isEmpty()) doc->SetPathName(r.path, false);
                // Saving over a file changed since then still asks; a change the
                // user had chosen not to reload is not asked about again.
                doc->disk().read = r.read;
                doc->disk().declined = r.declined;
                doc->disk().recovered = true;
                // Must come before KeepNow: for an unmodified document CopyNow removes the copy
                // instead of writing one, and KeepNow could still report success, so the old copy
                // would be discarded with no new one. The disk stamps are set earlier because the
                // new copy's info records them.
                doc->MarkModified();
                // The old copy goes only once this run's own is on disk.
                if (!recovery.KeepNow(doc)) continue;
            }
            recovery.Discard(r);
        }
    }
    // Needed even when nothing was offered: TakeLeftovers also locks folders without a usable
    // copy, and those with no info file are deleted here.
    recovery.ReleaseLeftovers();
}
