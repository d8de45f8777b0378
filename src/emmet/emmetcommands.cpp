/*
 * Expands Emmet abbreviations in a view, either in place or around the selection. Each way fixes a
 * byte range, builds settings from the options and the indent near that range, has the engine
 * expand the abbreviation, and passes the marked result to Insert, which replaces the range and
 * starts the Tab fields. The engine works in characters of a QString while the editor works in
 * bytes of the document's encoding, so positions are converted wherever the two meet. Failures are
 * reported as a status message, except where Tab should simply keep its usual meaning.
 */
#include "emmetcommands.h"
#include "fieldtabs.h"
#include "wrapabbreviationdlg.h"
#include "core/commandids.h"
#include "core/pagelanguage.h"
#include "core/webdata.h"
#include "editor/autoindent.h"
#include "editor/chtmlview.h"
#include "editor/textrange.h"
#include "framework/dialogrunner.h"
#include <QRegularExpression>

namespace {

using SB = QsciScintillaBase;
constexpr long kIndentLookBack = 200;   // lines looked at for the document's indent

long S(const CHTMLView &v, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return const_cast<CHTMLView &>(v).SendScintilla(msg, w, l);
}

QByteArray RangeBytes(const CHTMLView &v, qsizetype from, qsizetype to)
{
    // One byte more than the range, because Scintilla ends the copy with a zero byte: a range from
    // 5 to 9 needs 5 bytes, and the chop below leaves 4. The range must not be reversed.
    QByteArray bytes(to - from + 1, '\0');
    SciTextRange range{{long(from), long(to)}, bytes.data()};
    const_cast<CHTMLView &>(v).SendScintilla(SB::SCI_GETTEXTRANGE, 0ul, static_cast<void *>(&range));
    bytes.chop(1);
    return bytes;
}

qsizetype LineStart(const CHTMLView &v, qsizetype position)
{
    return S(v, SB::SCI_POSITIONFROMLINE, S(v, SB::SCI_LINEFROMPOSITION, position));
}

// The leading blanks of the nearest line above `line` (or of it) that has any.
QByteArray NearbyIndent(const CHTMLView &v, long line)
{
    for (long l = line; l >= 0 && l > line - kIndentLookBack; --l) {
        const qsizetype start = S(v, SB::SCI_POSITIONFROMLINE, l);
        const QByteArray text = RangeBytes(v, start, S(v, SB::SCI_GETLINEENDPOSITION, l));
        const QByteArrayView blanks = LeadingBlanks(text);
        // Lines made only of blanks are passed over like those without an indent, since they say
        // nothing reliable about how the document is indented.
        if (!blanks.isEmpty() && blanks.size() < text.size()) return blanks.toByteArray();
    }
    return {};
}

// A word Tab may expand: an element, one of Emmet's snippets, or lorem text.
bool IsKnownName(CEmmetEngine &engine, const QString &name)
{
    static const QRegularExpression lorem(QStringLiteral("^(lorem|ipsum)[0-9]*$"));
    return webdata::FindHtmlElement(name.toStdString()) || lorem.match(name).hasMatch() || engine.IsSnippet(name);
}

// Puts the expansion in place of [from, to) as one undo step, keeps its fields
// for Tab and selects the first one (or puts the caret after the expansion).
void Insert(CHTMLView &view, qsizetype from, qsizetype to, const QString &marked)
{
    // Field positions count characters of the text without its marks, and the loop turns them into
    // byte positions in the document. It needs the fields in ascending order without overlap,
    // since `done` only moves forward. With UTF-8 and `from` 100, an empty field at character 4 of
    // "é<p></p>" lands at 105, as "é" takes two bytes.
    const ExpansionText e = TakeFields(marked);
    QByteArray bytes;
    QList<CFieldTabs::Range> fields;
    qsizetype done = 0;
    for (const ExpansionText::Field &f : e.fields) {
        bytes += view.ToDocumentBytes(e.text.mid(done, f.start - done));
        const qsizetype start = from + bytes.size();
        bytes += view.ToDocumentBytes(e.text.mid(f.start, f.length));
        fields.append({start, from + bytes.size()});
        done = f.start + f.length;
    }
    bytes += view.ToDocumentBytes(e.text.mid(done));
    view.SetSelection(from, to);
    view.ReplaceSelectionBytes(bytes);
    // Started after the replacement, because the ranges refer to the document with the expansion
    // already in it.
    CFieldTabs::For(&view)->Start({from, from + bytes.size()}, fields);
    if (fields.isEmpty()) view.SetSelection(from + bytes.size(), from + bytes.size());
    else view.SetSelection(fields.first().first, fields.first().second);
}

void Refuse(CHTMLView &view, const QString &why) { emit view.statusMessage(why); }

// The selection without a line end that closes it, and without the blanks that
// begin its first line: those stay where they are.
std::pair<qsizetype, qsizetype> WrapRange(const CHTMLView &view)
{
    qsizetype from = view.SelectionStart();
    qsizetype to = view.SelectionEnd();
    const QByteArray before = RangeBytes(view, LineStart(view, from), from);
    // Blanks are skipped only when nothing but blanks, or nothing at all, stands before the
    // selection on its line. "  abc" and its line feed, selected from 0 to 6, become 2 to 5.
    if (LeadingBlanks(before).size() == before.size()) from += LeadingBlanks(RangeBytes(view, from, to)).size();
    const QByteArray selected = RangeBytes(view, from, to);
    // The two-byte line end is tried first, or only its second half would be cut off. A selection
    // that is nothing but a line end is kept whole.
    for (const char *end : {"\r\n", "\n", "\r"})
        if (selected.endsWith(end) && selected.size() > qsizetype(strlen(end))) {
            to -= qsizetype(strlen(end));
            break;
        }
    return {from, to};
}

} // namespace

