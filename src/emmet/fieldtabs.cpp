/*
 * Keeps the byte ranges of an expansion's fields in step with the text and selects them in turn.
 * Start stores the ranges, OnModified shifts them on every insertion or deletion, and Next uses
 * the shifted values. An empty fields_ means that no expansion is active.
 */
#include "fieldtabs.h"
#include "editor/chtmlview.h"

CFieldTabs *CFieldTabs::For(CHTMLView *view)
{
    // The view owns its one CFieldTabs as a direct child, so it is found again here and deleted
    // with the view.
    if (auto *f = view->findChild<CFieldTabs *>(QString(), Qt::FindDirectChildrenOnly)) return f;
    return new CFieldTabs(view);
}

CFieldTabs::CFieldTabs(CHTMLView *view) : QObject(view), view_(view)
{
    connect(view_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                OnModified(position, type, length);
            });
}

void CFieldTabs::Start(Range whole, QList<Range> fields)
{
    whole_ = whole;
    fields_ = std::move(fields);
}

bool CFieldTabs::Next()
{
    if (fields_.isEmpty()) return false;
    const qsizetype caret = view_->SelectionStart();
    if (caret < whole_.first || view_->SelectionEnd() > whole_.second) {
        Stop();
        return false;
    }
    for (const Range &f : fields_) {
        // A field starting at the caret counts as the current one and is passed over.
        if (f.first <= caret) continue;
        view_->SetSelection(f.first, f.second);
        return true;
    }
    Stop();
    return false;
}

// An insertion at a field's start or end makes the field longer (typing into an
// empty field fills it); a deletion shrinks what it covers.
void CFieldTabs::OnModified(qsizetype position, int type, qsizetype length)
{
    if (fields_.isEmpty()) return;
    // With a field at 10 to 14, inserting 3 bytes at 10 gives 10 to 17. Deleting 5 bytes at 8
    // gives 8 to 9.
    auto moveStart = [&](qsizetype &p) {
        if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
            if (p > position) p += length;
        } else if (p > position) {
            p = std::max(position, p - length);
        }
    };
    auto moveEnd = [&](qsizetype &p) {
        if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
            if (p >= position) p += length;
        } else if (p > position) {
            p = std::max(position, p - length);
        }
    };
    if (!(type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))) return;
    moveStart(whole_.first);
    moveEnd(whole_.second);
    for (Range &f : fields_) {
        moveStart(f.first);
        moveEnd(f.second);
    }
    if (whole_.first >= whole_.second) Stop();   // the expansion is gone (undone)
}
