/*
 * Runs the built program as a child process in a fresh scratch folder and checks what a caller
 * would see: exit status, both output streams and the folder's contents. One parameterised test
 * body serves two tables of failing command lines, one about options and one about output paths.
 * Further tests cover help and version, which answer on stdout. The build must define
 * TAVELO_PROGRAM as the program to run.
 */
#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

// Usage and output errors through the built program: status 2, one line on
// stderr naming the problem, nothing written.

namespace {

namespace fs = std::filesystem;
using tavelo::test::ProcessResult;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;

struct ErrorCase {
    std::vector<std::string> args;
    // A fragment, so the rest of the wording may change. The quotes in entries such as '0' matter:
    // the scene message also mentions 10, which a bare 0 would match.
    std::string named; // the message names this
};

// GoogleTest finds this function through the namespace of ErrorCase, so both must stay in the same
// one. It makes a failed case show its command line.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    for (const std::string& arg : c.args)
        *os << arg << ' ';
}

// The scratch folder holds a file "plain" and an occupied folder "full".
class UsageError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(UsageError, ExitsWithStatusTwoAndWritesNothing)
{
    const ErrorCase& c = GetParam();
    ScratchFolder folder;
    std::ofstream(folder / "plain") << "x";
    fs::create_directory(folder / "full");
    std::ofstream(folder / "full" / "keep") << "x";
    // Taken after the setup, so the comparison below sees only what the program itself adds or
    // removes.
    const std::vector<std::string> before = folder.Names();

    const ProcessResult run = RunProgram(TAVELO_PROGRAM, c.args, folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Has to stop the test on failure: on empty output, size() - 1 in the next check would wrap
    // round to npos, the same value find returns, and that check would pass.
    ASSERT_TRUE(run.err.starts_with("tavelo: ")) << run.err;
    // The first line break must also be the last character, which proves a single, finished line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(folder.Names(), before);
    // A default-constructed iterator marks the end, so this counts the entries of "full". One
    // means that nothing was added beside "keep".
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "full"), fs::directory_iterator()), 1);
}

