#include "view/TaveloView.h"

#include "animation/Stroke.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "render/SceneColors.h"
#include "render/SolidBrush.h"
#include "render/TileDrawing.h"
#include "res/Resource.h"
#include "tiles/Tile.h"
#include "view/Grid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int CanvasWidth = 500;
constexpr int CanvasHeight = 720;
constexpr UINT MotionTimerPeriod = 10000;

// The title covers the canvas from its top-left corner and is cut to its
// own 451 x 700 by the transfer; the banner (289 x 19) sits over the
// bottom-right of the tiles with its mask one row lower, which gives its
// lettering a dark edge below.
constexpr CPoint TitleAt {0, 0};
constexpr CPoint BannerMaskAt {164, 589};
constexpr CPoint BannerAt {164, 588};
constexpr int BannerExtentWidth = 452;
constexpr int BannerExtentHeight = 607;

// Scene 1 marks the hand's centre and the four points it sweeps through on
// the axes.
constexpr int MarkRadius = 10;
constexpr int MarkDistance = 210;

// A frame whose strokes moved is composed in full once more than one tile
// in this many has changed.
constexpr int MaxChangedShare = 3;
// How far past its tile a piece's corner may lie from rounding.
constexpr int CutReach = 2;

// Earlier objects are released first, so a second initial update builds
// everything anew.
void CreateCanvas(CDC& clientDC, CBitmap& bitmap, CDC& canvasDC)
{
    canvasDC.DeleteDC();
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(&clientDC, CanvasWidth, CanvasHeight);
    if (canvasDC.CreateCompatibleDC(&clientDC))
        canvasDC.SelectObject(&bitmap);
}

// A picture that fails to load leaves its context empty, and its overlay
// then changes nothing.
void LoadPicture(CDC& clientDC, UINT id, CBitmap& bitmap, CDC& pictureDC)
{
    pictureDC.DeleteDC();
    bitmap.DeleteObject();
    bitmap.LoadBitmap(id);
    pictureDC.CreateCompatibleDC(&clientDC);
    pictureDC.SelectObject(&bitmap);
}

}

void CTaveloView::OnInitialUpdate()
{
    CView::OnInitialUpdate();

    CClientDC clientDC(this);
    OnPrepareDC(&clientDC);
    CreateCanvas(clientDC, *m_pCanvasBitmap, *m_pCanvasDC);
    LoadPicture(clientDC, IDB_TITLE, *m_pTitleBitmap, *m_pTitleDC);
    LoadPicture(clientDC, IDB_TITLE_MASK, *m_pTitleMaskBitmap, *m_pTitleMaskDC);
    LoadPicture(clientDC, IDB_BANNER, *m_pBannerBitmap, *m_pBannerDC);
    LoadPicture(clientDC, IDB_BANNER_MASK, *m_pBannerMaskBitmap, *m_pBannerMaskDC);
    m_frameMemo.Prepare(GridTileCount() + 1);
    m_overlays.Forget();
    m_redrawArea.Prepare(*m_pCanvasBitmap);
    m_toneCanvas.Prepare(*m_pCanvasBitmap, GridTileCount() + 1);
    m_changedTiles.reserve(size_t(GridTileCount()) + 1);
    m_laidStrokes.reserve(size_t(STROKE_TABLE_SIZE) * 5);
    m_chainBoxes.reserve(size_t(GridTileCount()) + 1);
    m_tilesAlone.reserve(size_t(GridTileCount()) + 1);
    SetTimer(TIMER_MOTION, MotionTimerPeriod, nullptr);
}

void CTaveloView::OnDraw(CDC* pDC)
{
    if (!GetDocument() || !m_pTiles)
        return;
    bool composed = false;
    switch (m_renderMode) {
    case render::RenderMode::Fast:
        composed = ComposeFast();
        break;
    case render::RenderMode::Plain:
        composed = ComposePlain();
        break;
    case render::RenderMode::Checked:
        composed = ComposeChecked();
        break;
    }
    // A window that still shows this very frame need not be sent it again.
    if (composed && pDC && !SameAsLastPaint(m_nCanvasFrame))
        pDC->BitBlt(0, 0, CanvasWidth, CanvasHeight, m_pCanvasDC, 0, 0, SRCCOPY);
}

