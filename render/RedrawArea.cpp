/*
 * Keeps one byte per 8 by 8 pixel cell and moves the pixels of marked cells between a canvas and a
 * scratch of the same size. Reset or Prepare comes first, then Mark, Begin, the drawing and End.
 * The marks must not change between Begin and End, since both copy by them: a cell marked in
 * between would bring stale scratch pixels onto the canvas. KeepEdges and RestoreEdges form a
 * separate pair that uses neither marks nor scratch.
 */
#include "render/RedrawArea.h"

#include <algorithm>
#include <cstring>

namespace render {

void RedrawArea::Reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Rounded up so that a partial cell counts: a width of 20 gives (20 + 7) / 8 = 3 columns, the
    // last only 4 pixels wide.
    m_columns = (m_width + CellSize - 1) / CellSize;
    m_rows = (m_height + CellSize - 1) / CellSize;
    m_marked.assign(size_t(m_columns) * size_t(m_rows), 0);
    m_markedCount = 0;
}

Box RedrawArea::CellsOf(const Box& box) const
{
    // The near sides round down and the far sides up: x from 5 up to 17 gives columns 0 up to 3.
    const Box cells {std::max(box.left, 0) / CellSize, std::max(box.top, 0) / CellSize,
                     (std::min(box.right, m_width) + CellSize - 1) / CellSize,
                     (std::min(box.bottom, m_height) + CellSize - 1) / CellSize};
    // Rounding alone would let in a box just past the edge: with a width of 20, x from 20 up to 30
    // would still give column 2.
    if (box.IsEmpty() || box.right <= 0 || box.bottom <= 0 || box.left >= m_width || box.top >= m_height)
        return {};
    return cells;
}

void RedrawArea::Mark(const Box& box)
{
    const Box cells = CellsOf(box);
    for (int row = cells.top; row < cells.bottom; ++row) {
        for (int column = cells.left; column < cells.right; ++column) {
            std::uint8_t& marked = m_marked[size_t(row) * size_t(m_columns) + size_t(column)];
            // Counts a cell only on its first marking, so overlapping boxes cannot push
            // MarkedShare above 1.
            m_markedCount += marked == 0;
            marked = 1;
        }
    }
}

bool RedrawArea::Touches(const Box& box) const
{
    const Box cells = CellsOf(box);
    for (int row = cells.top; row < cells.bottom; ++row) {
        const std::uint8_t* marked = m_marked.data() + size_t(row) * size_t(m_columns);
        for (int column = cells.left; column < cells.right; ++column) {
            if (marked[column])
                return true;
        }
    }
    return false;
}

double RedrawArea::MarkedShare() const
{
    return m_marked.empty() ? 0.0 : double(m_markedCount) / double(m_marked.size());
}

void RedrawArea::Prepare(const CBitmap& canvas)
{
    Reset(canvas.Width(), canvas.Height());
    // KeepEdges stores at most one column and one row, so this is room enough for a canvas of this
    // size.
    m_edgePixels.reserve(size_t(std::max(canvas.Width(), 0)) + size_t(std::max(canvas.Height(), 0)));
    // A failure here is not lost: Begin calls MakeScratch again and returns null.
    MakeScratch(canvas);
}

bool RedrawArea::MakeScratch(const CBitmap& canvas)
{
    if (m_scratch.Width() != canvas.Width() || m_scratch.Height() != canvas.Height()) {
        // The old bitmap may still be selected into this DC, so the DC goes before the bitmap is
        // replaced.
        m_scratchDC.DeleteDC();
        m_scratchReady = m_scratch.CreateCompatibleBitmap(nullptr, canvas.Width(), canvas.Height()) &&
                         m_scratchDC.CreateCompatibleDC(nullptr);
        if (m_scratchReady)
            m_scratchDC.SelectObject(&m_scratch);
    }
    return m_scratchReady;
}

CDC* RedrawArea::Begin(const CBitmap& canvas, const Box& redrawn)
{
    if (!MakeScratch(canvas))
        return nullptr;
    // Pixels in `redrawn` still hold whatever was on the scratch before, and End copies them back,
    // so any the caller leaves undrawn show up on the canvas.
    CopyMarked(canvas, m_scratch, redrawn);
    return &m_scratchDC;
}

