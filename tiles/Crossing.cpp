#include "tiles/Crossing.h"

#include "tiles/Rounding.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::int64_t LINE_CUT_LONG = 11;
constexpr std::int64_t CIRCLE_CUT_LONG = 9;
constexpr std::int64_t SLIT_LONG = 4;

// The points where one stroke meets the border, before any is committed.
struct Candidates {
    CPoint pt[8];
    int count = 0;

    void Add(int x, double y) { pt[count++] = CPoint(x, FloorToInt(y)); }
    void AddAlong(double x, int y) { pt[count++] = CPoint(FloorToInt(x), y); }
};

// The first two crossings a grid walk finds for a tile, and how many it
// found. Unlike Candidates it stays in registers: a pair stored point by point
// and read back at once would stall the load on the separate stores.
struct FirstTwo {
    CPoint first{0, 0};
    CPoint second{0, 0};
    int count = 0;

    void Add(CPoint p)
    {
        (count == 0 ? first : second) = p;
        ++count;
    }
};

// 64 bits: the distance between two extreme ints does not fit in 32.
std::int64_t CityBlock(CPoint a, CPoint b)
{
    const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
    const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// 0 < t < 1 for t = (side - e2) / (e1 - e2) exactly when the side lies
// strictly between the two ends: the quotient of two ints below 2^33 never
// rounds onto 0 or 1. Testing that first saves the division for the sides the
// stroke does not reach.
bool StrictlyBetween(int v, int a, int b)
{
    return (a < v && v < b) || (b < v && v < a);
}

// Where the line through the stroke's ends meets x = side and y = side. A
// side shared by two tiles gives both the same value, however it is reached.
// The differences are taken in double, exact for any pair of ints.
double LineYAt(int side, int x2, int y2, double dx, double dy)
{
    const double t = (static_cast<double>(side) - x2) / dx;
    return dy * t + y2;
}

double LineXAt(int side, int x2, int y2, double dx, double dy)
{
    const double t = (static_cast<double>(side) - y2) / dy;
    return dx * t + x2;
}

// A crossing of a left or right side counts up to and with the corners
// unless strictCorners; one of the top or bottom only strictly between them.
bool OnVerticalSide(double y, int top, int bottom, bool strictCorners)
{
    const double across = (top - y) * (y - bottom);
    return strictCorners ? across > 0.0 : across >= 0.0;
}

bool OnHorizontalSide(double x, int left, int right)
{
    return (left - x) * (x - right) > 0.0;
}

void FindLineCandidates(const Tile& tile, int x1, int y1, int x2, int y2, bool strictCorners,
                        Candidates& out)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    for (const int side : {tile.m_nLeft, tile.m_nRight}) {
        if (StrictlyBetween(side, x1, x2)) {
            const double y = LineYAt(side, x2, y2, dx, dy);
            if (OnVerticalSide(y, tile.m_nTop, tile.m_nBottom, strictCorners))
                out.Add(side, y);
        }
    }
    for (const int side : {tile.m_nTop, tile.m_nBottom}) {
        if (StrictlyBetween(side, y1, y2)) {
            const double x = LineXAt(side, x2, y2, dx, dy);
            if (OnHorizontalSide(x, tile.m_nLeft, tile.m_nRight))
                out.AddAlong(x, side);
        }
    }
}

// Half the chord at distance d from the centre, for |d| < r. The radicand in
// 64 bits: r * r overflows 32 bits from r = 46341 on.
double HalfChord(std::int64_t r, std::int64_t d)
{
    return std::sqrt(static_cast<double>(r * r - d * d));
}

