#pragma once

#include "platform/gdi/Bitmap.h"

#include <filesystem>

// Binary PPM (P6, 8 bits a channel) images as bitmaps.
bool ReadPpm(const std::filesystem::path& path, CBitmap& bitmap);
bool WritePpm(const std::filesystem::path& path, const CBitmap& bitmap);
bool WritePpm(const std::filesystem::path& path, const std::uint32_t* bits, int width, int height);
