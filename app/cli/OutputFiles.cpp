/*
 * Carries the outputs of a run from the options to their destinations through staging folders.
 * Prepare checks them and creates the staged files, WriteState and WriteTrace fill them, and
 * Commit puts them in place, so Prepare must succeed before the others are called. A state that
 * goes to a stream is held in memory until Commit instead. If a folder fails to commit, the ones
 * already done are undone.
 */
#include "app/cli/OutputFiles.h"

#include "app/cli/HeadlessSession.h"
#include "app/cli/Report.h"
#include "app/cli/StateJson.h"
#include "platform/files/Files.h"
#include "platform/gdi/GdiTrace.h"
#include "platform/process/Interruption.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStandardOutput = "-";

// "frames/" names the folder "frames".
fs::path FolderName(const fs::path& path) { return path.has_filename() ? path : path.parent_path(); }

// A name of the images a trace script puts beside it: "<stem>-src<N>.ppm".
bool IsTraceImage(const fs::path& name, const fs::path& trace)
{
    const std::string text = name.filename().string();
    const std::string prefix = trace.stem().string() + "-src";
    // The length test demands at least one character between prefix and extension, since all_of
    // accepts an empty text. With a trace run.txt, run-src12.ppm leaves 12, while run-src.ppm is
    // turned down.
    if (!text.starts_with(prefix) || !text.ends_with(".ppm") || text.size() <= prefix.size() + 4)
        return false;
    const std::string number = text.substr(prefix.size(), text.size() - prefix.size() - 4);
    return std::ranges::all_of(number, [](unsigned char c) { return std::isdigit(c); });
}

// Compares text, so both paths must be in the same canonical form. The separator test keeps
// /a/frames2/x from counting as inside /a/frames, and the folder itself does not count either.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    const fs::path::string_type& inner = path.native();
    const fs::path::string_type& outer = folder.native();
    return inner.size() > outer.size() && inner.starts_with(outer) &&
           inner[outer.size()] == fs::path::preferred_separator;
}

} // namespace

OutputFiles::OutputFiles(const Options& options) : m_options(options)
{
    // m_state and m_trace point into this vector; room for all three entries keeps emplace_back
    // from moving them.
    m_outputs.reserve(3);
    // A snapshot has one picture whatever the format says; an export to a folder has no single
    // picture to list.
    if (options.format != Options::Format::Folder || options.command == Options::Command::Snapshot)
        m_outputs.push_back({"the picture", options.output.string(), {}, false, {}});
    if (!options.statePath.empty())
        m_state = &m_outputs.emplace_back(Output {"--state", options.statePath.string(), {}, false, {}});
    if (!options.tracePath.empty())
        m_trace = &m_outputs.emplace_back(Output {"--trace", options.tracePath.string(), {}, false, {}});
}

bool OutputFiles::Prepare(std::string& error)
{
    const bool bFrames = m_options.command == Options::Command::Export && m_options.format == Options::Format::Folder;
    if (bFrames && !LookAtFramesFolder(error))
        return false;
    // Nothing is staged until each output has passed Look and CheckDistinct, so a refusal up to
    // here has no staging folder to clear away.
    for (Output& output : m_outputs) {
        if (!Look(output, &output == m_state, error))
            return false;
    }
    if (!CheckDistinct(error))
        return false;
    if (bFrames) {
        int failure = 0;
        m_frames = StagingFolder::Create(files::FolderOf(m_framesFolder), failure);
        if (!m_frames) {
            error = Report::CannotWrite(m_options.output.string(), files::Reason(failure));
            return false;
        }
        m_picture = m_frames->Path();
    }
    for (Output& output : m_outputs) {
        if (!output.bStream && !Stage(output, error))
            return false;
    }
    // The constructor adds the picture first, so front is its entry.
    if (!bFrames)
        m_picture = m_outputs.front().staged;
    return true;
}

bool OutputFiles::Look(Output& output, bool bMayStream, std::string& error) const
{
    // destination stays empty here, which CheckDistinct reads as standard output.
    if (bMayStream && output.given == kStandardOutput) {
        output.bStream = true;
        return true;
    }
    const fs::path given = files::PathOf(output.given);
    if (!given.has_filename()) {
        error = Report::Quoted(output.given) + " names a folder, not a file";
        return false;
    }
    const files::Place place = files::Locate(given);
    if (place.error != 0) {
        error = Report::CannotWrite(output.given, files::Reason(place.error));
        return false;
    }
    output.destination = place.path;
    // A file that is already open counts as a stream. The state may be written to one; for the
    // other outputs an open regular file ends in the error below.
    const bool bStream = place.bOpenFile || place.kind == files::Kind::Stream;
    if (bStream && bMayStream && place.kind != files::Kind::Folder && place.kind != files::Kind::Other) {
        output.bStream = true;
        return true;
    }
    if (place.kind == files::Kind::Missing || (place.kind == files::Kind::Regular && !place.bOpenFile))
        return true;
    const std::string what = place.noun.empty() ? std::string("an open file") : std::string(place.noun);
    error = Report::Quoted(output.given) + " is " + what + "; " + output.role + " is written only to " +
            (bMayStream ? "a regular file, a pipe or a device" : "a regular file");
    return false;
}