// A paint that finds the strokes and tiles as the last frame left them
// skips laying and cutting, and one that finds the colours unchanged too
// keeps the canvas. One whose strokes alone moved cuts and draws again only
// the tiles whose crossings changed, and the shapes around them. Either way
// the model and the canvas end as composing them anew would leave them.
bool CTaveloView::ComposeFast()
{
    m_pFrameStamps = &m_tileStamps;
    RecolorTiles();
    using Reuse = render::FrameMemo::Reuse;
    const render::FrameMemo::Input memoInput = MemoInput();
    const Reuse reuse = m_frameMemo.Compare(memoInput);
    bool partial = false;
    if (reuse == Reuse::Nothing) {
        ClearCrossings();
        LayStrokes();
        partial = m_frameMemo.ChangedTiles(memoInput, m_changedTiles);
        m_toneCanvas.Forget();
    } else {
        RecolorPieces();
    }
    if (reuse == Reuse::Frame) {
        if (m_nScene == 1)
            m_nRadius = MarkRadius;
    } else {
        ++m_nCanvasFrame;
        try {
            if (reuse == Reuse::Crossings)
                RedrawTilesInTheirColors();
            else if (!partial || !RedrawChangedTiles())
                DrawTiles(true);
            if (m_nScene == 1)
                DrawSceneMarks();
        } catch (const render::ResourceFailure&) {
            m_frameMemo.Forget();
            m_toneCanvas.Forget();
            return false;
        }
        if (m_nScene == 10)
            DrawOverlay(m_pTitleMaskDC, TitleAt, m_pTitleDC, TitleAt, CanvasWidth, CanvasHeight);
        DrawOverlay(m_pBannerMaskDC, BannerMaskAt, m_pBannerDC, BannerAt, BannerExtentWidth, BannerExtentHeight);
    }
    m_frameMemo.Remember(memoInput, reuse);
    return true;
}

// Every frame composed anew, call by call. The fast paths' records are
// left alone: a checked frame composes this way between two fast ones.
bool CTaveloView::ComposePlain()
{
    m_pFrameStamps = nullptr;
    RecolorTiles();
    ClearCrossings();
    LayStrokes();
    ++m_nCanvasFrame;
    try {
        DrawTiles(true);
        if (m_nScene == 1)
            DrawSceneMarks();
    } catch (const render::ResourceFailure&) {
        return false;
    }
    if (m_nScene == 10)
        DrawOverlay(m_pTitleMaskDC, TitleAt, m_pTitleDC, TitleAt, CanvasWidth, CanvasHeight);
    DrawOverlay(m_pBannerMaskDC, BannerMaskAt, m_pBannerDC, BannerAt, BannerExtentWidth, BannerExtentHeight);
    return true;
}

// The fast frame, then the plain one from the same start; the fast one is
// kept, so the fast paths go on from their own frames.
bool CTaveloView::ComposeChecked()
{
    const render::FrameCheck::Model model {m_pCanvasDC ? m_pCanvasDC->GetCurrentBitmap() : nullptr, m_pTiles,
                                           GridTileCount() + 1, &m_nRadius};
    m_frameCheck.Before(model);
    if (!ComposeFast())
        return false;
    const std::uint64_t frame = m_nCanvasFrame;
    m_frameCheck.Fast(model);
    const bool plain = ComposePlain();
    m_nCanvasFrame = frame;
    const std::string difference = m_frameCheck.Compare(model);
    if (!plain || difference.empty())
        return true;
    if (m_frameCheckFailed) {
        m_frameCheckFailed(difference);
        return true;
    }
    std::fprintf(stderr, "tavelo: the fast paths drew a frame unlike plain drawing: %s\n", difference.c_str());
    std::abort();
}

void CTaveloView::ApplyLineStroke(int x1, int y1, int x2, int y2)
{
    CrossLineOverGrid(m_pTiles, {m_nColumns, m_nRows, m_nCellWidth, m_nCellHeight, m_nMargin}, x1, y1, x2, y2);
}

