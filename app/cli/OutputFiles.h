#pragma once

#include "app/cli/Options.h"
#include "app/cli/StagingFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GdiTrace;

namespace cli {

class HeadlessSession;

// The outputs of one snapshot or export, all or nothing: the picture (or
// the folder of frames), the state and the trace. All are looked at before
// anything is written. Files are written in full in a staging folder beside
// their destination, and moved into place together by Commit, which puts
// back what it replaced should one of them fail. A state that goes to the
// standard output, a pipe or a device is written there at the commit, before
// the files move; nothing is ever renamed over such a name.
class OutputFiles {
public:
    explicit OutputFiles(const Options& options);

    // Makes room for every output; false with error when one cannot be
    // written, before anything is.
    bool Prepare(std::string& error);
    // Where to write the picture, or the frames for a folder of frames.
    const std::filesystem::path& Picture() const { return m_picture; }

    bool WriteState(const HeadlessSession& session, std::string& error);
    bool WriteTrace(const GdiTrace& trace, std::string& error) const;
    // False with error when an output could not be put in place; then none
    // is. An interruption stops a write to a stream that does not take it.
    bool Commit(std::string& error);

private:
    struct Output {
        std::string role;  // as messages name it: "the picture", "--state", "--trace"
        std::string given; // the name as given
        std::filesystem::path destination;
        bool bStream = false; // written to, not replaced; destination empty for the standard output
        std::filesystem::path staged;
    };

    bool Look(Output& output, bool bMayStream, std::string& error) const;
    bool LookAtFramesFolder(std::string& error);
    bool CheckDistinct(std::string& error) const;
    bool Stage(Output& output, std::string& error);
    void UndoAll();

    const Options& m_options;
    std::vector<Output> m_outputs; // the files and streams; the frames folder apart
    Output* m_state = nullptr;
    Output* m_trace = nullptr;
    std::filesystem::path m_framesFolder;
    std::map<std::filesystem::path, std::unique_ptr<StagingFolder>> m_folders;
    std::unique_ptr<StagingFolder> m_frames;
    std::filesystem::path m_picture;
    std::string m_streamBytes;
};

} // namespace cli
