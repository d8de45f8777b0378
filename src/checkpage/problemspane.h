#pragma once
#include <QDockWidget>
#include <QPointer>

class CPageChecker;
class ProblemsModel;
class QTreeView;

// The dockable "Problems" panel: the active document's problems with their
// level, line, column, text and what to do in plain words, the rows that
// follow from one cause under the first, and a count per level in its title.
// Enter or a double click puts the caret on the problem's place; the row's
// context menu (or Ctrl+.) fixes it where the fix is mechanical. Docked above or below the
// documents it opens no taller than its rows need, up to a third of the
// window, until the user sizes it.
class CProblemsPane : public QDockWidget {
    Q_OBJECT
public:
    explicit CProblemsPane(QWidget *parent = nullptr);

    // The checker whose problems are listed; null lists nothing.
    void ShowChecker(CPageChecker *checker);
    CPageChecker *checker() const { return checker_; }
    QTreeView *list() const { return list_; }

signals:
    void busyChanged(bool busy);   // the listed checker's check started or ended
    void stateChanged();           // its list, its check, or the row chosen in it changed

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateTitle();
    void OnFinished(bool reveal);
    void FitHeight();
    void ShowRowMenu(const QPoint &at);

    bool userSized_ = false;    // the user dragged its edge: its height is theirs from then on
    int heightAtPress_ = -1;

    QPointer<CPageChecker> checker_;
    ProblemsModel *model_;
    QTreeView *list_;
};
