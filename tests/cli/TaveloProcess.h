#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavelo::test {

// One run of a program in a folder, with what it printed and its exit status.
struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

ProcessResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder);

// A fresh folder for one test's files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // The names in the folder, sorted, hidden ones included.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path m_path;
};

} // namespace tavelo::test
