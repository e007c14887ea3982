/*
 * Holds a temporary folder beside a destination, so that finished work arrives there by rename.
 * Create makes the folder and its owner fills it; then either CommitFiles moves the entries out
 * one by one, or CommitAsFolder renames the folder itself. The destructor removes whatever is
 * left, which without a commit is everything.
 */
#include "app/cli/StagingFolder.h"

#include "app/cli/Report.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>

namespace cli {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, const std::error_code& ec)
{
    return Report::CannotWrite(path, ec.message());
}

// Staged files and folders are private to their maker; what is committed
// gets the access that the user's umask gives new files.
void GrantUsualAccess(const fs::path& path, unsigned mode)
{
    // The mask can only be read by setting it, hence the second call to put it back. With a mask
    // of 022, 0666 becomes 0644 and 0777 becomes 0755.
    const mode_t mask = umask(0);
    umask(mask);
    std::error_code ec;
    fs::permissions(path, static_cast<fs::perms>(mode & ~mask), ec);
}

} // namespace

std::unique_ptr<StagingFolder> StagingFolder::Create(const fs::path& destinationFolder, std::string& error)
{
    // A bare file name has an empty parent path, which stands for the current directory.
    const fs::path folder = destinationFolder.empty() ? fs::path(".") : destinationFolder;
    std::string pattern = (folder / ".tavelo-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        error = Describe(destinationFolder, std::error_code(errno, std::generic_category()));
        return nullptr;
    }
    return std::unique_ptr<StagingFolder>(new StagingFolder(folder, pattern));
}

StagingFolder::StagingFolder(fs::path destinationFolder, fs::path path)
    : m_destinationFolder(std::move(destinationFolder)), m_path(std::move(path))
{
}

StagingFolder::~StagingFolder()
{
    std::error_code ec;
    // The error code keeps a file system failure from throwing out of the destructor. After
    // CommitAsFolder the path is gone and there is nothing to remove.
    fs::remove_all(m_path, ec);
}

bool StagingFolder::CommitFiles(std::string& error)
{
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path, ec)) {
        const fs::path target = m_destinationFolder / entry.path().filename();
        GrantUsualAccess(entry.path(), 0666);
        // Replaces an existing file of that name. A rename cannot cross file systems, which is why
        // staging happens beside the destination.
        fs::rename(entry.path(), target, ec);
        if (ec) {
            error = Describe(target, ec);
            return false;
        }
    }
    // If the folder could not be opened, the loop ran over nothing and ec still holds the reason.
    if (ec) {
        error = Describe(m_path, ec);
        return false;
    }
    return true;
}

bool StagingFolder::CommitAsFolder(const fs::path& destination, std::string& error)
{
    GrantUsualAccess(m_path, 0777);
    std::error_code ec;
    fs::rename(m_path, destination, ec);
    if (ec) {
        // The destination may have been filled since it was first checked; systems may report that
        // with either code.
        error = ec == std::errc::directory_not_empty || ec == std::errc::file_exists
                    ? Report::Quoted(destination.string()) + " exists and is not an empty folder"
                    : Describe(destination, ec);
        return false;
    }
    return true;
}

} // namespace cli
