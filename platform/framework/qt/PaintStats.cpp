/*
 * Adds up the CPU time that the calling thread spends between Begin and End, and prints the totals
 * from End. The calls must come in pairs on one thread, without nesting: there is one start time,
 * and the clock it comes from is the thread's own.
 */
#include "platform/framework/qt/PaintStats.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kCountPerReport = 100;

std::int64_t Now(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}

PaintStats::PaintStats(const char* name)
    : m_name(name),
      m_bEnabled(std::getenv("TAVELO_PAINT_STATS") != nullptr)
{
}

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
    if (++m_nCount % kCountPerReport == 0)
        std::fprintf(stderr, "%s-stats %ss=%lld cpu_ns=%lld clock_ns=%lld\n", m_name, m_name,
                     static_cast<long long>(m_nCount), static_cast<long long>(m_nCpuNs),
                     static_cast<long long>(Now(CLOCK_MONOTONIC)));
}
