// Whole reads and writes, on the side of the system the test runs on: the
// same answers on Linux and on Windows, under names beyond ASCII.

#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kDevice = "NUL";
#else
constexpr const char* kDevice = "/dev/null";
#endif

fs::path Utf8Path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

class Files : public ::testing::Test {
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
    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

// A write makes the file or replaces all of it, bytes as given (no line
// ends changed), under the name as the program spells it.
TEST_F(Files, WritesWholeFilesUnderJapaneseNames)
{
    const fs::path path = dir / Utf8Path("絵の記録.ppm");
    for (const std::string& bytes : {std::string("P6\r\n\0first, and longer", 22), std::string("second\n")}) {
        ASSERT_EQ(files::WriteFile(path, bytes), 0);
        EXPECT_EQ(Read(path), bytes);
    }
    std::string content;
    EXPECT_EQ(files::ReadRegularFile(path, 100, content), "");
    EXPECT_EQ(content, "second\n");
}

TEST_F(Files, AWriteIntoAMissingFolderFails)
{
    EXPECT_EQ(files::WriteFile(dir / "missing" / "out.ppm", "x"), ENOENT);
    EXPECT_NE(files::WriteFile(dir, "x"), 0);
}

// Only a regular file within the limit is read; anything else is refused
// in words that go after its name, and nothing waits on a device.
TEST_F(Files, ReadsOnlyRegularFilesWithinTheLimit)
{
    std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
    const struct {
        fs::path path;
        std::size_t maxBytes;
        std::string reason;
    } cases[] = {
        {dir / "ten.txt", 10, ""},
        {dir / "ten.txt", 9, "is larger than 9 bytes"},
        {dir / "missing.txt", 10, files::Reason(ENOENT)},
        {dir, 10, "is a folder"},
        {kDevice, 10, "is a device"},
    };
    for (const auto& c : cases) {
        std::string content = "stale";
        EXPECT_EQ(files::ReadRegularFile(c.path, c.maxBytes, content), c.reason) << c.path;
        if (c.reason.empty()) {
            EXPECT_EQ(content, "0123456789");
        }
    }
}

} // namespace
