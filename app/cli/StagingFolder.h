#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace cli {

// A hidden folder beside the outputs, where they are written in full before
// they are moved into place, so that a failure leaves nothing half-written.
// What is not committed is removed with the folder.
class StagingFolder {
public:
    // Null, with error set, when nothing can be written in destinationFolder.
    static std::unique_ptr<StagingFolder> Create(const std::filesystem::path& destinationFolder, std::string& error);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Moves every file of the staging folder into the destination folder.
    bool CommitFiles(std::string& error);
    // Makes the staging folder itself the folder destination, which must not
    // exist or be empty.
    bool CommitAsFolder(const std::filesystem::path& destination, std::string& error);

private:
    StagingFolder(std::filesystem::path destinationFolder, std::filesystem::path path);

    std::filesystem::path m_destinationFolder;
    std::filesystem::path m_path;
};

} // namespace cli
