#pragma once

#include <windows.h>

namespace win32 {

// How the system is to read a block of cx x cy pixels of 0x00RRGGBB, top
// row first: the bitmap layer's own pixels, handed to SetDIBitsToDevice and
// StretchDIBits as they lie.
inline BITMAPINFO PixelInfo(int cx, int cy)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy; // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace win32
