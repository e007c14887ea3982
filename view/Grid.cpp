#include "view/Grid.h"

#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int MIN_TILE_BEVEL = 4;
constexpr int COLOR_MAP_SIZE = 1000;

// Bevels narrow by one pixel every two rings towards the middle.
int RingBevel(int column, int row, int columns, int rows, int bevel)
{
    const int ring = std::min(std::min(column, columns - column - 1), std::min(row, rows - row - 1));
    return std::max(bevel - ring / 2, MIN_TILE_BEVEL);
}

struct CellRange {
    int first;
    int last;
};

// Cells [origin + size * k, origin + size * (k + 1)] that meet [lo, hi],
// edges included; empty (first > last) when none does.
CellRange CellsMeeting(std::int64_t lo, std::int64_t hi, int origin, int size, int count)
{
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const std::int64_t first = std::max<std::int64_t>(0, floorDiv(lo - origin, size) - 1);
    const std::int64_t last = std::min<std::int64_t>(count - 1, floorDiv(hi - origin, size));
    if (first > last)
        return {0, -1};
    return {static_cast<int>(first), static_cast<int>(last)};
}

} // namespace

void CrossLineOverGrid(Tile* tiles, const GridGeometry& grid, int x1, int y1, int x2, int y2)
{
    const CellRange columns = CellsMeeting(std::min(x1, x2), std::max(x1, x2), grid.margin, grid.cellWidth, grid.columns);
    const CellRange rows = CellsMeeting(std::min(y1, y2), std::max(y1, y2), grid.margin, grid.cellHeight, grid.rows);
    const int stride = grid.rows;
    for (int c = columns.first; c <= columns.last; ++c) {
        Tile* const column = tiles + c * stride + 1;
        for (int r = rows.first; r <= rows.last; ++r)
            column[r].CrossLine(x1, y1, x2, y2);
    }
}

void CrossCircleOverGrid(Tile* tiles, const GridGeometry& grid, int cx, int cy, int r)
{
    if (r <= 0)
        return; // no side passes the range test of a circle without extent
    const std::int64_t radius = r;
    const CellRange columns = CellsMeeting(cx - radius, cx + radius, grid.margin, grid.cellWidth, grid.columns);
    const CellRange rows = CellsMeeting(cy - radius, cy + radius, grid.margin, grid.cellHeight, grid.rows);
    const int stride = grid.rows;
    for (int c = columns.first; c <= columns.last; ++c) {
        Tile* const column = tiles + c * stride + 1;
        for (int row = rows.first; row <= rows.last; ++row)
            column[row].CrossCircle(cx, cy, r);
    }
}

void InitTileGrid(Tile* tiles, int columns, int rows, int cellWidth, int cellHeight, int bevel,
                  int margin)
{
    Tile& sheet = tiles[0];
    sheet.SetBounds(0, 0, columns * cellWidth + 2 * margin, rows * cellHeight + 2 * margin);
    sheet.SetInset(margin);
    sheet.SetColor(255, 130, 0);
    sheet.m_pNext = nullptr;

    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Tile& tile = tiles[rows * c + r + 1];
            tile.SetBounds(margin + cellWidth * c, margin + cellHeight * r,
                           margin + cellWidth * (c + 1), margin + cellHeight * (r + 1));
            tile.SetInset(RingBevel(c, r, columns, rows, bevel));
            tile.SetColor(255, 130, 0);
            tile.m_nCutCount = 0;
            tile.m_nSlitCount = 0;
            tile.m_pNext = nullptr;
            tile.CutIntoPieces();
        }
    }
}

void CTaveloView::LayoutGrid()
{
    m_nAreaWidth = 470;
    m_nAreaHeight = 624;
    m_nColumns = 20;
    m_nMargin = 12;
    m_nCellWidth = (m_nAreaWidth - 2 * m_nMargin) / m_nColumns;
    // The height is divided by the cell width: the cells are meant square.
    m_nRows = (m_nAreaHeight - 2 * m_nMargin) / m_nCellWidth;
    m_nCellHeight = (m_nAreaHeight - 2 * m_nMargin) / m_nRows;
    m_nBevel = static_cast<int>(0.35 * std::min(m_nCellWidth, m_nCellHeight));

    m_pTiles = new Tile[m_nColumns * m_nRows + 1];
    InitTileGrid(m_pTiles, m_nColumns, m_nRows, m_nCellWidth, m_nCellHeight, m_nBevel, m_nMargin);
}

void CTaveloView::BuildColorMap()
{
    m_pColorMap = new int[COLOR_MAP_SIZE]();
    m_pColorMap[0] = 1;
    for (int c = 0; c < PICTURE_COLUMNS; ++c) {
        for (int r = 0; r < PICTURE_ROWS; ++r)
            m_pColorMap[c * PICTURE_ROWS + r + 1] = PICTURE_COLORS[r][c];
    }
}
