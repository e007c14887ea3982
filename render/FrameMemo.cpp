#include "render/FrameMemo.h"

#include "animation/Stroke.h"
#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>
#include <cstdint>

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

// Calls `visit` with a tile and then each of its pieces.
template <typename Visit>
void ForEachInChain(const Tile& tile, Visit visit)
{
    for (const Tile* t = &tile; t; t = t->m_pNext.get())
        visit(*t);
}

// Calls `visit` with every tile, the sheet first, each followed by its pieces.
template <typename Visit>
void ForEachRecord(const CTaveloView& view, Visit visit)
{
    for (int i = 0; i <= TileCount(view); ++i)
        ForEachInChain(view.m_pTiles[i], visit);
}

// A crossing list holds up to 6 pairs; its count may run past that.
constexpr int MaxCrossings = 6;

// Calls `field` with every value of a tile or piece that laying, cutting or
// drawing reads, less its colour. Crossings past a list's count are never
// read (laying writes at the count, cutting and drawing read below it), so
// only the counted ones are given: a tile without crossings is a few dozen
// values, a fraction of its size, and a paint that reuses the last frame
// reads little memory.
template <typename Field>
void ForEachField(const Tile& t, Field field)
{
    const auto counted = [](int count) { return std::clamp(count, 0, MaxCrossings); };
    for (int v : {t.m_nLeft, t.m_nTop, t.m_nRight, t.m_nBottom, t.m_nInset, t.m_nVertexCount, t.m_nCutCount,
                  t.m_nSlitCount, int(t.m_bLongCut)})
        field(v);
    for (CPoint p : t.m_ptVertex) {
        field(p.x);
        field(p.y);
    }
    for (int w : t.m_nEdgeWidth)
        field(w);
    const auto next = reinterpret_cast<std::uintptr_t>(t.m_pNext.get());
    field(int(next & 0xFFFFFFFFu));
    field(int(next >> 32));
    for (int i = 0; i < 2 * counted(t.m_nCutCount); ++i) {
        field(t.m_ptCut[i].x);
        field(t.m_ptCut[i].y);
    }
    for (int i = 0; i < counted(t.m_nCutCount); ++i)
        field(int(t.m_bCutIsLong[i]));
    for (int i = 0; i < 2 * counted(t.m_nSlitCount); ++i) {
        field(t.m_ptSlit[i].x);
        field(t.m_ptSlit[i].y);
    }
}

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
        m_fields.clear();
        m_tileAt.clear();
        for (int i = 0; i <= m_tileCount; ++i) {
            m_tileAt.push_back(m_fields.size());
            ForEachInChain(view.m_pTiles[i], [this](const Tile& t) {
                ForEachField(t, [this](int v) { m_fields.push_back(v); });
            });
        }
        m_tileAt.push_back(m_fields.size());
        m_valid = true;
    }
    if (reused != Reuse::Frame) {
        m_colors.clear();
        for (int i = 0; i <= m_tileCount; ++i)
            m_colors.emplace_back(view.m_pTiles[i]);
        m_scene = Scene(view);
    }
}

bool FrameMemo::ChangedTiles(const CTaveloView& view, std::vector<int>& changed) const
{
    changed.clear();
    if (!m_valid || view.m_pTiles != m_tiles || TileCount(view) != m_tileCount || !(Scene(view) == m_scene) ||
        !SameColors(view))
        return false;
    for (int i = 0; i <= m_tileCount; ++i) {
        size_t at = m_tileAt[size_t(i)];
        const size_t end = m_tileAt[size_t(i) + 1];
        bool same = true;
        ForEachInChain(view.m_pTiles[i], [&](const Tile& t) {
            ForEachField(t, [&](int v) { same = same && at < end && m_fields[at++] == v; });
        });
        same = same && at == end;
        // The sheet is cut by nothing, and no tile moves while the strokes
        // move: a sheet that differs, or a tile in another place, is
        // another grid.
        const Tile& tile = view.m_pTiles[i];
        const int* recorded = m_fields.data() + m_tileAt[size_t(i)];
        const bool inPlace = end - m_tileAt[size_t(i)] >= 4 && recorded[0] == tile.m_nLeft &&
                             recorded[1] == tile.m_nTop && recorded[2] == tile.m_nRight &&
                             recorded[3] == tile.m_nBottom;
        if (!same && (i == 0 || !inPlace))
            return false;
        if (!same)
            changed.push_back(i);
    }
    return true;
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
        if (same)
            ForEachField(t, [&](int v) { same = same && at < m_fields.size() && m_fields[at++] == v; });
    });
    return same && at == m_fields.size();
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