void FindCircleCandidates(const Tile& tile, int cx, int cy, int radius, Candidates& out)
{
    const std::int64_t r = radius;
    for (const int side : {tile.m_nLeft, tile.m_nRight}) {
        const std::int64_t d = static_cast<std::int64_t>(side) - cx;
        if (-r < d && d < r) {
            const double dy = HalfChord(r, d);
            for (const double y : {cy - dy, cy + dy}) {
                if (OnVerticalSide(y, tile.m_nTop, tile.m_nBottom, true))
                    out.Add(side, y);
            }
        }
    }
    for (const int side : {tile.m_nTop, tile.m_nBottom}) {
        const std::int64_t d = static_cast<std::int64_t>(cy) - side;
        if (-r < d && d < r) {
            const double dx = HalfChord(r, d);
            for (const double x : {cx + dx, cx - dx}) {
                if (OnHorizontalSide(x, tile.m_nLeft, tile.m_nRight))
                    out.AddAlong(x, side);
            }
        }
    }
}

// A full list still counts the record and its length, but stores nothing.
void RecordCut(Tile& tile, CPoint a, CPoint b, std::int64_t longFrom)
{
    const bool isLong = CityBlock(a, b) >= longFrom;
    const int k = tile.m_nCutCount;
    if (k >= 0 && k < Tile::MaxCrossings) {
        tile.m_ptCut[2 * k] = a;
        tile.m_ptCut[2 * k + 1] = b;
        tile.m_bCutIsLong[k] = isLong ? 1 : 0;
    }
    if (isLong)
        tile.m_bLongCut = 1;
    ++tile.m_nCutCount;
}

void RecordSlit(Tile& tile, CPoint border, CPoint inner)
{
    const int k = tile.m_nSlitCount;
    if (k >= 0 && k < Tile::MaxCrossings) {
        tile.m_ptSlit[2 * k] = border;
        tile.m_ptSlit[2 * k + 1] = inner;
    }
    if (CityBlock(border, inner) >= SLIT_LONG)
        tile.m_bLongCut = 1;
    ++tile.m_nSlitCount;
}

bool StrictlyInside(const Tile& tile, int x, int y)
{
    return tile.m_nLeft < x && x < tile.m_nRight && tile.m_nTop < y && y < tile.m_nBottom;
}

