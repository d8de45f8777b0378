/*
 * Shows message boxes through a presenter that can be replaced. ShowMessage beeps, adds the
 * application title as caption and hands over to the presenter in `current`; by default that is a
 * BoxPresenter, which maps the program's own enums to a QMessageBox and its result back again.
 * Callers thus never handle Qt's button values.
 */
#include "messages.h"
#include "seam.h"
#include "core/stringids.h"
#include "strings.h"
#include <QApplication>
#include <QMessageBox>

namespace {

class BoxPresenter : public MessagePresenter {
public:
    MessageAnswer Present(QWidget *owner, const QString &caption, const QString &text, MessageIcon icon,
                          MessageButtons buttons) override
    {
        // Indexed by the MessageIcon value, so the order must follow that enum: Warning is 2 and
        // picks QMessageBox::Warning.
        static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Warning,
                                                  QMessageBox::Question, QMessageBox::Information};
        QMessageBox::StandardButtons std = QMessageBox::Ok;
        switch (buttons) {
        case MessageButtons::Ok: std = QMessageBox::Ok; break;
        case MessageButtons::OkCancel: std = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo: std = QMessageBox::Yes | QMessageBox::No; break;
        case MessageButtons::YesNoCancel: std = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MessageButtons::OpenCancel: std = QMessageBox::Open | QMessageBox::Cancel; break;
        }
        QMessageBox box(icons[static_cast<int>(icon)], caption, text, std, owner);
        box.setWindowModality(Qt::ApplicationModal);
        // The two Yes/No kinds share their buttons and differ only here.
        if (buttons == MessageButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
        switch (box.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Ok: return MessageAnswer::Ok;
        case QMessageBox::Open: return MessageAnswer::Open;
        // Cancel itself arrives here, with whatever result is not listed above.
        default: return MessageAnswer::Cancel;
        }
    }
};

BoxPresenter realBoxes;
Seam<MessagePresenter *> current(&realBoxes);

} // namespace

MessagePresenter *SetMessagePresenter(MessagePresenter *p) { return current.Replace(p); }

MessageAnswer ShowMessage(const QString &text, MessageIcon icon, MessageButtons buttons, QWidget *owner)
{
    // Outside the presenter, so it sounds with a replaced one too.
    QApplication::beep();
    return (*current)->Present(owner, LoadString(IDS_APP_TITLE), text, icon, buttons);
}
