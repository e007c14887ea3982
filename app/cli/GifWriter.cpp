/*
 * Turns a sequence of frames into GIF images that hold only what changed. AddFrame compares the
 * frame with m_previous, cuts the changed rectangle into parts of at most 256 colours, and passes
 * them in order to PutImage, which builds a palette and indices for the file. Open must come
 * first, as its width and height bound the comparison.
 */
#include "app/cli/GifWriter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace cli {

namespace {

constexpr std::size_t kMaxColours = 256;

std::uint32_t PixelAt(const render::Image& image, int x, int y)
{
    return image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
}

// The colours of one row of area that colours does not hold yet.
std::unordered_set<std::uint32_t> NewColours(const render::Image& image, GifWriter::Rect area, int y,
                                             const std::unordered_set<std::uint32_t>& colours)
{
    std::unordered_set<std::uint32_t> fresh;
    for (int x = area.x; x < area.x + area.width; ++x) {
        const std::uint32_t pixel = PixelAt(image, x, y);
        if (!colours.contains(pixel))
            fresh.insert(pixel);
    }
    return fresh;
}

// Cuts one row greedily: a piece ends just before the pixel that would bring a 257th colour. A row
// of 300 distinct colours gives pieces 256 and 44 pixels wide.
void SplitRow(const render::Image& image, GifWriter::Rect area, int y, std::vector<GifWriter::Rect>& rects)
{
    std::unordered_set<std::uint32_t> colours;
    int start = area.x;
    for (int x = area.x; x < area.x + area.width; ++x) {
        const std::uint32_t pixel = PixelAt(image, x, y);
        if (!colours.contains(pixel) && colours.size() == kMaxColours) {
            rects.push_back({start, y, x - start, 1});
            colours.clear();
            start = x;
        }
        colours.insert(pixel);
    }
    rects.push_back({start, y, area.x + area.width - start, 1});
}

} // namespace

bool GifWriter::Open(const std::filesystem::path& path, int width, int height)
{
    m_width = width;
    m_height = height;
    return m_file.Open(path, width, height);
}

bool GifWriter::AddFrame(const render::Image& frame, int delay)
{
    const std::vector<Rect> rects = SplitByColours(frame, ChangedArea(frame));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // With three parts and a delay of 4 the images carry 0, 0 and 4, so the frame's total
        // stays 4.
        if (!PutImage(frame, rects[i], i + 1 == rects.size() ? delay : 0))
            return false;
    }
    m_previous = frame;
    return true;
}

bool GifWriter::Close() { return m_file.Close(); }

GifWriter::Rect GifWriter::ChangedArea(const render::Image& frame) const
{
    // Before the first frame m_previous is empty, so the sizes differ and the whole picture is
    // written.
    if (m_previous.pixels.size() != frame.pixels.size())
        return {0, 0, m_width, m_height};
    // The bounds start inside out, so the first differing pixel sets all four, and right stays -1
    // only when nothing differs.
    int left = m_width, top = m_height, right = -1, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (PixelAt(frame, x, y) != PixelAt(m_previous, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // An unchanged frame still needs an image to carry its delay.
    if (right < 0)
        return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<GifWriter::Rect> GifWriter::SplitByColours(const render::Image& image, Rect area)
{
    std::vector<Rect> rects;
    int y = area.y;
    while (y < area.y + area.height) {
        std::unordered_set<std::uint32_t> colours;
        int rows = 0;
        while (y + rows < area.y + area.height) {
            const std::unordered_set<std::uint32_t> fresh = NewColours(image, area, y + rows, colours);
            // fresh leaves out colours the band already has, so the sum is exact: 250 held and 10
            // new make 260, and the row starts the next band instead.
            if (colours.size() + fresh.size() > kMaxColours)
                break;
            colours.insert(fresh.begin(), fresh.end());
            ++rows;
        }
        // This row alone has more than 256 colours; moving y on by one keeps the loop advancing.
        if (rows == 0) {
            SplitRow(image, area, y, rects);
            ++y;
        } else {
            rects.push_back({area.x, y, area.width, rows});
            y += rows;
        }
    }
    return rects;
}

bool GifWriter::PutImage(const render::Image& frame, Rect area, int delay)
{
    platform::GifFile::Image image {area.x, area.y, area.width, area.height, {}, {}, delay};
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    image.indices.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint32_t pixel = PixelAt(frame, x, y);
            // The next free index is the palette's size before the push, so index and palette stay
            // in step. The area must hold at most 256 colours, or the 8-bit index would wrap.
            auto [it, added] = index.try_emplace(pixel, std::uint8_t(image.palette.size()));
            if (added)
                image.palette.push_back(pixel);
            image.indices.push_back(it->second);
        }
    }
    return m_file.Put(image);
}

} // namespace cli
