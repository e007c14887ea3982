#include "render/PngFile.h"

#include "platform/files/Files.h"
#include "platform/gdi/Bitmap.h"

#include <cerrno>

#include <png.h>

namespace render {

namespace {

constexpr int BytesPerPixel = 3;

}

Image ImageOf(const CBitmap& bitmap)
{
    Image image {bitmap.Width(), bitmap.Height(), {}};
    std::span<const std::uint32_t> bits(bitmap.Bits(), size_t(image.width) * image.height);
    image.pixels.assign(bits.begin(), bits.end());
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image)
{
    std::vector<png_byte> bytes(image.pixels.size() * BytesPerPixel);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        std::uint32_t p = image.pixels[i];
        bytes[i * BytesPerPixel] = png_byte(p >> 16);
        bytes[i * BytesPerPixel + 1] = png_byte(p >> 8);
        bytes[i * BytesPerPixel + 2] = png_byte(p);
    }

    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    // Encoded in memory first, so that a failure to write has the system's reason.
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        errno = ENOMEM;
        return false;
    }
    std::vector<png_byte> encoded(size);
    const bool made = png_image_write_to_memory(&png, encoded.data(), &size, 0, bytes.data(), 0, nullptr) != 0;
    png_image_free(&png);
    if (!made) {
        errno = ENOMEM;
        return false;
    }
    const int error = files::WriteFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
    errno = error;
    return error == 0;
}

std::optional<Image> ReadPng(const std::filesystem::path& path)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }

    Image image {int(png.width), int(png.height), {}};
    image.pixels.resize(size_t(png.width) * png.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = std::uint32_t(bytes[i * BytesPerPixel]) << 16 |
                          std::uint32_t(bytes[i * BytesPerPixel + 1]) << 8 | bytes[i * BytesPerPixel + 2];
    }
    return image;
}

}
