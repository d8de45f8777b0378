#pragma once
class CHTMLApp;

// New Document Wizard: a new untitled document in its own window, and the
// wizard on its view. After Cancel the document closes without a question.
void RunNewDocumentCommand(CHTMLApp &app);
