#pragma once

#include <cstdint>
#include <span>

// The resource files compiled into the library, one generated source each
// (see embed.cmake). A file missing from the tree gives an empty span.
namespace res::embedded {

std::span<const std::uint8_t> MainIcon();
std::span<const std::uint8_t> DocumentIcon();
std::span<const std::uint8_t> TitleBitmap();
std::span<const std::uint8_t> TitleMaskBitmap();
std::span<const std::uint8_t> BannerBitmap();
std::span<const std::uint8_t> BannerMaskBitmap();

} // namespace res::embedded
