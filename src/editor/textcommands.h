#pragma once
class CHTMLView;

// Registers the list conversions and the text commands (Strip Tags, Convert
// Slashes, case, date and time) on `view`.
void RegisterTextCommands(CHTMLView &view);
