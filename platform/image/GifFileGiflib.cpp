/*
 * Streams an animated GIF to disk through giflib, which hands its output to Writer::Put and so to
 * a stdio stream. Open writes the screen and loop headers, each Put adds one image with its own
 * palette, and Close ends the file; Put and Close rely on an Open that succeeded. Failures go
 * through Fail, which stores the text that Error returns.
 */
#include "platform/image/GifFile.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

struct GifFile::Writer {
    std::FILE* file = nullptr;
    int writeError = 0; // errno of the first failed write
    GifFileType* gif = nullptr;

    ~Writer()
    {
        // The GIF goes first: closing it still writes the end of the file through Put, which needs
        // the stream open.
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
        if (file)
            std::fclose(file);
    }

    static int Put(GifFileType* gif, const GifByteType* bytes, int size)
    {
        auto* writer = static_cast<Writer*>(gif->UserData);
        const std::size_t put = std::fwrite(bytes, 1, std::size_t(size), writer->file);
        // Only the first failure is kept, as later ones may merely follow from it; the short count
        // returned tells giflib that the write failed.
        if (put != std::size_t(size) && writer->writeError == 0)
            writer->writeError = errno ? errno : EIO;
        return int(put);
    }

    // The system's reason says more than the library's.
    std::string Reason(int errorCode) const
    {
        if (writeError != 0)
            return std::strerror(writeError);
        const char* text = GifErrorString(errorCode);
        return text ? text : "GIF error " + std::to_string(errorCode);
    }
};

// Constructor and destructor are defined here, where Writer is complete, because the unique_ptr
// must be able to delete it.
GifFile::GifFile() = default;

GifFile::~GifFile() = default;

bool GifFile::Fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

bool GifFile::Open(const std::filesystem::path& path, int width, int height)
{
    m_writer = std::make_unique<Writer>();
    // Written through a stream of our own, which keeps the system's reason
    // for a failed write.
    m_writer->file = std::fopen(path.c_str(), "wb");
    if (!m_writer->file)
        return Fail(std::strerror(errno));
    int error = 0;
    m_writer->gif = EGifOpen(m_writer.get(), &Writer::Put, &error);
    if (!m_writer->gif)
        return Fail(m_writer->Reason(error));
    GifFileType* gif = m_writer->gif;
    // Selects GIF89a, the version that has the extension blocks written below and in Put.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_ERROR)
        return Fail(m_writer->Reason(gif->Error));
    // NETSCAPE2.0 sub-block 1 with a loop count of 0: repeat for ever.
    static const char kApplication[] = "NETSCAPE2.0";
    static const unsigned char kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return Fail(m_writer->Reason(gif->Error));
    return true;
}

bool GifFile::Put(const Image& image)
{
    // Palettes come in powers of two, of two entries at least.
    const int size = int(std::bit_ceil(std::max<std::size_t>(image.palette.size(), 2)));
    // Entries beyond the palette stay black: 5 colours give a map of 8 whose last three are black.
    std::vector<GifColorType> colours(std::size_t(size), GifColorType {0, 0, 0});
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        const std::uint32_t c = image.palette[i];
        colours[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    if (!map)
        return Fail(m_writer->Reason(E_GIF_ERR_NOT_ENOUGH_MEM));

    GraphicsControlBlock control {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = image.delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);

    GifFileType* gif = m_writer->gif;
    // The control block applies to the image that follows it, so it must be written first.
    bool written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_ERROR &&
                   EGifPutImageDesc(gif, image.x, image.y, image.width, image.height, false, map) != GIF_ERROR;
    std::vector<GifPixelType> row(std::size_t(image.width));
    for (int y = 0; written && y < image.height; ++y) {
        // EGifPutLine wants a writable row and the image is const, hence the copy. With a width of
        // 10, row 2 starts at index 20.
        std::copy_n(image.indices.begin() + std::ptrdiff_t(y) * image.width, image.width, row.begin());
        written = EGifPutLine(gif, row.data(), image.width) != GIF_ERROR;
    }
    // Reached after a failed write too, which only ends the loop, so the map is freed either way.
    GifFreeMapObject(map);
    return written || Fail(m_writer->Reason(gif->Error));
}

bool GifFile::Close()
{
    int error = 0;
    // The pointer is cleared before the result is known, so that the destructor cannot close the
    // GIF a second time.
    const int result = EGifCloseFile(std::exchange(m_writer->gif, nullptr), &error);
    if (result != GIF_OK)
        return Fail(m_writer->Reason(error));
    std::FILE* file = std::exchange(m_writer->file, nullptr);
    errno = 0;
    // Buffered bytes may fail to reach the file only now, so flush and close are both checked
    // before success is reported.
    if ((std::fflush(file) != 0 || std::ferror(file)) && m_writer->writeError == 0)
        m_writer->writeError = errno ? errno : EIO;
    if (std::fclose(file) != 0 && m_writer->writeError == 0)
        m_writer->writeError = errno ? errno : EIO;
    // writeError is set whenever Fail runs here, so Reason gives the system's text and the giflib
    // code goes unused.
    return m_writer->writeError == 0 || Fail(m_writer->Reason(E_GIF_ERR_WRITE_FAILED));
}

}
