/*
 * Runs the built program on Windows and checks its refusals, its help text, names in Japanese and
 * where its output goes. Each test works in a fresh ScratchFolder, goes through Tavelo to run the
 * program there, and then compares status, streams and the folder's listing. The listing matters
 * as much as the rest: it is exact, so a leftover staging folder or a stray file fails the test.
 * Names beyond ASCII are written as UTF-8 bytes and pass through Utf8Path before the test itself
 * opens them.
 */
#include "render/PngFile.h"
#include "tests/cli/GifFrames.h"
#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// What tavelo.exe does differently on Windows, and names beyond ASCII:
// arguments come to it in UTF-16 and files are opened through the W calls.

namespace {

namespace fs = std::filesystem;
using tavelo::test::GifFrames;
using tavelo::test::ProcessResult;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;

// A path made from plain char is read in the system's code page on Windows. Going through char8_t
// makes it UTF-8 whatever that page is.
fs::path Utf8Path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

ProcessResult Tavelo(const std::vector<std::string>& args, const ScratchFolder& folder)
{
    return RunProgram(TAVELO_PROGRAM, args, folder.Path());
}

// named may be any part of the message, so a case can give just the words that matter to it.
void ExpectOneLineRefusal(const ProcessResult& run, const std::string& named)
{
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("tavelo: ")) << run.err;
    // Exactly one line: for "tavelo: x" and a newline, ten characters, the first newline has to be
    // at index 9.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
}

struct RefusalCase {
    std::vector<std::string> args;
    std::string named;
};

// GoogleTest finds this by argument-dependent lookup and shows the arguments when a case fails,
// where it would otherwise dump the object's bytes. It has to stay in the namespace of
// RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    for (const std::string& arg : c.args)
        *os << arg << ' ';
}

class WindowsRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WindowsRefusal, OneLineStatusTwoAndNothingWritten)
{
    ScratchFolder folder;
    std::ofstream(folder / "a.tav") << "x";
    ExpectOneLineRefusal(Tavelo(GetParam().args, folder), GetParam().named);
    // The input file must survive, and the refused exports and snapshot must leave nothing beside
    // it.
    EXPECT_EQ(folder.Names(), std::vector<std::string> {"a.tav"});
}