void CTaveloView::ApplyCircleStroke(int cx, int cy, int r)
{
    CrossCircleOverGrid(m_pTiles, {m_nColumns, m_nRows, m_nCellWidth, m_nCellHeight, m_nMargin}, cx, cy, r);
}

render::FrameMemo::Input CTaveloView::MemoInput()
{
    m_laidStrokes.clear();
    for (int s = 0; s < STROKE_TABLE_SIZE; ++s) {
        const Stroke& stroke = m_pStrokes[s];
        if (stroke.m_nActive <= 0)
            continue;
        if (stroke.m_nKind == STROKE_LINE)
            m_laidStrokes.insert(m_laidStrokes.end(),
                                 {STROKE_LINE, stroke.m_nX1, stroke.m_nY1, stroke.m_nX2, stroke.m_nY2});
        else if (stroke.m_nKind == STROKE_CIRCLE)
            m_laidStrokes.insert(m_laidStrokes.end(),
                                 {STROKE_CIRCLE, stroke.m_nCircleX, stroke.m_nCircleY, stroke.m_nCircleRadius});
    }
    return {m_pTiles,        GridTileCount(), m_laidStrokes,  m_nScene, m_ptCenter, m_pCanvasDC,
            {m_pTitleMaskDC, m_pTitleDC,      m_pBannerMaskDC, m_pBannerDC}};
}

int CTaveloView::GridTileCount() const
{
    return m_nColumns * m_nRows;
}

// Every tile, the sheet included, takes its colour for the scene; a scene
// that does not recolour leaves the colours of the last frame.
void CTaveloView::RecolorTiles()
{
    const SceneRow* row = FindScene(m_nScene);
    if (!row)
        return;
    // A tile's colour depends on its number alone, and every number
    // outside 1 to 10 gives the colour of 0: eleven colours serve them all.
    render::Palette palette {m_nRed, m_nGreen, m_nBlue};
    render::Rgb byNumber[11];
    for (int n = 0; n <= 10; ++n)
        byNumber[n] = render::TileColor(row->colors, n, m_nColorStep, palette);
    for (int i = 0; i <= GridTileCount(); ++i) {
        const int number = m_pColorMap[i];
        const render::Rgb color = byNumber[number >= 1 && number <= 10 ? number : 0];
        m_pTiles[i].SetColor(color.r, color.g, color.b);
    }
}

void CTaveloView::ClearCrossings()
{
    for (int i = 1; i <= GridTileCount(); ++i) {
        Tile& tile = m_pTiles[i];
        tile.m_nCutCount = 0;
        tile.m_nSlitCount = 0;
        tile.m_bLongCut = 0;
    }
}

// Table order matters: a tile treats its first crossings differently from
// later ones.
void CTaveloView::LayStrokes()
{
    for (int s = 0; s < STROKE_TABLE_SIZE; ++s) {
        const Stroke& stroke = m_pStrokes[s];
        if (stroke.m_nActive <= 0)
            continue;
        if (stroke.m_nKind == STROKE_LINE)
            ApplyLineStroke(stroke.m_nX1, stroke.m_nY1, stroke.m_nX2, stroke.m_nY2);
        else if (stroke.m_nKind == STROKE_CIRCLE)
            ApplyCircleStroke(stroke.m_nCircleX, stroke.m_nCircleY, stroke.m_nCircleRadius);
    }
}

// Pieces take their tile's colour when they are cut; pieces that are kept
// take it here.
void CTaveloView::RecolorPieces()
{
    for (int i = 1; i <= GridTileCount(); ++i) {
        const Tile& tile = m_pTiles[i];
        for (Tile* piece = tile.m_pNext.get(); piece; piece = piece->m_pNext.get())
            piece->SetColor(tile.m_nR, tile.m_nG, tile.m_nB);
    }
}