AbbreviationSettings AbbreviationSettingsAt(const CHTMLView &view, qsizetype position)
{
    const AppSettings &options = view.host().settings();
    AbbreviationSettings s;
    s.tagCase = options.tagCase;
    s.newline = QString::fromLatin1(view.lineEnd());
    // Only the blanks before the position count, so a position within the indent takes just the
    // part to its left.
    s.baseIndent = QString::fromLatin1(LeadingBlanks(RangeBytes(view, LineStart(view, position), position)));
    s.indent = IndentUnit(NearbyIndent(view, S(view, SB::SCI_LINEFROMPOSITION, position)), options.tabSize);
    s.markup = view.pageMarkup();
    s.lang = DefaultPageLanguage();
    return s;
}

// The result tells the Tab handler whether the key was used up: false lets Tab do its usual work,
// so every early return has to choose with that in mind.
bool ExpandAbbreviation(CHTMLView &view, bool byTab)
{
    if (view.isReadOnly()) return false;
    QString missing;
    CEmmetEngine *engine = CEmmetEngine::Instance(&missing);
    if (!engine) {
        Refuse(view, missing);
        return false;   // Tab still indents
    }
    qsizetype from = view.SelectionStart(), to = view.SelectionEnd();
    QString abbreviation;
    if (view.HasSelection()) {
        if (byTab) return false;   // Tab puts a tab in place of the selection
        abbreviation = view.GetSelectedText();
    } else {
        const qsizetype lineStart = LineStart(view, to);
        const long line = S(view, SB::SCI_LINEFROMPOSITION, to);
        const QString text = view.FromDocumentBytes(RangeBytes(view, lineStart, S(view, SB::SCI_GETLINEENDPOSITION, line)));
        const int column = int(view.FromDocumentBytes(RangeBytes(view, lineStart, to)).size());
        // The engine gets the whole line and the caret's column in characters, not bytes, and
        // returns the abbreviation's bounds in the same unit.
        const std::optional<std::pair<int, int>> found = engine->Extract(text, column);
        if (!found || found->second <= found->first) {
            if (!byTab) Refuse(view, QStringLiteral("There is no abbreviation before the caret."));
            return false;
        }
        abbreviation = text.mid(found->first, found->second - found->first);
        // Back to bytes by measuring the text to the left: in a UTF-8 line "é p", characters 2 to
        // 3 are bytes 3 to 4 of the line.
        from = lineStart + view.ToDocumentBytes(text.left(found->first)).size();
        to = lineStart + view.ToDocumentBytes(text.left(found->second)).size();
    }
    // An ordinary word before the caret also looks like an abbreviation. Without this test Tab
    // after it would turn it into a tag.
    if (byTab && IsBareName(abbreviation) && !IsKnownName(*engine, abbreviation)) return false;
    const AbbreviationSettings s = AbbreviationSettingsAt(view, from);
    const EmmetResult r = engine->Expand(abbreviation, EmmetOptions(s), EmmetVariables(s));
    if (!r.ok()) {
        // With Tab, text that is not a valid abbreviation is no error, so the key keeps its usual
        // meaning without a message. Other failures are reported.
        if (byTab && r.syntax) return false;
        Refuse(view, r.error);
        return byTab;   // Tab that was stopped types nothing either
    }
    Insert(view, from, to, r.text);
    return true;
}

