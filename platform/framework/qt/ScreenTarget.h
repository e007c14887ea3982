#pragma once

#include <QImage>

#include <functional>

// Where the screen modes show the picture: a full-screen window of our own,
// or an X window that another program made. The picture arrives unscaled
// and is shown scaled to the target, centred on black.
class ScreenTarget {
public:
    virtual ~ScreenTarget() = default;

    // Shows the target, when it is a window of this program's own, and
    // starts listening to it; before this no handler is called.
    virtual void Start() = 0;
    // Shows sheet, scaled once, in the target.
    virtual void Present(const QImage& sheet) = 0;

    // Called when the target needs the picture again (uncovered, resized).
    void OnExposed(std::function<void()> handler) { m_exposed = std::move(handler); }
    // Called once when the target is gone or its user closed it.
    void OnEnded(std::function<void()> handler) { m_ended = std::move(handler); }

protected:
    void NotifyExposed()
    {
        if (m_exposed)
            m_exposed();
    }
    void NotifyEnded()
    {
        if (m_ended)
            std::exchange(m_ended, nullptr)();
    }

private:
    std::function<void()> m_exposed;
    std::function<void()> m_ended;
};
