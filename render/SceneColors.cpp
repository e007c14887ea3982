#include "render/SceneColors.h"

namespace render {

namespace {

constexpr Rgb SingleColor {255, 200, 70};

// Palette index of a colour number shifted around the ten colours; the
// remainder is kept non-negative so that any counter stays inside the palette.
int ShiftedIndex(int number, int shift)
{
    int index = (number - 1 + shift) % 10;
    return index < 0 ? index + 10 : index;
}

int Blend(int from, int to, int tenths)
{
    return ((10 - tenths) * from + tenths * to) / 10;
}

}

Rgb TileColor(ColorRule rule, int number, int colorStep, const Palette& palette)
{
    if (rule == ColorRule::Single)
        return SingleColor;
    if (number < 1 || number > 10)
        return palette.At(0);
    if (rule != ColorRule::Cycle)
        return palette.At(number - 1);

    int shift = colorStep / 10;
    int tenths = colorStep % 10;
    Rgb from = palette.At(ShiftedIndex(number, shift));
    Rgb to = palette.At(ShiftedIndex(number, shift + 1));
    return {Blend(from.r, to.r, tenths), Blend(from.g, to.g, tenths), Blend(from.b, to.b, tenths)};
}

}
