#include "app/cli/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <bit>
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

GifWriter::~GifWriter()
{
    if (m_gif) {
        int error = 0;
        EGifCloseFile(m_gif, &error);
    }
    if (m_file)
        std::fclose(m_file);
}

int GifWriter::Put(GifFileType* gif, const GifByteType* bytes, int size)
{
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    const std::size_t put = std::fwrite(bytes, 1, std::size_t(size), writer->m_file);
    if (put != std::size_t(size) && writer->m_writeError == 0)
        writer->m_writeError = errno ? errno : EIO;
    return int(put);
}

bool GifWriter::Open(const std::filesystem::path& path, int width, int height)
{
    // Written through a stream of our own, which keeps the system's reason
    // for a failed write.
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        m_error = std::strerror(errno);
        return false;
    }
    int error = 0;
    m_gif = EGifOpen(this, &GifWriter::Put, &error);
    if (!m_gif)
        return Fail(error);
    m_width = width;
    m_height = height;
    EGifSetGifVersion(m_gif, true);
    if (EGifPutScreenDesc(m_gif, width, height, 8, 0, nullptr) == GIF_ERROR)
        return Fail(m_gif->Error);
    return PutLoopExtension();
}

bool GifWriter::PutLoopExtension()
{
    // NETSCAPE2.0 sub-block 1 with a loop count of 0: repeat for ever.
    static const char kApplication[] = "NETSCAPE2.0";
    static const unsigned char kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(m_gif, 11, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(m_gif, sizeof kLoop, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(m_gif) == GIF_ERROR)
        return Fail(m_gif->Error);
    return true;
}

bool GifWriter::AddFrame(const render::Image& frame, int delay)
{
    const std::vector<Rect> rects = SplitByColours(frame, ChangedArea(frame));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!PutImage(frame, rects[i], i + 1 == rects.size() ? delay : 0))
            return false;
    }
    m_previous = frame;
    return true;
}

bool GifWriter::Close()
{
    int error = 0;
    const int result = EGifCloseFile(m_gif, &error);
    m_gif = nullptr;
    if (result != GIF_OK)
        return Fail(error);
    errno = 0;
    if ((std::fflush(m_file) != 0 || std::ferror(m_file)) && m_writeError == 0)
        m_writeError = errno ? errno : EIO;
    if (std::fclose(std::exchange(m_file, nullptr)) != 0 && m_writeError == 0)
        m_writeError = errno ? errno : EIO;
    return m_writeError == 0 || Fail(E_GIF_ERR_WRITE_FAILED);
}

GifWriter::Rect GifWriter::ChangedArea(const render::Image& frame) const
{
    if (m_previous.pixels.size() != frame.pixels.size())
        return {0, 0, m_width, m_height};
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
            if (colours.size() + fresh.size() > kMaxColours)
                break;
            colours.insert(fresh.begin(), fresh.end());
            ++rows;
        }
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
    std::unordered_map<std::uint32_t, GifPixelType> index;
    std::vector<GifColorType> palette;
    std::vector<GifPixelType> pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint32_t pixel = PixelAt(frame, x, y);
            auto [it, added] = index.try_emplace(pixel, GifPixelType(palette.size()));
            if (added)
                palette.push_back({GifByteType(pixel >> 16), GifByteType(pixel >> 8), GifByteType(pixel)});
            pixels.push_back(it->second);
        }
    }
    // Palettes come in powers of two, of two entries at least.
    const int size = int(std::bit_ceil(std::max<std::size_t>(palette.size(), 2)));
    palette.resize(std::size_t(size), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(size, palette.data());
    if (!map)
        return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);

    bool written = EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_ERROR &&
                   EGifPutImageDesc(m_gif, area.x, area.y, area.width, area.height, false, map) != GIF_ERROR;
    for (int row = 0; written && row < area.height; ++row)
        written = EGifPutLine(m_gif, pixels.data() + std::size_t(row) * std::size_t(area.width), area.width) !=
                  GIF_ERROR;
    GifFreeMapObject(map);
    return written || Fail(m_gif->Error);
}

bool GifWriter::Fail(int errorCode)
{
    // The system's reason says more than the library's.
    if (m_writeError != 0) {
        m_error = std::strerror(m_writeError);
        return false;
    }
    const char* text = GifErrorString(errorCode);
    m_error = text ? text : "GIF error " + std::to_string(errorCode);
    return false;
}

} // namespace cli
