#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "render/DrawingBox.h"

#include <cstdint>
#include <vector>

namespace render {

// The part of a canvas to compose again, in cells of a few pixels, and a
// scratch bitmap of the canvas's size to compose it on. Drawing every shape
// that touches a marked cell, in order, on the scratch, which starts with
// the canvas's pixels there, gives each pixel of the marked cells what
// composing the whole canvas would; those pixels alone are then copied back.
class RedrawArea {
public:
    // Makes the marks and the scratch for `canvas`, so that composing frames
    // allocates nothing.
    void Prepare(const CBitmap& canvas);
    // Clears the marks and fits the area to a canvas of width x height.
    void Reset(int width, int height);
    // Marks every cell the box touches.
    void Mark(const Box& box);
    // True when the box touches a marked cell.
    bool Touches(const Box& box) const;
    // The share of the canvas's cells that are marked, from 0 to 1.
    double MarkedShare() const;

    // The scratch, holding the canvas's pixels in the marked cells but for
    // those in `redrawn`, which the caller draws over wholly. Null when it
    // cannot be made.
    CDC* Begin(const CBitmap& canvas, const Box& redrawn = {});
    // Copies the marked cells from the scratch onto the canvas.
    void End(CBitmap& canvas) const;
    // Copies the box, marked or not, from the scratch onto the canvas.
    void CopyBack(CBitmap& canvas, const Box& box) const;

private:
    static constexpr int CellSize = 8;

    // Cells from (left, top) up to but not including (right, bottom),
    // clipped to the area; empty when the box misses it.
    Box CellsOf(const Box& box) const;
    void CopyMarked(const CBitmap& from, CBitmap& to, const Box& skipped) const;
    bool MakeScratch(const CBitmap& canvas);

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_marked;
    int m_markedCount = 0;
    CBitmap m_scratch;
    CDC m_scratchDC;
    bool m_scratchReady = false;
};

}
