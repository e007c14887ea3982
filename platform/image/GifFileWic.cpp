#include "platform/image/GifFile.h"

#include "platform/files/win32/SystemText.h"
#include "platform/image/WicCom.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

// The imaging component's GIF encoder compresses each image, with its own
// palette, into a GIF of its own in memory; its colour table and picture
// data are then put into this file, which carries the screen, the loop and
// each image's place and delay itself. Encoders differ in the metadata
// they take (Wine's takes none), never in the picture data they write.
namespace platform {

namespace {

// What an image needs from the encoder's one-image GIF: the flags and
// colour table of its descriptor, and its compressed data.
struct Encoded {
    std::uint8_t tableFlags = 0;
    std::string_view table;
    std::string_view data; // the code size, the sub-blocks and their end
};

std::size_t TableSize(std::uint8_t flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

// The sub-blocks from at, their terminator included; 0 when they run out.
std::size_t BlocksLength(std::string_view bytes, std::size_t at)
{
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != 0)
        end += 1 + std::uint8_t(bytes[end]);
    return end < bytes.size() ? end + 1 - at : 0;
}

std::optional<Encoded> ParseOneImage(std::string_view gif)
{
    constexpr std::size_t kScreenEnd = 13;
    if (gif.size() < kScreenEnd || !gif.starts_with("GIF8"))
        return std::nullopt;
    const std::uint8_t screenFlags = std::uint8_t(gif[10]);
    const std::string_view globalTable = gif.substr(kScreenEnd, TableSize(screenFlags));
    std::size_t at = kScreenEnd + globalTable.size();
    while (at < gif.size() && gif[at] == 0x21) {
        const std::size_t length = BlocksLength(gif, at + 2);
        if (length == 0)
            return std::nullopt;
        at += 2 + length;
    }
    constexpr std::size_t kDescriptor = 10;
    if (at + kDescriptor > gif.size() || gif[at] != 0x2C)
        return std::nullopt;
    Encoded encoded;
    encoded.tableFlags = std::uint8_t(gif[at + 9]) & 0x87;
    encoded.table = gif.substr(at + kDescriptor, TableSize(encoded.tableFlags));
    // An encoder that put the palette in the screen's table.
    if (encoded.table.empty()) {
        encoded.tableFlags = 0x80 | (screenFlags & 7);
        encoded.table = globalTable;
    }
    at += kDescriptor + TableSize(std::uint8_t(gif[at + 9]));
    const std::size_t length = at < gif.size() ? BlocksLength(gif, at + 1) : 0;
    if (length == 0 || encoded.table.empty())
        return std::nullopt;
    encoded.data = gif.substr(at, 1 + length);
    return encoded;
}

void PutWord(std::string& out, int value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

std::string HresultText(HRESULT hr)
{
    if (HRESULT_FACILITY(hr) == FACILITY_WIN32)
        return std::strerror(win32::ErrnoOf(DWORD(HRESULT_CODE(hr))));
    char text[40];
    std::snprintf(text, sizeof text, "the GIF encoder failed (0x%08lX)", static_cast<unsigned long>(hr));
    return text;
}

} // namespace

struct GifFile::Writer {
    ComScope com;
    Com<IWICImagingFactory> factory;
    HANDLE file = INVALID_HANDLE_VALUE;

    ~Writer()
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }

