#pragma once
class CHTMLView;

// Registers the commands that run a wizard and wrap the selection in its text.
void RegisterWizardCommands(CHTMLView &view);
