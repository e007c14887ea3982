/*
 * Opens and saves a document with a Japanese file name through the test shell. Each test gets its
 * own folder holding one file of that name, and checks that the name comes back byte for byte in
 * the title, the caption and the replace question.
 */
#include "tests/framework/TestShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// The document under names beyond ASCII, held in UTF-8 as every text is:
// on Windows a path made from them must not be read in the local code page.

using namespace shell;
namespace fs = std::filesystem;

namespace {

// 日本.tav
constexpr const char* kName = "\xe6\x97\xa5\xe6\x9c\xac.tav";

fs::path Utf8Path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

class JapaneseNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              (std::string("tavelo-names-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left the folder behind, with content that would
        // mislead this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / Utf8Path(kName), std::ios::binary) << "keep me";
        path = (dir / Utf8Path(kName)).string();
        // These are static and outlive a test, so what an earlier one left must go.
        ShellDoc::s_content.clear();
        ShellDoc::s_read.clear();
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::string path; // UTF-8
};

TEST_F(JapaneseNames, TheTitleIsTheFilesNameAsItIs)
{
    Harness h({path});
    ASSERT_TRUE(h.started);
    EXPECT_EQ(ShellDoc::s_read, "keep me");
    EXPECT_EQ(h.Doc()->GetTitle(), kName);
    EXPECT_EQ(h.Frame()->GetCaption(), std::string(kName) + " - Tavelo");
}

TEST_F(JapaneseNames, SavingOntoTheFileAsksFirst)
{
    Harness h;
    ShellDoc::s_content = "new";
    h.backend.saveFileAnswers = {path};
    // Only one file name is queued, so after this "no" the save has no other name to go to.
    h.backend.replaceAnswers = {false};
    h.backend.SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(h.backend.replaceQuestions, std::vector<std::string> {path});
    std::ifstream in(dir / Utf8Path(kName), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // The bytes on disk show that the question was asked before anything was written.
    EXPECT_EQ(content.str(), "keep me");
}

} // namespace
