/*
 * Folds points into a running minimum and maximum and hands the result out as half-open boxes:
 * over a linked chain of pieces, over the four corners of each sheet bevel, or by joining two
 * finished boxes.
 */
#include "render/DrawingBox.h"

#include "tiles/Tile.h"
#include "tiles/TileFields.h"

#include <algorithm>
#include <climits>

namespace render {

namespace {

class Hull {
public:
    void Add(CPoint p)
    {
        m_left = std::min(m_left, p.x);
        m_top = std::min(m_top, p.y);
        m_right = std::max(m_right, p.x);
        m_bottom = std::max(m_bottom, p.y);
    }
    void Add(const CPoint* points, int count)
    {
        for (int i = 0; i < count; ++i)
            Add(points[i]);
    }
    Box ToBox() const
    {
        // Without a point the bounds are still inverted, INT_MAX against INT_MIN, so the default,
        // empty box stands for them.
        if (m_left > m_right)
            return {};
        // The box's ends are exclusive: the points (3, 5) and (7, 5) give {3, 5, 8, 6}.
        return {m_left, m_top, m_right + 1, m_bottom + 1};
    }

private:
    int m_left = INT_MAX;
    int m_top = INT_MAX;
    int m_right = INT_MIN;
    int m_bottom = INT_MIN;
};

}

Box Union(const Box& a, const Box& b)
{
    // An empty box is passed over: the zeros of a default one would stretch the union to the
    // origin.
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Every point drawing reads of a piece is taken in, and a flat piece ends
// the chain, as it is drawn.
Box ChainDrawingBox(const Tile* first)
{
    Hull hull;
    for (const Tile* piece = first; piece; piece = piece->m_pNext.get()) {
        ForEachDrawnValue(*piece, [](int, FieldAxis) {}, [&hull](CPoint p) { hull.Add(p); });
        if (std::clamp(piece->m_nVertexCount, 0, Tile::MaxVertices) == 0)
            break;
    }
    return hull.ToBox();
}

std::array<Box, 4> SheetDrawingBoxes(const Tile& sheet)
{
    CPoint quads[4][4];
    sheet.GetTopBevel(quads[0]);
    sheet.GetBottomBevel(quads[1]);
    sheet.GetLeftBevel(quads[2]);
    sheet.GetRightBevel(quads[3]);
    std::array<Box, 4> boxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A fresh hull for each bevel keeps the boxes apart, in the order top, bottom, left,
        // right.
        Hull hull;
        hull.Add(quads[i], 4);
        boxes[i] = hull.ToBox();
    }
    return boxes;
}

}