// The last case writes into a folder that the test never creates; its name must come back in the
// message as the same UTF-8 bytes. Cases are named by index, case0 to case8, because GoogleTest
// allows only letters, digits and underscores in a name, and the arguments hold dots and dashes.
INSTANTIATE_TEST_SUITE_P(
    VideoScreenModesAndWindow, WindowsRefusal,
    ::testing::Values(RefusalCase {{"export", "clip.mp4"}, "'clip.mp4': video export (.mp4, .webm) is Linux-only"},
                      RefusalCase {{"export", "clip.webm", "--lossless"}, "is Linux-only"},
                      RefusalCase {{"--root"}, "Linux's screen modes"},
                      RefusalCase {{"--fullscreen", "--scene", "3"}, "Linux's screen modes"},
                      RefusalCase {{"-window-id", "0x1200007"}, "Linux's screen modes"},
                      RefusalCase {{"a.tav", "x.png"}, "unexpected argument 'x.png'"},
                      RefusalCase {{"--scene", "3", "a.tav", "b.tav"}, "unexpected argument 'b.tav'"},
                      RefusalCase {{"a.tav", "-zz"}, "unknown option '-zz'"},
                      RefusalCase {{"snapshot", "\xe7\x84\xa1\xe3\x81\x84/x.png"},
                                   "'\xe7\x84\xa1\xe3\x81\x84/x.png'"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WindowsHelp, SaysWhatIsLinuxsAfterTheUsage)
{
    ScratchFolder folder;
    const ProcessResult run = Tavelo({"--help"}, folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage:")) << run.out;
    // The note has to be the very end of the help, final newline included, so text added after it
    // fails here.
    EXPECT_TRUE(run.out.ends_with("On Windows: export writes no video (.mp4, .webm are Linux's), and --fullscreen,\n"
                                  "--window-id and --root are not there. The window needs no display variable.\n"))
        << run.out;
    EXPECT_EQ(run.err, "");
}

// 日本語/展開４.png, 日本語/動画.gif and 日本語/コマ/: a folder and files named in Japanese.
TEST(WindowsNames, JapaneseFolderAndFilesAreWrittenUnderTheirNames)
{
    ScratchFolder folder;
    const std::string japanese = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
    const std::string still = japanese + "/\xe5\xb1\x95\xe9\x96\x8b\xef\xbc\x94.png";
    const std::string clip = japanese + "/\xe5\x8b\x95\xe7\x94\xbb.gif";
    const std::string frames = japanese + "/\xe3\x82\xb3\xe3\x83\x9e/";
    // Only the outer folder is made beforehand. The one for the single frames is left for the
    // program to create.
    fs::create_directory(folder.Path() / Utf8Path(japanese));

    // The tick count and scene must match those of the golden picture, which is compared pixel for
    // pixel.
    ProcessResult run = Tavelo({"snapshot", still, "--scene", "4", "--ticks", "30"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<render::Image> golden = render::ReadPng(fs::path(TAVELO_GOLDEN_DIR) / "scene4-tick30.png");
    const std::optional<render::Image> frame = render::ReadPng(folder.Path() / Utf8Path(still));
    // Both pictures must have been read before they are dereferenced, hence ASSERT and not EXPECT.
    ASSERT_TRUE(golden && frame);
    EXPECT_TRUE(*frame == *golden);

    run = Tavelo({"export", clip, "--scene", "4", "--seconds", "0.2", "--fps", "10"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<GifFrames> gif = GifFrames::Read(folder.Path() / Utf8Path(clip));
    ASSERT_TRUE(gif);
    // 0.2 seconds at 10 frames a second make 2 frames.
    EXPECT_EQ(gif->frames.size(), 2u);

    // The name ends in a slash and the result is a folder of numbered PNG files; only the first is
    // looked for.
    run = Tavelo({"export", frames, "--scene", "4", "--seconds", "0.08"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.Path() / Utf8Path(frames) / "frame-00001.png"));

    // Nothing else: the staging folders are gone.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path() / Utf8Path(japanese)))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order. Sorting by bytes puts the name starting with e3
    // first, then e5 8b, then e5 b1, as in the expected list.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string> {"\xe3\x82\xb3\xe3\x83\x9e", "\xe5\x8b\x95\xe7\x94\xbb.gif",
                                                "\xe5\xb1\x95\xe9\x96\x8b\xef\xbc\x94.png"}));
}

std::string FileBytes(const fs::path& path)
{
    // Binary mode keeps Windows from turning CR LF into LF, which would hide a difference in line
    // ends.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsStreams, StateGoesToTheStandardOutputOrToADeviceAsIs)
{
    ScratchFolder folder;
    const ProcessResult toFile = Tavelo({"snapshot", "a.png", "--scene", "4", "--state", "s.json"}, folder);
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    const ProcessResult toOutput = Tavelo({"snapshot", "b.png", "--scene", "4", "--state", "-"}, folder);
    ASSERT_EQ(toOutput.status, 0) << toOutput.err;
    // The two states come from separate runs, so equality needs both that the state is the same
    // for the same scene and that the output stream adds no carriage returns.
    EXPECT_EQ(toOutput.out, FileBytes(folder / "s.json"));
    // NUL is the null device. The listing below shows that no file of that name, nor a staging
    // one, appears in the folder.
    const ProcessResult toNull = Tavelo({"snapshot", "c.png", "--scene", "4", "--state", "NUL"}, folder);
    ASSERT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_EQ(folder.Names(), (std::vector<std::string> {"a.png", "b.png", "c.png", "s.json"}));
}

TEST(WindowsStreams, AFileReplacedIsWholeAndNoStagingFolderStays)
{
    ScratchFolder folder;
    // The old content is no PNG, so reading a picture afterwards proves that the file was
    // replaced.
    std::ofstream(folder / "frame.png") << "old";
    const ProcessResult run = Tavelo({"snapshot", "frame.png", "--scene", "6"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(render::ReadPng(folder / "frame.png"));
    EXPECT_EQ(folder.Names(), std::vector<std::string> {"frame.png"});
}

} // namespace
