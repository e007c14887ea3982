/*
 * Copies bitmaps into images that own their pixels, and passes images to and from the PNG codec.
 */
#include "render/PngFile.h"

#include "platform/gdi/Bitmap.h"
#include "platform/image/PngCodec.h"

namespace render {

Image ImageOf(const CBitmap& bitmap)
{
    Image image {bitmap.Width(), bitmap.Height(), {}};
    // Widening the width before the product keeps the pixel count from overflowing int.
    std::span<const std::uint32_t> bits(bitmap.Bits(), size_t(image.width) * image.height);
    image.pixels.assign(bits.begin(), bits.end());
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image)
{
    return platform::WritePngFile(path, image.width, image.height, image.pixels.data());
}

std::optional<Image> ReadPng(const std::filesystem::path& path)
{
    Image image;
    // A failed read drops whatever the codec left in image.
    if (!platform::ReadPngFile(path, image.width, image.height, image.pixels))
        return std::nullopt;
    return image;
}

}
