#include "platform/gdi/DC.h"

#include "platform/gdi/EllipseRaster.h"
#include "platform/gdi/GdiTrace.h"
#include "platform/gdi/LineRaster.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/PolygonScan.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr COLORREF kDefaultBrushColor = RGB(255, 255, 255);
constexpr std::uint32_t kPenPixel = 0x000000;

bool Drawable(const CBitmap* bitmap)
{
    return bitmap != nullptr && !bitmap->IsNull();
}

// Kept from one call to the next, so that drawing allocates nothing once warm.
struct Scratch {
    SpanList scan;
    SpanList region;
    SpanList inner;
    SpanList moved;
    SpanList narrowed;
};

Scratch& ScratchSpans()
{
    thread_local Scratch scratch;
    return scratch;
}

void FillSpans(Surface surface, const SpanList& spans, std::uint32_t pixel)
{
    for (const Span& s : spans)
        surface.FillSpan(s.y, s.left, s.right, pixel);
}

// The spans of `spans` (sorted by row) on rows top to bottom - 1.
std::span<const Span> RowsOf(const SpanList& spans, std::int64_t top, std::int64_t bottom)
{
    const auto first = std::lower_bound(spans.begin(), spans.end(), top, [](const Span& s, std::int64_t y) { return s.y < y; });
    const auto last = std::lower_bound(first, spans.end(), bottom, [](const Span& s, std::int64_t y) { return s.y < y; });
    return {first, last};
}

// FrameWithin for a scan (rows -down to height + down - 1) with at most one
// span a row, as any convex polygon has: a pixel of a row is inside the
// border when its neighbours across lie in the row's span and those above
// and below in theirs, so each row's border is its span less one interval.
// False, with `out` untouched, when some row has more spans.
bool FrameSingleSpans(const SpanList& scan, std::int64_t across, std::int64_t down, int width, int height, SpanList& out)
{
    for (size_t i = 1; i < scan.size(); ++i) {
        if (scan[i].y == scan[i - 1].y)
            return false;
    }
    out.clear();
    const Span* const end = scan.data() + scan.size();
    const auto spanAt = [end](const Span*& cursor, std::int64_t y) -> const Span* {
        while (cursor != end && cursor->y < y)
            ++cursor;
        return cursor != end && cursor->y == y ? cursor : nullptr;
    };
    const Span* above = scan.data();
    const Span* below = scan.data();
    for (const Span* s = scan.data(); s != end; ++s) {
        if (s->y < 0 || s->y >= height)
            continue;
        const int left = std::max(s->left, 0);
        const int right = std::min(s->right, width);
        if (left >= right)
            continue;
        std::int64_t innerLeft = std::max<std::int64_t>(s->left + across, left);
        std::int64_t innerRight = std::min<std::int64_t>(s->right - across, right);
        const Span* up = spanAt(above, s->y - down);
        const Span* under = spanAt(below, s->y + down);
        if (up == nullptr || under == nullptr) {
            innerRight = innerLeft;
        } else {
            innerLeft = std::max<std::int64_t>({innerLeft, up->left, under->left});
            innerRight = std::min<std::int64_t>({innerRight, up->right, under->right});
        }
        if (innerLeft >= innerRight) {
            out.push_back({s->y, left, right});
            continue;
        }
        if (left < innerLeft)
            out.push_back({s->y, left, int(innerLeft)});
        if (innerRight < right)
            out.push_back({s->y, int(innerRight), right});
    }
    return true;
}