// Each tile is cut (unless its pieces are kept) and drawn before the next,
// so a later tile lies over the boundary pixels it shares with an earlier one.
void CTaveloView::DrawTiles(bool cut)
{
    DrawBevelFrame(m_pCanvasDC, &m_pTiles[0]);
    for (int i = 1; i <= GridTileCount(); ++i) {
        if (cut)
            m_pTiles[i].CutIntoPieces();
        DrawPieceChain(m_pCanvasDC, m_pTiles[i].m_pNext.get());
    }
}

// The canvas holds the last frame, and only the changed tiles' pieces are
// new. Each chain draws within its tile, right and bottom edges included,
// and sets every pixel of it but those edges, which the tiles to the right
// and below, drawn later, set again. So a changed tile with tiles to its
// right and below it decides its own pixels but for those edges: it is
// drawn straight on the canvas, its edges kept as they were. Around any
// other changed tile, every pixel it drew or draws is composed again on a
// scratch, from the sheet and every tile whose drawing reaches it, in
// order, and copied back; composing sets every pixel of the sheet's box, so
// the scratch takes the canvas's pixels only outside it. The marks and
// overlays, drawn over the whole canvas afterwards, give the same pixels
// however often they are laid. False, with the canvas untouched, when so
// many tiles changed that composing the whole canvas costs less or the
// scratch cannot be made: the caller then cuts and draws every tile.
bool CTaveloView::RedrawChangedTiles()
{
    CBitmap* canvas = m_pCanvasDC ? m_pCanvasDC->GetCurrentBitmap() : nullptr;
    if (!canvas || canvas->IsNull() || int(m_changedTiles.size()) * MaxChangedShare > GridTileCount())
        return false;
    // Boxes kept by the redraw that composed the last frame hold for every
    // tile the memo found unchanged since; any other frame cut anew.
    const size_t chains = size_t(GridTileCount()) + 1;
    if (m_nChainBoxesFrame + 1 != m_nCanvasFrame || m_chainBoxes.size() != chains) {
        m_chainBoxes.resize(chains);
        for (size_t i = 1; i < chains; ++i)
            m_chainBoxes[i] = render::ChainDrawingBox(m_pTiles[i].m_pNext.get());
    }
    // The tiles lie column by column. One in the last column or row has no
    // tile to set its right or bottom edge again, a chain that draws or drew
    // past its tile reaches others' pixels, and one drawn later that draws
    // past its own tile may lie over this one: such tiles are composed with
    // what lies around them.
    const auto inTile = [this](int i, const render::Box& box) {
        const Tile& tile = m_pTiles[i];
        return box.left >= tile.m_nLeft && box.top >= tile.m_nTop && box.right <= tile.m_nRight + 1 &&
               box.bottom <= tile.m_nBottom + 1;
    };
    const auto inside = [this](int i) {
        return (i - 1) / m_nRows + 1 < m_nColumns && (i - 1) % m_nRows + 1 < m_nRows;
    };
    const auto laterStayInTheirTiles = [&](int i) {
        const int below = i + 1;
        const int right = i + m_nRows;
        const bool top = (i - 1) % m_nRows == 0;
        for (int n : {below, right - (top ? 0 : 1), right, right + 1}) {
            if (!inTile(n, m_chainBoxes[size_t(n)]))
                return false;
        }
        return true;
    };
    // The last frame drew the pieces cutting gave, inside the tile give or
    // take rounding.
    const auto around = [this](int i) {
        const Tile& tile = m_pTiles[i];
        return render::Box {tile.m_nLeft - CutReach, tile.m_nTop - CutReach, tile.m_nRight + 1 + CutReach,
                            tile.m_nBottom + 1 + CutReach};
    };
    m_redrawArea.Reset(canvas->Width(), canvas->Height());
    m_tilesAlone.clear();
    for (int i : m_changedTiles) {
        const render::Box drew = m_chainBoxes[size_t(i)];
        m_pTiles[i].CutIntoPieces();
        m_chainBoxes[size_t(i)] = render::ChainDrawingBox(m_pTiles[i].m_pNext.get());
        if (inside(i) && inTile(i, drew) && inTile(i, m_chainBoxes[size_t(i)])) {
            m_tilesAlone.push_back(i);
            continue;
        }
        m_redrawArea.Mark(render::Union(around(i), drew));
        m_redrawArea.Mark(m_chainBoxes[size_t(i)]);
    }
    // A tile a later neighbour may draw over is composed instead; both of
    // its own drawings lay within it, which `around` holds.
    const auto composed = std::remove_if(m_tilesAlone.begin(), m_tilesAlone.end(), [&](int i) {
        if (laterStayInTheirTiles(i))
            return false;
        m_redrawArea.Mark(around(i));
        return true;
    });
    m_tilesAlone.erase(composed, m_tilesAlone.end());
    if (m_redrawArea.MarkedShare() > 0) {
        Tile& sheet = m_pTiles[0];
        CDC* scratch = m_redrawArea.Begin(*canvas, {sheet.m_nLeft, sheet.m_nTop, sheet.m_nRight, sheet.m_nBottom});
        if (!scratch)
            return false;
        const auto bevels = render::SheetDrawingBoxes(sheet);
        if (std::ranges::any_of(bevels, [this](const render::Box& box) { return m_redrawArea.Touches(box); }))
            DrawBevelFrame(scratch, &sheet);
        for (size_t i = 1; i < chains; ++i) {
            if (m_redrawArea.Touches(m_chainBoxes[i]))
                DrawPieceChain(scratch, m_pTiles[i].m_pNext.get());
        }
        m_redrawArea.End(*canvas);
    }
    for (int i : m_tilesAlone) {
        const Tile& tile = m_pTiles[i];
        m_redrawArea.KeepEdges(*canvas, {tile.m_nLeft, tile.m_nTop, tile.m_nRight + 1, tile.m_nBottom + 1});
        DrawPieceChain(m_pCanvasDC, tile.m_pNext.get());
        m_redrawArea.RestoreEdges(*canvas);
    }
    m_nChainBoxesFrame = m_nCanvasFrame;
    return true;
}

