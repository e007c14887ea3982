/*
 * Turns signals into an ordinary call on the event loop by way of a pipe. Handle writes one byte
 * to g_pipe, the notifier sees the read end become readable, and its slot empties the pipe and
 * runs m_onSignal. The constructor unblocks the signals last, so one held back by Hold reaches the
 * new handler.
 */
#include "platform/framework/qt/QuitSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t Signals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal)
    : m_onSignal(std::move(onSignal))
{
    sigset_t held = Signals();
    // Non-blocking at both ends: the drain loop ends once the pipe is empty, and the handler
    // cannot stall on a full one.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        m_onSignal();
    });
    struct sigaction action = {};
    action.sa_handler = &QuitSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

void QuitSignals::Hold()
{
    sigset_t held = Signals();
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

QuitSignals::~QuitSignals()
{
    // The default actions come back first, so that a later signal does not write to a closed
    // descriptor.
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    m_notifier.reset();
    for (int& fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void QuitSignals::Handle(int)
{
    // Only async-signal-safe work here; a full pipe already holds a wake-up.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}
