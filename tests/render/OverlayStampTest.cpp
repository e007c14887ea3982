#include "render/OverlayStamps.h"

#include "TestCanvas.h"


#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every pixel of a canvas, to compare whole canvases.
std::vector<std::uint32_t> Pixels(const TestCanvas& canvas)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// A canvas of many colours, so that every bit of the transfers shows.
void Paint(TestCanvas& canvas, std::uint32_t seed)
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            canvas.Set(x, y, seed >> 8);
        }
}

// A mask that keeps the canvas around a dark square with a grey edge, and a
// picture lit inside the square: the pixels an overlay changes and some it
// leaves.
struct Overlay {
    TestCanvas mask {9, 7};
    TestCanvas picture {9, 7};

    Overlay()
    {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 2 && y < 5;
                const bool edge = !inside && x >= 1 && x < 7 && y >= 1 && y < 6;
                mask.Set(x, y, inside ? Pixel(0, 0, 0) : edge ? Pixel(128, 200, 255) : Pixel(255, 255, 255));
                picture.Set(x, y, inside ? Pixel(200, 40, 7) : Pixel(0, 0, 0));
            }
    }
};

struct Placement {
    const char* name;
    CPoint maskAt;
    CPoint pictureAt;
    int width;
    int height;
};

// The stamp gives what the two transfers give, wherever the overlay lies:
// inside, cut by any edge, with the mask a row below the picture, larger
// than its pictures, or wholly outside.
TEST(OverlayStampTest, GivesThePixelsOfTheTransfers)
{
    const Placement placements[] = {
        {"inside", {3, 4}, {3, 4}, 9, 7},
        {"mask a row lower", {5, 6}, {5, 5}, 9, 7},
        {"over the top left", {-4, -3}, {-4, -3}, 9, 7},
        {"over the bottom right", {15, 12}, {15, 12}, 9, 7},
        {"extent past the pictures", {2, 2}, {2, 2}, 30, 30},
        {"outside", {40, 40}, {40, 40}, 9, 7},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        Overlay overlay;
        TestCanvas expected(20, 16);
        TestCanvas stamped(20, 16);
        Paint(expected, 7);
        Paint(stamped, 7);
        expected.dc().BitBlt(p.maskAt.x, p.maskAt.y, p.width, p.height, &overlay.mask.dc(), 0, 0, SRCAND);
        expected.dc().BitBlt(p.pictureAt.x, p.pictureAt.y, p.width, p.height, &overlay.picture.dc(), 0, 0, SRCPAINT);

        render::OverlayStamps stamps;
        // Recorded on the first frame, laid from the stamp on the second.
        for (int frame = 0; frame < 2; ++frame)
            stamps.Draw(stamped.dc(), &overlay.mask.dc(), p.maskAt, &overlay.picture.dc(), p.pictureAt, p.width,
                        p.height);
        Paint(stamped, 7);
        stamps.Draw(stamped.dc(), &overlay.mask.dc(), p.maskAt, &overlay.picture.dc(), p.pictureAt, p.width,
                    p.height);
        EXPECT_EQ(Pixels(stamped), Pixels(expected));
    }
}

// A picture in many colours over a black mask gives as many (keep, set)
// pairs: up to 16 take the wide look-up, up to 256 the narrow one, and more
// than a tone can name are not recorded but drawn by the transfers. Each
// way the canvas ends as the transfers leave it.
TEST(OverlayStampTest, PicturesOfManyPairsGiveThePixelsOfTheTransfers)
{
    struct Case {
        int colours;
        bool recorded;
    };
    const Case cases[] = {{1, true}, {9, true}, {16, true}, {17, true}, {256, true}, {257, false}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        TestCanvas mask(20, 20);
        TestCanvas picture(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                mask.Set(x, y, Black);
                const int k = (y * 20 + x) % c.colours + 1;
                picture.Set(x, y, Pixel(k & 255, k >> 8, 9));
            }
        const auto transfers = [&](CDC& dc) {
            dc.BitBlt(2, 3, 20, 20, &mask.dc(), 0, 0, SRCAND);
            dc.BitBlt(2, 3, 20, 20, &picture.dc(), 0, 0, SRCPAINT);
        };
        EXPECT_EQ(render::OverlayStamp::Record(24, 26, transfers).has_value(), c.recorded);

        TestCanvas expected(24, 26);
        TestCanvas stamped(24, 26);
        Paint(expected, 3);
        Paint(stamped, 3);
        transfers(expected.dc());
        render::OverlayStamps stamps;
        for (int frame = 0; frame < 2; ++frame)
            stamps.Draw(stamped.dc(), &mask.dc(), {2, 3}, &picture.dc(), {2, 3}, 20, 20);
        EXPECT_EQ(Pixels(stamped), Pixels(expected));
    }
}

// Only the pixels the overlay changes are kept: the white of the mask over
// the black of the picture is left alone.
TEST(OverlayStampTest, KeepsOnlyThePixelsItChanges)
{
    Overlay overlay;
    auto stamp = render::OverlayStamp::Record(20, 16, [&](CDC& probe) {
        probe.BitBlt(3, 4, 9, 7, &overlay.mask.dc(), 0, 0, SRCAND);
        probe.BitBlt(3, 4, 9, 7, &overlay.picture.dc(), 0, 0, SRCPAINT);
    });
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->Size(), 6u * 5u);
}

}
