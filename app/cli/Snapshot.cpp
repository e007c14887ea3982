/*
 * Paints one frame and writes it as a picture, with the state and the trace when asked. The
 * outputs are staged first and put in place by the Commit at the end, so an earlier return leaves
 * the destinations as they were, and the staged files go with the OutputFiles object.
 */
#include "app/cli/Snapshot.h"

#include "app/cli/Framing.h"
#include "app/cli/HeadlessSession.h"
#include "app/cli/OutputFiles.h"
#include "app/cli/Report.h"
#include "platform/files/Files.h"
#include "platform/gdi/GdiTrace.h"
#include "platform/gdi/Ppm.h"
#include "platform/process/Interruption.h"
#include "render/PngFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace cli {

namespace {

bool IsPpm(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // tolower is undefined for a negative char, hence the unsigned parameter.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".ppm";
}

} // namespace

int Snapshot::Run()
{
    OutputFiles outputs(m_options);
    std::string error;
    if (!outputs.Prepare(error))
        return Report::OutputError(error);

    HeadlessSession session(m_options);
    // Asked before Started, so that a signal during the start gives its own status and not
    // kStartStatus.
    if (process::Interruption::Requested())
        return Report::Interrupted(process::Interruption::Status());
    if (!session.Started())
        return Report::StartError();
    GdiTrace trace;
    session.Paint(m_options.tracePath.empty() ? nullptr : &trace);

    const render::Image image = Framing::Of(m_options, session).Apply(session.Canvas());
    // The format follows the name given on the command line, and FRAME.PPM counts as .ppm.
    const bool written = IsPpm(m_options.output)
                             ? WritePpm(outputs.Picture(), image.pixels.data(), image.width, image.height)
                             : render::WritePng(outputs.Picture(), image);
    if (!written)
        return Report::OutputError(Report::CannotWrite(m_options.output.string(), files::Reason(errno)));
    if (!outputs.WriteState(session, error) || !outputs.WriteTrace(trace, error))
        return Report::OutputError(error);
    if (process::Interruption::Requested())
        return Report::Interrupted(process::Interruption::Status());
    // Commit can also fail because a signal stopped it, which is then reported as an interruption.
    if (!outputs.Commit(error))
        return process::Interruption::Requested() ? Report::Interrupted(process::Interruption::Status())
                                                  : Report::OutputError(error);
    return 0;
}

} // namespace cli
