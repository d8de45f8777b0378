/*
 * Asks the operating system about a process and ends it, through /proc on Linux and a signal on
 * Unix; elsewhere both functions report failure.
 */
#include "rendererprocess.h"
#include <QFile>
#include <QList>
#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

qint64 ResidentBytes(qint64 pid)
{
#ifdef Q_OS_LINUX
    // The second field of statm: the resident pages.
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (pid <= 0 || !statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    bool ok = false;
    const qint64 pages = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
    return ok ? pages * sysconf(_SC_PAGESIZE) : -1;
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

bool EndProcess(qint64 pid)
{
#ifdef Q_OS_UNIX
    // Zero or a negative pid would make kill signal a whole group of processes.
    return pid > 0 && kill(pid_t(pid), SIGKILL) == 0;
#else
    Q_UNUSED(pid);
    return false;
#endif
}
