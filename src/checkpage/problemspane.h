#pragma once
#include <QDockWidget>
#include <QPointer>

class CPageChecker;
class ProblemsModel;
class QTreeView;

// The dockable "Problems" panel: the active document's problems with their
// level, line, column and text, and a count per level in its title. Enter or a
// double click puts the caret on the problem's place.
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

private:
    void UpdateTitle();
    void OnFinished(bool reveal);

    QPointer<CPageChecker> checker_;
    ProblemsModel *model_;
    QTreeView *list_;
};
