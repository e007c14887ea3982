// The file system's calls behind File Open and File Save, on the side of the
// system the test runs on: the same answers on Linux and on Windows.

#include "platform/framework/FileAccess.h"
#include "platform/framework/SaveFile.h"
#include "platform/framework/StdTexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A device that every system has, which a file dialog could still name.
#ifdef _WIN32
constexpr const char* kDevice = "NUL";
#else
constexpr const char* kDevice = "/dev/null";
#endif

// The framework's paths are UTF-8 on both systems.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              (std::string("tavelo-files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string In(const std::string& name) const { return Utf8(dir / PathOf(name)); }
    void Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(PathOf(In(name)), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(PathOf(In(name)), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::ptrdiff_t Entries() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }

    fs::path dir;
};

TEST_F(FileAccess, OpensARegularFileUnderAJapaneseNameForReading)
{
    Write("絵.tav", "abc");
    std::FILE* file = nullptr;
    ASSERT_EQ(AfxOpenForReading(In("絵.tav").c_str(), file), "");
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 3u);
    EXPECT_EQ(std::string(text), "abc");
    std::fclose(file);
}

// Each name that is no regular file is refused, on a look at the name,
// with the framework's words for it; nothing is opened.
TEST_F(FileAccess, RefusesWhatIsNoRegularFile)
{
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {In("missing.tav"), AfxErrorReason(ENOENT)},
        {Utf8(dir), std::string(AfxFileKindReason(FileKind::Folder))},
        {kDevice, std::string(AfxFileKindReason(FileKind::Device))},
    };
    for (const auto& c : cases) {
        std::FILE* file = nullptr;
        EXPECT_EQ(AfxOpenForReading(c.path.c_str(), file), c.reason) << c.path;
        EXPECT_EQ(file, nullptr) << c.path;
    }
}

TEST_F(FileAccess, SaveTargetsAreNewOrRegularFiles)
{
    Write("old.tav", "x");
    EXPECT_EQ(AfxSaveTargetProblem(In("new.tav").c_str()), "");
    EXPECT_EQ(AfxSaveTargetProblem(In("old.tav").c_str()), "");
    EXPECT_EQ(AfxSaveTargetProblem(Utf8(dir).c_str()), AfxFileKindReason(FileKind::Folder));
}

// A save writes a new file, or replaces an old one whole, and leaves no
// temporary file beside it.
TEST_F(FileAccess, SavedFilesReplaceTheirTargetWhole)
{
    for (const std::string content : {"first, and longer", "second"}) {
        CSaveFile save;
        ASSERT_EQ(save.Open(In("新しい.tav")), 0);
        std::fputs(content.c_str(), save.File());
        ASSERT_EQ(save.Commit(0), 0);
        EXPECT_EQ(Read("新しい.tav"), content);
        EXPECT_EQ(Entries(), 1);
    }
}

// A failure met while writing, or a save given up, keeps the old file as
// it was and leaves nothing else.
TEST_F(FileAccess, AnAbandonedSaveKeepsTheTarget)
{
    Write("kept.tav", "old");
    {
        CSaveFile save;
        ASSERT_EQ(save.Open(In("kept.tav")), 0);
        std::fputs("new", save.File());
        EXPECT_EQ(save.Commit(ENOSPC), ENOSPC);
    }
    {
        CSaveFile save;
        ASSERT_EQ(save.Open(In("kept.tav")), 0);
        std::fputs("new", save.File());
    }
    EXPECT_EQ(Read("kept.tav"), "old");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(FileAccess, ASaveIntoAMissingFolderFailsBeforeWriting)
{
    CSaveFile save;
    EXPECT_EQ(save.Open(In("no-such-folder/x.tav")), ENOENT);
    EXPECT_EQ(Entries(), 0);
}

}
