#include "tests/framework/TestShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace shell;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("tavelo-doc-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ShellDoc::s_content.clear();
        ShellDoc::s_read.clear();
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string Write(const std::string& name, const std::string& content)
    {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

TEST_F(Files, FileNewReinitialisesTheDocumentAndRunsTheInitialUpdateAgain)
{
    std::string path = Write("picture.tav", "x");
    Harness h({path});
    ASSERT_TRUE(h.started);
    EXPECT_EQ(h.Doc()->GetTitle(), "picture.tav");
    ShellView* view = h.View();
    h.backend.SendCommand(ID_FILE_NEW);
    EXPECT_EQ(h.View(), view) << "the view is reused";
    EXPECT_EQ(view->m_nInitialUpdates, 2);
    EXPECT_EQ(h.Doc()->GetTitle(), "Untitled");
    EXPECT_EQ(h.Doc()->GetPathName(), "");
    EXPECT_EQ(h.Frame()->GetCaption(), "Untitled - Tavelo");
}

TEST_F(Files, FileOpenReadsThroughSerializeAndRunsTheInitialUpdateAgain)
{
    std::string path = Write("in.tav", "content");
    Harness h;
    h.backend.openFileAnswers.push_back(path);
    h.backend.SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(h.backend.fileDialogs, std::vector<std::string>{"open|All Files (*.*)|*.*"});
    EXPECT_EQ(ShellDoc::s_read, "content");
    EXPECT_EQ(h.View()->m_nInitialUpdates, 2);
    EXPECT_EQ(h.Doc()->GetPathName(), path);
    EXPECT_EQ(h.Frame()->GetCaption(), "in.tav - Tavelo");
    EXPECT_EQ(h.backend.Frame()->Caption(), "in.tav - Tavelo");
}

TEST_F(Files, CancellingTheOpenDialogChangesNothing)
{
    Harness h;
    h.backend.SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
    EXPECT_TRUE(h.backend.messageBoxes.empty());
}

TEST_F(Files, OpenFailuresAreReportedAndTheProgramCarriesOn)
{
    fs::create_directory(dir / "folder");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(dir / "missing.tav").string(), "not found"},
        {(dir / "folder").string(), "folder"},
    };
    Harness h;
    for (const Case& c : cases) {
        h.backend.messageBoxes.clear();
        h.backend.openFileAnswers.push_back(c.path);
        h.backend.SendCommand(ID_FILE_OPEN);
        ASSERT_EQ(h.backend.messageBoxes.size(), 1u) << c.path;
        EXPECT_NE(h.backend.messageBoxes[0].text.find(c.path), std::string::npos);
        EXPECT_NE(h.backend.messageBoxes[0].text.find(c.reason), std::string::npos) << h.backend.messageBoxes[0].text;
        EXPECT_EQ(h.backend.messageBoxes[0].caption, "Tavelo");
        ASSERT_NE(h.View(), nullptr);
        EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
        EXPECT_EQ(h.Doc()->GetTitle(), "Untitled");
        EXPECT_FALSE(h.exitStatus);
    }
}

TEST_F(Files, UnreadableFileIsReported)
{
    std::string path = Write("locked.tav", "x");
    fs::permissions(path, fs::perms::none);
    if (std::ifstream(path).good())
        GTEST_SKIP() << "permissions do not bind this user";
    Harness h;
    h.backend.openFileAnswers.push_back(path);
    h.backend.SendCommand(ID_FILE_OPEN);
    ASSERT_EQ(h.backend.messageBoxes.size(), 1u);
    EXPECT_NE(h.backend.messageBoxes[0].text.find("denied"), std::string::npos);
    EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
}

TEST_F(Files, SavingTheUntitledDocumentAsksForANameAndWritesThroughSerialize)
{
    Harness h;
    fs::path path = dir / "out.tav";
    h.backend.saveFileAnswers.push_back(path.string());
    h.backend.SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(h.backend.fileDialogs, std::vector<std::string>{"save:Untitled|All Files (*.*)|*.*"});
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(h.Frame()->GetCaption(), "out.tav - Tavelo");
    EXPECT_EQ(h.View()->m_nInitialUpdates, 1) << "saving does not initialise the view";

    // Saved once, the document saves to its file without asking.
    ShellDoc::s_content = "again";
    h.backend.SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(h.backend.fileDialogs.size(), 1u);
    EXPECT_EQ(Read(path), "again");
}

