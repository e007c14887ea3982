/*
 * Copies the view's state out into one JSON object without changing the view or keeping anything
 * between calls. Of builds the top level: counters and timers first, then the geometry merged in
 * beside them, then strokes and tiles. Each grid tile follows its linked chain to list its pieces,
 * and tiles and pieces share one helper that turns their point arrays into segments.
 */
#include "app/cli/StateJson.h"

#include "animation/Stroke.h"
#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>
#include <string>

namespace cli {

using nlohmann::json;

namespace {

// The lists of a tile hold at most this many records; the counts go on.
constexpr int kMaxRecords = 6;
// A flat piece keeps its four corners with a vertex count of 0.
constexpr int kFlatCorners = 4;

json Point(CPoint p) { return json::array({p.x, p.y}); }

// Points lie in pairs, so count is a number of segments: segment k runs from points[2k] to
// points[2k + 1].
json Segments(const CPoint* points, int count)
{
    // An explicit array, so that an empty list comes out as [] and not as null.
    json segments = json::array();
    // A count of 8 reads six segments, points 0 to 11, and a negative count reads none.
    for (int k = 0; k < std::clamp(count, 0, kMaxRecords); ++k) {
        const CPoint a = points[2 * k];
        const CPoint b = points[2 * k + 1];
        segments.push_back({a.x, a.y, b.x, b.y});
    }
    return segments;
}

} // namespace

json StateJson::Of(const CTaveloView& view, const std::map<UINT_PTR, UINT>& timers)
{
    json state = {{"scene", view.m_nScene}, {"step", view.m_nStep}, {"colorStep", view.m_nColorStep}};
    json timerPeriods = json::object();
    for (const auto& [id, period] : timers)
        timerPeriods[std::to_string(id)] = period;
    state["timers"] = timerPeriods;
    // Merges the keys into the top level, where an equal key would be overwritten: names in
    // Geometry must differ from those set above.
    state.update(Geometry(view));
    state["strokes"] = Strokes(view);
    json tiles = json::array();
    // Grid tiles count from 1, so a grid of 3 by 2 reads entries 1 to 6 and leaves out entry 0.
    for (int i = 1; i <= view.m_nColumns * view.m_nRows; ++i)
        tiles.push_back(GridTile(view.m_pTiles[i], i));
    state["tiles"] = tiles;
    return state;
}

json StateJson::Geometry(const CTaveloView& view)
{
    // Velocities 4 to 9 are never written.
    json velocity = json::array();
    for (int i = 0; i < 4; ++i)
        velocity.push_back(Point(view.m_ptVelocity[i]));
    json strokeIndex = json::array();
    for (int slot : view.m_nStrokeIndex)
        strokeIndex.push_back(slot);
    return {
        {"center", Point(view.m_ptCenter)},
        {"radius", view.m_nRadius},
        {"rect1", Point(view.m_ptRect1)},
        {"rect1Width", view.m_nRect1Width},
        {"rect1Height", view.m_nRect1Height},
        {"rect2", Point(view.m_ptRect2)},
        {"rect2Width", view.m_nRect2Width},
        {"rect2Height", view.m_nRect2Height},
        {"orbit", Point(view.m_ptOrbit)},
        {"lineFrom", Point(view.m_ptLineFrom)},
        {"lineTo", Point(view.m_ptLineTo)},
        {"triangle", Point(view.m_ptTriangle)},
        {"triangleSize", view.m_nTriangleSize},
        {"skew", view.m_nSkew},
        {"angle", view.m_nAngle},
        {"vertex1", Point(view.m_ptVertex1)},
        {"vertex2", Point(view.m_ptVertex2)},
        {"vertex3", Point(view.m_ptVertex3)},
        {"radiusStep", view.m_nRadiusStep},
        {"widthStep", view.m_nWidthStep},
        {"heightStep", view.m_nHeightStep},
        {"skewStep", view.m_nSkewStep},
        {"velocity", velocity},
        {"strokeIndex", strokeIndex},
        {"down", Point(view.m_ptDown)},
        {"up", Point(view.m_ptUp)},
    };
}

// Free slots are skipped, so each entry carries its table index; an active stroke of another kind
// than circle or line leaves no entry.
json StateJson::Strokes(const CTaveloView& view)
{
    json strokes = json::array();
    for (int i = 0; i < STROKE_TABLE_SIZE; ++i) {
        const Stroke& s = view.m_pStrokes[i];
        if (s.m_nActive <= 0)
            continue;
        if (s.m_nKind == STROKE_CIRCLE)
            strokes.push_back({{"index", i}, {"kind", "circle"}, {"cx", s.m_nCircleX}, {"cy", s.m_nCircleY},
                               {"r", s.m_nCircleRadius}});
        else if (s.m_nKind == STROKE_LINE)
            strokes.push_back({{"index", i}, {"kind", "line"}, {"x1", s.m_nX1}, {"y1", s.m_nY1}, {"x2", s.m_nX2},
                               {"y2", s.m_nY2}});
    }
    return strokes;
}

// The tile heads the chain and is not itself listed as a piece. Its counts are written unclamped,
// so cutCount may be 8 beside six cuts.
json StateJson::GridTile(const Tile& tile, int index)
{
    json pieces = json::array();
    for (const Tile* piece = tile.m_pNext.get(); piece; piece = piece->m_pNext.get())
        pieces.push_back(Piece(*piece));
    return {
        {"index", index},
        {"color", {tile.m_nR, tile.m_nG, tile.m_nB}},
        {"cutCount", tile.m_nCutCount},
        {"cuts", Segments(tile.m_ptCut, tile.m_nCutCount)},
        {"slitCount", tile.m_nSlitCount},
        {"slits", Segments(tile.m_ptSlit, tile.m_nSlitCount)},
        {"longCut", tile.m_bLongCut != 0},
        {"pieces", pieces},
    };
}

json StateJson::Piece(const Tile& piece)
{
    // A flat piece still reports vertexCount 0 beside its four vertices, which tells it from a
    // piece with a count of 4.
    const int corners = piece.m_nVertexCount > 0 ? piece.m_nVertexCount : kFlatCorners;
    json vertices = json::array();
    json edgeWidths = json::array();
    // Vertex i and edge width i belong together, so both lists have the same length.
    for (int i = 0; i < corners; ++i) {
        vertices.push_back(Point(piece.m_ptVertex[i]));
        edgeWidths.push_back(piece.m_nEdgeWidth[i]);
    }
    return {
        {"vertices", vertices},
        {"vertexCount", piece.m_nVertexCount},
        {"edgeWidths", edgeWidths},
        {"cutCount", piece.m_nCutCount},
        {"cuts", Segments(piece.m_ptCut, piece.m_nCutCount)},
        {"slitCount", piece.m_nSlitCount},
        {"slits", Segments(piece.m_ptSlit, piece.m_nSlitCount)},
    };
}

} // namespace cli
