#pragma once
#include "core/wizardcontext.h"
#include "wizards/formtag.h"
#include <optional>

class QWidget;

// The Form Select command: empties the record's items, runs CFormSelectDlg on
// it and, after OK, gives the select element (or its tags, without items).
std::optional<WizardText> RunFormSelectWizard(QWidget *parent, const WizardContext &ctx, FormSelectTagInfo &record);
