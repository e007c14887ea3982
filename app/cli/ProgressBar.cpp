/*
 * Draws a text bar over itself on one terminal line: Update scales the work done to 40 cells, and
 * Finish leaves the line.
 */
#include "app/cli/ProgressBar.h"

#include "platform/process/Terminal.h"

#include <string>

namespace cli {

namespace {
constexpr int kBarWidth = 40;
} // namespace

// A total of zero or less counts as 1, since Update divides by it.
ProgressBar::ProgressBar(std::FILE* stream, int total)
    : m_stream(stream), m_total(total > 0 ? total : 1), m_bShown(process::IsTerminal(stream))
{
}

void ProgressBar::Update(int done)
{
    if (!m_bShown)
        return;
    // Of 200 steps, 4 fill no cell yet and 5 fill one.
    const int filled = int(static_cast<long long>(done) * kBarWidth / m_total);
    // Redrawing only when the bar grows keeps the terminal traffic small.
    if (filled == m_nLastWidth && done != m_total)
        return;
    m_nLastWidth = filled;
    const std::string bar = std::string(std::size_t(filled), '#') + std::string(std::size_t(kBarWidth - filled), '.');
    std::fprintf(m_stream, "\r[%s] %d/%d", bar.c_str(), done, m_total);
    std::fflush(m_stream);
}

void ProgressBar::Finish()
{
    if (m_bShown)
        std::fputc('\n', m_stream);
}

} // namespace cli
