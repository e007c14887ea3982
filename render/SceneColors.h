#pragma once

#include <span>

namespace render {

struct Rgb {
    int r;
    int g;
    int b;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The ten palette colours; colour number k is at index k - 1.
struct Palette {
    std::span<const int, 10> red;
    std::span<const int, 10> green;
    std::span<const int, 10> blue;

    Rgb At(int index) const { return {red[index], green[index], blue[index]}; }
};

// How a scene colours its tiles each frame (a scene without a rule leaves
// them as they are). Single gives every tile one colour; Palette the palette colour of its
// number; Cycle shifts the number forward by colorStep / 10 places and
// blends toward the next colour by colorStep % 10 tenths, the colour
// counter wrapping at 100.
enum class ColorRule { Single, Palette, Cycle };

// The colour of a tile with colour number `number` under a rule that
// recolours. A number outside 1 to 10 stands for colour 1.
Rgb TileColor(ColorRule rule, int number, int colorStep, const Palette& palette);

}
