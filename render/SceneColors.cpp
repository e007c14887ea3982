#include "render/SceneColors.h"

namespace render {

namespace {

constexpr Rgb SheetColorOfScene1 {255, 200, 70};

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

bool SceneRecolorsTiles(int scene)
{
    return (scene >= 1 && scene <= 7) || scene == 10;
}

Rgb SceneTileColor(int scene, int number, int colorStep, const Palette& palette)
{
    if (scene == 1)
        return SheetColorOfScene1;
    if (number < 1 || number > 10)
        return palette.At(0);
    if (scene < 5 || scene > 7)
        return palette.At(number - 1);

    int shift = colorStep / 10;
    int tenths = colorStep % 10;
    Rgb from = palette.At(ShiftedIndex(number, shift));
    Rgb to = palette.At(ShiftedIndex(number, shift + 1));
    return {Blend(from.r, to.r, tenths), Blend(from.g, to.g, tenths), Blend(from.b, to.b, tenths)};
}

}