// Changes nothing in the document, so the dialog can call it repeatedly for its preview and
// WrapWithAbbreviation can use the same result for the edit.
EmmetResult ExpandAroundSelection(const CHTMLView &view, const QString &abbreviation, bool preview)
{
    const auto [from, to] = WrapRange(view);
    // A selection that starts after the blanks of its line takes them with its
    // first line, for the indent that the lines share.
    const QByteArray before = RangeBytes(view, LineStart(view, from), from);
    const QByteArray lead = LeadingBlanks(before).size() == before.size() ? before : QByteArray();
    const QStringList lines = WrapLines(view.FromDocumentBytes(lead + RangeBytes(view, from, to)));
    AbbreviationSettings s = AbbreviationSettingsAt(view, from);
    if (preview) {
        // The preview stands on its own, so it has plain line feeds and no indent from the
        // surrounding line.
        s.newline = QStringLiteral("\n");
        s.baseIndent.clear();
    }
    EmmetResult missing;
    CEmmetEngine *engine = CEmmetEngine::Instance(&missing.error);
    return engine ? engine->Expand(abbreviation, EmmetOptions(s), EmmetVariables(s), &lines) : missing;
}

bool WrapWithAbbreviation(CHTMLView &view, const QString &abbreviation)
{
    if (view.isReadOnly() || !view.HasSelection()) return false;
    const EmmetResult r = ExpandAroundSelection(view, abbreviation);
    if (!r.ok()) {
        Refuse(view, r.error);
        return false;
    }
    // Nothing has changed the document since the expansion, so this is the same range whose lines
    // were expanded.
    const auto [from, to] = WrapRange(view);
    Insert(view, from, to, r.text);
    return true;
}

void RegisterEmmetCommands(CHTMLView &view)
{
    CommandMap &m = view.commands();
    CHTMLView *v = &view;
    m.On(ID_EDIT_EXPAND_ABBREVIATION, [v] { ExpandAbbreviation(*v); });
    m.On(ID_EDIT_WRAP_ABBREVIATION, [v] {
        // The dialog gets the expansion as a callback, and the document is edited only after it is
        // accepted.
        CWrapAbbreviationDlg dlg(
            v->host().profile(), [v](const QString &a) { return ExpandAroundSelection(*v, a, true); },
            v->host().settings().tabSize, v->window());
        if (RunModal(dlg) == QDialog::Accepted) WrapWithAbbreviation(*v, dlg.abbreviation());
    });
    m.OnUpdate(ID_EDIT_WRAP_ABBREVIATION, [v](CommandState &s) { s.enabled = v->HasSelection() && !v->isReadOnly(); });
    // In a style sheet or a script Tab only ever types a tab.
    view.SetTabHandler([v] {
        // The order matters: fields of an earlier expansion take Tab first, whatever the option or
        // file type, and only when there is no next field is an abbreviation tried.
        return CFieldTabs::For(v)->Next() || (v->host().settings().expandAbbreviationsWithTab
                                              && v->fileType() == FileType::Html && ExpandAbbreviation(*v, true));
    });
}
