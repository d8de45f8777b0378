#pragma once
#include <QDialog>

struct CCustomTag;
class QFont;
class QLineEdit;
class QPlainTextEdit;

// "Edit Tag": one tag's name, start text and end text. OK writes all three into
// the tag exactly as typed, line breaks as "\r\n"; Cancel leaves it unchanged.
class CEditTagDlg : public QDialog {
    Q_OBJECT
public:
    // `displayFont`, when given, is the font of the two text boxes.
    CEditTagDlg(QWidget *parent, CCustomTag *tag, const QFont *displayFont = nullptr);

    void accept() override;

private:
    CCustomTag *tag_;
    QLineEdit *name_;
    QPlainTextEdit *start_;
    QPlainTextEdit *end_;
};
