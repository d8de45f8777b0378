#pragma once
#include <QList>
#include <QObject>
#include <utility>

class CHTMLView;

// The fields of the last expansion in a view, kept in step with the edits
// made since: Tab goes from one to the next until the caret leaves the
// expansion or the last field is passed.
class CFieldTabs : public QObject {
    Q_OBJECT
public:
    using Range = std::pair<qsizetype, qsizetype>;   // byte positions, start and end

    static CFieldTabs *For(CHTMLView *view);

    // The expansion at `whole` and its fields, in document order.
    void Start(Range whole, QList<Range> fields);
    void Stop() { fields_.clear(); }
    // Selects the first field after the caret; false when there is none or the
    // caret has left the expansion, which ends the fields.
    bool Next();
    QList<Range> fields() const { return fields_; }

private:
    explicit CFieldTabs(CHTMLView *view);
    void OnModified(qsizetype position, int type, qsizetype length);

    CHTMLView *view_;
    Range whole_{0, 0};
    QList<Range> fields_;
};
