/*
 * Keeps a run's outputs away from their destinations until they are complete. Prepare chooses a
 * staged path for each output before any work is done, the writers fill those paths, and Commit
 * moves the results into place. If Commit is not reached, the staging folders remove their
 * contents when this object goes. Error messages name the destination the user gave, not the
 * staged path.
 */
#include "app/cli/OutputFiles.h"

#include "app/cli/HeadlessSession.h"
#include "app/cli/Report.h"
#include "app/cli/StateJson.h"
#include "platform/gdi/GdiTrace.h"

#include <fstream>

namespace cli {

namespace fs = std::filesystem;

namespace {

// "frames/" names the folder "frames".
fs::path FolderName(const fs::path& path) { return path.has_filename() ? path : path.parent_path(); }

} // namespace

OutputFiles::OutputFiles(const Options& options) : m_options(options) {}

bool OutputFiles::Prepare(std::string& error)
{
    if (m_options.format == Options::Format::Folder) {
        if (!PrepareFramesFolder(error))
            return false;
    } else if ((m_picture = Stage(m_options.output, error)).empty()) {
        return false;
    }
    if (!m_options.statePath.empty() && (m_state = Stage(m_options.statePath, error)).empty())
        return false;
    if (!m_options.tracePath.empty() && (m_trace = Stage(m_options.tracePath, error)).empty())
        return false;
    return true;
}

bool OutputFiles::PrepareFramesFolder(std::string& error)
{
    const fs::path folder = FolderName(m_options.output);
    std::error_code ec;
    // A missing or an empty folder will do, since the rename in CommitAsFolder can replace an
    // empty one.
    if (fs::exists(folder, ec) && !(fs::is_directory(folder, ec) && fs::is_empty(folder, ec))) {
        error = Report::Quoted(folder.string()) + " exists and is not an empty folder";
        return false;
    }
    // Staged in the parent, so that the whole folder can be renamed into place beside it.
    m_frames = StagingFolder::Create(folder.parent_path(), error);
    if (!m_frames)
        return false;
    m_picture = m_frames->Path();
    return true;
}

fs::path OutputFiles::Stage(const fs::path& destination, std::string& error)
{
    if (!destination.has_filename()) {
        error = Report::Quoted(destination.string()) + " names a folder, not a file";
        return {};
    }
    // Outputs with the same parent path share a staging folder: a.png and a.json both use the
    // empty key. A failed Create leaves a null entry here, so Commit must not follow a failed
    // Prepare.
    std::unique_ptr<StagingFolder>& folder = m_folders[destination.parent_path()];
    if (!folder)
        folder = StagingFolder::Create(destination.parent_path(), error);
    if (!folder)
        return {};
    return folder->Path() / destination.filename();
}

bool OutputFiles::WriteState(const HeadlessSession& session, std::string& error) const
{
    // An empty path means the state was not asked for, which counts as success.
    if (m_state.empty())
        return true;
    std::ofstream out(m_state);
    out << StateJson::Of(session.View(), session.Timers()).dump(2) << '\n';
    // Closed before the check, so that a failure to flush the last buffered bytes is noticed too.
    out.close();
    if (!out) {
        error = Report::CannotWrite(m_options.statePath);
        return false;
    }
    return true;
}

bool OutputFiles::WriteTrace(const GdiTrace& trace, std::string& error) const
{
    if (m_trace.empty())
        return true;
    if (!trace.Save(m_trace)) {
        error = Report::CannotWrite(m_options.tracePath);
        return false;
    }
    return true;
}

bool OutputFiles::Commit(std::string& error)
{
    // Stops at the first failure; files already moved stay where they are.
    for (auto& [folder, staging] : m_folders) {
        if (!staging->CommitFiles(error))
            return false;
    }
    return !m_frames || m_frames->CommitAsFolder(FolderName(m_options.output), error);
}

} // namespace cli
