/*
 * Converts between P6 bytes and pixels holding red in bits 16..23, green in 8..15 and blue in
 * 0..7. Reading loads the file whole, moves one view past the magic and the header, and replaces
 * the caller's bitmap only after every check has passed. Writing builds the complete file in
 * memory before files::WriteFile gets it.
 */
#include "platform/gdi/Ppm.h"

#include "platform/files/Files.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace {

// A header of three numbers with comments between them stays well below this.
constexpr std::size_t kMaxHeaderBytes = 4096;

// Skips whitespace and comments, then reads one header number.
bool ReadHeaderNumber(std::string_view& in, int& value)
{
    while (!in.empty()) {
        if (in.front() == '#') {
            const std::size_t end = in.find('\n');
            // The newline stays for the next turn to skip as whitespace; a comment without one
            // uses up the input, so the number after it fails to parse.
            in.remove_prefix(end == std::string_view::npos ? in.size() : end);
        } else if (std::isspace(static_cast<unsigned char>(in.front()))) {
            in.remove_prefix(1);
        } else {
            break;
        }
    }
    const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), value);
    if (ec != std::errc() || end == in.data())
        return false;
    in.remove_prefix(std::size_t(end - in.data()));
    return true;
}

}

bool ReadPpm(const std::filesystem::path& path, CBitmap& bitmap)
{
    std::string error;
    return ReadPpm(path, bitmap, error);
}

bool ReadPpm(const std::filesystem::path& path, CBitmap& bitmap, std::string& error)
{
    std::string bytes;
    error = files::ReadRegularFile(path, kMaxHeaderBytes + std::size_t(kMaxPpmPixels) * 3, bytes);
    if (!error.empty())
        return false;
    std::string_view in(bytes);
    int width = 0, height = 0, maxValue = 0;
    // The comma expression drops the magic only once it has matched, and the short circuit reads
    // width, height and maximum in file order.
    if (!in.starts_with("P6") || !(in.remove_prefix(2), ReadHeaderNumber(in, width)) ||
        !ReadHeaderNumber(in, height) || !ReadHeaderNumber(in, maxValue) || maxValue != 255 || in.empty() ||
        !std::isspace(static_cast<unsigned char>(in.front()))) {
        error = "is not a P6 image of 255 levels";
        return false;
    }
    // Exactly one byte goes, since pixel data may itself begin with a value that looks like
    // whitespace or '#'.
    in.remove_prefix(1);
    // Multiplied in 64 bits: 16384 by 16384 passes both side limits, but its 2^28 pixels exceed
    // the 2^26 allowed.
    if (width < 1 || height < 1 || width > kMaxPpmSide || height > kMaxPpmSide ||
        std::int64_t(width) * height > kMaxPpmPixels) {
        error = "is not an image of 1 to " + std::to_string(kMaxPpmSide) + " pixels a side";
        return false;
    }
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (in.size() < pixels * 3) {
        error = "ends before its last pixel";
        return false;
    }
    CBitmap image;
    if (!image.CreateCompatibleBitmap(nullptr, width, height)) {
        error = "is too large for the memory left";
        return false;
    }
    // Unsigned, so that a byte of 128 or more cannot sign-extend over the other channels; bytes 1,
    // 2, 3 become 0x010203.
    const auto* rgb = reinterpret_cast<const unsigned char*>(in.data());
    std::uint32_t* bits = image.Bits();
    for (std::size_t i = 0; i < pixels; ++i)
        bits[i] = std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    bitmap = std::move(image);
    return true;
}

std::string PpmBytes(const std::uint32_t* bits, int width, int height)
{
    std::string bytes = "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
    const std::size_t header = bytes.size();
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    bytes.resize(header + pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        bytes[header + 3 * i] = char(bits[i] >> 16);
        bytes[header + 3 * i + 1] = char(bits[i] >> 8);
        bytes[header + 3 * i + 2] = char(bits[i]);
    }
    return bytes;
}

bool WritePpm(const std::filesystem::path& path, const std::uint32_t* bits, int width, int height)
{
    const int error = files::WriteFile(path, PpmBytes(bits, width, height));
    errno = error;
    return error == 0;
}

bool WritePpm(const std::filesystem::path& path, const CBitmap& bitmap)
{
    return WritePpm(path, bitmap.Bits(), bitmap.Width(), bitmap.Height());
}
