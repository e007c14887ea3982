#pragma once

#include <cstdint>

// The value types the drawing calls and the application code pass around.

using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
using BYTE = std::uint8_t;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using UINT_PTR = std::uintptr_t;

// A colour as the application passes it: red in bits 0..7, green in 8..15,
// blue in 16..23.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>(static_cast<BYTE>(r)) |
           static_cast<COLORREF>(static_cast<BYTE>(g)) << 8 |
           static_cast<COLORREF>(static_cast<BYTE>(b)) << 16;
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>(c >> 16); }

struct CPoint {
    int x;
    int y;

    // Like the platform's point, a default-constructed point is left unset.
    CPoint() = default;
    constexpr CPoint(int initX, int initY) : x(initX), y(initY) {}

    friend constexpr bool operator==(CPoint, CPoint) = default;
};

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Raster operations of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
