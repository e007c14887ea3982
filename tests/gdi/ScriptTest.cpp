#include "platform/gdi/GdiScript.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<GdiScript> Parse(std::string_view text, std::string& error)
{
    return GdiScript::Parse(text, TAVELO_GDI_CORPUS, error);
}

TEST(ScriptTest, PlaysCommandsAndAnswers)
{
    std::string error;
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
    const std::uint32_t* bits = script->Canvas().Bits();
    EXPECT_EQ(bits[0], 0x0000FFu);
    EXPECT_EQ(bits[4], 0xFF0000u);
    EXPECT_EQ(bits[8 + 5], 0x000000u);
}

TEST(ScriptTest, LaterCanvasLinesRefill)
{
    std::string error;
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
        {"canvas 4 4 ffffff\nblit srccopy 0 0 1 1 missing.ppm 0 0\n", "line 2: cannot read missing.ppm"},
        {"canvas 4 4 ffffff\nspline 1,1\n", "line 2: unknown or malformed command 'spline'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}
