#pragma once
#include "core/textencoding.h"
#include "framework/lockkeys.h"
#include <QObject>

class QLabel;
class QStatusBar;

// The status bar's permanent panes: the caret's line and column in the active
// view, its document's type, encoding and line end, insert or overwrite, then the
// "CAP" and "NUM" lock indicators. Where the platform reports
// the lock state it is asked whenever a lock key goes down or up and when the
// program becomes active; elsewhere the indicators follow the lock keys as
// they are pressed, starting off.
class StatusIndicators : public QObject {
    Q_OBJECT
public:
    explicit StatusIndicators(QStatusBar *bar);
    ~StatusIndicators() override;

    // 1-based, as shown; a line below 1 empties the pane (no active view).
    void SetCaretPosition(int line, int column);
    void ClearCaretPosition() { SetCaretPosition(0, 0); }
    // The active document as shown: "UTF-8" or "Latin-1", "CRLF", "LF" or "CR",
    // "INS" or "OVR". Without an active view the panes are empty. `charset` is
    // what the page names itself, for the encoding pane's tooltip.
    void SetDocumentState(TextEncoding encoding, const QByteArray &lineEnd, bool overwrite,
                          const QByteArray &charset = {});
    void ClearDocumentState();
    // What the active document is coloured as: "HTML", "HTML5", "CSS", ...
    void SetFileType(const QString &name);
    // Asks the platform again; keeps the followed state where it cannot tell.
    void RefreshLockKeys();

    LockKeyState lockState() const { return locks_; }
    QString caretText() const;
    QLabel *encodingPane() const { return encoding_; }
    QLabel *lineEndPane() const { return lineEnd_; }
    QLabel *fileTypePane() const { return fileType_; }

signals:
    // A click on the encoding, line end or type pane while it shows a document's.
    void encodingClicked();
    void lineEndClicked();
    void fileTypeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowLockState();

    QLabel *caret_;
    QLabel *fileType_;
    QLabel *encoding_;
    QLabel *lineEnd_;
    QLabel *overwrite_;
    QLabel *caps_;
    QLabel *num_;
    LockKeyState locks_;
};
