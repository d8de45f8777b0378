#pragma once
#include "recovery.h"
#include <QDialog>

class QListWidget;

// Lists the recovery copies a start found and lets the user choose: restore the
// checked ones (the others are discarded), discard them all, or decide at the
// next start.
class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    enum Choice { Later = QDialog::Rejected, Restore = 2, DiscardAll = 3 };

    CRecoveryDlg(const QList<RecoveredDocument> &copies, QWidget *parent = nullptr);

    QListWidget *list() const { return list_; }
    bool isChecked(int row) const;

private:
    QListWidget *list_;
};

class CHTMLApp;
// At start-up: offers the copies that runs which did not end normally left.
// Restored documents open modified, under their old file name or untitled, and
// are never written until the user saves them.
void OfferRecovery(CHTMLApp &app, Recovery &recovery);
