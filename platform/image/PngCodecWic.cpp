/*
 * Encodes and decodes through WIC, each call with its own COM scope, factory and file stream.
 * Writing packs the pixels into padded BGR rows, hands them to a single frame and commits; reading
 * has a converter turn the first frame into 32-bit pixels. Each chain of calls stops at its first
 * failure, and the holders then release whatever had been made.
 */
#include "platform/image/PngCodec.h"

#include "platform/image/WicCom.h"

#include <utility>

namespace platform {

namespace {

bool OpenStream(IWICImagingFactory* factory, const std::filesystem::path& path, DWORD access,
                Com<IWICStream>& stream)
{
    return SUCCEEDED(factory->CreateStream(stream.Out())) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), access));
}

}

bool WritePngFile(const std::filesystem::path& path, int width, int height, const std::uint32_t* pixels)
{
    // Declared first so that it is destroyed last: the interface pointers below must release their
    // objects before COM is given up.
    ComScope com;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    if (!com.Ready() || !MakeFactory(factory) || !OpenStream(factory.Get(), path, GENERIC_WRITE, stream))
        return false;

    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat may put the nearest format the encoder supports into format, so it is
    // compared afterwards: the rows packed below fit 24bppBGR alone.
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Out(), options.Out())) || FAILED(frame->Initialize(options.Get())) ||
        FAILED(frame->SetSize(UINT(width), UINT(height))) || FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        return false;

    // Rows are rounded up to a multiple of four bytes: a width of 5 needs 15 bytes and gets a
    // stride of 16. The padding stays zero.
    const UINT stride = (UINT(width) * 3 + 3) & ~3u;
    std::vector<BYTE> bytes(size_t(stride) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[size_t(y) * width + x];
            BYTE* out = &bytes[size_t(y) * stride + size_t(x) * 3];
            out[0] = BYTE(p);
            out[1] = BYTE(p >> 8);
            out[2] = BYTE(p >> 16);
        }
    }
    // The frame must be committed before the encoder, whose own commit completes the PNG.
    return SUCCEEDED(frame->WritePixels(UINT(height), stride, UINT(bytes.size()), bytes.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

bool ReadPngFile(const std::filesystem::path& path, int& width, int& height, std::vector<std::uint32_t>& pixels)
{
    ComScope com;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    if (!com.Ready() || !MakeFactory(factory) || !OpenStream(factory.Get(), path, GENERIC_READ, stream))
        return false;

    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    if (FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.Out())) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&w, &h)))
        return false;

    // The converter stores blue, green, red and a spare byte, which a little-endian integer reads
    // as red in bits 16 to 23 and blue in the lowest eight, so no channel needs moving.
    std::vector<std::uint32_t> read(size_t(w) * h);
    if (FAILED(converter->CopyPixels(nullptr, w * 4, UINT(read.size() * 4), reinterpret_cast<BYTE*>(read.data()))))
        return false;
    // 32bppBGR leaves the fourth byte undefined.
    for (std::uint32_t& p : read)
        p &= 0x00FFFFFF;
    // Reached only when each step has succeeded: a failed read leaves the caller's values as they
    // were.
    width = int(w);
    height = int(h);
    pixels = std::move(read);
    return true;
}

}
