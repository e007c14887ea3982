/*
 * Moves finished files from a temporary folder into the destination by renaming, and can take that
 * back. CommitFiles notes its moves in m_moved and keeps replaced files in m_previous; Undo reads
 * both, and so must run before the destructor deletes the folders.
 */
#include "app/cli/StagingFolder.h"

#include "platform/files/Files.h"

#include <cerrno>

namespace cli {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefix = ".tavelo-";
} // namespace

std::unique_ptr<StagingFolder> StagingFolder::Create(const fs::path& destinationFolder, int& error)
{
    const fs::path folder = destinationFolder.empty() ? fs::path(".") : destinationFolder;
    fs::path made;
    if ((error = files::MakeFolder(folder, kPrefix, made)) != 0)
        return nullptr;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<StagingFolder>(new StagingFolder(folder, made));
}

StagingFolder::StagingFolder(fs::path destinationFolder, fs::path path)
    : m_destinationFolder(std::move(destinationFolder)), m_path(std::move(path))
{
}

StagingFolder::~StagingFolder()
{
    // After CommitAsFolder the staging folder is the destination itself, so it must stay.
    if (m_folderCommitted.empty())
        files::RemoveAll(m_path);
    if (!m_previous.empty())
        files::RemoveAll(m_previous);
}

int StagingFolder::CommitFiles(fs::path& failed)
{
    std::error_code ec;
    std::vector<fs::path> staged;
    // Listed in full first, since renaming files out of a folder while iterating over it may upset
    // the iteration.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path, ec))
        staged.push_back(entry.path());
    if (ec) {
        failed = m_path;
        return ec.value();
    }
    for (const fs::path& file : staged) {
        const fs::path target = m_destinationFolder / file.filename();
        // The file replaced is kept under a second name until the commit holds.
        bool bKept = false;
        // symlink_status does not follow a link, so a dangling one at the target still counts as
        // existing.
        const bool bExisted = fs::exists(fs::symlink_status(target, ec));
        if (bExisted) {
            if (m_previous.empty())
                files::MakeFolder(m_destinationFolder, kPrefix, m_previous);
            bKept = !m_previous.empty() && files::Link(target, m_previous / file.filename()) == 0;
        }
        files::GrantUsualAccess(file, false);
        if (const int error = files::Rename(file, target); error != 0) {
            failed = target;
            return error;
        }
        // Noted only after the rename succeeded; when a later file fails, the earlier moves stay
        // in place until Undo.
        m_moved.push_back({target, bExisted, bKept});
    }
    return 0;
}

int StagingFolder::CommitAsFolder(const fs::path& destination)
{
    files::GrantUsualAccess(m_path, true);
    const int error = files::Rename(m_path, destination);
    if (error == 0)
        m_folderCommitted = destination;
    return error;
}

void StagingFolder::Undo()
{
    for (auto moved = m_moved.rbegin(); moved != m_moved.rend(); ++moved) {
        if (moved->bKept)
            files::Rename(m_previous / moved->destination.filename(), moved->destination);
        else if (!moved->bExisted)
            files::Remove(moved->destination);
    }
    m_moved.clear();
    // Back under its staging name, the folder is again removed by the destructor.
    if (!m_folderCommitted.empty() && files::Rename(m_folderCommitted, m_path) == 0)
        m_folderCommitted.clear();
}

} // namespace cli
