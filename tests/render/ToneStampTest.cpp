#include "render/PixelStamp.h"
#include "render/ToneStamp.h"
#include "tests/render/TestCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr COLORREF Orange = RGB(255, 130, 0);
constexpr COLORREF DarkOrange = RGB(191, 97, 0);

// Rows of a drawing, one character a pixel: '.' unset, 'k' black, 'f' the
// face stand-in, 's' the shade one. Rows of one run and of several, of
// lengths around the 4-pixel blocks, and an empty row between.
constexpr std::array<const char*, 7> Rows = {
    "..........",
    ".kffk.ssk.",
    "f.sfk..kss",
    "ffffsssskk",
    "..........",
    "...s......",
    "kfsffs.kfs",
};

std::uint32_t Colour(char c)
{
    return c == 'f' ? Pixel(255, 130, 0) : c == 's' ? Pixel(191, 97, 0) : Black;
}

// A stamp of the rows, recorded at (1, 2) on a bitmap of 12 x 10.
render::ToneStamp RecordRows()
{
    auto stamp = render::ToneStamp::Record(12, 10, [](CDC& dc) {
        CBitmap& bitmap = *dc.GetCurrentBitmap();
        for (int y = 0; y < int(Rows.size()); ++y) {
            for (int x = 0; Rows[y][x] != '\0'; ++x) {
                const char c = Rows[y][x];
                if (c != '.')
                    bitmap.Bits()[(2 + y) * bitmap.Width() + 1 + x] = c == 'f' ? 0x010000 : c == 's' ? 0x020000 : 0;
            }
        }
    });
    EXPECT_TRUE(stamp.has_value());
    return stamp.value_or(render::ToneStamp {});
}

void ExpectRowsAt(const TestCanvas& canvas, int left, int top)
{
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const int row = y - top;
            const int column = x - left;
            const bool inside = row >= 0 && row < int(Rows.size()) && column >= 0 &&
                                column < int(std::string(Rows[0]).size());
            const char c = inside ? Rows[row][column] : '.';
            ASSERT_EQ(canvas.At(x, y), c == '.' ? Untouched : Colour(c)) << "x " << x << " y " << y;
        }
    }
}

// Laid from its tones or in colours, a stamp sets each pixel the drawing
// set, in its colour, and no other.
TEST(ToneStamp, LaysEveryRunWithItsOwnTones)
{
    const render::ToneStamp stamp = RecordRows();

    TestCanvas fromTones(12, 10);
    ASSERT_TRUE(stamp.Draw(*fromTones.dc().GetCurrentBitmap(), Orange, DarkOrange));
    ExpectRowsAt(fromTones, 1, 2);

    TestCanvas inColours(16, 14);
    const render::PixelStamp pixels(stamp, Orange, DarkOrange);
    ASSERT_TRUE(pixels.Draw(*inColours.dc().GetCurrentBitmap(), 3, -1));
    ExpectRowsAt(inColours, 4, 1);
}

// Moved, a stamp is laid anywhere its runs fall wholly inside the bitmap,
// against each side too; a pixel further and nothing is drawn.
TEST(ToneStamp, LaysMovedWhereverItFitsAndNowhereElse)
{
    const render::ToneStamp stamp = RecordRows();
    // The rows lie at (1, 2) where recorded, their pixels from (1, 3) up to
    // (11, 9), on a canvas of 14 x 11.
    struct Move {
        int x;
        int y;
        bool fits;
    };
    const Move moves[] = {
        {0, 0, true},   {2, 1, true},   {-1, -3, true}, {3, 2, true},  {-1, 2, true},
        {-2, 0, false}, {0, -4, false}, {4, 0, false},  {0, 3, false}, {-2, -4, false},
    };
    for (const Move& move : moves) {
        TestCanvas canvas(14, 11);
        EXPECT_EQ(stamp.Draw(*canvas.dc().GetCurrentBitmap(), move.x, move.y, Orange, DarkOrange), move.fits)
            << "moved by " << move.x << ", " << move.y;
        if (move.fits)
            ExpectRowsAt(canvas, 1 + move.x, 2 + move.y);
        else
            ExpectRowsAt(canvas, -100, -100);
    }
}

// A run's place is kept in 16 bits: a drawing on a wider bitmap is not
// stamped, and is drawn as usual.
TEST(ToneStamp, DrawingsBeyondSixteenBitsAreNotStamped)
{
    const auto stamp = render::ToneStamp::Record(40000, 1, [](CDC& dc) { dc.GetCurrentBitmap()->Bits()[39000] = 0; });
    EXPECT_FALSE(stamp.has_value());
}

}
