/*
 * Asks for a link's destination and access method, and shows the finished address while the user
 * types. The preview and accept() both use PrefixedDestination with the same page markup, so what
 * is shown is what gets stored. The history and the record differ on purpose: one keeps the typed
 * text, the other the prefixed address.
 */
#include "linkdlg.h"
#include "core/combohistory.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CLinkDlg::CLinkDlg(QWidget *parent, LinkTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx)
{
    setWindowTitle(tr("Link"));
    destination_ = MakeHistoryCombo(1022, this);
    accessMethod_ = WithId(new QComboBox(this), 1004);
    preview_ = WithId(new QLineEdit(this), 1043);
    preview_->setReadOnly(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(tr("&Destination:"), destination_), 0, 0);
    grid->addWidget(destination_, 0, 1);
    grid->addWidget(MakeLabel(tr("&Access method:"), accessMethod_), 1, 0);
    grid->addWidget(accessMethod_, 1, 1);
    grid->addWidget(preview_, 2, 0, 1, 2);
    // On other pages newWindow_ stays null and grid row 3 stays empty, so code using the pointer
    // must test it first.
    if (ctx_.markup == PageMarkup::Html5) {
        newWindow_ = WithId(new QCheckBox(tr("Open in a &new window"), this), 1231);
        newWindow_->setChecked(record_->newWindow);
        grid->addWidget(newWindow_, 3, 0, 1, 2);
    }
    grid->addWidget(MakeOkCancelButtons(this), 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    for (const LinkAccessMethod &m : kLinkAccessMethods) accessMethod_->addItem(tr(m.name));
    SelectListIndex(accessMethod_, record_->accessMethod);
    UpdatePreview(QString());
    LoadComboHistory(ctx_.profile, kLinkHistory, destination_);

    // The preview follows the text edited or a history entry picked (which puts
    // the entry in the field), and the method changed.
    connect(destination_, &QComboBox::editTextChanged, this, &CLinkDlg::UpdatePreview);
    // This signal carries an index rather than the text, so the lambda fetches the destination
    // itself.
    connect(accessMethod_, &QComboBox::currentIndexChanged, this,
            [this] { UpdatePreview(destination_->currentText()); });
}

void CLinkDlg::UpdatePreview(const QString &typed)
{
    preview_->setText(PrefixedDestination(typed, accessMethod_->currentIndex(), ctx_.markup));
}

void CLinkDlg::accept()
{
    const QString typed = destination_->currentText();
    if (typed.isEmpty()) return RefuseField(destination_, IDS_NEED_LINK_DESTINATION);

    const int method = accessMethod_->currentIndex();
    AddToComboHistory(destination_, typed);   // the history keeps what was typed, without a prefix
    SaveComboHistory(ctx_.profile, kLinkHistory, destination_);
    // Without the checkbox the record's earlier choice is carried over, so an OK in a classic page
    // does not lose it for the next HTML5 page.
    const bool newWindow = newWindow_ ? newWindow_->isChecked() : record_->newWindow;
    *record_ = LinkTagInfo{PrefixedDestination(typed, method, ctx_.markup), static_cast<uint8_t>(method), newWindow};
    QDialog::accept();
}
