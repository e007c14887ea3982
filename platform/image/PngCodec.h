#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// PNG files of opaque pictures, each pixel 0x00RRGGBB, rows top to bottom:
// through libpng on Linux, the system's imaging codecs on Windows.
namespace platform {

// Writes an 8-bit RGB PNG; false, with errno set, when the file cannot be written.
bool WritePngFile(const std::filesystem::path& path, int width, int height, const std::uint32_t* pixels);

// Reads any PNG as opaque RGB; false when the file is missing or unreadable.
bool ReadPngFile(const std::filesystem::path& path, int& width, int& height, std::vector<std::uint32_t>& pixels);

}
