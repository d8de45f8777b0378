#pragma once
#include "editorsearch.h"
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QsciScintilla;

// The modeless Find and Replace dialog. There is one per top-level window
// (ForWindow); it searches the editor it was last opened on, or the editor of
// its window that last took the keyboard focus. Outcomes ("Not found", counts)
// appear in the dialog's own status line, with a beep when nothing was found.
class CFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindReplaceDlg(QWidget *parent = nullptr);

    // The dialog of `w`'s top-level window, made on first use.
    static CFindReplaceDlg *ForWindow(QWidget *w);

    // Shows the dialog without blocking, seeded with a one-line selection.
    void OpenFind(QsciScintilla *editor);
    void OpenReplace(QsciScintilla *editor);
    // The last search again in `editor`, with the dialog shown or not; with
    // nothing searched for yet, the dialog opens to ask what to find.
    void FindAgain(QsciScintilla *editor, bool forward);

    void SetEditor(QsciScintilla *editor);
    QsciScintilla *editor() const { return editor_; }

public slots:
    void FindNext();
    void FindPrevious();
    void Replace();
    void ReplaceAll();

private:
    void Open(QsciScintilla *editor, bool replace);
    void Find(bool forward);
    void Report(EditorSearch::Result result, bool forward);
    void ShowStatus(const QString &text, bool beep);
    void UpdateButtons();
    bool EditorTakesCommands();
    QString SelectionAsSearchText() const;
    SearchOptions Options() const;

    QPointer<QsciScintilla> editor_;
    QLineEdit *findText_;
    QLabel *replaceLabel_;
    QLineEdit *replaceText_;
    QCheckBox *matchCase_;
    QCheckBox *wholeWord_;
    QCheckBox *regex_;
    QCheckBox *wrapAround_;
    QPushButton *findNext_;
    QPushButton *findPrevious_;
    QPushButton *replace_;
    QPushButton *replaceAll_;
    QPushButton *close_;
    QLabel *status_;
};
