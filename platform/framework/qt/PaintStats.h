#pragma once

#include <cstdint>

// The processor time the view's paints take, for scripts/measure-cpu. With
// TAVELO_PAINT_STATS set in the environment, every hundredth paint writes the
// running totals to the standard error: paints, their CPU time and the
// monotonic clock, in nanoseconds. Otherwise it does nothing.
class PaintStats {
public:
    PaintStats();

    void Begin();
    void End();

private:
    bool m_bEnabled;
    std::int64_t m_nPaints = 0;
    std::int64_t m_nCpuNs = 0;
    std::int64_t m_nStartNs = 0;
};
