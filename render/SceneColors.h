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

// Scenes 1 to 7 and the title recolour every tile each frame; any other
// scene leaves the tiles as they are.
bool SceneRecolorsTiles(int scene);

// The colour of a tile with colour number `number` in a scene that recolours.
// Scene 1 is all one colour; the title and scenes 2 to 4 take the palette
// colour; scenes 5 to 7 shift the number forward by colorStep / 10 places
// and blend toward the next colour by colorStep % 10 tenths. A number
// outside 1 to 10 stands for colour 1.
Rgb SceneTileColor(int scene, int number, int colorStep, const Palette& palette);

}
