#pragma once
#include "editor/caretcontext.h"
#include "editor/completionlists.h"
#include <QObject>
#include <QStringList>

class CHTMLView;
class QKeyEvent;
class QLabel;

// The typing aids of an editor view, each behind its option: the end tag put
// after the caret as a start tag's ">" is typed, "</" finished with the open
// element's name, and completion lists (Scintilla's user list, shown again with
// the matching entries as the user types) with the chosen entry's
// description in a tip beside the list.
class TypingAids : public QObject {
public:
    explicit TypingAids(CHTMLView &view);

    // Whether the key goes to an open list (Enter and Tab accept its entry) or
    // opens one (Ctrl+Space, whatever the caret is in); then it is used here.
    bool TakesKey(const QKeyEvent *event);
    // Whether typing `text` may add to the document beyond it: then the view
    // makes the key and what Typed adds one undo step.
    static bool MayAddAfter(const QString &text);
    // After the control has typed `text` for one key.
    void Typed(const QString &text);

    // What the open list offers, empty when none is open.
    QStringList ShownEntries() const;

private:
    CaretText Around(QByteArray &after) const;
    CaretContext Context() const;
    CompletionOptions Options() const;
    void ShowList(bool byItself);
    void ShowTip(const QString &entry);
    void Accept(const QByteArray &text);
    void CloseStartTag();
    void FinishEndTag();
    void Replace(qsizetype from, qsizetype to, const QByteArray &bytes, qsizetype caretAfterFrom);
    long S(unsigned int msg, unsigned long w = 0, long l = 0) const;

    CHTMLView &view_;
    CaretContext shownFor_;
    QList<CompletionEntry> shown_;
    QLabel *tip_ = nullptr;
    bool listBeforeKey_ = false;   // a list was open when the key came
};
