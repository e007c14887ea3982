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
// A shape drawn straight on the canvas instead may have the pixels of its
// box's last column and row kept and put back.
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
    // Keeps the canvas's pixels on the last column and row of `box`, which
    // a drawing straight on the canvas is to leave as they are.
    void KeepEdges(const CBitmap& canvas, const Box& box);
    // Puts the kept pixels back on the canvas.
    void RestoreEdges(CBitmap& canvas) const;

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
    // The box the kept edges close, clipped to the canvas, and which of its
    // edges lay on the canvas: the column from its top, then the row from
    // its left.
    Box m_edges;
    bool m_keptColumn = false;
    bool m_keptRow = false;
    std::vector<std::uint32_t> m_edgePixels;
    CBitmap m_scratch;
    CDC m_scratchDC;
    bool m_scratchReady = false;
};

}
