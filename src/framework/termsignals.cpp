/*
 * Carries signals from the handler into the event loop over a socket pair. OnSignal writes the
 * signal's number as one byte, the notifier wakes on the other end, and its slot reads the byte
 * and emits received(). The descriptors and saved handlers are shared by the whole process, since
 * a signal handler has no object to work with.
 */
#include "termsignals.h"
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};
int fds[2] = {-1, -1};   // the handler writes to [0], the event loop reads [1]
struct sigaction previous[kSignals.size()];

void OnSignal(int signalNumber)
{
    // Only what is safe in a signal handler: one byte down the socket.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(fds[0], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // A second instance, or a failed socketpair, leaves notifier_ null, and the destructor then
    // touches nothing.
    if (fds[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
    notifier_ = new QSocketNotifier(fds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(fds[1], &byte, 1) == 1) emit received(byte);
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    // Last, so that a signal finds the socket and its reader ready.
    for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_) return;
    // The handlers go back before the sockets close, or a late signal would write to a closed
    // descriptor.
    for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    delete notifier_;
    ::close(fds[0]);
    ::close(fds[1]);
    fds[0] = fds[1] = -1;
}
