// Looks at the screen modes from outside, as a screensaver daemon would.
//   screen_probe window WIDTH HEIGHT [X Y]
//                                      makes and maps a window, at (X, Y) of
//                                      the root or its corner, prints its id,
//                                      and keeps it until killed
//   screen_probe measure WINDOW [OUT.ppm]
//                                      prints the window's size, the box of its
//                                      pixels that are not black, a hash of its
//                                      pixels and how many colours it shows:
//                                      "W H X Y BOX_W BOX_H HASH COLOURS" (box
//                                      0 0 0 0 if none); writes its picture to
//                                      OUT.ppm when given
//   screen_probe root                  prints the root window's id

#include "tests/e2e/PictureMeasure.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <unistd.h>

namespace {

int MakeWindow(Display* display, int width, int height, int x, int y)
{
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, unsigned(width),
                                              unsigned(height), 0, 0, WhitePixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("%lu\n", window);
    std::fflush(stdout);
    // Killing the program closes its connection, which destroys the window.
    for (;;)
        pause();
}

bool WritePpm(const char* path, XImage* image, int width, int height)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                          static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    return std::fclose(file) == 0;
}

int Measure(Display* display, Window window, const char* ppmPath)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return 1;
    const PictureMeasure measured = PictureMeasure::Of(
        attributes.width, attributes.height, [image](int x, int y) { return std::uint32_t(XGetPixel(image, x, y)); });
    const bool written = ppmPath == nullptr || WritePpm(ppmPath, image, attributes.width, attributes.height);
    XDestroyImage(image);
    measured.Print();
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screen_probe: cannot open the display\n");
        return 1;
    }
    int status = 2;
    if ((argc == 4 || argc == 6) && std::strcmp(argv[1], "window") == 0) {
        status = MakeWindow(display, std::atoi(argv[2]), std::atoi(argv[3]), argc == 6 ? std::atoi(argv[4]) : 0,
                            argc == 6 ? std::atoi(argv[5]) : 0);
    } else if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "measure") == 0) {
        status = Measure(display, std::strtoul(argv[2], nullptr, 0), argc == 4 ? argv[3] : nullptr);
    } else if (argc == 2 && std::strcmp(argv[1], "root") == 0) {
        std::printf("%lu\n", DefaultRootWindow(display));
        status = 0;
    } else {
        std::fprintf(stderr, "usage: screen_probe window W H [X Y] | measure WINDOW [OUT.ppm] | root\n");
    }
    XCloseDisplay(display);
    return status;
}
