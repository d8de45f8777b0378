#pragma once
#include <functional>
class QDialog;

// Every wizard's modal run goes through this seam, so a test can fill the
// dialog and take its OK or Cancel path instead of waiting for a user.
// The runner returns the dialog's result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog &)>;
DialogRunner SetDialogRunner(DialogRunner runner);   // empty restores exec()
int RunModal(QDialog &dialog);
