#pragma once

#include <cstdint>

// The processor time that one kind of the view's work takes, for
// scripts/measure-cpu: its paints, or its presents (the surface's copy to
// the window). With TAVELO_PAINT_STATS set in the environment, every
// hundredth time writes the running totals to the standard error as
// "NAME-stats NAMEs=count cpu_ns=... clock_ns=...": the count, the CPU time
// and the monotonic clock, in nanoseconds. Otherwise it does nothing.
class PaintStats {
public:
    // name: "paint" or "present".
    explicit PaintStats(const char* name);

    void Begin();
    void End();

private:
    const char* m_name;
    bool m_bEnabled;
    std::int64_t m_nCount = 0;
    std::int64_t m_nCpuNs = 0;
    std::int64_t m_nStartNs = 0;
};
