#pragma once

#include "render/PngFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace cli {

// Encodes frames into an MP4 (H.264) or WebM (VP9) file as they come, so
// that memory stays flat however long the video. Lossy video is 4:2:0 YUV,
// as players expect; lossless video is RGB, since no round trip through YUV
// gives every pixel back exactly.
class VideoWriter {
public:
    enum class Codec { H264, Vp9 };
    struct Settings {
        Codec codec = Codec::H264;
        int width = 0;  // even
        int height = 0; // even
        int fps = 25;
        bool lossless = false;
    };

    VideoWriter() = default;
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Whether this build encodes video at all: FFmpeg is Linux's.
    static bool Available();

    bool Open(const std::filesystem::path& path, const Settings& settings);
    // Adds a frame of the size given to Open, shown for 1 / fps seconds.
    bool AddFrame(const render::Image& frame);
    // Sends what the encoder still holds and completes the file.
    bool Close();
    const std::string& Error() const { return m_error; }

private:
    bool OpenEncoder();
    bool OpenConverter();
    bool Encode(const AVFrame* frame);
    bool Fail(std::string_view what, int code = 0);

    Settings m_settings;
    std::string m_url;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_encoder = nullptr;
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_converter = nullptr;
    std::int64_t m_frameCount = 0;
    std::string m_error;
};

} // namespace cli
