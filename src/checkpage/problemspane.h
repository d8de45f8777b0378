#pragma once
#include <QDockWidget>
#include <QPointer>

class CPageChecker;
class CSiteCheck;
class ProblemsModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTreeView;

// The dockable "Problems" panel: the active document's problems with their
// level, line, column, text and what to do in plain words, the rows that
// follow from one cause under the first, and a count per level in its title.
// Enter or a double click puts the caret on the problem's place; the row's
// context menu (or Ctrl+.) fixes it where the fix is mechanical. Docked above or below the
// documents it opens no taller than its rows need, up to a third of the
// window, until the user sizes it.
// After Check Site it lists the site's problems instead, grouped by file, with
// the check's progress and a Stop button while it runs; Enter on a problem
// opens its file at the place. A page check brings the page's list back.
class CProblemsPane : public QDockWidget {
    Q_OBJECT
public:
    explicit CProblemsPane(QWidget *parent = nullptr);

    // The checker whose problems are listed; null lists nothing.
    void ShowChecker(CPageChecker *checker);
    CPageChecker *checker() const { return checker_; }
    QTreeView *list() const { return list_; }

    // Lists the results of `check` over the site at `folder` as it runs.
    void ShowSite(CSiteCheck *check, const QString &folder);
    bool showingSite() const;
    QTreeView *siteList() const { return siteList_; }
    QPushButton *stopButton() const { return stop_; }

signals:
    void busyChanged(bool busy);   // the listed checker's check started or ended
    void stateChanged();           // its list, its check, or the row chosen in it changed
    void siteProblemActivated(const QString &path, int line, int column);   // line 0: the file as a whole

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateTitle();
    void OnFinished(bool reveal);
    void FitHeight();
    void ShowRowMenu(const QPoint &at);
    QWidget *MakeSiteView();
    void ShowPageList();
    void FillSite();
    void UpdateSiteTitle();

    bool userSized_ = false;    // the user dragged its edge: its height is theirs from then on
    int heightAtPress_ = -1;

    QPointer<CPageChecker> checker_;
    ProblemsModel *model_;
    QTreeView *list_;
    QWidget *siteView_;
    QPointer<CSiteCheck> site_;
    QString siteFolder_;
    QStandardItemModel *siteModel_;
    QTreeView *siteList_;
    QLabel *siteStatus_;
    QProgressBar *siteBar_;
    QPushButton *stop_;
};
