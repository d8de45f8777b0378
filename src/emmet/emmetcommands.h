#pragma once
#include "emmetengine.h"
#include "emmetoptions.h"
#include <QString>

class CHTMLView;

// On each editor view: Edit > Expand Abbreviation and Wrap with Abbreviation,
// and Tab, which goes to the next field of an expansion, or expands the
// abbreviation before the caret when the option says so.
void RegisterEmmetCommands(CHTMLView &view);

// What Emmet is told for an expansion that starts at byte `position`.
AbbreviationSettings AbbreviationSettingsAt(const CHTMLView &view, qsizetype position);

// Replaces the abbreviation before the caret (or the selected one) with its
// markup as one undo step and selects its first field. With `byTab`, only an
// abbreviation is taken (a word must be an element or a snippet) and a text
// Emmet cannot read is left for Tab to indent. False when nothing changed;
// the status bar then says why, except where Tab goes on to indent.
bool ExpandAbbreviation(CHTMLView &view, bool byTab = false);

// The markup of `abbreviation` around the selection, its lines each one
// repeated element where the abbreviation has "*". For a preview, its lines
// end in "\n" and have no indent of the page's.
EmmetResult ExpandAroundSelection(const CHTMLView &view, const QString &abbreviation, bool preview = false);
// Puts it in place of the selection as one undo step; false when nothing changed (the status bar says why).
bool WrapWithAbbreviation(CHTMLView &view, const QString &abbreviation);
