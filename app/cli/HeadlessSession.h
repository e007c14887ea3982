#pragma once

#include "app/cli/Options.h"
#include "platform/framework/headless/HeadlessBackend.h"

#include <cstdint>
#include <map>

class CBitmap;
class CTaveloView;
class GdiTrace;

namespace cli {

// The application started on the headless backend, as the window would
// run it, with the inputs of a snapshot or an export: a scene command,
// clicks, timer messages and the virtual clock. One at a time, since the
// application object is the process's one. Every loop stops early once an
// Interruption is requested; the session is then not to be used for outputs.
class HeadlessSession {
public:
    // The start shared by snapshot and export: the application started, then
    // given the inputs of options (see Prepare). Painting is on afterwards.
    explicit HeadlessSession(const Options& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // False when the application did not start; nothing else may be used then.
    bool Started() const { return m_bStarted; }

    // Runs the clock; the timers that fall due are delivered in order, each
    // followed by a paint only while painting is on.
    void RunClock(std::int64_t ms);
    void SetPainting(bool bPaint) { m_backend.SetAutoPaint(bPaint); }
    // Paints the view once more, recording its drawing calls into trace when given.
    void Paint(GdiTrace* trace);

    std::int64_t Now() const { return m_backend.Now(); }
    CTaveloView& View() const;
    // The off-screen canvas as the last paint left it.
    const CBitmap& Canvas() const;
    // The view's timers: identifier to period in milliseconds.
    std::map<UINT_PTR, UINT> Timers() const;

private:
    // The scene command, the clicks, then the ticks or the clock of options.
    void Prepare(const Options& options);
    // Virtual time run between two looks at the interruption flag.
    static constexpr std::int64_t kClockSliceMs = 100;
    void DeliverTimer(UINT_PTR id, int count);

    headless::HeadlessBackend m_backend;
    bool m_bStarted = false;
};

} // namespace cli
