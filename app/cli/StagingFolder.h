#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cli {

// A hidden folder beside the outputs, where they are written in full before
// they are moved into place, so that a failure leaves nothing half-written.
// What is not committed is removed with the folder, and a commit can be
// undone until the folder goes: the files it replaced are kept until then.
class StagingFolder {
public:
    // Null, with error set to an errno value, when nothing can be written in
    // destinationFolder.
    static std::unique_ptr<StagingFolder> Create(const std::filesystem::path& destinationFolder, int& error);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    const std::filesystem::path& DestinationFolder() const { return m_destinationFolder; }
    // Moves every file of the staging folder into the destination folder;
    // on a failure, failed is the destination that could not be replaced.
    int CommitFiles(std::filesystem::path& failed);
    // Makes the staging folder itself the folder destination, which must not
    // exist or be empty.
    int CommitAsFolder(const std::filesystem::path& destination);
    // Puts back what the commits replaced, and removes what they added.
    void Undo();

private:
    StagingFolder(std::filesystem::path destinationFolder, std::filesystem::path path);

    std::filesystem::path m_destinationFolder;
    std::filesystem::path m_path;
    // The files replaced by CommitFiles, under their names.
    std::filesystem::path m_previous;
    struct Moved {
        std::filesystem::path destination;
        bool bExisted; // it replaced a file
        bool bKept;    // which is in m_previous
    };
    std::vector<Moved> m_moved;
    std::filesystem::path m_folderCommitted;
};

} // namespace cli
