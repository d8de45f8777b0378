#pragma once
#include <QDialog>

class QsciScintilla;
class QSpinBox;

// Go to Line: asks for a line number between 1 and the document's last line.
class CGoToLineDlg : public QDialog {
    Q_OBJECT
public:
    CGoToLineDlg(int lineCount, int currentLine, QWidget *parent = nullptr);
    int line() const;
    void setLine(int line);   // kept within the range, as typing would

private:
    QSpinBox *line_;
};

// Puts the caret at the start of `line` (1-based, kept within the document),
// unfolded and shown in the middle of the window.
void GoToLine(QsciScintilla &editor, int line);
// Runs the dialog on the editor's document and goes to the chosen line.
void RunGoToLine(QsciScintilla &editor);
