#include "platform/gdi/EllipseRaster.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Beyond this a box would take too long to step through, pixel by pixel.
constexpr std::int64_t kMaxSide = 1 << 16;

class Rows {
public:
    Rows(int top, int height) : m_top(top), m_rows(size_t(height), {0, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}) {}

    // A symmetric pair of outline pixels on row y.
    void Plot(int xLeft, int xRight, int y)
    {
        if (y < m_top || y - m_top >= int(m_rows.size()))
            return;
        EllipseRow& row = m_rows[size_t(y - m_top)];
        row.leftOuter = std::min(row.leftOuter, xLeft);
        row.leftInner = std::max(row.leftInner, xLeft);
        row.rightInner = std::min(row.rightInner, xRight);
        row.rightOuter = std::max(row.rightOuter, xRight);
    }

    std::vector<EllipseRow> Take()
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i].y = m_top + int(i);
        std::erase_if(m_rows, [](const EllipseRow& row) { return row.leftOuter == INT32_MAX; });
        return std::move(m_rows);
    }

private:
    int m_top;
    std::vector<EllipseRow> m_rows;
};

}

std::vector<EllipseRow> EllipseRows(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const std::int64_t width = std::int64_t(right) - left;
    const std::int64_t height = std::int64_t(bottom) - top;
    if (width == 0 || height == 0 || (width == 1 && height == 1) || width > kMaxSide || height > kMaxSide)
        return {};

    Rows rows(top, int(height));
    // Two pixels wide or less, the outline covers the whole box (a single pixel draws nothing).
    if (width <= 2) {
        for (int y = top; y < bottom; ++y)
            rows.Plot(left, right - 1, y);
        return rows.Take();
    }

    // Walks the four quadrants at once from the middle rows outward, keeping
    // the error of the ellipse through the pixel centres of the box's corner
    // pixels in integers (diameters a and b in pixels).
    const std::int64_t a = width - 1;
    const std::int64_t b = height - 1;
    const std::int64_t bOdd = b & 1;
    std::int64_t dx = 4 * (1 - a) * b * b;
    std::int64_t dy = 4 * (bOdd + 1) * a * a;
    std::int64_t err = dx + dy + bOdd * a * a;
    const std::int64_t stepX = 8 * b * b;
    const std::int64_t stepY = 8 * a * a;
    int x0 = left;
    int x1 = right - 1;
    int yLow = top + int((b + 1) / 2);
    int yHigh = yLow - int(bOdd);
    do {
        rows.Plot(x0, x1, yLow);
        rows.Plot(x0, x1, yHigh);
        const std::int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++yLow;
            --yHigh;
            dy += stepY;
            err += dy;
        }
        if (e2 >= dx) {
            ++x0;
            --x1;
            dx += stepX;
            err += dx;
        }
    } while (x0 <= x1);
    return rows.Take();
}