    // The whole of bytes, or the system's reason.
    std::string Write(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr))
                return std::strerror(win32::ErrnoOf(GetLastError()));
            bytes.remove_prefix(written);
        }
        return {};
    }

    // The image as the encoder writes it alone, or its failure.
    HRESULT Encode(const Image& image, std::string& gif) const
    {
        Com<IStream> memory;
        Com<IWICBitmapEncoder> encoder;
        Com<IWICBitmapFrameEncode> frame;
        Com<IPropertyBag2> options;
        Com<IWICPalette> palette;
        std::vector<WICColor> colours;
        for (std::uint32_t c : image.palette)
            colours.push_back(0xFF000000u | c);
        WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
        HRESULT hr = S_OK;
        if (FAILED(hr = CreateStreamOnHGlobal(nullptr, TRUE, memory.Out())) ||
            FAILED(hr = factory->CreateEncoder(GUID_ContainerFormatGif, nullptr, encoder.Out())) ||
            FAILED(hr = encoder->Initialize(memory.Get(), WICBitmapEncoderNoCache)) ||
            FAILED(hr = encoder->CreateNewFrame(frame.Out(), options.Out())) ||
            FAILED(hr = frame->Initialize(options.Get())) ||
            FAILED(hr = frame->SetSize(UINT(image.width), UINT(image.height))) ||
            FAILED(hr = frame->SetPixelFormat(&format)) || FAILED(hr = factory->CreatePalette(palette.Out())) ||
            FAILED(hr = palette->InitializeCustom(colours.data(), UINT(colours.size()))) ||
            FAILED(hr = frame->SetPalette(palette.Get())) ||
            FAILED(hr = frame->WritePixels(UINT(image.height), UINT(image.width), UINT(image.indices.size()),
                                           const_cast<BYTE*>(image.indices.data()))) ||
            FAILED(hr = frame->Commit()) || FAILED(hr = encoder->Commit()))
            return hr;
        HGLOBAL global = nullptr;
        if (FAILED(hr = GetHGlobalFromStream(memory.Get(), &global)))
            return hr;
        STATSTG stat {};
        if (FAILED(hr = memory->Stat(&stat, STATFLAG_NONAME)))
            return hr;
        const void* bytes = GlobalLock(global);
        gif.assign(static_cast<const char*>(bytes), std::size_t(stat.cbSize.QuadPart));
        GlobalUnlock(global);
        return S_OK;
    }
};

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
    if (!m_writer->com.Ready() || !MakeFactory(m_writer->factory))
        return Fail("the system's imaging component is not there");
    m_writer->file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_writer->file == INVALID_HANDLE_VALUE)
        return Fail(std::strerror(win32::ErrnoOf(GetLastError())));
    // The screen, with 8 bits of colour resolution and no table of its own,
    // then the NETSCAPE2.0 block with a loop count of 0: repeat for ever.
    std::string head = "GIF89a";
    PutWord(head, width);
    PutWord(head, height);
    head += std::string("\x70\0\0", 3);
    head += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
    const std::string error = m_writer->Write(head);
    return error.empty() || Fail(error);
}

bool GifFile::Put(const Image& image)
{
    std::string gif;
    if (const HRESULT hr = m_writer->Encode(image, gif); FAILED(hr))
        return Fail(HresultText(hr));
    const std::optional<Encoded> encoded = ParseOneImage(gif);
    if (!encoded)
        return Fail("the GIF encoder wrote no image");
    // Graphic control: kept on the screen (disposal 1), the delay, no
    // transparent colour.
    std::string out("\x21\xF9\x04\x04", 4);
    PutWord(out, image.delay);
    out += std::string("\0\0", 2);
    out += '\x2C';
    PutWord(out, image.x);
    PutWord(out, image.y);
    PutWord(out, image.width);
    PutWord(out, image.height);
    out += char(encoded->tableFlags);
    out += encoded->table;
    out += encoded->data;
    const std::string error = m_writer->Write(out);
    return error.empty() || Fail(error);
}

bool GifFile::Close()
{
    std::string error = m_writer->Write("\x3B");
    if (error.empty() && !FlushFileBuffers(m_writer->file))
        error = std::strerror(win32::ErrnoOf(GetLastError()));
    if (!CloseHandle(std::exchange(m_writer->file, INVALID_HANDLE_VALUE)) && error.empty())
        error = std::strerror(win32::ErrnoOf(GetLastError()));
    return error.empty() || Fail(error);
}

}
