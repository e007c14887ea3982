/*
 * Places a picture in a target of another size by exact integer arithmetic. Compute picks the side
 * that limits the scale, derives the other side from it and centres the result; ComputeWithin runs
 * it on a target cut down to a limit and then centres again in the full target.
 */
#include "platform/framework/SheetFit.h"

#include <cmath>
#include <cstdint>

namespace {

// numerator / denominator rounded to the nearest whole number.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    // Adds half the denominator before the truncating division: 7 / 2 becomes 16 / 4 = 4. This
    // needs a numerator of zero or more and a positive denominator, which Compute's early return
    // ensures.
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace

SheetFit SheetFit::Compute(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    SheetFit fit;
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return fit;
    // Compared crosswise in 64 bits, so no rounding decides which side binds.
    const bool heightBinds =
        std::int64_t(targetWidth) * sourceHeight >= std::int64_t(targetHeight) * sourceWidth;
    // For 320x200 in 1920x1080, 384000 >= 345600, so height binds: width is 320 * 1080 / 200 =
    // 1728 and x is 96. As 1080 is no multiple of 200, wholeFactor stays 0.
    if (heightBinds) {
        fit.height = targetHeight;
        fit.width = int(RoundedQuotient(std::int64_t(sourceWidth) * targetHeight, sourceHeight));
        if (targetHeight % sourceHeight == 0)
            fit.wholeFactor = targetHeight / sourceHeight;
    } else {
        fit.width = targetWidth;
        fit.height = int(RoundedQuotient(std::int64_t(sourceHeight) * targetWidth, sourceWidth));
        if (targetWidth % sourceWidth == 0)
            fit.wholeFactor = targetWidth / sourceWidth;
    }
    // A target a pixel or two across still shows something.
    fit.width = fit.width < 1 ? 1 : fit.width;
    fit.height = fit.height < 1 ? 1 : fit.height;
    fit.x = (targetWidth - fit.width) / 2;
    fit.y = (targetHeight - fit.height) / 2;
    return fit;
}

SheetFit SheetFit::ComputeWithin(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                                 int limitWidth, int limitHeight)
{
    // A limit of zero or less counts as no limit.
    const int width = limitWidth > 0 && limitWidth < targetWidth ? limitWidth : targetWidth;
    const int height = limitHeight > 0 && limitHeight < targetHeight ? limitHeight : targetHeight;
    SheetFit fit = Compute(sourceWidth, sourceHeight, width, height);
    if (!fit.IsEmpty()) {
        // Compute centred within the reduced box, so its offsets are replaced by ones for the full
        // target.
        fit.x = (targetWidth - fit.width) / 2;
        fit.y = (targetHeight - fit.height) / 2;
    }
    return fit;
}

bool SheetFit::IsWholeFactor(double factor)
{
    return factor >= 1.0 && std::floor(factor) == factor;
}