void RedrawArea::End(CBitmap& canvas) const
{
    CopyMarked(m_scratch, canvas, {});
}

void RedrawArea::KeepEdges(const CBitmap& canvas, const Box& box)
{
    m_edges = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, canvas.Width()),
               std::min(box.bottom, canvas.Height())};
    // A side that clipping moved is not on the canvas: on a canvas 100 wide, a box reaching to 120
    // is clipped to 100 and keeps no column.
    m_keptColumn = !m_edges.IsEmpty() && m_edges.right == box.right;
    m_keptRow = !m_edges.IsEmpty() && m_edges.bottom == box.bottom;
    m_edgePixels.clear();
    const std::uint32_t* pixels = canvas.Bits();
    const size_t width = size_t(canvas.Width());
    if (m_keptColumn) {
        for (int y = m_edges.top; y < m_edges.bottom; ++y)
            m_edgePixels.push_back(pixels[size_t(y) * width + size_t(m_edges.right - 1)]);
    }
    if (m_keptRow) {
        const std::uint32_t* row = pixels + size_t(m_edges.bottom - 1) * width;
        m_edgePixels.insert(m_edgePixels.end(), row + m_edges.left, row + m_edges.right);
    }
}

void RedrawArea::RestoreEdges(CBitmap& canvas) const
{
    std::uint32_t* pixels = canvas.Bits();
    const size_t width = size_t(canvas.Width());
    // Reads in the order KeepEdges stored, column then row, and needs a canvas of the same size.
    // With both kept, the shared corner was stored twice and is written twice with the same value.
    const std::uint32_t* kept = m_edgePixels.data();
    if (m_keptColumn) {
        for (int y = m_edges.top; y < m_edges.bottom; ++y)
            pixels[size_t(y) * width + size_t(m_edges.right - 1)] = *kept++;
    }
    if (m_keptRow) {
        std::uint32_t* row = pixels + size_t(m_edges.bottom - 1) * width;
        std::copy(kept, kept + (m_edges.right - m_edges.left), row + m_edges.left);
    }
}

// Runs of marked cells on a row of cells are copied a pixel row at a time,
// less the part of each row that lies in `skipped`.
void RedrawArea::CopyMarked(const CBitmap& from, CBitmap& to, const Box& skipped) const
{
    const int width = std::min({m_width, from.Width(), to.Width()});
    const int height = std::min({m_height, from.Height(), to.Height()});
    for (int row = 0; row < m_rows; ++row) {
        const std::uint8_t* marked = m_marked.data() + size_t(row) * size_t(m_columns);
        for (int column = 0; column < m_columns;) {
            if (!marked[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < m_columns && marked[column])
                ++column;
            const int left = first * CellSize;
            const int right = std::min(column * CellSize, width);
            const int bottom = std::min((row + 1) * CellSize, height);
            const auto copy = [&](int y, int x, int xEnd) {
                if (x >= xEnd)
                    return;
                // Each bitmap gets its own offset, because their widths, and so their row lengths,
                // may differ.
                const size_t at = size_t(y) * size_t(from.Width()) + size_t(x);
                const size_t toAt = size_t(y) * size_t(to.Width()) + size_t(x);
                std::memcpy(to.Bits() + toAt, from.Bits() + at, size_t(xEnd - x) * sizeof(std::uint32_t));
            };
            // Splits the run around `skipped`: for a run from 16 to 40 and a skip from 20 to 30,
            // 16 to 20 and 30 to 40 are copied. A skip wholly to one side clamps to an empty gap
            // at that end, and the run is copied whole.
            const int skipLeft = std::clamp(skipped.left, left, right);
            const int skipRight = std::clamp(skipped.right, skipLeft, right);
            for (int y = row * CellSize; y < bottom; ++y) {
                if (skipped.IsEmpty() || y < skipped.top || y >= skipped.bottom) {
                    copy(y, left, right);
                } else {
                    copy(y, left, skipLeft);
                    copy(y, skipRight, right);
                }
            }
        }
    }
}

}
