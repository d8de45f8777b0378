#pragma once
#include "core/colorcode.h"
#include "core/wizardcontext.h"
#include "editor/charentity.h"
#include <optional>

class CHTMLView;
class QWidget;

// The Character and Color Code commands. After OK each gives the text that takes
// the place of the selection (WrapSelection's start text); nothing after Cancel.
// Neither text follows the tag case.

// Runs CInsertCharDlg; the reference is kept in `record`.
std::optional<WizardText> RunCharacterWizard(QWidget *parent, const WizardContext &ctx, CharEntityInfo &record);
// Runs the colour chooser starting at `color`, which keeps the chosen colour after OK.
std::optional<WizardText> RunColorCodeWizard(QWidget *parent, const WizardContext &ctx, COLORREF &color);

// What the two commands remember for the program run: the last reference, and
// the last colour (black at first).
CharEntityInfo &CharacterWizardRecord();
COLORREF &ColorCodeWizardColor();

// Registers the Character and Color Code commands on the view.
void RegisterCharColorCommands(CHTMLView &view);
