#include "pagecheckrun.h"
#include <QMutex>
#include <QThreadPool>

namespace {

QThreadPool &CheckPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

} // namespace

struct PageCheckRun::Shared {
    std::atomic<bool> cancel{false};
    QMutex mutex;
    PageCheckRun *receiver = nullptr;   // null once the run is gone
};

PageCheckRun::PageCheckRun(QByteArray bytes, const TidyCounting &counting, QObject *parent)
    : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->receiver = this;
    CheckPool().start([shared = shared_, bytes = std::move(bytes), counting] {
        if (shared->cancel) return;
        PageCheckResult result = CheckPage(bytes, counting, &shared->cancel);
        // Under the lock the run cannot be deleted; an event posted to it is
        // discarded if it is deleted before the event arrives.
        QMutexLocker lock(&shared->mutex);
        if (PageCheckRun *run = shared->receiver)
            QMetaObject::invokeMethod(run, [run, result = std::move(result)] { emit run->finished(result); },
                                      Qt::QueuedConnection);
    });
}

PageCheckRun::~PageCheckRun()
{
    shared_->cancel = true;
    QMutexLocker lock(&shared_->mutex);
    shared_->receiver = nullptr;
}

void PageCheckRun::WaitForAll() { CheckPool().waitForDone(); }
