/*
 * Decodes a video with FFmpeg and measures how far pictures differ. Read opens the container,
 * copies its description, then feeds packets to the decoder one by one; after each packet Drain
 * takes the finished frames and hands them to the visitor as RGB and as raw planes. A single Input
 * carries the FFmpeg objects through these steps and frees them on whichever return is taken. The
 * two PSNR functions work apart from this, on pictures and planes a caller has already collected.
 */
#include "tests/cli/VideoFile.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace tavelo::test {

namespace {

// Owns the FFmpeg objects of one Read. The freeing functions accept null, so Read may return early
// with only some of them created.
struct Input {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;

    ~Input()
    {
        sws_freeContext(converter);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

render::Image ToRgb(Input& input, const AVFrame& frame)
{
    // The cached context is reused while size and format stay the same and replaced when a frame
    // changes them. SWS_POINT takes the nearest colour sample without blending neighbours.
    input.converter = sws_getCachedContext(input.converter, frame.width, frame.height, AVPixelFormat(frame.format),
                                           frame.width, frame.height, AV_PIX_FMT_0RGB32,
                                           SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    // FFmpeg numbers its colour spaces alike in both libraries, so the frame's value can be passed
    // on: BT.709 is 1 in each.
    const int space = frame.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(frame.colorspace);
    const int* coefficients = sws_getCoefficients(space);
    // Only AVCOL_RANGE_JPEG counts as full range; an unspecified range is read as limited. The
    // output is full range, and 1 << 16 is 1.0 in 16.16 fixed point, leaving contrast and
    // saturation unchanged.
    sws_setColorspaceDetails(input.converter, coefficients, frame.color_range == AVCOL_RANGE_JPEG, coefficients, 1,
                             0, 1 << 16, 1 << 16);
    render::Image image {frame.width, frame.height, {}};
    image.pixels.resize(std::size_t(frame.width) * std::size_t(frame.height));
    std::uint8_t* target[1] = {reinterpret_cast<std::uint8_t*>(image.pixels.data())};
    // Rows are packed at four bytes a pixel, matching the 32-bit pixels of the image: 640 pixels
    // take 2560 bytes.
    const int stride[1] = {frame.width * 4};
    sws_scale(input.converter, frame.data, frame.linesize, 0, frame.height, target, stride);
    // The fourth byte comes out opaque; pictures here keep it 0.
    for (std::uint32_t& pixel : image.pixels)
        pixel &= 0xffffff;
    return image;
}

// Planes stay empty for any format but yuv420p, so a visitor must not index them for, say, a gbrp
// video.
VideoFile::Planes PlanesOf(const AVFrame& frame)
{
    VideoFile::Planes planes;
    if (frame.format != AV_PIX_FMT_YUV420P)
        return planes;
    const auto copy = [&](int plane, int width, int height, std::vector<std::uint8_t>& to) {
        for (int row = 0; row < height; ++row) {
            // The decoder may pad its rows, making linesize larger than the width. Each row is
            // therefore found by linesize but copied by width, which leaves the padding out.
            const std::uint8_t* from = frame.data[plane] + std::ptrdiff_t(row) * frame.linesize[plane];
            to.insert(to.end(), from, from + width);
        }
    };
    // Colour is stored at half size both ways: a 640x480 frame gives 307200 bytes of y and 76800
    // each of u and v.
    copy(0, frame.width, frame.height, planes.y);
    copy(1, frame.width / 2, frame.height / 2, planes.u);
    copy(2, frame.width / 2, frame.height / 2, planes.v);
    return planes;
}

// Takes every frame the decoder has ready; false on a decoding error.
bool Drain(Input& input, VideoFile& video, const VideoFile::FrameVisitor& visit)
{
    int code = 0;
    while ((code = avcodec_receive_frame(input.decoder, input.frame)) >= 0) {
        video.pixelFormat = av_get_pix_fmt_name(AVPixelFormat(input.frame->format));
        // The index passed is the count before this frame, so it starts at 0. Without a visitor
        // the costly conversions are skipped and frames are only counted.
        if (visit)
            visit(video.frameCount, ToRgb(input, *input.frame), PlanesOf(*input.frame));
        ++video.frameCount;
        av_frame_unref(input.frame);
    }
    // EAGAIN means the decoder wants another packet, EOF that it has been flushed and emptied.
    // Both are normal ends of the loop; other codes are errors.
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
}

} // namespace

std::optional<VideoFile> VideoFile::Read(const std::filesystem::path& path, const FrameVisitor& visit)
{
    Input input;
    // The prefix keeps FFmpeg from taking a colon in the path for the end of a protocol name.
    const std::string url = "file:" + path.string();
    if (avformat_open_input(&input.format, url.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(input.format, nullptr) < 0)
        return std::nullopt;
    const AVCodec* codec = nullptr;
    // Picks the video stream and its decoder together; a missing decoder gives a negative index
    // too.
    const int index = av_find_best_stream(input.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0)
        return std::nullopt;
    const AVStream& stream = *input.format->streams[index];
    input.decoder = avcodec_alloc_context3(codec);
    input.frame = av_frame_alloc();
    input.packet = av_packet_alloc();
    if (!input.decoder || !input.frame || !input.packet ||
        avcodec_parameters_to_context(input.decoder, stream.codecpar) < 0 ||
        avcodec_open2(input.decoder, codec, nullptr) < 0)
        return std::nullopt;

    VideoFile video;
    video.container = input.format->iformat->name;
    video.codec = codec->name;
    // The name is null for a profile FFmpeg doesn't know, and a std::string must not be assigned
    // null; profile then stays empty.
    if (const char* profile = avcodec_profile_name(stream.codecpar->codec_id, stream.codecpar->profile))
        video.profile = profile;
    video.level = stream.codecpar->level;
    video.width = stream.codecpar->width;
    video.height = stream.codecpar->height;
    video.colourSpace = av_color_space_name(stream.codecpar->color_space);
    video.colourRange = av_color_range_name(stream.codecpar->color_range);
    video.fpsNum = stream.avg_frame_rate.num;
    video.fpsDen = stream.avg_frame_rate.den;
    // The container's duration is counted in microseconds: 2500000 becomes 2.5.
    video.duration = double(input.format->duration) / AV_TIME_BASE;
    while (av_read_frame(input.format, input.packet) >= 0) {
        const bool ours = input.packet->stream_index == index;
        if (ours)
            video.packetBytes.push_back(input.packet->size);
        // Packets of other streams, such as sound, are dropped but still unreferenced. As the
        // decoder is drained after each packet, it has room for the next one, so a refused packet
        // is a real failure.
        const bool sent = !ours || avcodec_send_packet(input.decoder, input.packet) >= 0;
        av_packet_unref(input.packet);
        if (!sent || !Drain(input, video, visit))
            return std::nullopt;
    }
    // A null packet tells the decoder that the input has ended. It then releases the frames it
    // held back for reordering, without which the last ones would be missing from the count.
    if (avcodec_send_packet(input.decoder, nullptr) < 0 || !Drain(input, video, visit))
        return std::nullopt;
    return video;
}

double Psnr(const render::Image& a, const render::Image& b)
{
    double squares = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        // The three shifts pick out the colour bytes and pass over the fourth. If every channel
        // differs by 1, the mean square is 1 and the result about 48.13 dB.
        for (int shift : {0, 8, 16}) {
            const int d = int((a.pixels[i] >> shift) & 0xff) - int((b.pixels[i] >> shift) & 0xff);
            squares += double(d) * d;
        }
    }
    // No error would mean a division by zero and an infinite ratio; 99 keeps the result finite.
    if (squares == 0)
        return 99;
    const double mse = squares / (3.0 * double(a.pixels.size()));
    return 10 * std::log10(255.0 * 255.0 / mse);
}

double PsnrYuv420(const render::Image& reference, const VideoFile::Planes& decoded)
{
    const int width = reference.width;
    const int height = reference.height;
    SwsContext* converter = sws_getContext(width, height, AV_PIX_FMT_0RGB32, width, height, AV_PIX_FMT_YUV420P,
                                           SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                                           nullptr);
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // The source is full-range RGB (1) and the target limited-range (0), both with BT.709
    // coefficients.
    sws_setColorspaceDetails(converter, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    VideoFile::Planes planes;
    planes.y.resize(std::size_t(width) * std::size_t(height));
    // Quarter-size planes with rows of width / 2 suit even widths and heights.
    planes.u.resize(planes.y.size() / 4);
    planes.v.resize(planes.y.size() / 4);
    const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(reference.pixels.data())};
    const int sourceStride[1] = {width * 4};
    std::uint8_t* target[3] = {planes.y.data(), planes.u.data(), planes.v.data()};
    const int targetStride[3] = {width, width / 2, width / 2};
    sws_scale(converter, source, sourceStride, 0, height, target, targetStride);
    sws_freeContext(converter);

    double squares = 0;
    std::size_t count = 0;
    // Errors are pooled over all samples, not averaged plane by plane, so y weighs most: at
    // 640x480 it has 307200 of the 460800 samples.
    for (const auto& [ours, theirs] : {std::pair {&planes.y, &decoded.y}, std::pair {&planes.u, &decoded.u},
                                       std::pair {&planes.v, &decoded.v}}) {
        for (std::size_t i = 0; i < ours->size() && i < theirs->size(); ++i) {
            const int d = int((*ours)[i]) - int((*theirs)[i]);
            squares += double(d) * d;
        }
        count += ours->size();
    }
    if (squares == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 * double(count) / squares);
}

} // namespace tavelo::test
