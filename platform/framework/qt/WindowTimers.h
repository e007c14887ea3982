#pragma once

#include "platform/gdi/Types.h"

#include <QObject>

#include <map>

class CWnd;
class QTimer;

// The timers of one window, one QTimer per identifier, each expiry sent to
// the window as WM_TIMER.
class WindowTimers : public QObject {
    Q_OBJECT

public:
    WindowTimers(CWnd* pWnd, QObject* parent);

    // Starts timer id, or restarts it with the new period.
    void Start(UINT_PTR id, UINT nElapse);
    // Stops every timer and sends nothing more; for a destroyed window.
    void Detach();

private:
    CWnd* m_pWnd;
    std::map<UINT_PTR, QTimer*> m_timers;
};
