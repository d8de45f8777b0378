#pragma once
#include "core/wizardcontext.h"
#include "wizards/imagetag.h"
#include <optional>

class QWidget;

// The Image command: runs CImageDlg on `record` and, after OK, gives the tag to
// put in place of the selection (as WrapSelection's start text). Nothing after Cancel.
std::optional<WizardText> RunImageWizard(QWidget *parent, const WizardContext &ctx, ImageTagInfo &record);

// The wizard's record for the program run: made on first use, holding the values of the last OK.
ImageTagInfo &ImageWizardRecord();
