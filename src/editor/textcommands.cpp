/*
 * Binds list, text, date and time command ids to handlers on one view. Strip Tags, slashes and
 * case fetch the selected bytes, convert them and put them back through ConvertSelection, which
 * leaves the result selected; the list conversions replace the selection directly. The handlers
 * keep a pointer to the view, so none may run after the view is gone.
 */
#include "textcommands.h"
#include "chtmlview.h"
#include "core/commandids.h"
#include "core/stringids.h"
#include "editor/datetimetext.h"
#include "editor/listconvert.h"
#include "editor/slashes.h"
#include "editor/striptags.h"
#include "editor/textcase.h"
#include "editor/undogroup.h"
#include "framework/clock.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include <functional>

namespace {

const struct {
    int id;
    ListKind kind;
} kListCommands[] = {
    {ID_LIST_DEFINITION, ListKind::Definition}, {ID_LIST_DIRECTORY, ListKind::Directory},
    {ID_LIST_MENU, ListKind::Menu},             {ID_LIST_ORDERED, ListKind::Ordered},
    {ID_LIST_UNORDERED, ListKind::Unordered},
};

// Replaces the selection with its conversion and selects the converted text.
void ConvertSelection(CHTMLView &v, const std::function<QByteArray(const QByteArray &)> &convert)
{
    UndoGroup group(v);
    // Read before the replacement, which changes the selection.
    const qsizetype start = v.SelectionStart();
    const QByteArray result = convert(v.GetSelectedBytes());
    v.ReplaceSelectionBytes(result);
    // The end comes from the result's size, since a conversion may change the length: 20 bytes at
    // 10 stripped to 12 end up selected from 10 to 22.
    v.SetSelection(start, start + result.size());
}

} // namespace

void RegisterTextCommands(CHTMLView &view)
{
    CHTMLView *v = &view;
    CommandMap &m = view.commands();
    for (const auto &l : kListCommands) {
        const ListKind kind = l.kind;
        // The tag case is read when the command runs, so a changed option counts without
        // registering again.
        m.On(l.id, [v, kind] { v->ReplaceSelectionBytes(v->ToDocumentLineEnds(ConvertToList(v->GetSelectedBytes(), kind, v->host().settings().tagCase))); });
    }

    m.On(ID_EDIT_STRIP_TAGS, [v] {
        const StripTagsResult r = StripTags(v->GetSelectedBytes());
        if (r.incompleteTag) {
            ShowMessage(LoadString(IDS_INCOMPLETE_TAG), MessageIcon::Warning, MessageButtons::Ok, v);
            return;
        }
        // The stripping is already done, so that an incomplete tag could stop the command before
        // any edit; the callback ignores its argument and hands over that text.
        ConvertSelection(*v, [&r](const QByteArray &) { return r.text; });
    });
    m.On(ID_EDIT_CONVERT_SLASHES, [v] { ConvertSelection(*v, ConvertSlashes); });
    m.On(ID_EDIT_UPPERCASE, [v] { ConvertSelection(*v, [v](const QByteArray &b) { return ToUpperCase(b, v->encoding()); }); });
    m.On(ID_EDIT_LOWERCASE, [v] { ConvertSelection(*v, [v](const QByteArray &b) { return ToLowerCase(b, v->encoding()); }); });
    for (int id : {ID_EDIT_STRIP_TAGS, ID_EDIT_CONVERT_SLASHES, ID_EDIT_UPPERCASE, ID_EDIT_LOWERCASE})
        m.OnUpdate(id, [v](CommandState &s) { s.enabled = v->HasSelection(); });

    m.On(ID_EDIT_INSERT_DATE, [v] { v->WrapSelection(FormatDateText(CurrentDateTime().date()), QString()); });
    m.On(ID_EDIT_INSERT_TIME, [v] { v->WrapSelection(FormatTimeText(CurrentDateTime().time()), QString()); });
}
