#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

class CBitmap;

namespace render {

// An opaque picture, rows top to bottom, each pixel 0x00RRGGBB as in CBitmap.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    friend bool operator==(const Image&, const Image&) = default;
};

Image ImageOf(const CBitmap& bitmap);

// Writes an 8-bit RGB PNG; false, with errno set, when the file cannot be
// written in full.
bool WritePng(const std::filesystem::path& path, const Image& image);

// Reads any PNG as opaque RGB; none when the file is missing or unreadable.
std::optional<Image> ReadPng(const std::filesystem::path& path);

}
