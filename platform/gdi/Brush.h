/*
 * A solid colour with a created flag, which alone decides IsNull, so a black brush still counts as
 * a brush.
 */
#pragma once

#include "platform/gdi/Types.h"

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    virtual ~CBrush() = default;

    BOOL CreateSolidBrush(COLORREF color);
    BOOL DeleteObject();

    bool IsNull() const { return !m_created; }
    COLORREF Color() const { return m_color; }

private:
    bool m_created = false;
    COLORREF m_color = 0;
};
