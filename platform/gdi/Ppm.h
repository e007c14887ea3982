#pragma once

#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>

// Binary PPM (P6, 8 bits a channel) images as bitmaps.

// The largest image read: as large as a drawing script's canvas may be.
constexpr int kMaxPpmSide = 16384;
constexpr std::int64_t kMaxPpmPixels = std::int64_t(1) << 26;

// Reads a regular file only; false when it is none, is not a P6 image of
// 255 levels or is larger than the limits above.
bool ReadPpm(const std::filesystem::path& path, CBitmap& bitmap);
// As ReadPpm, with the reason of a failure in error.
bool ReadPpm(const std::filesystem::path& path, CBitmap& bitmap, std::string& error);
// The image as the bytes of a P6 file.
std::string PpmBytes(const std::uint32_t* bits, int width, int height);
// False, with errno set, when the file could not be written in full.
bool WritePpm(const std::filesystem::path& path, const CBitmap& bitmap);
bool WritePpm(const std::filesystem::path& path, const std::uint32_t* bits, int width, int height);
