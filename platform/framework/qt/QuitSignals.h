#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// SIGTERM, SIGINT and SIGHUP, as screensaver daemons, lockers and terminals
// send them, turned into a call on the UI thread: the handler only writes
// to a pipe that the event loop watches. One instance at a time.
class QuitSignals {
public:
    // Holds the signals back in the calling thread, and in the threads it
    // starts, until an instance takes them: one sent while the program
    // starts up then ends it once it is up, rather than killing it.
    static void Hold();

    explicit QuitSignals(std::function<void()> onSignal);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    static void Handle(int signal);

    std::function<void()> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
