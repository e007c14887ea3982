#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An animated GIF that loops for ever, written image by image as they
// come: through giflib on Linux, the system's imaging codecs on Windows.
// Each image brings its own palette and lies at its own place on the
// screen, over what the images before it left there.
class GifFile {
public:
    struct Image {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> palette; // 0xRRGGBB, 1 to 256 colours
        std::vector<std::uint8_t> indices;  // into palette, rows top to bottom
        int delay = 0;                      // hundredths of a second
    };

    GifFile();
    ~GifFile();
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    bool Open(const std::filesystem::path& path, int width, int height);
    bool Put(const Image& image);
    // Completes the file, flushed to the disk.
    bool Close();
    // Why the last call failed, in the system's words where it had any.
    const std::string& Error() const { return m_error; }

private:
    struct Writer;
    bool Fail(std::string error);

    std::unique_ptr<Writer> m_writer;
    std::string m_error;
};

}
