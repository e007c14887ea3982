#pragma once

#include <vector>

// One row of an ellipse outline: the outline covers [leftOuter, leftInner] and
// [rightInner, rightOuter]; the pixels strictly between the two runs are inside.
struct EllipseRow {
    int y;
    int leftOuter;
    int leftInner;
    int rightInner;
    int rightOuter;
};

// The rows of the 1-pixel outline of the ellipse in the box x from left to
// right - 1, y from top to bottom - 1, top row first. The box is normalised
// first; an empty box, or one too large to draw, gives no rows.
std::vector<EllipseRow> EllipseRows(int left, int top, int right, int bottom);
