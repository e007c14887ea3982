#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// The outputs of one command, all or nothing: every output is looked at
// before any is written, devices are never renamed over, the same file is
// never named twice, and whatever ends the command leaves no partial file,
// no staging folder and every previous file as it was.

namespace {

namespace fs = std::filesystem;
using tavelo::test::ProcessResult;
using tavelo::test::RunningProgram;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectOneLine(const ProcessResult& run, int status, const std::string& named)
{
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_TRUE(run.err.starts_with("tavelo: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
}

// The folder as setUp left it: the names, and every file's content.
std::vector<std::string> Contents(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path relative = entry.path().lexically_relative(folder);
        found.push_back(relative.string() +
                        (entry.is_regular_file() && !entry.is_symlink() ? "=" + Read(entry.path()) : ""));
    }
    std::ranges::sort(found);
    return found;
}

// A command refused before anything is written: its folder, previous files
// and links stay exactly as they were.
struct Refusal {
    std::string name;
    std::vector<std::string> args;
    std::string named;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedOutputs : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedOutputs, LeaveEveryFileAsItWas)
{
    const Refusal& c = GetParam();
    ScratchFolder folder;
    for (const char* name : {"A", "B", "B/dir", "D", "D/isdir.png", "fr1"})
        fs::create_directory(folder / name);
    std::ofstream(folder / "A" / "out.png") << "old picture";
    std::ofstream(folder / "D" / "keep.json") << "old state";
    std::ofstream(folder / "o.png") << "old o";
    std::ofstream(folder / "x") << "old x";
    fs::create_symlink("x", folder / "link-to-x");
    const std::vector<std::string> before = Contents(folder.Path());

    ExpectOneLine(RunProgram(TAVELO_PROGRAM, c.args, folder.Path()), 2, c.named);
    EXPECT_EQ(Contents(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RefusedOutputs,
    ::testing::Values(
        // Every output is looked at before any is written.
        Refusal {"StateIsAFolder", {"snapshot", "A/out.png", "--state", "B/dir"}, "'B/dir' is a folder"},
        Refusal {"PictureIsAFolder", {"snapshot", "D/isdir.png", "--state", "D/keep.json"}, "'D/isdir.png' is a folder"},
        Refusal {"TraceIsAFolder", {"snapshot", "A/out.png", "--trace", "B/dir"}, "'B/dir' is a folder"},
        Refusal {"StateInsideTheFrames", {"export", "fr1/", "--seconds", "0.1", "--state", "fr1/state.json"},
                 "'fr1/state.json' is inside the folder of frames 'fr1/'"},
        // The same file twice, however it is spelt.
        Refusal {"PictureAndState", {"snapshot", "o.png", "--state", "o.png"}, "--state 'o.png' names the same file as the picture 'o.png'"},
        Refusal {"StateAndTrace", {"snapshot", "A/out.png", "--state", "x", "--trace", "x"}, "--trace 'x' names the same file as --state 'x'"},
        Refusal {"OtherSpelling", {"snapshot", "A/out.png", "--state", "./B/../x", "--trace", "x"}, "names the same file"},
        Refusal {"ThroughALink", {"snapshot", "A/out.png", "--state", "link-to-x", "--trace", "x"}, "names the same file"},
        Refusal {"TraceImage", {"snapshot", "t-src0.ppm", "--trace", "t.gdi"}, "where --trace 't.gdi' puts its images"},
        // Devices are never renamed over; a trace, several files, needs a folder.
        Refusal {"TraceToADevice", {"snapshot", "A/out.png", "--trace", "/dev/null"}, "'/dev/null' is a device"},
        Refusal {"StateToAFullDevice", {"snapshot", "A/out.png", "--state", "/dev/full"}, "cannot write '/dev/full': No space left on device"},
        Refusal {"PictureToADevice", {"export", "/dev/null/x.gif"}, "cannot write '/dev/null/x.gif': Not a directory"},
        // Messages name the path as given, with the system's reason, on one line.
        Refusal {"MissingFolder", {"snapshot", "A/out.png", "--state", "none/s.json"}, "cannot write 'none/s.json': No such file or directory"},
        Refusal {"InProc", {"export", "/proc/clip.gif"}, "cannot write '/proc/clip.gif': "},
        Refusal {"NewlineInAName", {"snapshot", "A/out.png", "--state", "no\nne/s.json"}, "cannot write 'no\\nne/s.json': "},
        Refusal {"NameTooLong", {"snapshot", std::string(300, 'a') + ".png"}, "File name too long"},
        // Every count is bounded to what can finish, every number checked.
        Refusal {"HugeSeconds", {"export", "x.gif", "--seconds", "1e308"}, "more than 1000000 frames"},
        Refusal {"HugeTime", {"snapshot", "A/out.png", "--time", "9223372036854775807"}, "0 to 3600000"},
        Refusal {"ManyTicks", {"export", "x.gif", "--scene", "6", "--ticks", "2000000000"}, "0 to 10000000"}),
    [](const auto& info) { return info.param.name; });

TEST(DeviceOutputs, TheStateIsWrittenToAStreamAndTheDeviceStays)
{
    ScratchFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::string fromFifo;
    std::thread reader([&] { fromFifo = Read(folder / "fifo"); });
    const ProcessResult toFifo = RunProgram(TAVELO_PROGRAM, {"snapshot", "a.png", "--state", "fifo"}, folder.Path());
    reader.join();
    EXPECT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_TRUE(fromFifo.starts_with("{")) << fromFifo;

    const ProcessResult toStdout = RunProgram(TAVELO_PROGRAM, {"snapshot", "b.png", "--state", "-"}, folder.Path());
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, fromFifo);

    const ProcessResult toNull = RunProgram(TAVELO_PROGRAM, {"snapshot", "c.png", "--state", "/dev/null"}, folder.Path());
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string> {"a.png", "b.png", "c.png", "fifo"}));
}

TEST(Messages, ARelativeOutputInAnUnwritableFolderIsNamedAsGiven)
{
    ScratchFolder folder;
    std::vector<std::string> command {"snapshot", "out.png"};
    fs::path program = TAVELO_PROGRAM;
    if (geteuid() == 0) {
        // Root writes anywhere: the program runs as nobody, in a folder of root's own.
        if (!fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "no setpriv to run the program as another user";
        command.insert(command.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", TAVELO_PROGRAM});
        program = "/usr/bin/setpriv";
    } else {
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    const ProcessResult run = RunProgram(program, command, folder.Path());
    fs::permissions(folder.Path(), fs::perms::owner_all);
    ExpectOneLine(run, 2, "cannot write 'out.png': Permission denied");
    EXPECT_TRUE(folder.Names().empty());
}

TEST(DeviceOutputs, APipeWithoutAReaderIsWaitedForUntilCtrlC)
{
    ScratchFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    RunningProgram program(TAVELO_PROGRAM, {"snapshot", "a.png", "--state", "fifo"}, folder.Path());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    program.Signal(SIGINT);
    EXPECT_EQ(program.Wait(), 130);
    EXPECT_EQ(folder.Names(), std::vector<std::string> {"fifo"});
}

TEST(Commit, AFileThatCannotBeReplacedPutsBackTheOnesAlreadyMoved)
{
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root to set up files of two users, and setpriv";
    // As nobody: A/out.png is nobody's and replaced first; B is a sticky
    // folder where B/state.json, another user's, cannot be replaced.
    ScratchFolder folder;
    fs::permissions(folder.Path(), fs::perms::all);
    fs::create_directory(folder / "A");
    fs::create_directory(folder / "B");
    fs::permissions(folder / "A", fs::perms::all);
    fs::permissions(folder / "B", fs::perms::all | fs::perms::sticky_bit);
    std::ofstream(folder / "A" / "out.png") << "previous picture";
    std::ofstream(folder / "B" / "state.json") << "previous state";
    ASSERT_EQ(chown((folder / "A" / "out.png").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown((folder / "B" / "state.json").c_str(), 12345, 12345), 0);
    fs::permissions(folder / "B" / "state.json", fs::perms::all);
    const ProcessResult run = RunProgram(
        "/usr/bin/setpriv",
        {"--reuid=65534", "--regid=65534", "--clear-groups", TAVELO_PROGRAM, "snapshot", "A/out.png", "--state", "B/state.json"},
        folder.Path());
    ExpectOneLine(run, 2, "cannot write 'B/state.json': Operation not permitted");
    EXPECT_TRUE(Read(folder / "A" / "out.png") == "previous picture") << "the picture moved first is put back";
    EXPECT_TRUE(Read(folder / "B" / "state.json") == "previous state");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "A"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "B"), fs::directory_iterator()), 1);
}

// tavelo ARGS run by sh with a file size limit of 20 KiB.
ProcessResult RunLimited(const std::vector<std::string>& args, const fs::path& folder)
{
    std::vector<std::string> shell {"-c", "ulimit -f 20; exec \"$0\" \"$@\"", TAVELO_PROGRAM};
    shell.insert(shell.end(), args.begin(), args.end());
    return RunProgram("/bin/sh", shell, folder);
}

TEST(WriteErrors, TheFileSizeLimitLeavesThePreviousFilesInEveryFormat)
{
    const std::vector<std::vector<std::string>> commands {
        {"snapshot", "out.png"},
        {"snapshot", "out.ppm"},
        {"snapshot", "small.png", "--scene", "3", "--trace", "out.gdi"},
        {"export", "out.gif", "--seconds", "2"},
        {"export", "out.mp4", "--seconds", "2"},
        {"export", "out.webm", "--seconds", "2"},
        {"export", "frames/", "--seconds", "2"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[1]);
        ScratchFolder folder;
        const bool bFile = args[1] != "frames/";
        if (bFile)
            std::ofstream(folder / args[1]) << "previous";
        ExpectOneLine(RunLimited(args, folder.Path()), 2, "File too large");
        EXPECT_EQ(folder.Names(), bFile ? std::vector<std::string> {args[1]} : std::vector<std::string> {});
        if (bFile) {
            EXPECT_EQ(Read(folder / args[1]), "previous");
        }
    }
}

TEST(WriteErrors, AClosedStandardErrorLeavesNoStagingFolder)
{
    ScratchFolder folder;
    std::ofstream(folder / "out.png") << "previous";
    // The reader of standard error is gone before the error is reported.
    const ProcessResult run = RunProgram(
        "/bin/sh", {"-c", "\"$0\" snapshot out.png --state /dev/full 2>&1 >/dev/null | true; echo done", TAVELO_PROGRAM},
        folder.Path());
    EXPECT_EQ(run.out, "done\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string> {"out.png"});
    EXPECT_EQ(Read(folder / "out.png"), "previous");
}

// Long work that every ending signal stops within a moment, leaving the
// folder as it was. (Colour ticks are not among them: their bound runs in
// well under a second, before a signal could be sent.)
struct LongWork {
    std::string name;
    std::vector<std::string> args;
};

void PrintTo(const LongWork& c, std::ostream* os) { *os << c.name; }

class Interrupted : public ::testing::TestWithParam<LongWork> {};

TEST_P(Interrupted, StopsWithinAMomentAndLeavesNothing)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ScratchFolder folder;
        std::ofstream(folder / GetParam().args[1]) << "previous";
        RunningProgram program(TAVELO_PROGRAM, GetParam().args, folder.Path());
        // The staging folder appears once the outputs are prepared.
        for (int wait = 0; wait < 200 && folder.Names().size() < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(folder.Names().size(), 2u);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto sent = std::chrono::steady_clock::now();
        program.Signal(signal);
        EXPECT_EQ(program.Wait(), 128 + signal);
        // Generous, for sanitizer builds on a busy machine: without the looks at
        // the flag these runs take minutes.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        EXPECT_EQ(folder.Names(), std::vector<std::string> {GetParam().args[1]});
        EXPECT_EQ(Read(folder / GetParam().args[1]), "previous");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, Interrupted,
    ::testing::Values(LongWork {"Ticks", {"snapshot", "out.png", "--scene", "6", "--ticks", "10000000"}},
                      LongWork {"Clock", {"snapshot", "out.png", "--scene", "7", "--time", "3600000"}},
                      LongWork {"ExportTicks", {"export", "out.gif", "--scene", "6", "--ticks", "10000000"}},
                      LongWork {"ExportFrames", {"export", "out.gif", "--scene", "7", "--seconds", "3600"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
