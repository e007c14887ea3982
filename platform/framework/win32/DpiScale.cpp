/*
 * Converts between core and device pixels in 64-bit integers, so that the products cannot
 * overflow.
 */
#include "platform/framework/win32/DpiScale.h"

#include <cstdint>

namespace {

// C++ division cuts toward zero, so one is taken off when the signs differ and a remainder is
// left: -1 / 2 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

} // namespace

int DpiScale::ToDevice(int value) const
{
    // Adds half before flooring: at 144 dpi, 3 becomes 960 / 192 = 5, from 4.5.
    return int(FloorDiv(std::int64_t(value) * m_dpi * 2 + kCoreDpi, 2 * kCoreDpi));
}

int DpiScale::ToCore(int value) const { return int(FloorDiv(std::int64_t(value) * kCoreDpi, m_dpi)); }

int DpiScale::LengthToCore(int value) const
{
    // At 144 dpi, 5 device pixels need 623 / 144 = 4 core pixels.
    return int(FloorDiv(std::int64_t(value) * kCoreDpi + m_dpi - 1, m_dpi));
}
