#include "render/SceneColors.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

// The view's palette.
constexpr std::array<int, 10> Red {234, 255, 247, 255, 27, 25, 194, 150, 163, 244};
constexpr std::array<int, 10> Green {87, 0, 247, 255, 135, 74, 159, 150, 82, 176};
constexpr std::array<int, 10> Blue {6, 0, 6, 255, 4, 145, 201, 150, 144, 6};
const render::Palette palette {Red, Green, Blue};

render::Rgb Colour(int number)
{
    return palette.At(number - 1);
}

// The rules of the scenes below.
render::ColorRule RuleOf(int scene)
{
    if (scene == 1)
        return render::ColorRule::Single;
    return scene >= 5 && scene <= 7 ? render::ColorRule::Cycle : render::ColorRule::Palette;
}

struct ColourCase {
    int scene;
    int number;
    int colorStep;
    render::Rgb expected;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << "scene " << c.scene << ", colour " << c.number << ", counter " << c.colorStep;
}

class SceneTileColor : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SceneTileColor, FollowsTheScenesRule)
{
    ColourCase c = GetParam();
    EXPECT_EQ(render::TileColor(RuleOf(c.scene), c.number, c.colorStep, palette), c.expected)
        << "scene " << c.scene << ", colour " << c.number << ", counter " << c.colorStep;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTileColor,
    ::testing::Values(
        // Scene 1 is one colour, whatever the map says.
        ColourCase {1, 3, 0, {255, 200, 70}}, ColourCase {1, 0, 55, {255, 200, 70}},
        // The title and scenes 2 to 4 take the palette colour; the counter
        // plays no part.
        ColourCase {10, 6, 0, Colour(6)}, ColourCase {2, 10, 0, Colour(10)}, ColourCase {4, 2, 57, Colour(2)},
        // A number outside 1 to 10 stands for colour 1, unblended.
        ColourCase {3, 0, 0, Colour(1)}, ColourCase {10, 11, 0, Colour(1)}, ColourCase {5, 0, 27, Colour(1)},
        ColourCase {7, 11, 99, Colour(1)},
        // Blends: colour 3 at 27 mixes colours 5 and 6 with weights 3 and 7;
        // colour 10 at 99 mixes colours 9 and 10 with weights 1 and 9.
        ColourCase {5, 3, 27, {25, 92, 102}}, ColourCase {6, 10, 99, {235, 166, 19}},
        // At 0 every tile has its own colour; at 10 the next one, colour 10
        // wrapping round to colour 1.
        ColourCase {7, 4, 0, Colour(4)}, ColourCase {5, 4, 10, Colour(5)}, ColourCase {6, 10, 10, Colour(1)},
        ColourCase {7, 9, 90, Colour(8)}));

}
