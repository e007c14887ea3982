// Looks at the screensaver under Wine from outside.
//   wine_probe window X Y W H    makes a popup window of W x H at (X, Y),
//                                prints its handle and then takes lines on
//                                its standard input: "size W H" resizes it,
//                                "child" prints the client size of its first
//                                child window, "W H" ("none" if it has none),
//                                "destroy" destroys it, "quit" (or the input's
//                                end) ends the program
//   wine_probe measure SHOT.xwd [X Y W H] [OUT.png]
//                                reads a screenshot that xwd wrote and prints,
//                                for the rectangle given (the whole picture by
//                                default), "W H X Y BOX_W BOX_H HASH COLOURS":
//                                its size, the box of its pixels that are not
//                                black (0 0 0 0 if none), a hash of its pixels
//                                and how many colours it shows; writes the
//                                rectangle to OUT.png when given
#include "platform/image/PngCodec.h"
#include "tests/e2e/PictureMeasure.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The thread that reads the commands hands each to the window's thread.
constexpr UINT kCommand = WM_APP + 1;

struct Command {
    std::string word;
    int cx = 0, cy = 0;
};

DWORD WINAPI ReadCommands(void* data)
{
    const DWORD thread = *static_cast<DWORD*>(data);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        auto* command = new Command;
        words >> command->word >> command->cx >> command->cy;
        PostThreadMessageW(thread, kCommand, 0, reinterpret_cast<LPARAM>(command));
    }
    PostThreadMessageW(thread, kCommand, 0, reinterpret_cast<LPARAM>(new Command {"quit"}));
    return 0;
}

// A window of another process: the system keeps its size for everyone.
void PrintChild(HWND hwnd)
{
    RECT client {};
    if (HWND child = FindWindowExW(hwnd, nullptr, nullptr, nullptr); child && GetClientRect(child, &client))
        std::printf("%ld %ld\n", client.right, client.bottom);
    else
        std::printf("none\n");
    std::fflush(stdout);
}

int MakeWindow(int x, int y, int cx, int cy)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"WineProbe";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, L"WineProbe", L"wine_probe", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx,
                                cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(hwnd)));
    std::fflush(stdout);
    DWORD thread = GetCurrentThreadId();
    CreateThread(nullptr, 0, ReadCommands, &thread, 0, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == kCommand) {
            auto* command = reinterpret_cast<Command*>(msg.lParam);
            const std::string word = command->word;
            if (word == "size")
                SetWindowPos(hwnd, nullptr, 0, 0, command->cx, command->cy, SWP_NOMOVE | SWP_NOZORDER);
            else if (word == "child")
                PrintChild(hwnd);
            else if (word == "destroy")
                DestroyWindow(hwnd);
            delete command;
            if (word == "quit")
                break;
            continue;
        }
        DispatchMessageW(&msg);
    }
    return 0;
}

std::uint32_t BigEndian(const unsigned char* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// A ZPixmap of a 24-bit screen, in 3 or 4 bytes a pixel: xwd has written
// both of the same Xvfb screen while Wine ran on it.
bool ReadXwd(const char* path, int& width, int& height, std::vector<std::uint32_t>& pixels)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.size() < 100)
        return false;
    const auto field = [&](int i) { return BigEndian(data.data() + 4 * i); };
    const std::uint32_t headerSize = field(0), format = field(2), byteOrder = field(7), bitsPerPixel = field(11),
                        bytesPerLine = field(12), colours = field(19);
    width = int(field(4));
    height = int(field(5));
    if (format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 || height <= 0 ||
        bytesPerLine < std::uint32_t(width) * (bitsPerPixel / 8))
        return false;
    const std::size_t start = std::size_t(headerSize) + std::size_t(colours) * 12;
    if (data.size() < start + std::size_t(bytesPerLine) * std::size_t(height))
        return false;
    pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t bytes = bitsPerPixel / 8;
            const unsigned char* p = data.data() + start + std::size_t(y) * bytesPerLine + std::size_t(x) * bytes;
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < bytes; ++i)
                value |= std::uint32_t(p[byteOrder == 0 ? i : bytes - 1 - i]) << (8 * i);
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = value & 0xFFFFFF;
        }
    }
    return true;
}

int Measure(const char* path, int rx, int ry, int rw, int rh, const char* pngPath)
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> screen;
    if (!ReadXwd(path, width, height, screen)) {
        std::fprintf(stderr, "wine_probe: %s is not an xwd picture of a 24-bit screen\n", path);
        return 1;
    }
    if (rw <= 0) {
        rx = ry = 0;
        rw = width;
        rh = height;
    }
    if (rx < 0 || ry < 0 || rx + rw > width || ry + rh > height) {
        std::fprintf(stderr, "wine_probe: the rectangle is not inside the picture\n");
        return 1;
    }
    auto pixelAt = [&](int x, int y) { return screen[std::size_t(ry + y) * std::size_t(width) + std::size_t(rx + x)]; };
    PictureMeasure::Of(rw, rh, pixelAt).Print();
    std::vector<std::uint32_t> part;
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x)
            part.push_back(pixelAt(x, y));
    if (pngPath && !platform::WritePngFile(pngPath, rw, rh, part.data())) {
        std::fprintf(stderr, "wine_probe: cannot write %s\n", pngPath);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "window") == 0)
        return MakeWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "measure") == 0)
        return Measure(argv[2], 0, 0, 0, 0, argc == 4 ? argv[3] : nullptr);
    if ((argc == 7 || argc == 8) && std::strcmp(argv[1], "measure") == 0)
        return Measure(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                       argc == 8 ? argv[7] : nullptr);
    std::fprintf(stderr, "usage: wine_probe window X Y W H | measure SHOT.xwd [X Y W H] [OUT.png]\n");
    return 2;
}