// The pieces are those the canvas shows: their tones, once recorded, give
// each pixel its new colour without drawing them again.
void CTaveloView::RedrawTilesInTheirColors()
{
    CBitmap* canvas = m_pCanvasDC ? m_pCanvasDC->GetCurrentBitmap() : nullptr;
    if (!canvas || !m_toneCanvas.Draw(*canvas, m_pTiles, GridTileCount() + 1, m_tileStamps))
        DrawTiles(false);
}

void CTaveloView::DrawSceneMarks()
{
    m_nRadius = MarkRadius;
    CBrush red = render::SolidBrush(RGB(255, 0, 0));
    CBrush* previous = m_pCanvasDC->SelectObject(&red);
    const CPoint centres[] = {
        m_ptCenter,
        {m_ptCenter.x + MarkDistance, m_ptCenter.y},
        {m_ptCenter.x, m_ptCenter.y + MarkDistance},
        {m_ptCenter.x - MarkDistance, m_ptCenter.y},
        {m_ptCenter.x, m_ptCenter.y - MarkDistance},
    };
    for (CPoint c : centres)
        m_pCanvasDC->Ellipse(c.x - m_nRadius, c.y - m_nRadius, c.x + m_nRadius, c.y + m_nRadius);
    m_pCanvasDC->SelectObject(previous);
}

// The mask darkens the canvas where it is dark, then the picture lightens it
// where it is light. The transfers change only the pixels the pictures cover.
void CTaveloView::DrawOverlay(CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width, int height)
{
    if (!m_pFrameStamps) {
        render::LayOverlay(*m_pCanvasDC, pMaskDC, maskAt, pPictureDC, pictureAt, width, height);
        return;
    }
    m_overlays.Draw(*m_pCanvasDC, pMaskDC, maskAt, pPictureDC, pictureAt, width, height);
}

void CTaveloView::DrawBevelFrame(CDC* pDC, Tile* pTile)
{
    if (pDC)
        render::DrawBevelFrame(*pDC, pTile, m_pFrameStamps);
}

void CTaveloView::DrawPieceChain(CDC* pDC, Tile* pTile)
{
    if (pDC)
        render::DrawPieceChain(*pDC, pTile, m_pFrameStamps);
}
