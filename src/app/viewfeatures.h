#pragma once
class CHTMLView;

// Adds every feature's commands to a new view: the wizards, Check Page and the
// rest. Each feature offers its own Register function; this is the one list of them.
void RegisterViewFeatures(CHTMLView &view);
