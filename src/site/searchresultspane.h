#pragma once
#include "filesearch.h"
#include <QDockWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class SearchResultsModel;

// The dockable "Search Results" panel: file, line and the line's text with the
// match marked, for each match of the last Find in Files. Enter or a double
// click opens the file at the match; F8 and Shift+F8 step through the matches
// while this list was the one filled or focused last.
class CSearchResultsPane : public QDockWidget {
    Q_OBJECT
public:
    explicit CSearchResultsPane(QWidget *parent = nullptr);
    ~CSearchResultsPane() override;   // the keys go back to the page's problems

    // Empties the list for a new search; for a replacement each match gets a check box.
    void Begin(const QString &folder, bool replacing = false);
    void Add(const QList<SiteSearchHit> &hits);
    void ShowProgress(int filesDone, int filesTotal);
    void End(bool stopped, bool cut, int filesSearched);

    const QList<SiteSearchHit> &hits() const;
    int current() const;
    void Step(bool next);   // the next or previous match, opened
    QTableView *list() const { return list_; }
    QPushButton *stopButton() const { return stop_; }
    QPushButton *replaceButton() const { return replace_; }
    QList<SiteSearchHit> CheckedHits() const;
    void SetChecked(int row, bool checked);
    void ShowReplaced(const QString &text);   // the matches are gone: what was done

signals:
    void openRequested(const SiteSearchHit &hit);
    void stopRequested();
    void replaceRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeCurrent();   // the keys step through this list from now on
    void UpdateTitle(const QString &state = {});

    SearchResultsModel *model_;
    QTableView *list_;
    QLabel *status_;
    QProgressBar *bar_;
    QPushButton *stop_;
    QPushButton *replace_;
    bool replacing_ = false;
};
