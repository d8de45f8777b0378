/*
 * Asks for a line number and moves the editor there. RunGoToLine reads the caret's line and the
 * line count, and runs the dialog; GoToLine then does the move and can also be called without the
 * dialog. People see lines from 1 and Scintilla counts from 0, so each function converts where it
 * talks to the editor.
 */
#include "gotolinedlg.h"
#include "framework/dialogrunner.h"
#include <Qsci/qsciscintilla.h>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

using SB = QsciScintillaBase;

CGoToLineDlg::CGoToLineDlg(int lineCount, int currentLine, QWidget *parent) : QDialog(parent), line_(new QSpinBox(this))
{
    setWindowTitle("Go to Line");
    line_->setObjectName("line");
    // The range never falls below one line, even for a count of 0.
    line_->setRange(1, std::max(1, lineCount));
    line_->setValue(currentLine);
    line_->setMinimumWidth(line_->fontMetrics().horizontalAdvance(QString::number(lineCount)) + 60);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Line number (1 - %1):").arg(std::max(1, lineCount)), line_);
    layout->addRow(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    line_->setFocus();
    line_->selectAll();
}

int CGoToLineDlg::line() const { return line_->value(); }
void CGoToLineDlg::setLine(int line) { line_->setValue(line); }

void GoToLine(QsciScintilla &editor, int line)
{
    const long lines = editor.SendScintilla(SB::SCI_GETLINECOUNT);
    const long docLine = std::clamp<long>(line, 1, lines) - 1;
    editor.SendScintilla(SB::SCI_ENSUREVISIBLE, docLine);
    editor.SendScintilla(SB::SCI_GOTOPOS, editor.SendScintilla(SB::SCI_POSITIONFROMLINE, docLine));
    const long shown = editor.SendScintilla(SB::SCI_VISIBLEFROMDOCLINE, docLine);
    const long half = editor.SendScintilla(SB::SCI_LINESONSCREEN) / 2;
    editor.SendScintilla(SB::SCI_SETFIRSTVISIBLELINE, std::max(0L, shown - half));
}

void RunGoToLine(QsciScintilla &editor)
{
    const long pos = editor.SendScintilla(SB::SCI_GETCURRENTPOS);
    const int current = int(editor.SendScintilla(SB::SCI_LINEFROMPOSITION, pos)) + 1;
    CGoToLineDlg dlg(int(editor.SendScintilla(SB::SCI_GETLINECOUNT)), current, &editor);
    if (RunModal(dlg) == QDialog::Accepted) GoToLine(editor, dlg.line());
}
