/*
 * Runs a program for a test in one of two ways. One goes through the shell, waits for the end and
 * returns the exit status with both output streams, captured in temporary files. The other uses
 * fork and execv and leaves the child running, so that it can be sent signals. That second way
 * shares the child's id in m_pid between its methods, and the id is valid only until Wait has
 * collected the child.
 */
#include "tests/cli/TaveloProcess.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavelo::test {

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell expands nothing. A quote in the text has to close the string, add
// an escaped quote and open it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProcessResult RunProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder)
{
    // The captured output goes beside the folder, so that the folder holds
    // only what the program wrote.
    const fs::path out = folder.string() + ".out";
    const fs::path err = folder.string() + ".err";
    std::string command = "cd " + Quote(folder.string()) + " && " + Quote(program.string());
    for (const std::string& arg : args)
        command += ' ' + Quote(arg);
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    ProcessResult result;
    // std::system returns a wait status, not the exit code itself: on Linux an exit with 2 arrives
    // as 512.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

RunningProgram::RunningProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder)
{
    std::vector<std::string> words {program.string()};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, so words must not change before execv.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(folder.c_str()) == 0)
            execv(argv[0], argv.data());
        // Reached only when chdir or execv failed. _exit skips the exit handlers and stdio buffers
        // copied from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
}

RunningProgram::~RunningProgram()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        Wait();
    }
}

void RunningProgram::Signal(int signal) const
{
    if (m_pid > 0)
        kill(m_pid, signal);
}

int RunningProgram::Wait()
{
    int raw = 0;
    if (m_pid <= 0 || waitpid(m_pid, &raw, 0) != m_pid)
        return -1;
    // A collected id may be given to another process. Clearing it makes later calls of Signal and
    // the destructor do nothing, and a second Wait return -1.
    m_pid = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace tavelo::test
