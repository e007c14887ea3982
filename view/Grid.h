#pragma once

class Tile;

constexpr int PICTURE_COLUMNS = 20;
constexpr int PICTURE_ROWS = 27;

// The picture: the palette colour number (1 to 10) of the tile in each row
// and column, laid out as the screen shows it. The colour map holds it in
// tile order, column by column.
inline constexpr int PICTURE_COLORS[PICTURE_ROWS][PICTURE_COLUMNS] = {
    { 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1},
    { 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1},
    { 1,  1,  2,  2,  2,  8,  8,  8,  6,  6,  4,  4,  3,  3,  3,  7,  7,  4,  1,  1},
    { 1,  1,  2,  2,  2,  8,  8,  8,  6,  6,  4,  4,  3,  3,  3,  7,  7,  4,  1,  1},
    { 1,  1,  2,  2,  2,  8,  8,  8,  6,  6,  4,  4,  3,  3,  3,  7,  7,  4,  1,  1},
    { 1,  1,  2,  2,  2,  8,  8,  8,  6,  6, 10, 10, 10,  2,  2,  5,  5,  3,  1,  1},
    { 1,  1,  3,  9,  9,  7,  7,  7,  7,  7, 10, 10, 10,  2,  2,  5,  5,  3,  1,  1},
    { 1,  1,  3,  9,  9,  7,  7,  7,  7,  7, 10, 10, 10,  2,  2,  5,  5,  3,  1,  1},
    { 1,  1,  3,  9,  9,  7,  7,  5,  5,  5,  3,  3,  3,  7,  7,  7,  7,  7,  1,  1},
    { 1,  1,  3, 10, 10, 10, 10,  5,  5,  5,  3,  3,  3,  7,  7,  7,  7,  7,  1,  1},
    { 1,  1,  4, 10, 10, 10, 10,  5,  2,  2,  2,  3,  3,  7,  7,  7,  7,  7,  1,  1},
    { 1,  1,  4, 10, 10, 10, 10,  5,  2,  2,  2,  3,  3, 10, 10, 10,  2,  2,  1,  1},
    { 1,  1,  4,  4,  7,  7,  7,  3,  2,  2,  9,  9,  9, 10, 10, 10,  2,  2,  1,  1},
    { 1,  1,  4,  4,  7,  7,  7,  3,  2,  6,  6,  6,  9, 10, 10, 10,  2,  2,  1,  1},
    { 1,  1,  5,  5,  7,  7,  7,  3,  3,  6,  6,  6,  9,  4,  4,  5,  5,  7,  1,  1},
    { 1,  1,  5,  5,  8,  8,  8,  3,  3,  6,  6,  6,  9,  4,  4,  5,  5,  7,  1,  1},
    { 1,  1,  6,  6,  8,  8,  8,  3,  3,  3,  3,  3,  2,  3,  3,  9,  9,  7,  1,  1},
    { 1,  1,  6,  6, 10, 10,  9,  9,  4,  4,  2,  2,  2,  3,  3,  9,  9,  7,  1,  1},
    { 1,  1,  6,  6, 10, 10,  9,  9,  4,  4,  2,  2,  2,  3,  3,  9,  9,  7,  1,  1},
    { 1,  1,  2,  2,  2,  3,  9,  9,  9,  9,  9,  5,  5,  7,  7, 10, 10, 10,  1,  1},
    { 1,  1,  2,  2,  2,  3,  9,  9,  9,  9,  9,  5,  5,  7,  7, 10, 10, 10,  1,  1},
    { 1,  1,  2,  2,  2,  3,  3,  6,  6,  8,  8,  5,  5,  7,  7, 10, 10, 10,  1,  1},
    { 1,  1,  7,  7,  7,  3,  3,  6,  6,  8,  8,  8,  8,  2,  2,  3,  3,  3,  1,  1},
    { 1,  1,  7,  7,  7,  3,  3,  6,  6,  8,  8,  8,  8,  2,  2,  3,  3,  3,  1,  1},
    { 1,  1,  7,  7,  7,  3,  3,  6,  6,  8,  8,  8,  8,  2,  2,  3,  3,  3,  1,  1},
    { 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1},
    { 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1}
};

// How the grid lies on the canvas: grid tile (c, r) has the cell from
// (margin + cellWidth * c, margin + cellHeight * r) to the next column's and
// row's corner.
struct GridGeometry {
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
    int margin;
};

// A stroke laid over the grid tiles: each tile whose cell meets the stroke's
// bounding box records its crossings, column by column and down each
// column, which is tile index order. The tiles outside that box would record
// nothing, so they are not visited.
void CrossLineOverGrid(Tile* tiles, const GridGeometry& grid, int x1, int y1, int x2, int y2);
void CrossCircleOverGrid(Tile* tiles, const GridGeometry& grid, int cx, int cy, int r);

// Gives the sheet (tile 0) and each grid tile its rectangle, bevel width and
// first colour, and each grid tile its one plain piece. Grid tile (c, r) is
// tiles[rows * c + r + 1].
void InitTileGrid(Tile* tiles, int columns, int rows, int cellWidth, int cellHeight, int bevel,
                  int margin);
