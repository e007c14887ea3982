/*
 * Decodes a GIF through WIC and rebuilds the pictures a viewer would see. Read takes the size and
 * the loop setting from the metadata of the file, then paints image after image onto one screen
 * that is carried over from each to the next. An image with a positive delay ends a frame: a copy
 * of the screen is stored with that delay. An image without one is only painted, so several images
 * can build up one frame. The caller gets a value only when each image was decoded and drawn.
 */
#include "tests/cli/GifFrames.h"

#include "platform/image/WicCom.h"

#include <windows.h>
#include <wincodec.h>
#include <wincodecsdk.h>

#include <utility>

// The GIF read back through the system's own decoder, image by image with
// each image's place and delay from its metadata.
namespace tavelo::test {

namespace {

using platform::Com;

// One item of the metadata blocks of a frame or of the file, by name; the
// blocks rather than a query, which not every system's decoder answers.
class Metadata {
public:
    // When the holder offers no metadata blocks, m_readers stays empty, so later lookups find
    // nothing and give 0 or an empty string.
    explicit Metadata(IUnknown* holder)
    {
        Com<IWICMetadataBlockReader> blocks;
        UINT count = 0;
        if (FAILED(holder->QueryInterface(IID_PPV_ARGS(blocks.Out()))) || FAILED(blocks->GetCount(&count)))
            return;
        m_readers.resize(count);
        for (UINT i = 0; i < count; ++i)
            blocks->GetReaderByIndex(i, m_readers[i].Out());
    }

    // A number, 0 when it is not there.
    int Number(const wchar_t* name) const
    {
        int number = 0;
        // Only a 16-bit unsigned value is taken. An item of another type leaves 0, just as a
        // missing one does.
        Find(name, [&](const PROPVARIANT& value) {
            if (value.vt == VT_UI2)
                number = value.uiVal;
        });
        return number;
    }

    std::string Bytes(const wchar_t* name) const
    {
        std::string bytes;
        Find(name, [&](const PROPVARIANT& value) {
            // The length comes from the vector's own count, so zero bytes inside the data are
            // kept. The bytes are copied because Find frees the value as soon as this returns.
            if (value.vt == (VT_UI1 | VT_VECTOR))
                bytes.assign(reinterpret_cast<const char*>(value.caub.pElems), value.caub.cElems);
        });
        return bytes;
    }

private:
    // Hands the first block's value with this name to take and stops there. The value lives only
    // during that call, so take must copy what it wants to keep.
    template <typename Take>
    void Find(const wchar_t* name, const Take& take) const
    {
        PROPVARIANT id;
        PropVariantInit(&id);
        id.vt = VT_LPWSTR;
        // The id borrows the caller's string and must not be cleared with PropVariantClear, which
        // would try to free it.
        id.pwszVal = const_cast<wchar_t*>(name);
        for (const Com<IWICMetadataReader>& reader : m_readers) {
            PROPVARIANT value;
            PropVariantInit(&value);
            if (reader.Get() && SUCCEEDED(reader->GetValue(nullptr, &id, &value))) {
                take(value);
                PropVariantClear(&value);
                return;
            }
        }
    }

    std::vector<Com<IWICMetadataReader>> m_readers;
};

// The format drawn from has no alpha, so each pixel that lands on the screen replaces what was
// there. The failures all come before the first write, so false means an untouched screen.
bool Draw(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, int left, int top, render::Image& screen)
{
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)))
        return false;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    // A stride of width * 4 leaves no padding between rows, which lets the loop below index by y *
    // width + x.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, UINT(pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(pixels.data()))))
        return false;
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            // On a screen 10 wide, an image at left 2 and top 1 has its first pixel at index 1 *
            // 10 + 2 = 12.
            const std::size_t at = std::size_t(top + int(y)) * std::size_t(screen.width) + std::size_t(left) + x;
            if (at < screen.pixels.size())
                screen.pixels[at] = pixels[std::size_t(y) * width + x] & 0x00FFFFFF;
        }
    }
    return true;
}

} // namespace

std::optional<GifFrames> GifFrames::Read(const std::filesystem::path& path)
{
    const platform::ComScope com;
    std::optional<GifFrames> result;
    {
        // These pointers live in an inner block so that they are gone before com, while result
        // outlives them.
        Com<IWICImagingFactory> factory;
        Com<IWICBitmapDecoder> decoder;
        UINT count = 0;
        if (com.Ready() && platform::MakeFactory(factory) &&
            SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                         WICDecodeMetadataCacheOnLoad, decoder.Out())) &&
            SUCCEEDED(decoder->GetFrameCount(&count))) {
            const Metadata file(decoder.Get());
            GifFrames gif;
            gif.width = file.Number(L"Width");
            gif.height = file.Number(L"Height");
            // The NETSCAPE2.0 block: sub-block 1, a loop count of 0.
            const std::string data = file.Bytes(L"Data");
            // The size test guards the three indexes. Bytes 2 and 3 are the low and high halves of
            // the count: 3, 1, 0, 0 loops forever, while 3, 1, 5, 0 is a count of 5 and does not.
            gif.loopsForever = file.Bytes(L"Application") == "NETSCAPE2.0" && data.size() >= 4 && data[1] == 1 &&
                               data[2] == 0 && data[3] == 0;
            gif.imageCount = int(count);
            render::Image screen {gif.width, gif.height,
                                  std::vector<std::uint32_t>(std::size_t(gif.width) * std::size_t(gif.height))};
            bool bRead = true;
            for (UINT i = 0; bRead && i < count; ++i) {
                Com<IWICBitmapFrameDecode> frame;
                if (!(bRead = SUCCEEDED(decoder->GetFrame(i, frame.Out()))))
                    break;
                const Metadata image(frame.Get());
                bRead = Draw(factory.Get(), frame.Get(), image.Number(L"Left"), image.Number(L"Top"), screen);
                const int delay = image.Number(L"Delay");
                // Delays of 0, 0 and 5 give one frame with delay 5, though imageCount is 3.
                if (delay > 0) {
                    gif.frames.push_back(screen);
                    gif.delays.push_back(delay);
                }
            }
            if (bRead)
                result = std::move(gif);
        }
    }
    return result;
}

} // namespace tavelo::test
