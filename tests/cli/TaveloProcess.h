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

// A program started in a folder and left running, its output discarded;
// ended by force if it still runs when this goes. POSIX only: it is sent
// signals.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& folder);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void Signal(int signal) const;
    // The exit status; -1 when a signal ended the program.
    int Wait();

private:
    int m_pid = -1;
};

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
