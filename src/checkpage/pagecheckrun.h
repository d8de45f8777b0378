#pragma once
#include "pagecheck.h"
#include <QByteArray>
#include <QObject>
#include <memory>

// One check of a page off the main thread. The result arrives as `finished` in
// the thread that made the run. Deleting the run cancels the check: Tidy soon
// runs out of input, the worker ends on its own and its result is dropped.
// Checks run one at a time, as Tidy keeps some process-wide state.
class PageCheckRun : public QObject {
    Q_OBJECT
public:
    PageCheckRun(QByteArray bytes, const TidyCounting &counting, QObject *parent = nullptr);
    ~PageCheckRun() override;

    // Blocks until every started check has ended; for shutting down and tests.
    static void WaitForAll();

signals:
    void finished(const PageCheckResult &result);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