TEST_F(Files, NothingIsReplacedWithoutAsking)
{
    std::string existing = Write("existing.tav", "keep me");
    fs::path other = dir / "other.tav";
    Harness h;
    ShellDoc::s_content = "new";
    // "No" to replacing returns to the dialog, where another name is chosen.
    h.backend.saveFileAnswers = {existing, other.string()};
    h.backend.replaceAnswers = {false};
    h.backend.SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(h.backend.replaceQuestions, std::vector<std::string>{existing});
    EXPECT_EQ(h.backend.fileDialogs.size(), 2u);
    EXPECT_EQ(h.backend.fileDialogs[1], "save:" + existing + "|All Files (*.*)|*.*");
    EXPECT_EQ(Read(existing), "keep me");
    EXPECT_EQ(Read(other), "new");

    // "Yes" replaces it.
    h.backend.saveFileAnswers = {existing};
    h.backend.replaceAnswers = {true};
    h.backend.SendCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(Read(existing), "new");
}

TEST_F(Files, CancellingTheSaveDialogWritesNothing)
{
    std::string existing = Write("existing.tav", "keep me");
    Harness h;
    h.backend.saveFileAnswers = {existing};
    h.backend.SendCommand(ID_FILE_SAVE); // replace question unanswered: no
    EXPECT_EQ(Read(existing), "keep me");
    EXPECT_EQ(h.Doc()->GetTitle(), "Untitled");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Files, SaveFailuresAreReportedAndTheProgramCarriesOn)
{
    fs::create_directory(dir / "folder");
    fs::create_directory(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    bool permissionsBind = !std::ofstream(dir / "readonly" / "probe").good();
    struct Case {
        std::string path;
        std::string content;
        std::string reason;
        bool needsPermissions;
    };
    const Case cases[] = {
        {(dir / "no-such-folder" / "out.tav").string(), "", "not found", false},
        {(dir / "folder").string(), "", "folder", false},
        {(dir / "readonly" / "out.tav").string(), "", "denied", true},
        {"/dev/full", "data", "space", false},
    };
    Harness h;
    for (const Case& c : cases) {
        if (c.needsPermissions && !permissionsBind)
            continue;
        ShellDoc::s_content = c.content;
        h.backend.messageBoxes.clear();
        h.backend.saveFileAnswers = {c.path};
        h.backend.replaceAnswers = {true};
        h.backend.SendCommand(ID_FILE_SAVE);
        ASSERT_EQ(h.backend.messageBoxes.size(), 1u) << c.path;
        const std::string& text = h.backend.messageBoxes[0].text;
        EXPECT_NE(text.find("Cannot save \"" + c.path + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(h.Doc()->GetTitle(), "Untitled") << "a failed save keeps the document untitled";
        ASSERT_NE(h.View(), nullptr);
        EXPECT_FALSE(h.exitStatus);
    }
}

TEST_F(Files, AFileOnTheCommandLineIsOpened)
{
    std::string path = Write("arg.tav", "from the command line");
    Harness h({"-flag", path});
    ASSERT_TRUE(h.started);
    EXPECT_EQ(ShellDoc::s_read, "from the command line");
    EXPECT_EQ(h.Frame()->GetCaption(), "arg.tav - Tavelo");
    EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
}

TEST_F(Files, AMissingFileOnTheCommandLineFailsTheStartWithoutAWindow)
{
    Harness h({(dir / "missing.tav").string()});
    EXPECT_FALSE(h.started);
    EXPECT_EQ(h.backend.messageBoxes.size(), 1u);
    EXPECT_EQ(h.Frame(), nullptr);
    EXPECT_EQ(h.backend.Frame(), nullptr);
    EXPECT_FALSE(h.exitStatus);
}

} // namespace