// Into `scratch.region`, the border of the region nWidth wide and nHeight high
// within the bitmap: the region's pixels less those whose neighbours nWidth
// across and nHeight down and up are all in it too. Only the rows of the
// bitmap and those nHeight above and below it are scanned.
void FrameWithin(std::span<const CPoint> polygon, int fillMode, int nWidth, int nHeight, int width, int height, Scratch& scratch)
{
    const std::int64_t across = nWidth < 0 ? -std::int64_t(nWidth) : nWidth;
    const std::int64_t down = nHeight < 0 ? -std::int64_t(nHeight) : nHeight;
    const auto clampRow = [](std::int64_t y) { return int(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX)); };
    // The bitmap's rows and those `down` above and below, in one scan when
    // they meet; apart, each band is scanned when it is needed.
    const bool oneScan = down <= height;
    scratch.scan.clear();
    if (oneScan) {
        ScanPolygon(polygon, fillMode, clampRow(-down), clampRow(height + down), scratch.scan);
        if (FrameSingleSpans(scratch.scan, across, down, width, height, scratch.region))
            return;
    }
    // Rows `shift` away from the bitmap's, moved onto its rows and clipped to its columns.
    const auto band = [&](std::int64_t shift, SpanList& out) -> std::span<const Span> {
        if (!oneScan) {
            scratch.scan.clear();
            ScanPolygon(polygon, fillMode, clampRow(shift), clampRow(height + shift), scratch.scan);
        }
        const std::span<const Span> rows = RowsOf(scratch.scan, shift, height + shift);
        Spans::ClipAndMove(rows, 0, width, 0, -shift, out);
        return rows;
    };
    const std::span<const Span> rows = band(0, scratch.region);
    if (scratch.region.empty())
        return;
    // The region moved right and left by nWidth, within the bitmap's columns.
    Spans::ClipAndMove(rows, -across, width - across, across, 0, scratch.moved);
    Spans::Intersect(scratch.region, scratch.moved, scratch.inner);
    Spans::ClipAndMove(rows, across, width + across, -across, 0, scratch.moved);
    Spans::Intersect(scratch.inner, scratch.moved, scratch.narrowed);
    band(-down, scratch.moved);
    Spans::Intersect(scratch.narrowed, scratch.moved, scratch.inner);
    band(down, scratch.moved);
    Spans::Intersect(scratch.inner, scratch.moved, scratch.narrowed);
    Spans::Subtract(scratch.region, scratch.narrowed, scratch.inner);
    std::swap(scratch.region, scratch.inner);
}

}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_created)
        return FALSE;
    m_created = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    m_pBitmap = nullptr;
    m_pBrush = nullptr;
    m_position = {0, 0};
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    CBitmap* previous = m_pBitmap;
    m_pBitmap = pBitmap;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* previous = m_pBrush;
    m_pBrush = pBrush;
    return previous;
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    if (pRgn == nullptr || pBrush == nullptr || pBrush->IsNull() || !Drawable(m_pBitmap))
        return FALSE;
    if (m_pTrace)
        m_pTrace->FillRgn(*m_pBitmap, *pRgn, pBrush->Color());
    if (pRgn->IsNull())
        return FALSE;
    ::FillPolygon(Surface(*m_pBitmap), pRgn->Points(), pRgn->m_fillMode, PixelOf(pBrush->Color()));
    return TRUE;
}

BOOL CDC::FillPolygon(const CPoint* points, int count, int fillMode, CBrush* pBrush)
{
    // A trace records the region, so one is made for it.
    if (m_pTrace) {
        CRgn region;
        region.CreatePolygonRgn(points, count, fillMode);
        return FillRgn(&region, pBrush);
    }
    if (pBrush == nullptr || pBrush->IsNull() || !Drawable(m_pBitmap))
        return FALSE;
    if (count < 0 || (points == nullptr && count > 0) || (fillMode != ALTERNATE && fillMode != WINDING))
        return FALSE;
    ::FillPolygon(Surface(*m_pBitmap), std::span<const CPoint>(points, size_t(count)), fillMode, PixelOf(pBrush->Color()));
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    if (pRgn == nullptr || pBrush == nullptr || pBrush->IsNull() || !Drawable(m_pBitmap))
        return FALSE;
    if (m_pTrace)
        m_pTrace->FrameRgn(*m_pBitmap, *pRgn, pBrush->Color(), nWidth, nHeight);
    if (pRgn->IsNull())
        return FALSE;
    Scratch& scratch = ScratchSpans();
    FrameWithin(pRgn->Points(), pRgn->m_fillMode, nWidth, nHeight, m_pBitmap->Width(), m_pBitmap->Height(), scratch);
    FillSpans(Surface(*m_pBitmap), scratch.region, PixelOf(pBrush->Color()));
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    SetPoint(m_position, x, y);
    if (m_pTrace && Drawable(m_pBitmap))
        m_pTrace->MoveTo(*m_pBitmap, m_position);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_position;
    SetPoint(m_position, x, y);
    if (!Drawable(m_pBitmap))
        return FALSE;
    if (m_pTrace)
        m_pTrace->LineTo(*m_pBitmap, m_position);
    DrawLine(Surface(*m_pBitmap), from, m_position, kPenPixel);
    return TRUE;
}

