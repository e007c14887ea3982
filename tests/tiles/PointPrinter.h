#pragma once

#include "platform/gdi/Types.h"

#include <ostream>

// Lets failing expectations show points as (x, y).
inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
