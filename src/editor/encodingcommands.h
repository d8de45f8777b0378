#pragma once
class CHTMLView;

// Registers the commands that change how the document's bytes are kept on
// `view`: Edit > Line End Type and File > Reopen with Encoding, each with its
// radio mark for the document's own; and View > Syntax, what the document is
// coloured as.
void RegisterEncodingCommands(CHTMLView &view);
