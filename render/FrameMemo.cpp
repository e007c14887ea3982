#include "render/FrameMemo.h"

#include "animation/Stroke.h"
#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

int TileCount(const CTaveloView& view)
{
    return view.m_nColumns * view.m_nRows;
}

// Calls `apply` with the values of every stroke the composition lays, in
// the order it lays them: the kind, then the line's ends or the circle's
// centre and radius. Fields a stroke's kind does not use are not read.
template <typename Apply>
void ForEachLaidStroke(const CTaveloView& view, Apply apply)
{
    for (int s = 0; s < STROKE_TABLE_SIZE; ++s) {
        const Stroke& stroke = view.m_pStrokes[s];
        if (stroke.m_nActive <= 0)
            continue;
        if (stroke.m_nKind == STROKE_LINE)
            apply({STROKE_LINE, stroke.m_nX1, stroke.m_nY1, stroke.m_nX2, stroke.m_nY2});
        else if (stroke.m_nKind == STROKE_CIRCLE)
            apply({STROKE_CIRCLE, stroke.m_nCircleX, stroke.m_nCircleY, stroke.m_nCircleRadius});
    }
}

// Calls `visit` with every tile, the sheet first, each followed by its pieces.
template <typename Visit>
void ForEachRecord(const CTaveloView& view, Visit visit)
{
    for (int i = 0; i <= TileCount(view); ++i) {
        for (const Tile* t = &view.m_pTiles[i]; t; t = t->m_pNext.get())
            visit(*t);
    }
}

}

FrameMemo::Record::Record(const Tile& tile)
    : left(tile.m_nLeft)
    , top(tile.m_nTop)
    , right(tile.m_nRight)
    , bottom(tile.m_nBottom)
    , inset(tile.m_nInset)
    , vertexCount(tile.m_nVertexCount)
    , next(tile.m_pNext.get())
    , cutCount(tile.m_nCutCount)
    , slitCount(tile.m_nSlitCount)
    , longCut(tile.m_bLongCut)
{
    std::copy(std::begin(tile.m_ptVertex), std::end(tile.m_ptVertex), vertex);
    std::copy(std::begin(tile.m_nEdgeWidth), std::end(tile.m_nEdgeWidth), edgeWidth);
    std::copy(std::begin(tile.m_ptCut), std::end(tile.m_ptCut), cut);
    std::copy(std::begin(tile.m_ptSlit), std::end(tile.m_ptSlit), slit);
    std::copy(std::begin(tile.m_bCutIsLong), std::end(tile.m_bCutIsLong), cutIsLong);
}

// Points and ints hold no padding, so their bytes compare as their values.
bool FrameMemo::Record::Matches(const Tile& tile) const
{
    return left == tile.m_nLeft && top == tile.m_nTop && right == tile.m_nRight && bottom == tile.m_nBottom &&
           inset == tile.m_nInset && vertexCount == tile.m_nVertexCount && next == tile.m_pNext.get() &&
           cutCount == tile.m_nCutCount && slitCount == tile.m_nSlitCount && longCut == tile.m_bLongCut &&
           std::memcmp(vertex, tile.m_ptVertex, sizeof vertex) == 0 &&
           std::memcmp(edgeWidth, tile.m_nEdgeWidth, sizeof edgeWidth) == 0 &&
           std::memcmp(cut, tile.m_ptCut, sizeof cut) == 0 && std::memcmp(slit, tile.m_ptSlit, sizeof slit) == 0 &&
           std::memcmp(cutIsLong, tile.m_bCutIsLong, sizeof cutIsLong) == 0;
}

FrameMemo::Color::Color(const Tile& tile) : r(tile.m_nR), g(tile.m_nG), b(tile.m_nB) {}

FrameMemo::Scene::Scene(const CTaveloView& view)
    : scene(view.m_nScene)
    , center(view.m_ptCenter)
    , canvas(view.m_pCanvasDC)
    , canvasBitmap(view.m_pCanvasDC ? view.m_pCanvasDC->GetCurrentBitmap() : nullptr)
    , pictures {view.m_pTitleMaskDC, view.m_pTitleDC, view.m_pBannerMaskDC, view.m_pBannerDC}
{
}

FrameMemo::Reuse FrameMemo::Compare(const CTaveloView& view) const
{
    if (!SameCrossings(view))
        return Reuse::Nothing;
    return Scene(view) == m_scene && SameColors(view) ? Reuse::Frame : Reuse::Crossings;
}

void FrameMemo::Remember(const CTaveloView& view, Reuse reused)
{
    if (reused == Reuse::Nothing) {
        m_tiles = view.m_pTiles;
        m_tileCount = TileCount(view);
        m_strokes.clear();
        ForEachLaidStroke(view, [this](std::initializer_list<int> values) {
            m_strokes.insert(m_strokes.end(), values);
        });
        m_records.clear();
        ForEachRecord(view, [this](const Tile& t) { m_records.emplace_back(t); });
        m_valid = true;
    }
    if (reused != Reuse::Frame) {
        m_colors.clear();
        for (int i = 0; i <= m_tileCount; ++i)
            m_colors.emplace_back(view.m_pTiles[i]);
        m_scene = Scene(view);
    }
}

void FrameMemo::Forget()
{
    m_valid = false;
}

// Laying the same strokes again over tiles whose crossings are as the last
// laying left them writes the same values again, and cutting them gives the
// same pieces, but for the colours, which the tiles pass on to their pieces.
bool FrameMemo::SameCrossings(const CTaveloView& view) const
{
    return m_valid && view.m_pTiles == m_tiles && TileCount(view) == m_tileCount && SameStrokes(view) &&
           SameRecords(view);
}

bool FrameMemo::SameStrokes(const CTaveloView& view) const
{
    size_t at = 0;
    bool same = true;
    ForEachLaidStroke(view, [&](std::initializer_list<int> values) {
        same = same && at + values.size() <= m_strokes.size() &&
               std::equal(values.begin(), values.end(), m_strokes.begin() + at);
        at += values.size();
    });
    return same && at == m_strokes.size();
}

bool FrameMemo::SameRecords(const CTaveloView& view) const
{
    size_t at = 0;
    bool same = true;
    ForEachRecord(view, [&](const Tile& t) {
        same = same && at < m_records.size() && m_records[at].Matches(t);
        ++at;
    });
    return same && at == m_records.size();
}

bool FrameMemo::SameColors(const CTaveloView& view) const
{
    for (int i = 0; i <= m_tileCount; ++i) {
        if (!(Color(view.m_pTiles[i]) == m_colors[i]))
            return false;
    }
    return true;
}

}
