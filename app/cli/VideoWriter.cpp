#include "app/cli/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace cli {

namespace {

// Constant quality: lossy frames of scenes 1, 4 and 7 decode above 37 dB
// PSNR in RGB against the pictures (at the default twice their size, each
// colour sample shown on the four pixels it covers). The presets are the
// fastest that hold it: H.264 is written several times faster than it
// plays, and lossless H.264 takes the fastest preset too, at the price of
// somewhat larger files. VP9 takes libvpx's fastest real-time settings and
// still writes the default size only a little faster than it plays.
constexpr const char* kH264Quality = "12";
constexpr const char* kH264Preset = "ultrafast";
// B-frames and 4x4 intra blocks cost little time and make the file a third smaller.
constexpr const char* kH264Additions = "bframes=3:partitions=i4x4";
constexpr const char* kH264LosslessPreset = "ultrafast";
constexpr const char* kVp9Quality = "16";

// H.264's levels (its Table A-1): macroblocks a second and a frame, and the
// rate (kbit/s) and buffer (kbit) of Main; High 4:4:4 may use four times both.
struct H264Level {
    int idc;
    std::int64_t macroblocksPerSecond;
    std::int64_t frameMacroblocks;
    std::int64_t rate;
    std::int64_t buffer;
};
constexpr H264Level kH264Levels[] {
    {10, 1485, 99, 64, 175},
    {11, 3000, 396, 192, 500},
    {12, 6000, 396, 384, 1000},
    {13, 11880, 396, 768, 2000},
    {20, 11880, 396, 2000, 2000},
    {21, 19800, 792, 4000, 4000},
    {22, 20250, 1620, 4000, 4000},
    {30, 40500, 1620, 10000, 10000},
    {31, 108000, 3600, 14000, 14000},
    {32, 216000, 5120, 20000, 20000},
    {40, 245760, 8192, 20000, 25000},
    {41, 245760, 8192, 50000, 62500},
    {42, 522240, 8704, 50000, 62500},
    {50, 589824, 22080, 135000, 135000},
    {51, 983040, 36864, 240000, 240000},
    {52, 2073600, 36864, 240000, 240000},
    {60, 4177920, 139264, 240000, 240000},
    {61, 8355840, 139264, 480000, 480000},
    {62, 16711680, 139264, 800000, 800000},
};
// Lossy video declares at least level 4.1, which HD players decode: its rate
// leaves room for the quality asked above. Larger or faster video takes the
// level its size and rate need, and the rate is held to what that level allows.
constexpr int kH264LeastLossyLevel = 41;
constexpr int kH264High444Factor = 4;

// The lowest level at or above least that holds frames of this size at this
// rate and at least bitsPerSecond; the last level when none does.
const H264Level& H264LevelFor(int width, int height, int fps, int least, std::int64_t bitsPerSecond,
                              int rateFactor)
{
    const std::int64_t across = (width + 15) / 16;
    const std::int64_t down = (height + 15) / 16;
    for (const H264Level& level : kH264Levels) {
        // Neither side may exceed the square root of eight frames' worth.
        const bool fits = across * across <= 8 * level.frameMacroblocks && down * down <= 8 * level.frameMacroblocks &&
                          across * down <= level.frameMacroblocks &&
                          across * down * fps <= level.macroblocksPerSecond &&
                          bitsPerSecond <= level.rate * 1000 * rateFactor;
        if (level.idc >= least && fits)
            return level;
    }
    return kH264Levels[std::size(kH264Levels) - 1];
}

// The pictures' pixels, 0x00RRGGBB in native order.
constexpr AVPixelFormat kImageFormat = AV_PIX_FMT_0RGB32;

std::string Describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

const char* EncoderName(const VideoWriter::Settings& settings)
{
    if (settings.codec == VideoWriter::Codec::Vp9)
        return "libvpx-vp9";
    return settings.lossless ? "libx264rgb" : "libx264";
}

AVPixelFormat EncoderFormat(const VideoWriter::Settings& settings)
{
    if (!settings.lossless)
        return AV_PIX_FMT_YUV420P;
    return settings.codec == VideoWriter::Codec::Vp9 ? AV_PIX_FMT_GBRP : kImageFormat;
}

// The encoder's own options: quality first, then what keeps it fast enough
// to write faster than the animation plays.
AVDictionary* EncoderOptions(const VideoWriter::Settings& settings)
{
    AVDictionary* options = nullptr;
    if (settings.codec == VideoWriter::Codec::H264) {
        av_dict_set(&options, "preset", settings.lossless ? kH264LosslessPreset : kH264Preset, 0);
        av_dict_set(&options, settings.lossless ? "qp" : "crf", settings.lossless ? "0" : kH264Quality, 0);
        if (!settings.lossless) {
            av_dict_set(&options, "x264-params", kH264Additions, 0);
            av_dict_set(&options, "profile", "high", 0);
        }
    } else {
        av_dict_set(&options, settings.lossless ? "lossless" : "crf", settings.lossless ? "1" : kVp9Quality, 0);
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set(&options, "cpu-used", "8", 0);
        // Columns of tiles, as many as the width allows, each coded by a thread of its own.
        av_dict_set(&options, "tile-columns", "6", 0);
        av_dict_set(&options, "row-mt", "1", 0);
    }
    return options;
}

// H.264 declares a level that its stream keeps to: lossy video's rate is held
// to the level's by the encoder's buffer model; lossless video cannot be held,
// and takes a level whose rate covers its frames even uncompressed.
void SetLevel(AVCodecContext* encoder, const VideoWriter::Settings& settings)
{
    if (settings.codec != VideoWriter::Codec::H264)
        return;
    if (settings.lossless) {
        const std::int64_t raw = std::int64_t(settings.width) * settings.height * 24 * settings.fps;
        encoder->level = H264LevelFor(settings.width, settings.height, settings.fps, 0, raw, kH264High444Factor).idc;
        return;
    }
    const H264Level& level = H264LevelFor(settings.width, settings.height, settings.fps, kH264LeastLossyLevel, 0, 1);
    encoder->level = level.idc;
    encoder->rc_max_rate = level.rate * 1000;
    encoder->rc_buffer_size = int(level.buffer * 1000);
}

// Lossy video says how its YUV maps to RGB (BT.709, limited range), so that
// players do not guess; lossless video says it is RGB.
void TagColours(AVCodecContext* encoder, bool lossless)
{
    if (lossless) {
        encoder->colorspace = AVCOL_SPC_RGB;
        encoder->color_range = AVCOL_RANGE_JPEG;
        encoder->color_primaries = AVCOL_PRI_BT709;
        encoder->color_trc = AVCOL_TRC_IEC61966_2_1;
        return;
    }
    encoder->colorspace = AVCOL_SPC_BT709;
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
}

} // namespace

