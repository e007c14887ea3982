#pragma once

#include <array>

class Tile;

namespace render {

// Pixels from (left, top) up to but not including (right, bottom).
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    friend bool operator==(const Box&, const Box&) = default;
};

// The smallest box holding both.
Box Union(const Box& a, const Box& b);

// The box the drawing of a piece chain stays in: fills and lines stay within
// the box of the points they are given, every inner corner lies within its
// piece, and one pixel more takes in the right and bottom ends. Empty for a
// null chain.
Box ChainDrawingBox(const Tile* first);

// The boxes the sheet's four bevels are drawn in: the sheet draws nothing
// else, its inside being left to the grid tiles.
std::array<Box, 4> SheetDrawingBoxes(const Tile& sheet);

}