// Scenes 0, 8 and 11 lie below, between and above the accepted values. 99999999999 does not fit a
// 32-bit integer, and 0.01 seconds at 10 frames a second is a tenth of a frame, which rounds to
// none. Test names may hold only letters, digits and underscores, so the index serves as the name;
// inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Options, UsageError,
    ::testing::Values(
        ErrorCase {{"snapshot", "out.png", "--bogus"}, "--bogus"},
        ErrorCase {{"snapshot", "out.png", "-x"}, "-x"},
        ErrorCase {{"export", "out.gif", "--bogus=1"}, "--bogus"},
        ErrorCase {{"snapshot", "out.png", "--scene", "8"}, "'8'"},
        ErrorCase {{"snapshot", "out.png", "--scene", "0"}, "'0'"},
        ErrorCase {{"snapshot", "out.png", "--scene", "three"}, "'three'"},
        ErrorCase {{"snapshot", "out.png", "--scene"}, "--scene"},
        ErrorCase {{"snapshot", "out.png", "--ticks", "-1"}, "'-1'"},
        ErrorCase {{"snapshot", "out.png", "--color-ticks", "1.5"}, "'1.5'"},
        ErrorCase {{"snapshot", "out.png", "--ticks", "99999999999"}, "'99999999999'"},
        ErrorCase {{"snapshot", "out.png", "--time", "soon"}, "'soon'"},
        ErrorCase {{"snapshot", "out.png", "--time", "100", "--ticks", "1"}, "--time"},
        ErrorCase {{"snapshot", "out.png", "--click", "1,2"}, "'1,2'"},
        ErrorCase {{"snapshot", "out.png", "--click", "1,2:3"}, "'1,2:3'"},
        ErrorCase {{"snapshot", "out.png", "--click", "a,b:c,d"}, "'a,b:c,d'"},
        ErrorCase {{"snapshot", "out.png", "--click", "1,2:3,4x"}, "'1,2:3,4x'"},
        ErrorCase {{"snapshot", "out.png", "--fps", "10"}, "--fps"},
        ErrorCase {{"snapshot", "out.jpg"}, "out.jpg"},
        ErrorCase {{"snapshot"}, "output"},
        ErrorCase {{"snapshot", "a.png", "b.png"}, "b.png"},
        ErrorCase {{"export", "out.gif", "--fps", "0"}, "'0'"},
        ErrorCase {{"export", "out.gif", "--fps", "101"}, "'101'"},
        ErrorCase {{"export", "out.gif", "--seconds", "0"}, "'0'"},
        ErrorCase {{"export", "out.gif", "--seconds", "-2"}, "'-2'"},
        ErrorCase {{"export", "out.gif", "--seconds", "0.01", "--fps", "10"}, "frames"},
        ErrorCase {{"export"}, "output"},
        ErrorCase {{"export", "y.mov"}, "'y.mov'"},
        ErrorCase {{"export", "frames"}, "'frames'"},
        ErrorCase {{"export", "out.mp4", "--scale", "9"}, "'9'"},
        ErrorCase {{"export", "out.webm", "--scale", "0"}, "'0'"},
        ErrorCase {{"export", "out.mp4", "--sheet=1"}, "--sheet"},
        ErrorCase {{"snapshot", "out.png", "--lossless"}, "--lossless"},
        ErrorCase {{"--scene", "11"}, "'11'"},
        ErrorCase {{"--scene", "3", "--ticks", "4"}, "--ticks"},
        ErrorCase {{"--frobnicate"}, "--frobnicate"},
        ErrorCase {{"snapsot", "x.png"}, "unknown command 'snapsot'"},
        ErrorCase {{"exprot", "--seconds", "2"}, "unknown command 'exprot'"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// These cases depend on what the scratch folder holds: "missing" does not exist, "plain" is a file
// where a folder is needed, and "full" is occupied. In the --state and --trace cases the main
// output could be written, yet it must not be left behind when the second file fails.
INSTANTIATE_TEST_SUITE_P(
    Outputs, UsageError,
    ::testing::Values(
        ErrorCase {{"snapshot", "missing/out.png"}, "missing"},
        ErrorCase {{"snapshot", "plain/out.png"}, "plain"},
        ErrorCase {{"snapshot", "out.png", "--state", "missing/s.json"}, "missing"},
        ErrorCase {{"snapshot", "out.png", "--trace", "missing/t.gdi"}, "missing"},
        ErrorCase {{"snapshot", "out.png", "--state", "full/"}, "full/"},
        ErrorCase {{"export", "missing/a.gif"}, "missing"},
        ErrorCase {{"export", "missing/frames/"}, "missing"},
        ErrorCase {{"export", "missing/a.mp4"}, "missing"},
        ErrorCase {{"export", "missing/a.webm", "--lossless"}, "missing"},
        ErrorCase {{"export", "plain/a.mp4"}, "plain"},
        ErrorCase {{"export", "full/"}, "full"},
        ErrorCase {{"export", "full"}, "full"},
        ErrorCase {{"export", "plain"}, "plain"},
        ErrorCase {{"export", "a.gif", "--state", "missing/s.json"}, "missing"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Information, HelpGoesToStdout)
{
    ScratchFolder folder;
    for (const std::vector<std::string>& args : {std::vector<std::string> {"--help"}, {"snapshot", "x.png", "--help"}}) {
        const ProcessResult run = RunProgram(TAVELO_PROGRAM, args, folder.Path());
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("Usage:")) << run.out;
        EXPECT_NE(run.out.find("snapshot OUT"), std::string::npos);
        EXPECT_NE(run.out.find("--click X1,Y1:X2,Y2"), std::string::npos);
        EXPECT_NE(run.out.find("one FILE at most"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    // The second line is a complete snapshot command, so an empty folder shows that --help kept it
    // from running.
    EXPECT_TRUE(folder.Names().empty());
}

TEST(Information, HelpShowsAnExampleOfEachExportFormatAndOption)
{
    ScratchFolder folder;
    const ProcessResult run = RunProgram(TAVELO_PROGRAM, {"--help"}, folder.Path());
    std::vector<std::string> examples;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Examples are recognised by their two-space indent and the program's name, so a new
        // layout of the help text needs a change here too.
        if (line.starts_with("  tavelo export "))
            examples.push_back(line);
    }
    // The space after .mp4 and .webm means that a name at the very end of an example does not
    // count.
    for (const std::string shown : {".mp4 ", ".webm ", "--lossless", "--sheet", "--scale"}) {
        EXPECT_TRUE(std::ranges::any_of(examples, [&](const std::string& line) {
            return line.find(shown) != std::string::npos;
        })) << shown;
    }
    // The line break and indent tie the match to the start of an option's own entry, so a mention
    // inside an example or a sentence is not enough.
    for (const std::string option : {"--lossless ", "--sheet ", "--scale N "})
        EXPECT_NE(run.out.find("\n  " + option), std::string::npos) << option;
}

TEST(Information, VersionComesFromTheVersionResource)
{
    ScratchFolder folder;
    const ProcessResult run = RunProgram(TAVELO_PROGRAM, {"--version"}, folder.Path());
    EXPECT_EQ(run.status, 0);
    // Compared whole, line break included, so this number has to change together with the
    // program's version.
    EXPECT_EQ(run.out, "Tavelo 1.0.0.1\n");
    EXPECT_EQ(run.err, "");
}

} // namespace