bool VideoWriter::Available() { return true; }

VideoWriter::~VideoWriter()
{
    sws_freeContext(m_converter);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_encoder);
    if (m_format) {
        avio_closep(&m_format->pb);
        avformat_free_context(m_format);
    }
}

bool VideoWriter::Open(const std::filesystem::path& path, const Settings& settings)
{
    m_settings = settings;
    // Problems come back as error codes and are reported in tavelo's own
    // one line; the libraries' notes on stderr would only crowd it.
    av_log_set_level(AV_LOG_QUIET);
    const char* container = settings.codec == Codec::H264 ? "mp4" : "webm";
    // FFmpeg reads a name as a URL ("12:00/clip.mp4" would name a protocol);
    // the file protocol takes the rest of it as the file's name, whatever it is.
    m_url = "file:" + path.string();
    const int code = avformat_alloc_output_context2(&m_format, nullptr, container, m_url.c_str());
    if (code < 0)
        return Fail("no muxer", code);
    if (!OpenEncoder() || !OpenConverter())
        return false;
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet)
        return Fail("out of memory");
    m_frame->format = m_encoder->pix_fmt;
    m_frame->width = settings.width;
    m_frame->height = settings.height;
    m_frame->colorspace = m_encoder->colorspace;
    m_frame->color_range = m_encoder->color_range;
    if (const int result = av_frame_get_buffer(m_frame, 0); result < 0)
        return Fail("no frame", result);
    return true;
}