// Distance of v from the interval [lo, hi] (either order).
std::int64_t OutsideBy(std::int64_t v, std::int64_t a, std::int64_t b)
{
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct CellRange {
    int first;
    int last;
};

// Cells [origin + size * k, origin + size * (k + 1)] that meet [lo, hi],
// edges included; empty (first > last) when none does.
CellRange CellsMeeting(std::int64_t lo, std::int64_t hi, int origin, int size, int count)
{
    const std::int64_t first = std::max<std::int64_t>(0, FloorDiv(lo - origin, size) - 1);
    const std::int64_t last = std::min<std::int64_t>(count - 1, FloorDiv(hi - origin, size));
    if (first > last)
        return {0, -1};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// Cells [origin + size * k, origin + size * (k + 1)] that reach strictly into
// (lo, hi), or contain lo when lo = hi.
CellRange CellsWithin(std::int64_t lo, std::int64_t hi, int origin, int size, int count)
{
    const std::int64_t first = std::max<std::int64_t>(0, FloorDiv(lo - origin, size));
    const std::int64_t last = std::min<std::int64_t>(count - 1, FloorDiv(std::max(hi - 1, lo) - origin, size));
    if (first > last)
        return {0, -1};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// The rows from lo to hi on the canvas, a pixel more each way; clamped to
// the grid, so empty only when wholly above or below it. perRow is
// 1 / cellHeight: the pixel of slack keeps the bounds far from any rounding
// of the product.
CellRange RowsAlong(double lo, double hi, const GridGeometry& grid, double perRow)
{
    const double fromRow = (lo - 1.0 - grid.margin) * perRow;
    const double toRow = (hi + 1.0 - grid.margin) * perRow;
    if (!(fromRow < grid.rows && toRow >= 0.0))
        return {0, -1};
    return {fromRow > 0.0 ? static_cast<int>(fromRow) : 0,
            toRow < grid.rows ? static_cast<int>(toRow) : grid.rows - 1};
}

} // namespace

void Tile::CrossLine(int x1, int y1, int x2, int y2)
{
    Candidates found;
    FindLineCandidates(*this, x1, y1, x2, y2, false, found);
    if (found.count == 2) {
        RecordCut(*this, found.pt[0], found.pt[1], LINE_CUT_LONG);
        return;
    }
    if (found.count != 1)
        return;
    for (const CPoint inner : {CPoint(x1, y1), CPoint(x2, y2)}) {
        if (!StrictlyInside(*this, inner.x, inner.y))
            continue;
        Candidates exits;
        FindLineCandidates(*this, x1, y1, x2, y2, true, exits);
        for (int i = 0; i < exits.count; ++i)
            RecordSlit(*this, exits.pt[i], inner);
    }
}

void Tile::CrossCircle(int cx, int cy, int r)
{
    Candidates found;
    FindCircleCandidates(*this, cx, cy, r, found);
    if (found.count == 2)
        RecordCut(*this, found.pt[0], found.pt[1], CIRCLE_CUT_LONG);
}

// A line meets only the cells along it. Column by column, the tiles between
// the rows where it enters and leaves the column take their crossings, each
// grid line's computed once for the two tiles that share it, in the order
// FindLineCandidates gives them; a tile with a single one takes slits as
// Tile::CrossLine would. A pixel more each way covers the rounding, which
// for any int ends moves a crossing by far less than that.
void CrossLineOverGrid(Tile* tiles, const GridGeometry& grid, int x1, int y1, int x2, int y2)
{
    // Every crossing lies on a grid line strictly between the ends, so only
    // the columns reaching strictly into the ends' x range can hold one.
    const CellRange columns = CellsWithin(std::min(x1, x2), std::max(x1, x2), grid.margin,
                                          grid.cellWidth, grid.columns);
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    const double perRow = 1.0 / grid.cellHeight;
    int left = grid.margin + grid.cellWidth * columns.first;
    bool leftMet = StrictlyBetween(left, x1, x2);
    double yLeft = leftMet ? LineYAt(left, x2, y2, dx, dy) : 0.0;
    for (int c = columns.first; c <= columns.last; ++c) {
        const int right = left + grid.cellWidth;
        const bool rightMet = StrictlyBetween(right, x1, x2);
        const double yRight = rightMet ? LineYAt(right, x2, y2, dx, dy) : 0.0;

        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        const auto reach = [&lo, &hi](double y) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        };
        if (leftMet)
            reach(yLeft);
        if (rightMet)
            reach(yRight);
        if (left <= x1 && x1 <= right)
            reach(y1);
        if (left <= x2 && x2 <= right)
            reach(y2);
        const CellRange rows = RowsAlong(lo, hi, grid, perRow);
        Tile* const column = tiles + c * grid.rows + 1;
        int top = grid.margin + grid.cellHeight * rows.first;
        bool topMet = StrictlyBetween(top, y1, y2);
        double xTop = topMet ? LineXAt(top, x2, y2, dx, dy) : 0.0;
        for (int r = rows.first; r <= rows.last; ++r) {
            const int bottom = top + grid.cellHeight;
            const bool bottomMet = StrictlyBetween(bottom, y1, y2);
            const double xBottom = bottomMet ? LineXAt(bottom, x2, y2, dx, dy) : 0.0;
            // The sides' crossings in FindLineCandidates order.
            const auto crossings = [&](bool strictCorners, auto take) {
                if (leftMet && OnVerticalSide(yLeft, top, bottom, strictCorners))
                    take(CPoint(left, FloorToInt(yLeft)));
                if (rightMet && OnVerticalSide(yRight, top, bottom, strictCorners))
                    take(CPoint(right, FloorToInt(yRight)));
                if (topMet && OnHorizontalSide(xTop, left, right))
                    take(CPoint(FloorToInt(xTop), top));
                if (bottomMet && OnHorizontalSide(xBottom, left, right))
                    take(CPoint(FloorToInt(xBottom), bottom));
            };
            FirstTwo found;
            crossings(false, [&found](CPoint p) { found.Add(p); });
            Tile& tile = column[r];
            if (found.count == 2) {
                RecordCut(tile, found.first, found.second, LINE_CUT_LONG);
            } else if (found.count == 1) {
                for (const CPoint inner : {CPoint(x1, y1), CPoint(x2, y2)}) {
                    if (StrictlyInside(tile, inner.x, inner.y))
                        crossings(true, [&tile, inner](CPoint exit) { RecordSlit(tile, exit, inner); });
                }
            }
            top = bottom;
            topMet = bottomMet;
            xTop = xBottom;
        }
        left = right;
        leftMet = rightMet;
        yLeft = yRight;
    }
}

// A circle meets the cells along its rim. In each column the rim lies in two
// bands of rows, above and below the centre, which meet where the column
// holds the circle's leftmost or rightmost point; a pixel more each way
// covers the rounding. The tiles there take their crossings as
// FindCircleCandidates gives them, each grid line's computed once.
void CrossCircleOverGrid(Tile* tiles, const GridGeometry& grid, int cx, int cy, int r)
{
    if (r <= 0)
        return; // no side passes the range test of a circle without extent
    const std::int64_t radius = r;
    const CellRange columns = CellsMeeting(cx - radius, cx + radius, grid.margin, grid.cellWidth, grid.columns);
    if (columns.first > columns.last)
        return;
    const double perRow = 1.0 / grid.cellHeight;
    // Half chords at the grid lines, or nothing where the circle does not reach.
    const auto chordAt = [radius](std::int64_t d) {
        return -radius < d && d < radius ? std::optional<double>(HalfChord(radius, d)) : std::nullopt;
    };
    const auto halfChordOrZero = [radius](std::int64_t d) {
        return d < radius ? HalfChord(radius, d) : 0.0;
    };
    int left = grid.margin + grid.cellWidth * columns.first;
    std::optional<double> dyLeft = chordAt(static_cast<std::int64_t>(left) - cx);
    for (int c = columns.first; c <= columns.last; ++c) {
        const int right = left + grid.cellWidth;
        const std::optional<double> dyRight = chordAt(static_cast<std::int64_t>(right) - cx);
        const double nearHalf = halfChordOrZero(OutsideBy(cx, left, right));
        const double farHalf = halfChordOrZero(std::max(std::abs(static_cast<std::int64_t>(left) - cx),
                                                        std::abs(static_cast<std::int64_t>(right) - cx)));
        Tile* const column = tiles + c * grid.rows + 1;
        const auto crossRows = [&](int rowFirst, int rowLast) {
            int top = grid.margin + grid.cellHeight * rowFirst;
            std::optional<double> dxTop = chordAt(static_cast<std::int64_t>(cy) - top);
            for (int row = rowFirst; row <= rowLast; ++row) {
                const int bottom = top + grid.cellHeight;
                const std::optional<double> dxBottom = chordAt(static_cast<std::int64_t>(cy) - bottom);
                FirstTwo found;
                for (const auto& [side, dy] : {std::pair(left, dyLeft), std::pair(right, dyRight)}) {
                    if (dy) {
                        for (const double y : {cy - *dy, cy + *dy}) {
                            if (OnVerticalSide(y, top, bottom, true))
                                found.Add(CPoint(side, FloorToInt(y)));
                        }
                    }
                }
                for (const auto& [side, dx] : {std::pair(top, dxTop), std::pair(bottom, dxBottom)}) {
                    if (dx) {
                        for (const double x : {cx + *dx, cx - *dx}) {
                            if (OnHorizontalSide(x, left, right))
                                found.Add(CPoint(FloorToInt(x), side));
                        }
                    }
                }
                if (found.count == 2)
                    RecordCut(column[row], found.first, found.second, CIRCLE_CUT_LONG);
                top = bottom;
                dxTop = dxBottom;
            }
        };
        const CellRange above = RowsAlong(cy - nearHalf, cy - farHalf, grid, perRow);
        const CellRange below = RowsAlong(cy + farHalf, cy + nearHalf, grid, perRow);
        if (above.last + 1 >= below.first) {
            crossRows(std::min(above.first, below.first), std::max(above.last, below.last));
        } else {
            crossRows(above.first, above.last);
            crossRows(below.first, below.last);
        }
        left = right;
        dyLeft = dyRight;
    }
}