bool OutputFiles::LookAtFramesFolder(std::string& error)
{
    const fs::path folder = FolderName(m_options.output);
    const files::Place place = files::Locate(folder);
    std::error_code ec;
    if (place.error != 0) {
        error = Report::CannotWrite(m_options.output.string(), files::Reason(place.error));
        return false;
    }
    // is_empty returns false on an error, so a folder that cannot be read is refused like a full
    // one.
    if (place.kind != files::Kind::Missing &&
        (place.kind != files::Kind::Folder || place.bOpenFile || !fs::is_empty(place.path, ec))) {
        error = Report::Quoted(folder.string()) + " exists and is not an empty folder";
        return false;
    }
    m_framesFolder = place.path;
    return true;
}

bool OutputFiles::CheckDistinct(std::string& error) const
{
    const fs::path frames = m_framesFolder.empty() ? fs::path() : files::Canonical(m_framesFolder);
    std::vector<std::pair<fs::path, const Output*>> seen;
    for (const Output& output : m_outputs) {
        // Keys are canonical so that two spellings of one file compare equal.
        const fs::path key = output.destination.empty() ? fs::path(kStandardOutput)
                                                         : files::Canonical(output.destination);
        for (const auto& [other, earlier] : seen) {
            if (other == key) {
                error = output.role + " " + Report::Quoted(output.given) + " names the same file as " +
                        earlier->role + " " + Report::Quoted(earlier->given) + ": each output needs its own";
                return false;
            }
        }
        if (!frames.empty() && IsInside(key, frames)) {
            error = Report::Quoted(output.given) + " is inside the folder of frames " +
                    Report::Quoted(m_options.output.string()) + "; write it elsewhere";
            return false;
        }
        seen.emplace_back(key, &output);
    }
    // The trace's images are not in m_outputs, so their names are checked by pattern: with a trace
    // run.txt, a picture run-src0.ppm in the same folder is refused.
    if (m_trace) {
        const fs::path trace = files::Canonical(m_trace->destination);
        for (const auto& [key, output] : seen) {
            if (output != m_trace && key.parent_path() == trace.parent_path() && IsTraceImage(key, trace)) {
                error = Report::Quoted(output->given) + " is where --trace " + Report::Quoted(m_trace->given) +
                        " puts its images: each output needs its own name";
                return false;
            }
        }
    }
    return true;
}

bool OutputFiles::Stage(Output& output, std::string& error)
{
    const fs::path folder = files::FolderOf(output.destination);
    // Outputs bound for one folder share a staging folder; the reference lets a new one be stored
    // straight in the map.
    std::unique_ptr<StagingFolder>& staging = m_folders[files::Canonical(folder)];
    int failure = 0;
    if (!staging)
        staging = StagingFolder::Create(folder, failure);
    // The staged file is made now, so that a name the folder cannot take is
    // found before anything is written.
    if (staging && (failure = files::CreateFile(staging->Path() / output.destination.filename())) == 0) {
        output.staged = staging->Path() / output.destination.filename();
        return true;
    }
    error = Report::CannotWrite(output.given, files::Reason(failure));
    return false;
}

bool OutputFiles::WriteState(const HeadlessSession& session, std::string& error)
{
    if (!m_state)
        return true;
    const std::string json = StateJson::Of(session.View(), session.Timers()).dump(2) + '\n';
    if (m_state->bStream) {
        // Held back until Commit, so a run that fails before then sends nothing.
        m_streamBytes = json;
        return true;
    }
    if (const int failure = files::WriteFile(m_state->staged, json); failure != 0) {
        error = Report::CannotWrite(m_state->given, files::Reason(failure));
        return false;
    }
    return true;
}

bool OutputFiles::WriteTrace(const GdiTrace& trace, std::string& error) const
{
    if (!m_trace)
        return true;
    if (!trace.Save(m_trace->staged)) {
        // errno must be read before another call can change it.
        error = Report::CannotWrite(m_trace->given, files::Reason(errno));
        return false;
    }
    return true;
}

bool OutputFiles::Commit(std::string& error)
{
    // The stream goes first because UndoAll cannot recall bytes; if it fails, no folder has been
    // committed yet.
    if (m_state && m_state->bStream) {
        const int failure =
            files::WriteToStream(m_state->destination, m_streamBytes, &process::Interruption::Requested);
        if (failure != 0) {
            error = Report::CannotWrite(m_state->given, files::Reason(failure));
            return false;
        }
    }
    for (auto& [folder, staging] : m_folders) {
        fs::path failed;
        if (const int failure = staging->CommitFiles(failed); failure != 0) {
            // Covers the folders committed in earlier rounds of the loop as well as the one that
            // failed.
            UndoAll();
            // The failed destination is traced back to its output so that the message can show the
            // name as given; without a match the path itself is shown.
            const auto named = std::ranges::find_if(m_outputs, [&](const Output& o) {
                return files::FolderOf(o.destination) / o.destination.filename() == failed;
            });
            error = Report::CannotWrite(named != m_outputs.end() ? named->given : failed.string(),
                                        files::Reason(failure));
            return false;
        }
    }
    if (m_frames) {
        if (const int failure = m_frames->CommitAsFolder(m_framesFolder); failure != 0) {
            UndoAll();
            // Prepare had found the folder missing or empty, so these codes mean it has been
            // created or filled since.
            error = failure == ENOTEMPTY || failure == EEXIST
                        ? Report::Quoted(FolderName(m_options.output).string()) + " exists and is not an empty folder"
                        : Report::CannotWrite(m_options.output.string(), files::Reason(failure));
            return false;
        }
    }
    return true;
}

// m_frames is left out: its commit is the last step, so it has not succeeded whenever this runs.
void OutputFiles::UndoAll()
{
    for (auto& [folder, staging] : m_folders)
        staging->Undo();
}

} // namespace cli
