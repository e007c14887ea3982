#pragma once

#include "render/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct GifFileType;

namespace cli {

// Writes an animated GIF frame by frame, looping for ever, without loss:
// each frame brings its own palette, and only the part of it that changed.
// A part with more than 256 colours goes in several sub-images, all but the
// last shown for no time, so that every frame still shows exactly.
class GifWriter {
public:
    GifWriter() = default;
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    bool Open(const std::filesystem::path& path, int width, int height);
    // Adds a frame of the size given to Open, shown for delay hundredths of a second.
    bool AddFrame(const render::Image& frame, int delay);
    bool Close();
    const std::string& Error() const { return m_error; }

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
    bool PutLoopExtension();
    bool PutImage(const render::Image& frame, Rect area, int delay);
    bool Fail(int errorCode);
    static int Put(GifFileType* gif, const unsigned char* bytes, int size);

    std::FILE* m_file = nullptr;
    int m_writeError = 0; // errno of the first failed write
    GifFileType* m_gif = nullptr;
    int m_width = 0;
    int m_height = 0;
    render::Image m_previous;
    std::string m_error;
};

} // namespace cli
