#pragma once
#include <QDialog>

class QListWidget;

// Options > Spelling Language: the installed dictionaries, one to choose for
// pages that name no language of an installed one.
class CSpellLanguageDlg : public QDialog {
    Q_OBJECT
public:
    CSpellLanguageDlg(const QStringList &names, const QString &current, QWidget *parent = nullptr);
    QString chosen() const;
    QListWidget *list() const { return list_; }

private:
    QListWidget *list_;
};
