/*
 * Turns rows of packed integer pixels into a PNG and back with libpng's simplified API. Both
 * directions pass through a buffer of three bytes a pixel, red first and without row padding.
 * Writing encodes wholly in memory, then leaves the file to files::WriteFile, whose error number
 * becomes errno.
 */
#include "platform/image/PngCodec.h"

#include "platform/files/Files.h"

#include <cerrno>

#include <png.h>

namespace platform {

namespace {

constexpr int BytesPerPixel = 3;

}

bool WritePngFile(const std::filesystem::path& path, int width, int height, const std::uint32_t* pixels)
{
    // Widened before multiplying, so that the product is not taken in int.
    const size_t count = size_t(width) * height;
    std::vector<png_byte> bytes(count * BytesPerPixel);
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t p = pixels[i];
        // 0x00123456 becomes the bytes 0x12, 0x34, 0x56; the casts drop the higher bits.
        bytes[i * BytesPerPixel] = png_byte(p >> 16);
        bytes[i * BytesPerPixel + 1] = png_byte(p >> 8);
        bytes[i * BytesPerPixel + 2] = png_byte(p);
    }

    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGB;
    // Encoded in memory first, so that a failure to write has the system's reason.
    png_alloc_size_t size = 0;
    // This pass only measures: it sets size to the length that the buffer of the next call needs.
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
    // By now size is the count of bytes really encoded, so only those reach the file.
    const int error = files::WriteFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
    errno = error;
    return error == 0;
}

bool ReadPngFile(const std::filesystem::path& path, int& width, int& height, std::vector<std::uint32_t>& pixels)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    // Without a background, transparent pixels are composed onto the buffer, which starts zeroed:
    // black.
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }

    width = int(png.width);
    height = int(png.height);
    pixels.resize(size_t(png.width) * png.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = std::uint32_t(bytes[i * BytesPerPixel]) << 16 |
                    std::uint32_t(bytes[i * BytesPerPixel + 1]) << 8 | bytes[i * BytesPerPixel + 2];
    }
    return true;
}

}
