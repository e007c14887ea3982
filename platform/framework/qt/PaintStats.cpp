#include "platform/framework/qt/PaintStats.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kPaintsPerReport = 100;

std::int64_t Now(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}

PaintStats::PaintStats() : m_bEnabled(std::getenv("TAVELO_PAINT_STATS") != nullptr) {}

void PaintStats::Begin()
{
    if (m_bEnabled)
        m_nStartNs = Now(CLOCK_THREAD_CPUTIME_ID);
}

void PaintStats::End()
{
    if (!m_bEnabled)
        return;
    m_nCpuNs += Now(CLOCK_THREAD_CPUTIME_ID) - m_nStartNs;
    if (++m_nPaints % kPaintsPerReport == 0)
        std::fprintf(stderr, "paint-stats paints=%lld cpu_ns=%lld clock_ns=%lld\n", static_cast<long long>(m_nPaints),
                     static_cast<long long>(m_nCpuNs), static_cast<long long>(Now(CLOCK_MONOTONIC)));
}
