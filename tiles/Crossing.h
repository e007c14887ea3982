#pragma once

class Tile;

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

// A stroke laid over the grid tiles, whose rectangles must be the cells of
// `grid` (grid tile (c, r) is tiles[rows * c + r + 1]): every tile records its
// crossings as Tile::CrossLine and Tile::CrossCircle would. The tiles that
// would record nothing need not be visited.
void CrossLineOverGrid(Tile* tiles, const GridGeometry& grid, int x1, int y1, int x2, int y2);
void CrossCircleOverGrid(Tile* tiles, const GridGeometry& grid, int cx, int cy, int r);
