/*
 * Feeds short drawing scripts to the parser and checks either the exact error text or what playing
 * them leaves on the canvas and in the list of answers. A script is first parsed as a whole, which
 * yields an object or a null pointer with an error naming the line; only a parsed script can be
 * played. Playing draws on the script's own canvas, whose pixels the tests then read directly, and
 * appends one text answer for each inside command. The later tests probe the limits on canvas
 * size, coordinates and polygon points from both sides.
 */
#include "platform/gdi/GdiScript.h"

#include <gtest/gtest.h>

namespace {

// Fixes the image directory for every test here, so a blit line that names a file is looked up in
// the drawing corpus.
std::unique_ptr<GdiScript> Parse(std::string_view text, std::string& error)
{
    return GdiScript::Parse(text, TAVELO_GDI_CORPUS, error);
}

TEST(ScriptTest, PlaysCommandsAndAnswers)
{
    std::string error;
    // The square covers columns 0 to 3 and rows 0 to 3, because right edges are left out: point
    // 3,3 is inside, while 4,3 lies on the edge and is not. The line then runs along row 1 through
    // the half of the canvas that is still red.
    auto script = Parse("canvas 8 4 ff0000  # red\n"
                        "\n"
                        "fill alternate 0000ff 0,0 4,0 4,4 0,4\n"
                        "inside winding 3,3 0,0 4,0 4,4 0,4\n"
                        "inside winding 4,3 0,0 4,0 4,4 0,4\n"
                        "move 4,1\n"
                        "line 8,1\n",
                        error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> answers;
    script->Play(&answers);
    EXPECT_EQ(answers, (std::vector<std::string>{"inside 1", "inside 0"}));
    // Pixels lie row by row from the top, 8 to a row here, so index 8 + 5 is column 5 of row 1, on
    // the line. Index 4 is the first pixel right of the square and must keep the canvas colour.
    const std::uint32_t* bits = script->Canvas().Bits();
    EXPECT_EQ(bits[0], 0x0000FFu);
    EXPECT_EQ(bits[4], 0xFF0000u);
    EXPECT_EQ(bits[8 + 5], 0x000000u);
}

TEST(ScriptTest, LaterCanvasLinesRefill)
{
    std::string error;
    // The second canvas line asks for 5 by 5, but the width stays 2: the first line settles the
    // size and a later one only fills. Pixel 0 was black from the line and must end up green.
    auto script = Parse("canvas 2 2 ff0000\nmove 0,0\nline 2,0\ncanvas 5 5 00ff00\n", error);
    ASSERT_TRUE(script) << error;
    script->Play(nullptr);
    EXPECT_EQ(script->Canvas().Width(), 2);
    EXPECT_EQ(script->Canvas().Bits()[0], 0x00FF00u);
}

TEST(ScriptTest, RejectsMalformedLinesWithTheirNumber)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"move 1,1\n", "line 1: no canvas yet"},
        {"canvas 4 4 ffffff\nfill even 000000 0,0 1,1\n", "line 2: unknown or malformed command 'fill'"},
        {"canvas 4 4 ffffff\nline 1;1\n", "line 2: unknown or malformed command 'line'"},
        {"canvas 4 4 fffff\n", "line 1: unknown or malformed command 'canvas'"},
        {"canvas 0 4 ffffff\n", "line 1: unknown or malformed command 'canvas'"},
        {"canvas 4 4 ffffff\n\nellipse 000000 1 2 3\n", "line 3: unknown or malformed command 'ellipse'"},
        {"canvas 4 4 ffffff\nblit srcinvert 0 0 1 1 x.ppm 0 0\n", "line 2: unknown or malformed command 'blit'"},
        {"canvas 4 4 ffffff\nblit srccopy 0 0 1 1 missing.ppm 0 0\n", "line 2: cannot read missing.ppm: No such file or directory"},
        {"canvas 4 4 ffffff\nspline 1,1\n", "line 2: unknown or malformed command 'spline'"},
        {"", "line 1: no canvas yet"},
        {"# nothing\n\n", "line 3: no canvas yet"},
        {"canvas 4 4 ffffff\nline 99999999999,1\n", "line 2: unknown or malformed command 'line'"},
        {"canvas 4 4 ffffff\nfill winding 000000 0,0 4,4 0,4,\n", "line 2: unknown or malformed command 'fill'"},
        {"canvas 100000 100000 ffffff\n", "line 1: canvas larger than 16384 pixels a side or 67108864 pixels in all"},
        {"canvas 16385 1 ffffff\n", "line 1: canvas larger than 16384 pixels a side or 67108864 pixels in all"},
        {"canvas 1 16385 ffffff\n", "line 1: canvas larger than 16384 pixels a side or 67108864 pixels in all"},
        {"canvas 16384 4097 ffffff\n", "line 1: canvas larger than 16384 pixels a side or 67108864 pixels in all"},
        {"canvas 4 4 ffffff\nfill winding 000000 0,0 5,-2000000000 9,9\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\nframe alternate 000000 0,0 1000001,0 9,9\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\ninside winding -1000001,0 0,0 4,0 4,4\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\nmove 0,1000001\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\nline -1000001,0\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\nellipse ff0000 -2000000 -2000000 2000000 2000000\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\nblit srccopy 0 0 2000000 1 x.ppm 0 0\n", "line 2: coordinate beyond 1000000 either side of 0"},
        {"canvas 4 4 ffffff\nblit srccopy 0 0 1 1 x.ppm 0 -1000001\n", "line 2: coordinate beyond 1000000 either side of 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}

namespace {

// Each point brings its own leading space, so the result can directly follow a colour or a point:
// a count of 3 gives " 0,0 1,1 2,2". The coordinates stay below 7, which leaves the number of
// points as the only limit a long list can break.
std::string PolygonOf(int count)
{
    std::string points;
    for (int i = 0; i < count; ++i)
        points += ' ' + std::to_string(i % 7) + ',' + std::to_string(i % 5);
    return points;
}

TEST(ScriptTest, BoundsWhatOneLineCanAskFor)
{
    struct Case {
        std::string text;
        const char* error; // empty when the script is accepted
    };
    // The accepted cases sit exactly on the limits: 16384 * 4096 is 67108864 pixels, coordinates
    // reach 1000000 either way, and a polygon has 1024 points. One point more is refused.
    const Case cases[] = {
        {"canvas 16384 4096 ffffff\n", ""},
        {"canvas 4096 16384 ffffff\n", ""},
        {"canvas 4 4 ffffff\nfill winding 000000 -1000000,-1000000 1000000,1000000 0,1000000\n", ""},
        {"canvas 4 4 ffffff\nellipse ff0000 -1000000 -1000000 1000000 1000000\n", ""},
        {"canvas 4 4 ffffff\nfill winding 000000" + PolygonOf(1024) + "\n", ""},
        {"canvas 4 4 ffffff\nfill winding 000000" + PolygonOf(1025) + "\n", "line 2: polygon of more than 1024 points"},
        {"canvas 4 4 ffffff\ninside alternate 1,1" + PolygonOf(1025) + "\n", "line 2: polygon of more than 1024 points"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool parsed = Parse(c.text, error) != nullptr;
        // An accepted script must also leave the error empty. The text is cut to 60 characters so
        // that a failure doesn't print a thousand points.
        EXPECT_EQ(parsed, *c.error == '\0') << c.text.substr(0, 60);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 60);
    }
}

// Shapes far larger than the canvas draw and answer at once, exactly as the
// same shapes cut down to the canvas would.
TEST(ScriptTest, HugeShapesCostNoMoreThanTheCanvas)
{
    // Below the diagonal x = y, two million pixels each way.
    const std::string triangle = " -1000000,-1000000 1000000,1000000 -1000000,1000000\n";
    std::string error;
    auto huge = Parse("canvas 40 30 ffffff\n"
                      "fill winding 102030" + triangle +
                      "inside winding 28,29" + triangle +
                      "inside winding 29,29" + triangle +
                      "inside alternate 0,1" + triangle +
                      "inside alternate 1,1" + triangle,
                      error);
    ASSERT_TRUE(huge) << error;
    std::vector<std::string> answers;
    huge->Play(&answers);
    EXPECT_EQ(answers, (std::vector<std::string>{"inside 1", "inside 0", "inside 1", "inside 0"}));
    // The slanted side is a right edge, so pixels with x equal to y stay white, matching the
    // answers for 29,29 and 1,1.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(huge->Canvas().Bits()[y * 40 + x], x < y ? 0x102030u : 0xFFFFFFu) << x << "," << y;
    }

    // The line passes column 0 at y = 0.5 and column 29 just above 29.5, so it blackens pixel x,x
    // in each column checked. It must come after the frame, whose corner at 10,10 lies on that
    // diagonal. The ellipse comes last and must leave the diagonal black: its outline is a million
    // pixels away, and its inside isn't filled.
    auto others = Parse("canvas 40 30 ffffff\n"
                        "frame alternate 405060 -1000000,1000000 1000000,1000000 1000000,-1000000 10,10\n"
                        "move -1000000,-999999\n"
                        "line 1000000,1000000\n"
                        "ellipse ff0000 -1000000 -1000000 1000000 1000000\n",
                        error);
    ASSERT_TRUE(others) << error;
    others->Play(nullptr);
    // The line crosses the canvas along its diagonal, half a pixel low, rounded up.
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(others->Canvas().Bits()[x * 40 + x], 0x000000u) << x;
}

}
