/*
 * Records an animation without a window. Run prepares the outputs and a headless session, then for
 * each frame runs the timers up to its time, paints, frames the canvas and passes the image to the
 * writer of the chosen format. Commit comes last, after the writer is closed and the state and
 * trace are written, so an error or interruption before it returns without putting the outputs in
 * place. A folder needs no writer: its case leaves each switch, and WriteFrame writes separate PNG
 * files.
 */
#include "app/cli/Export.h"

#include "app/cli/Framing.h"
#include "app/cli/HeadlessSession.h"
#include "app/cli/OutputFiles.h"
#include "app/cli/ProgressBar.h"
#include "app/cli/Report.h"
#include "platform/files/Files.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTrace.h"
#include "platform/process/Interruption.h"
#include "render/PngFile.h"

#include <cerrno>
#include <cstdio>

namespace cli {

namespace {

// Hundredths of a second from the start to frame k, rounded to nearest.
std::int64_t FrameStart(int k, int fps) { return (200LL * k + fps) / (2LL * fps); }

} // namespace

// Milliseconds from the start, rounded down. Computed from k and not by adding steps, so the
// rounding does not pile up: at 30 frames a second frames 1, 2 and 3 are at 33, 66 and 100.
std::int64_t Export::FrameTime(int k, int fps) { return 1000LL * k / fps; }

// The difference of two rounded starts, so the delays add up to the true length: at 30 frames a
// second the starts 0, 3, 7, 10 give 3, 4, 3. Up to 100 frames a second no delay is 0.
int Export::FrameDelay(int k, int fps) { return int(FrameStart(k + 1, fps) - FrameStart(k, fps)); }

// Padded to five digits, so the names sort in frame order up to frame-99999.png; later ones grow
// longer.
std::string Export::FrameName(int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return name;
}

int Export::Run()
{
    const bool bVideo = m_options.format == Options::Format::Mp4 || m_options.format == Options::Format::WebM;
    if (bVideo && !VideoWriter::Available())
        return Report::UsageError(Report::Quoted(m_options.output.string()) +
                                  ": video export (.mp4, .webm) is Linux-only; on Windows export writes a .gif file "
                                  "or a folder of PNG frames");
    OutputFiles outputs(m_options);
    std::string error;
    if (!outputs.Prepare(error))
        return Report::OutputError(error);

    HeadlessSession session(m_options);
    // Asked before Started, so that an interrupted start-up is reported as an interruption and not
    // as a failure to start.
    if (process::Interruption::Requested())
        return Report::Interrupted(process::Interruption::Status());
    if (!session.Started())
        return Report::StartError();
    // Each frame is painted when it is taken; between frames the timers only
    // move the model, which gives the same pictures as painting every tick.
    session.SetPainting(false);

    const Framing framing = Framing::Of(m_options, session);
    if (!OpenWriter(outputs.Picture(), framing))
        return Report::OutputError(Report::CannotWrite(m_options.output.string(), WriterError()));

    const int frames = m_options.FrameCount();
    // Frame times count from here, where the session stands after its start-up, so frame 0 shows
    // that state unmoved.
    const std::int64_t start = session.Now();
    ProgressBar progress(stderr, frames);
    GdiTrace trace;
    render::Image frame;
    for (int k = 0; k < frames && !process::Interruption::Requested(); ++k) {
        // Only the time still missing to this frame, measured from the session's own clock.
        session.RunClock(start + FrameTime(k, m_options.fps) - session.Now());
        const bool last = k + 1 == frames;
        // Only the last frame is traced. The clock does not run again after it, so the state
        // written below belongs to the same picture.
        session.Paint(last && !m_options.tracePath.empty() ? &trace : nullptr);
        framing.Apply(session.Canvas(), frame);
        if (!WriteFrame(k, frame, outputs.Picture())) {
            progress.Finish();
            return Report::OutputError(Report::CannotWrite(m_options.output.string(), WriterError()));
        }
        progress.Update(k + 1);
    }
    progress.Finish();

    // The loop also ends early on an interruption; without this test a shortened animation would
    // be committed.
    if (process::Interruption::Requested())
        return Report::Interrupted(process::Interruption::Status());
    if (!CloseWriter())
        return Report::OutputError(Report::CannotWrite(m_options.output.string(), WriterError()));
    if (!outputs.WriteState(session, error) || !outputs.WriteTrace(trace, error))
        return Report::OutputError(error);
    if (process::Interruption::Requested())
        return Report::Interrupted(process::Interruption::Status());
    // Commit may fail because of an interruption, which then has its own exit status.
    if (!outputs.Commit(error))
        return process::Interruption::Requested() ? Report::Interrupted(process::Interruption::Status())
                                                  : Report::OutputError(error);
    return 0;
}

bool Export::OpenWriter(const std::filesystem::path& picture, const Framing& framing)
{
    // Filled in for H.264; the WebM case replaces just the codec.
    VideoWriter::Settings video {VideoWriter::Codec::H264, framing.Width(), framing.Height(), m_options.fps,
                                 m_options.lossless};
    switch (m_options.format) {
    case Options::Format::Gif:
        return m_gif.Open(picture, framing.Width(), framing.Height());
    case Options::Format::Mp4:
        return m_video.Open(picture, video);
    case Options::Format::WebM:
        video.codec = VideoWriter::Codec::Vp9;
        return m_video.Open(picture, video);
    case Options::Format::Folder:
        break;
    }
    return true;
}

bool Export::WriteFrame(int k, const render::Image& frame, const std::filesystem::path& picture)
{
    switch (m_options.format) {
    case Options::Format::Gif:
        return m_gif.AddFrame(frame, FrameDelay(k, m_options.fps));
    case Options::Format::Mp4:
    case Options::Format::WebM:
        return m_video.AddFrame(frame);
    case Options::Format::Folder:
        break;
    }
    if (render::WritePng(picture / FrameName(k), frame))
        return true;
    // WritePng returns no reason, so errno is read at once, before another call can change it.
    m_frameError = files::Reason(errno);
    return false;
}

bool Export::CloseWriter()
{
    switch (m_options.format) {
    case Options::Format::Gif:
        return m_gif.Close();
    case Options::Format::Mp4:
    case Options::Format::WebM:
        return m_video.Close();
    case Options::Format::Folder:
        break;
    }
    return true;
}

std::string Export::WriterError() const
{
    switch (m_options.format) {
    case Options::Format::Gif:
        return m_gif.Error();
    case Options::Format::Mp4:
    case Options::Format::WebM:
        return m_video.Error();
    case Options::Format::Folder:
        break;
    }
    // Set only by WriteFrame, as opening and closing do nothing for a folder.
    return m_frameError;
}

} // namespace cli
