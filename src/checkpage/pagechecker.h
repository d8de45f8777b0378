#pragma once
#include "pageproblem.h"
#include "problemhelp.h"
#include <QObject>

class CHTMLView;
class PageCheckRun;

// The page check of one editor view: runs it, keeps its problems, marks their
// places in the view (a squiggle and a margin symbol), and moves the caret to
// them. Marks go when the text they point at is edited or the check runs again.
class CPageChecker : public QObject {
    Q_OBJECT
public:
    // The view's checker, made on first use; it lives and dies with the view.
    static CPageChecker *For(CHTMLView *view);

    // Checks the view's bytes as they are now; a running check is cancelled.
    // `reveal`: the user asked, so the problems are shown even when there are none.
    void Start(bool reveal);
    bool busy() const { return run_ != nullptr; }
    bool checked() const { return checked_; }
    const QList<PageProblem> &problems() const { return problems_; }
    // Why the last check could not finish; empty when it did.
    const QString &failure() const { return failure_; }
    // Every message of the last check per level, also those not listed.
    int Count(ProblemLevel level) const { return counts_[int(level)]; }
    bool AllListed() const { return counts_[0] + counts_[1] + counts_[2] <= problems_.size(); }

    // Puts the caret on problem `index` and shows it.
    void GoTo(int index);
    // The next or previous problem with a place, from the caret, round the end.
    void GoToNext(bool forward);
    bool HasPlaces() const;

    // The problem a fix is for: the one last gone to or chosen in the list
    // while the caret has not moved since, else the first whose place is at
    // the caret; -1 for none.
    int FixTarget() const;
    // The fix of problem `index` on the page as checked; nothing once the page
    // was edited since, or when the fix is not mechanical.
    std::optional<PageFix> FixOf(int index) const;
    // Whether Fix would do something: a fix, or a check first of an edited page.
    bool CanFix(int index) const;
    // Makes the fix of problem `index`, or of every problem of its kind, as one
    // undo step, and checks the page again. A page edited since its check is
    // only checked again, since the places have moved: the user fixes from the
    // new list.
    void Fix(int index, bool allOfKind);
    // The row chosen in the list: what a fix is for, without moving the caret.
    void SetCurrent(int index);

    // Lists and marks the result of a check of `checked`; the check's own end.
    // Entries are stale at once when the view's text is no longer `checked`.
    void Show(const PageCheckResult &result, QByteArrayView checked);

    // Marker and indicator numbers, per level.
    static int MarkerFor(ProblemLevel level);
    static int IndicatorFor(ProblemLevel level);

signals:
    void started();
    void finished(bool reveal);
    void problemsChanged();        // the list, or the staleness of its entries
    void currentChanged(int index);

private:
    explicit CPageChecker(CHTMLView *view);
    void OnFinished(const PageCheckResult &result);
    void ClearMarks();
    void PlaceMarks(QByteArrayView bytes);
    void OnModified(int position, int type, int length);
    QByteArrayView Text() const;
    FixStyle Style() const;

    CHTMLView *view_;
    PageCheckRun *run_ = nullptr;
    QByteArray checkedBytes_;   // what the running check sees
    QList<PageProblem> problems_;
    int counts_[3] = {0, 0, 0};
    QString failure_;
    bool checked_ = false;
    bool reveal_ = false;
    bool marked_ = false;
    bool edited_ = false;       // the text changed since the shown check
    int current_ = -1;
    long currentCaret_ = -1;    // the caret when current_ was gone to or chosen: it counts while the caret stays
};
