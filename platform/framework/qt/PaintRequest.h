#pragma once

#include <QObject>

#include <functional>

// A paint asked for now and made once the thread's event loop is done with
// what it is handling: when it next wakes, or is about to wait. Any number
// of requests in between give one paint, as WM_PAINT waits for the queue to
// empty. Asking costs nothing but a flag: a posted event or a zero timer
// would wake the loop once more, and a window repainted by a timer every
// 10 ms would pay two or three more system calls a tick for it.
class PaintRequest : public QObject {
    Q_OBJECT

public:
    explicit PaintRequest(std::function<void()> paint);

    void Ask() { m_bAsked = true; }
    void Cancel() { m_bAsked = false; }
    bool IsAsked() const { return m_bAsked; }

private:
    void Run();

    std::function<void()> m_paint;
    bool m_bAsked = false;
    bool m_bRunning = false;
};
