/*
 * Converts between P6 files, which hold a red, a green and a blue byte for each pixel, and 32-bit
 * pixels with red in bits 16 to 23 and blue lowest. Reading goes through the header, then the
 * pixel bytes in one block, and gives up at the first step that fails.
 */
#include "platform/gdi/Ppm.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <vector>

namespace {

// Skips whitespace and comments, then reads one header number.
bool ReadHeaderNumber(std::istream& in, int& value)
{
    // At the end of the file peek gives EOF, which is neither a comment nor whitespace, so the
    // loop ends and the extraction fails.
    while (true) {
        const int c = in.peek();
        if (c == '#')
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        else if (std::isspace(c))
            in.get();
        else
            break;
    }
    return bool(in >> value);
}

}

bool ReadPpm(const std::filesystem::path& path, CBitmap& bitmap)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6')
        return false;
    int width = 0, height = 0, maxValue = 0;
    if (!ReadHeaderNumber(in, width) || !ReadHeaderNumber(in, height) || !ReadHeaderNumber(in, maxValue) || maxValue != 255)
        return false;
    // Exactly one byte separates the header from the pixels. Skipping whitespace here could eat
    // pixel bytes that happen to equal a space or newline.
    in.get();
    CBitmap image;
    if (!image.CreateCompatibleBitmap(nullptr, width, height))
        return false;
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size())))
        return false;
    std::uint32_t* bits = image.Bits();
    // Bytes 0x12, 0x34, 0x56 become 0x00123456.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        bits[i] = std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    // Handed over only now, so a failed read leaves the caller's bitmap as it was.
    bitmap = std::move(image);
    return true;
}

bool WritePpm(const std::filesystem::path& path, const std::uint32_t* bits, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    std::vector<char> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        rgb[3 * i] = char(bits[i] >> 16);
        rgb[3 * i + 1] = char(bits[i] >> 8);
        rgb[3 * i + 2] = char(bits[i]);
    }
    out.write(rgb.data(), std::streamsize(rgb.size()));
    return bool(out);
}

bool WritePpm(const std::filesystem::path& path, const CBitmap& bitmap)
{
    return WritePpm(path, bitmap.Bits(), bitmap.Width(), bitmap.Height());
}
