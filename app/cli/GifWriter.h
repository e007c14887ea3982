#pragma once

#include "platform/image/GifFile.h"
#include "render/PngFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cli {

// Writes an animated GIF frame by frame, looping for ever, without loss:
// each frame brings its own palette, and only the part of it that changed.
// A part with more than 256 colours goes in several sub-images, all but the
// last shown for no time, so that every frame still shows exactly.
class GifWriter {
public:
    bool Open(const std::filesystem::path& path, int width, int height);
    // Adds a frame of the size given to Open, shown for delay hundredths of a second.
    bool AddFrame(const render::Image& frame, int delay);
    bool Close();
    const std::string& Error() const { return m_file.Error(); }

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        friend bool operator==(const Rect&, const Rect&) = default;
    };
    // Splits area of image into rectangles of at most 256 colours each:
    // bands of whole rows, or pieces of one row when a row has more.
    static std::vector<Rect> SplitByColours(const render::Image& image, Rect area);

private:
    Rect ChangedArea(const render::Image& frame) const;
    bool PutImage(const render::Image& frame, Rect area, int delay);

    platform::GifFile m_file;
    int m_width = 0;
    int m_height = 0;
    render::Image m_previous;
};

} // namespace cli