BOOL CDC::PolylineTo(const CPoint* points, int count)
{
    if (m_pTrace || !Drawable(m_pBitmap)) {
        BOOL drawn = TRUE;
        for (int i = 0; i < count; ++i)
            drawn = LineTo(points[i]);
        return drawn;
    }
    const Surface surface(*m_pBitmap);
    CPoint from = m_position;
    for (int i = 0; i < count; ++i) {
        DrawLine(surface, from, points[i], kPenPixel);
        from = points[i];
    }
    SetPoint(m_position, from.x, from.y);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!Drawable(m_pBitmap))
        return FALSE;
    const COLORREF brush = m_pBrush && !m_pBrush->IsNull() ? m_pBrush->Color() : kDefaultBrushColor;
    if (m_pTrace)
        m_pTrace->Ellipse(*m_pBitmap, brush, left, top, right, bottom);
    Surface surface(*m_pBitmap);
    const std::uint32_t fill = PixelOf(brush);
    for (const EllipseRow& row : EllipseRows(left, top, right, bottom)) {
        surface.FillSpan(row.y, row.leftInner + 1, row.rightInner, fill);
        surface.FillSpan(row.y, row.leftOuter, row.leftInner + 1, kPenPixel);
        surface.FillSpan(row.y, row.rightInner, row.rightOuter + 1, kPenPixel);
    }
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (dwRop != SRCCOPY && dwRop != SRCAND && dwRop != SRCPAINT)
        return FALSE;
    if (!Drawable(m_pBitmap) || pSrcDC == nullptr || !Drawable(pSrcDC->m_pBitmap))
        return FALSE;
    const CBitmap& source = *pSrcDC->m_pBitmap;
    if (m_pTrace)
        m_pTrace->BitBlt(*m_pBitmap, x, y, nWidth, nHeight, source, xSrc, ySrc, dwRop);

    // A negative extent runs left (or up) from both corners: the same transfer
    // as a positive one whose corners are moved by the extent.
    std::int64_t dx = x, dy = y, sx = xSrc, sy = ySrc, w = nWidth, h = nHeight;
    if (w < 0) {
        dx += w + 1;
        sx += w + 1;
        w = -w;
    }
    if (h < 0) {
        dy += h + 1;
        sy += h + 1;
        h = -h;
    }
    // Clip to the source, then to the destination, in 64 bits so that no
    // extent can overflow.
    const auto clip = [&](std::int64_t& start, std::int64_t& other, std::int64_t& extent, std::int64_t size) {
        if (start < 0) {
            extent += start;
            other -= start;
            start = 0;
        }
        extent = std::min(extent, size - start);
    };
    clip(sx, dx, w, source.Width());
    clip(sy, dy, h, source.Height());
    clip(dx, sx, w, m_pBitmap->Width());
    clip(dy, sy, h, m_pBitmap->Height());
    if (w <= 0 || h <= 0)
        return TRUE;
    // A bitmap covered whole may show the source's pixels where they lie (a
    // window's surface in memory a display server reads).
    if (dwRop == SRCCOPY && dx == 0 && dy == 0 && w == m_pBitmap->Width() && h == m_pBitmap->Height() &&
        m_pBitmap->ShowInstead(source, int(sx), int(sy)))
        return TRUE;

    // A transfer within one bitmap reads from a copy, so overlap cannot smear it.
    std::vector<std::uint32_t> copy;
    const std::uint32_t* srcBits = source.Bits();
    int srcStride = source.Width();
    if (&source == m_pBitmap) {
        copy.resize(size_t(w) * size_t(h));
        for (std::int64_t row = 0; row < h; ++row)
            std::memcpy(copy.data() + row * w, srcBits + (sy + row) * srcStride + sx, size_t(w) * sizeof(std::uint32_t));
        srcBits = copy.data();
        srcStride = int(w);
        sx = 0;
        sy = 0;
    }
    const int dstStride = m_pBitmap->Width();
    // Whole rows of two bitmaps as wide as the transfer lie in one block each.
    if (dwRop == SRCCOPY && w == dstStride && w == srcStride) {
        CopyPixels(m_pBitmap->Bits() + dy * dstStride, srcBits + sy * srcStride, size_t(w) * size_t(h));
        return TRUE;
    }
    for (std::int64_t row = 0; row < h; ++row) {
        const std::uint32_t* src = srcBits + (sy + row) * srcStride + sx;
        std::uint32_t* dst = m_pBitmap->Bits() + (dy + row) * dstStride + dx;
        if (dwRop == SRCCOPY)
            CopyPixels(dst, src, size_t(w));
        else if (dwRop == SRCAND)
            AndPixels(dst, src, size_t(w));
        else
            OrPixels(dst, src, size_t(w));
    }
    return TRUE;
}
