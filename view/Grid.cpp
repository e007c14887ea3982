/*
 * Lays out a fixed grid of tiles and fills in a colour number for each. LayoutGrid works out the
 * sizes, allocates the tiles and has InitTileGrid place them. BuildColorMap uses the same
 * column-by-column numbering, so a tile and its colour share one index.
 */
#include "view/Grid.h"

#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>

namespace {

constexpr int MIN_TILE_BEVEL = 4;
constexpr int COLOR_MAP_SIZE = 1000;

// Bevels narrow by one pixel every two rings towards the middle.
int RingBevel(int column, int row, int columns, int rows, int bevel)
{
    // The ring is 0 at the nearest edge. With a bevel of 7, ring 4 gives 7 - 2 = 5; ring 8 would
    // give 3 and is held at 4.
    const int ring = std::min(std::min(column, columns - column - 1), std::min(row, rows - row - 1));
    return std::max(bevel - ring / 2, MIN_TILE_BEVEL);
}

} // namespace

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
    // Integer division drops the remainders: 446 / 20 gives 22, 600 / 22 gives 27 rows, and 600 /
    // 27 gives 22 again, so the sheet covers 464 by 618.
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
    // PICTURE_ROWS must equal m_nRows for these indices to match the tiles: column 1, row 0 is
    // entry 28 in both.
    for (int c = 0; c < PICTURE_COLUMNS; ++c) {
        for (int r = 0; r < PICTURE_ROWS; ++r)
            m_pColorMap[c * PICTURE_ROWS + r + 1] = PICTURE_COLORS[r][c];
    }
}
