#include "app/cli/Export.h"

#include "app/cli/GifWriter.h"
#include "app/cli/HeadlessSession.h"
#include "app/cli/OutputFiles.h"
#include "app/cli/ProgressBar.h"
#include "app/cli/Report.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTrace.h"
#include "render/PngFile.h"

#include <cstdio>

namespace cli {

namespace {

// Hundredths of a second from the start to frame k, rounded to nearest.
std::int64_t FrameStart(int k, int fps) { return (200LL * k + fps) / (2LL * fps); }

} // namespace

std::int64_t Export::FrameTime(int k, int fps) { return 1000LL * k / fps; }

int Export::FrameDelay(int k, int fps) { return int(FrameStart(k + 1, fps) - FrameStart(k, fps)); }

std::string Export::FrameName(int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return name;
}

int Export::Run()
{
    OutputFiles outputs(m_options);
    std::string error;
    if (!outputs.Prepare(error))
        return Report::OutputError(error);

    HeadlessSession session(m_options);
    if (!session.Started())
        return Report::StartError();
    // Each frame is painted when it is taken; between frames the timers only
    // move the model, which gives the same pictures as painting every tick.
    session.SetPainting(false);

    GifWriter gif;
    if (!m_options.framesFolder &&
        !gif.Open(outputs.Picture(), session.Canvas().Width(), session.Canvas().Height()))
        return Report::OutputError(Report::CannotWrite(m_options.output, gif.Error()));

    const int frames = m_options.FrameCount();
    const std::int64_t start = session.Now();
    ProgressBar progress(stderr, frames);
    GdiTrace trace;
    for (int k = 0; k < frames; ++k) {
        session.RunClock(start + FrameTime(k, m_options.fps) - session.Now());
        const bool last = k + 1 == frames;
        session.Paint(last && !m_options.tracePath.empty() ? &trace : nullptr);
        const render::Image image = render::ImageOf(session.Canvas());
        const bool written = m_options.framesFolder ? render::WritePng(outputs.Picture() / FrameName(k), image)
                                                    : gif.AddFrame(image, FrameDelay(k, m_options.fps));
        if (!written) {
            progress.Finish();
            return Report::OutputError(Report::CannotWrite(m_options.output, gif.Error()));
        }
        progress.Update(k + 1);
    }
    progress.Finish();

    if (!m_options.framesFolder && !gif.Close())
        return Report::OutputError(Report::CannotWrite(m_options.output, gif.Error()));
    if (!outputs.WriteState(session, error) || !outputs.WriteTrace(trace, error) || !outputs.Commit(error))
        return Report::OutputError(error);
    return 0;
}

} // namespace cli
