#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Types.h"

class GdiTrace;

// A drawing context over a selected bitmap. Drawing with no bitmap selected
// draws nothing. The pen is always the default one: solid black, 1 pixel.
class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;

    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    bool IsNull() const { return !m_created; }

    CBitmap* SelectObject(CBitmap* pBitmap);
    CBrush* SelectObject(CBrush* pBrush);
    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }

    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    // FillRgn of the region CreatePolygonRgn would make of the polygon,
    // without making it: a frame fills thousands of small polygons once each.
    BOOL FillPolygon(const CPoint* points, int count, int fillMode, CBrush* pBrush);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint point) { return LineTo(point.x, point.y); }
    // LineTo each of the points in turn.
    BOOL PolylineTo(const CPoint* points, int count);

    // Outlined with the pen, filled with the selected brush.
    BOOL Ellipse(int left, int top, int right, int bottom);

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

    // Records every drawing call made through this context; null stops recording.
    void SetTrace(GdiTrace* pTrace) { m_pTrace = pTrace; }
    GdiTrace* GetTrace() const { return m_pTrace; }

private:
    bool m_created = false;
    CBitmap* m_pBitmap = nullptr;
    CBrush* m_pBrush = nullptr; // null means the default white brush
    CPoint m_position{0, 0};
    GdiTrace* m_pTrace = nullptr;
};
