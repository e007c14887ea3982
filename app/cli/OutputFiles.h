#pragma once

#include "app/cli/Options.h"
#include "app/cli/StagingFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class GdiTrace;

namespace cli {

class HeadlessSession;

// The files a snapshot or an export writes: the picture (or the folder of
// frames), the state and the trace. Each is written in a staging folder
// beside its destination, and all are moved into place by Commit.
class OutputFiles {
public:
    explicit OutputFiles(const Options& options);

    // Makes room for every output; false with error when one cannot be written.
    bool Prepare(std::string& error);
    // Where to write the picture, or the frames for a folder of frames.
    const std::filesystem::path& Picture() const { return m_picture; }

    bool WriteState(const HeadlessSession& session, std::string& error) const;
    bool WriteTrace(const GdiTrace& trace, std::string& error) const;
    bool Commit(std::string& error);

private:
    std::filesystem::path Stage(const std::filesystem::path& destination, std::string& error);
    bool PrepareFramesFolder(std::string& error);

    const Options& m_options;
    std::map<std::filesystem::path, std::unique_ptr<StagingFolder>> m_folders;
    std::unique_ptr<StagingFolder> m_frames;
    std::filesystem::path m_picture;
    std::filesystem::path m_state;
    std::filesystem::path m_trace;
};

} // namespace cli
