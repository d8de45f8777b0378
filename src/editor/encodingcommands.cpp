/*
 * Three tables pair command ids with a line end, an encoding or a file type, and one function
 * turns each row into two handlers in the view's command map: one carries the command out, the
 * other sets its menu mark. The marks are worked out from the view whenever they are asked for, so
 * no state is kept here.
 */
#include "encodingcommands.h"
#include "chtmlview.h"
#include "core/commandids.h"

namespace {

const struct {
    int id;
    const char *lineEnd;
} kLineEndCommands[] = {
    {ID_EDIT_LINE_END_CRLF, "\r\n"},
    {ID_EDIT_LINE_END_LF, "\n"},
    {ID_EDIT_LINE_END_CR, "\r"},
};

const struct {
    int id;
    TextEncoding encoding;
} kEncodingCommands[] = {
    {ID_FILE_REOPEN_UTF8, TextEncoding::Utf8},
    {ID_FILE_REOPEN_SINGLE_BYTE, TextEncoding::SingleByte},
};

const struct {
    int id;
    FileType type;
} kFileTypeCommands[] = {
    {ID_VIEW_SYNTAX_HTML, FileType::Html},
    {ID_VIEW_SYNTAX_CSS, FileType::Css},
    {ID_VIEW_SYNTAX_JAVASCRIPT, FileType::JavaScript},
    {ID_VIEW_SYNTAX_JSON, FileType::Json},
    {ID_VIEW_SYNTAX_XML, FileType::Xml},
};

} // namespace

void RegisterEncodingCommands(CHTMLView &view)
{
    // The handlers keep this pointer, so they must not run once the view is gone.
    CHTMLView *v = &view;
    CommandMap &m = view.commands();
    for (const auto &c : kLineEndCommands) {
        // A QByteArray gives the handlers their own bytes and makes the check below compare
        // contents, not addresses.
        const QByteArray lineEnd = c.lineEnd;
        m.On(c.id, [v, lineEnd] { v->ConvertLineEnds(lineEnd); });
        m.OnUpdate(c.id, [v, lineEnd](CommandState &s) {
            s.checked = v->lineEnd() == lineEnd;
            s.radio = true;
        });
    }
    for (const auto &c : kEncodingCommands) {
        const TextEncoding encoding = c.encoding;
        m.On(c.id, [v, encoding] { v->ReopenWithEncoding(encoding); });
        m.OnUpdate(c.id, [v, encoding](CommandState &s) {
            s.checked = v->encoding() == encoding;
            s.radio = true;
        });
    }
    for (const auto &c : kFileTypeCommands) {
        const FileType type = c.type;
        m.On(c.id, [v, type] { v->SetFileType(type); });
        m.OnUpdate(c.id, [v, type](CommandState &s) {
            s.checked = v->fileType() == type;
            s.radio = true;
        });
    }
}
