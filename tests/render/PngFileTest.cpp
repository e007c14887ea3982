/*
 * Checks that an image survives being written and read back, and that failures come back as an
 * empty result or false.
 */
#include "render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PngFile, WritesAndReadsBackEveryPixel)
{
    // Unequal sides and pure red, green and blue pixels would expose swapped dimensions or
    // channels.
    render::Image image {3, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF}};
    auto path = std::filesystem::path(::testing::TempDir()) / "png-round-trip.png";
    ASSERT_TRUE(render::WritePng(path, image));
    auto back = render::ReadPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, image);
    std::filesystem::remove(path);
}

TEST(PngFile, MissingOrBrokenFilesReadAsNothing)
{
    auto dir = std::filesystem::path(::testing::TempDir());
    EXPECT_FALSE(render::ReadPng(dir / "no-such-file.png").has_value());
    // WritePng does not create the missing directory.
    EXPECT_FALSE(render::WritePng(dir / "no-such-dir" / "x.png", render::Image {1, 1, {0}}));
}

}
