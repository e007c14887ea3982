#pragma once

#include <climits>
#include <cmath>

// floor() brought back to an int. Crossing values lie between two int
// coordinates; a value outside the int range (from a malformed record)
// saturates instead of invoking undefined behaviour.
inline int FloorToInt(double v)
{
    const double f = std::floor(v);
    if (!(f >= static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (f > static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(f);
}
