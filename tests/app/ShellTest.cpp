#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>

using tavelo::test::HeadlessApp;

TEST(Shell, Smoke)
{
    HeadlessApp app;
    ASSERT_TRUE(app.Started());
    ASSERT_NE(app.View(), nullptr);
    EXPECT_EQ(app.Frame()->GetCaption(), "Untitled - Tavelo");
    EXPECT_EQ(app.Canvas().Width(), 461);
    EXPECT_EQ(app.Canvas().Height(), 611);
    EXPECT_GT(app.PaintCount(), 0);
}
#include <cstdio>
TEST(Shell, Dump)
{
    HeadlessApp app;
    app.ResizeClient(500, 720);
    const CBitmap& c = app.Canvas();
    FILE* f = std::fopen("/tmp/smoke/view.ppm", "wb");
    std::fprintf(f, "P6 %d %d 255\n", c.Width(), c.Height());
    for (int i = 0; i < c.Width() * c.Height(); ++i) {
        unsigned p = c.Bits()[i];
        unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}
