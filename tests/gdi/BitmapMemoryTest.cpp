/*
 * Checks how CBitmap deals with pixels that live in a BitmapMemory object. A recording subclass
 * stands behind the bitmaps, notes each request and gives the answer a test has set. The tests
 * cover creating a compatible bitmap on offered memory, replacing a full copy by showing the
 * source, and the hooks that run before pixels are read or written. The hooks depend on two flags,
 * lent and behind, which the subclass clears as a real owner would after taking its pixels back.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapMemory.h"
#include "platform/gdi/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Holds the source by address, so comparing two requests checks that the very same memory object
// was passed, not one with equal pixels.
struct ShowRequest {
    const BitmapMemory* source;
    int x;
    int y;
    bool operator==(const ShowRequest&) const = default;
};

// Memory that records what the bitmaps on it ask for and agrees as told.
class RecordingMemory : public BitmapMemory {
public:
    // The vector has to exist before the base class is constructed, because the base takes the
    // pixel pointer. This constructor therefore allocates it and delegates to the private one.
    // Every pixel starts as 7, a filler the tests use to tell whether anything was drawn.
    explicit RecordingMemory(size_t count) : RecordingMemory(std::make_unique<std::vector<std::uint32_t>>(count, 7)) {}

    // A null answer means no memory is offered, and the bitmap then has to allocate its own.
    std::shared_ptr<BitmapMemory> CompatibleMemory(int nWidth, int nHeight) override
    {
        compatibleSizes.push_back({nWidth, nHeight});
        return offered;
    }
    // Returning true stands for the source being shown in place of a copy. The pixels here are not
    // touched in either case.
    bool ShowInstead(BitmapMemory& source, int xSrc, int ySrc) override
    {
        shows.push_back({&source, xSrc, ySrc});
        return agrees;
    }

    void Mark(bool bLent, bool bBehind)
    {
        SetLent(bLent);
        SetBehind(bBehind);
    }

    // Declared before m_owned, and members are initialised in declaration order. The reference is
    // thus bound while the constructor's argument still owns the vector, before it is moved away.
    std::vector<std::uint32_t>& pixels;
    std::shared_ptr<BitmapMemory> offered;
    bool agrees = false;
    std::vector<std::pair<int, int>> compatibleSizes;
    std::vector<ShowRequest> shows;
    int writes = 0;
    int reads = 0;

protected:
    // Clearing both flags tells the bitmap the pixels are its own again, so further writes do not
    // call the hook until a flag is set anew.
    void BeforeWrite() override
    {
        ++writes;
        Mark(false, false);
    }
    // Only the behind flag is cleared. Reading does not disturb lent pixels, so they stay lent and
    // a later write still reaches BeforeWrite.
    void BeforeRead() override
    {
        ++reads;
        SetBehind(false);
    }

private:
    explicit RecordingMemory(std::unique_ptr<std::vector<std::uint32_t>> owned)
        : BitmapMemory(owned->data()), pixels(*owned), m_owned(std::move(owned))
    {
    }
    std::unique_ptr<std::vector<std::uint32_t>> m_owned;
};

} // namespace

TEST(BitmapMemoryTest, CompatibleBitmapTakesTheMemoryTheContextsBitmapOffers)
{
    auto surfaceMemory = std::make_shared<RecordingMemory>(4 * 3);
    auto offered = std::make_shared<RecordingMemory>(5 * 6);
    surfaceMemory->offered = offered;
    CBitmap surface;
    ASSERT_TRUE(surface.CreateOnMemory(surfaceMemory, 4, 3));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&surface);

    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(&dc, 5, 6));
    EXPECT_EQ(canvas.Memory(), offered.get());
    EXPECT_EQ(canvas.Bits(), offered->pixels.data());
    // The offered memory was full of 7s, so a compatible bitmap is cleared to black even when it
    // does not allocate the pixels itself.
    EXPECT_EQ(offered->pixels, std::vector<std::uint32_t>(5 * 6, 0));
    EXPECT_EQ(surfaceMemory->compatibleSizes, (std::vector<std::pair<int, int>>{{5, 6}}));

    // Memory that offers none, or no context at all: the bitmap's own.
    surfaceMemory->offered = nullptr;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(&dc, 5, 6));
    EXPECT_EQ(canvas.Memory(), nullptr);
    // Without a context there is nobody to ask, so the count of recorded sizes stays at two: one
    // from the accepted offer and one from the declined.
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(nullptr, 5, 6));
    EXPECT_EQ(canvas.Memory(), nullptr);
    EXPECT_EQ(surfaceMemory->compatibleSizes.size(), 2u);
}

// The surface is 4 x 3, the canvas 6 x 5 with pixels 100 + index.
TEST(BitmapMemoryTest, OnlyACopyOverTheWholeBitmapMayShowTheSourceInstead)
{
    // The surface is asked only when a plain copy, after clipping, covers all 4 x 3 of its pixels.
    // From (1, 2) the canvas still has 5 x 3 to give, which is enough; from column 4 it has just
    // two columns left. AND and OR need the surface's old pixels, so the source cannot replace
    // them.
    struct Case {
        int x, y, width, height, xSrc, ySrc;
        DWORD rop;
        bool asked;
        int askedX, askedY;
    };
    const Case cases[] = {
        {0, 0, 4, 3, 0, 0, SRCCOPY, true, 0, 0},
        {0, 0, 6, 5, 1, 2, SRCCOPY, true, 1, 2},
        {0, 0, 500, 720, 0, 0, SRCCOPY, true, 0, 0},
        {0, 0, 3, 3, 0, 0, SRCCOPY, false, 0, 0},
        {1, 0, 6, 5, 0, 0, SRCCOPY, false, 0, 0},
        {0, 0, 6, 5, 4, 0, SRCCOPY, false, 0, 0},
        {0, 0, 4, 3, 0, 0, SRCAND, false, 0, 0},
        {0, 0, 4, 3, 0, 0, SRCPAINT, false, 0, 0},
    };
    for (bool agrees : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "blit at " << c.x << "," << c.y << " from " << c.xSrc << ","
                                            << c.ySrc << " rop " << c.rop << (agrees ? " agreed" : " refused"));
            // Fresh memory for each case restarts the request list and the filler pixels.
            auto surfaceMemory = std::make_shared<RecordingMemory>(4 * 3);
            auto canvasMemory = std::make_shared<RecordingMemory>(6 * 5);
            surfaceMemory->agrees = agrees;
            CBitmap surface;
            CBitmap canvas;
            ASSERT_TRUE(surface.CreateOnMemory(surfaceMemory, 4, 3));
            ASSERT_TRUE(canvas.CreateOnMemory(canvasMemory, 6, 5));
            for (int i = 0; i < 30; ++i)
                canvas.Bits()[i] = std::uint32_t(100 + i);
            CDC surfaceDC;
            CDC canvasDC;
            surfaceDC.CreateCompatibleDC(nullptr);
            canvasDC.CreateCompatibleDC(nullptr);
            surfaceDC.SelectObject(&surface);
            canvasDC.SelectObject(&canvas);

            EXPECT_TRUE(surfaceDC.BitBlt(c.x, c.y, c.width, c.height, &canvasDC, c.xSrc, c.ySrc, c.rop));
            const std::vector<ShowRequest> asked =
                c.asked ? std::vector<ShowRequest>{{canvasMemory.get(), c.askedX, c.askedY}}
                        : std::vector<ShowRequest>{};
            EXPECT_EQ(surfaceMemory->shows, asked);
            // Shown instead, the surface's own pixels are left as they were.
            const bool copied = !(c.asked && agrees);
            // One pixel other than 7 proves a copy. The canvas values start at 100, so none equals
            // the filler, and the combining operations change it as well: 7 AND 100 is 4, 7 OR 100
            // is 103.
            const bool changed = std::any_of(surfaceMemory->pixels.begin(), surfaceMemory->pixels.end(),
                                             [](std::uint32_t pixel) { return pixel != 7u; });
            EXPECT_EQ(changed, copied);
        }
    }
}

TEST(BitmapMemoryTest, LentPixelsAreReclaimedBeforeAWriteAndPixelsBehindBeforeAnyAccess)
{
    auto memory = std::make_shared<RecordingMemory>(2 * 2);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateOnMemory(memory, 2, 2));
    // Access through a const reference picks the reading overload of Bits; the plain bitmap picks
    // the writing one.
    const CBitmap& reading = bitmap;

    memory->Mark(true, false);
    // Lent pixels can still be read in place, so no hook runs. The write access below takes them
    // back once, and the next finds the flag already cleared.
    EXPECT_EQ(reading.Bits(), memory->pixels.data());
    EXPECT_EQ(memory->reads, 0);
    EXPECT_EQ(bitmap.Bits(), memory->pixels.data());
    EXPECT_EQ(memory->writes, 1);
    bitmap.Bits();
    EXPECT_EQ(memory->writes, 1);

    memory->Mark(false, true);
    reading.Bits();
    reading.Bits();
    EXPECT_EQ(memory->reads, 1);
    // Pixels that are behind and then requested for writing go straight to BeforeWrite.
    memory->Mark(false, true);
    bitmap.Bits();
    EXPECT_EQ(memory->writes, 2);

    // Drawing through a context writes.
    memory->Mark(true, false);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    dc.MoveTo(0, 0);
    dc.LineTo(2, 0);
    // The whole line costs one hook call, since the first write clears the lent flag.
    EXPECT_EQ(memory->writes, 3);
    EXPECT_EQ(memory->pixels[0], 0u);
}