bool VideoWriter::OpenEncoder()
{
    const AVCodec* codec = avcodec_find_encoder_by_name(EncoderName(m_settings));
    if (!codec)
        return Fail(std::string("FFmpeg lacks the encoder ") + EncoderName(m_settings));
    m_stream = avformat_new_stream(m_format, nullptr);
    m_encoder = avcodec_alloc_context3(codec);
    if (!m_stream || !m_encoder)
        return Fail("out of memory");
    m_encoder->width = m_settings.width;
    m_encoder->height = m_settings.height;
    m_encoder->time_base = AVRational {1, m_settings.fps};
    m_encoder->framerate = AVRational {m_settings.fps, 1};
    m_encoder->pix_fmt = EncoderFormat(m_settings);
    m_encoder->thread_count = 0; // as many as the machine has
    TagColours(m_encoder, m_settings.lossless);
    SetLevel(m_encoder, m_settings);
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    AVDictionary* options = EncoderOptions(m_settings);
    int code = avcodec_open2(m_encoder, codec, &options);
    av_dict_free(&options);
    if (code < 0)
        return Fail("the encoder did not start", code);
    if ((code = avcodec_parameters_from_context(m_stream->codecpar, m_encoder)) < 0)
        return Fail("the encoder did not start", code);
    m_stream->time_base = m_encoder->time_base;
    m_stream->avg_frame_rate = m_encoder->framerate;
    m_stream->r_frame_rate = m_encoder->framerate;

    if ((code = avio_open(&m_format->pb, m_url.c_str(), AVIO_FLAG_WRITE)) < 0)
        return Fail("", code);
    // Players can start an MP4 before it has all arrived when its index comes first.
    AVDictionary* muxing = nullptr;
    if (m_settings.codec == Codec::H264)
        av_dict_set(&muxing, "movflags", "+faststart", 0);
    code = avformat_write_header(m_format, &muxing);
    av_dict_free(&muxing);
    return code >= 0 || Fail("", code);
}

bool VideoWriter::OpenConverter()
{
    if (m_encoder->pix_fmt == kImageFormat)
        return true;
    const int width = m_settings.width;
    const int height = m_settings.height;
    // Each colour sample is the mean of the four pixels it covers: a block of
    // one colour at an even place, as every line is at an even scale, keeps
    // its colour exactly, where a wider filter would blend in its neighbours'.
    m_converter = sws_getContext(width, height, kImageFormat, width, height, m_encoder->pix_fmt,
                                 SWS_AREA | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!m_converter)
        return Fail("no colour conversion");
    if (!m_settings.lossless) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(m_converter, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
    return true;
}

bool VideoWriter::AddFrame(const render::Image& image)
{
    int code = av_frame_make_writable(m_frame);
    if (code < 0)
        return Fail("no frame", code);
    const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(image.pixels.data())};
    const int stride[1] = {image.width * 4};
    if (m_converter)
        sws_scale(m_converter, source, stride, 0, image.height, m_frame->data, m_frame->linesize);
    else
        av_image_copy_plane(m_frame->data[0], m_frame->linesize[0], source[0], stride[0], stride[0], image.height);
    m_frame->pts = m_frameCount++;
    return Encode(m_frame);
}

bool VideoWriter::Close()
{
    if (!Encode(nullptr))
        return false;
    int code = av_write_trailer(m_format);
    if (code < 0)
        return Fail("", code);
    if ((code = avio_closep(&m_format->pb)) < 0)
        return Fail("", code);
    return true;
}

bool VideoWriter::Encode(const AVFrame* frame)
{
    int code = avcodec_send_frame(m_encoder, frame);
    if (code < 0)
        return Fail("the encoder failed", code);
    while ((code = avcodec_receive_packet(m_encoder, m_packet)) >= 0) {
        // Every frame shows for one tick of the encoder's clock, the last one too.
        m_packet->duration = 1;
        av_packet_rescale_ts(m_packet, m_encoder->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        if ((code = av_interleaved_write_frame(m_format, m_packet)) < 0)
            return Fail("", code);
    }
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF || Fail("the encoder failed", code);
}

bool VideoWriter::Fail(std::string_view what, int code)
{
    m_error = what;
    if (code < 0)
        m_error += (m_error.empty() ? "" : ": ") + Describe(code);
    return false;
}

} // namespace cli
