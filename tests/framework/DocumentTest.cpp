/*
 * Drives the shell's New, Open and Save commands against real files, pipes, sockets and links. A
 * test queues the answers the user would give in the harness's backend, sends a command, then
 * checks the recorded dialogs and messages, the document's state and the disk. ShellDoc's static
 * s_content is what a save writes and s_read is what an open has read, so the fixture clears both
 * before each test. The answers must be queued before the command is sent.
 */
#include "tests/framework/TestShell.h"

#include "tests/framework/Japanese.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace shell;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep runs that go on at the same time out of each
        // other's folders.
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
        // With an error code, a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string Write(const std::string& name, const std::string& content)
    {
        // The stream is a temporary, closed at the end of this statement, so the content is in the
        // file before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
    // A file that cannot be opened reads as an empty string, so a test that expects no content
    // must check separately that the file exists.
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
    // One update came from the start with the file, the second from File New.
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
    // The backend records a dialog as its kind, then the filter. A save dialog also carries the
    // name it proposes.
    EXPECT_EQ(h.backend.fileDialogs, std::vector<std::string>{"open|All Files (*.*)|*.*"});
    EXPECT_EQ(ShellDoc::s_read, "content");
    // The first update belongs to the untitled document made at the start, the second to the
    // opened file.
    EXPECT_EQ(h.View()->m_nInitialUpdates, 2);
    EXPECT_EQ(h.Doc()->GetPathName(), path);
    EXPECT_EQ(h.Frame()->GetCaption(), "in.tav - Tavelo");
    // The caption is checked twice: in the frame object and in the window the backend holds.
    EXPECT_EQ(h.backend.Frame()->Caption(), "in.tav - Tavelo");
}

TEST_F(Files, CancellingTheOpenDialogChangesNothing)
{
    Harness h;
    // No answer is queued, which the backend treats as a cancelled dialog.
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
        {(dir / "missing.tav").string(), "見つかりません"},
        {(dir / "folder").string(), "フォルダ"},
    };
    Harness h;
    // One harness serves all cases, so the second also shows that the program still works after
    // the first failure. The messages are cleared so that each case counts its own.
    for (const Case& c : cases) {
        h.backend.messageBoxes.clear();
        h.backend.openFileAnswers.push_back(c.path);
        h.backend.SendCommand(ID_FILE_OPEN);
        ASSERT_EQ(h.backend.messageBoxes.size(), 1u) << c.path;
        EXPECT_NE(h.backend.messageBoxes[0].text.find(c.path), std::string::npos);
        EXPECT_NE(h.backend.messageBoxes[0].text.find(c.reason), std::string::npos) << h.backend.messageBoxes[0].text;
        EXPECT_TRUE(IsJapanese(h.backend.messageBoxes[0].text, c.path)) << h.backend.messageBoxes[0].text;
        EXPECT_EQ(h.backend.messageBoxes[0].caption, "Tavelo");
        ASSERT_NE(h.View(), nullptr);
        // A count still at 1 shows that the failed open did not initialise the view again.
        EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
        EXPECT_EQ(h.Doc()->GetTitle(), "Untitled");
        EXPECT_FALSE(h.exitStatus);
    }
}

TEST_F(Files, UnreadableFileIsReported)
{
    std::string path = Write("locked.tav", "x");
    fs::permissions(path, fs::perms::none);
    // Root can read the file whatever its mode, so the test tries to open it instead of relying on
    // the mode just set.
    if (std::ifstream(path).good())
        GTEST_SKIP() << "permissions do not bind this user";
    Harness h;
    h.backend.openFileAnswers.push_back(path);
    h.backend.SendCommand(ID_FILE_OPEN);
    ASSERT_EQ(h.backend.messageBoxes.size(), 1u);
    EXPECT_NE(h.backend.messageBoxes[0].text.find("拒否"), std::string::npos);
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
    // SetUp cleared s_content, so an empty file is the right outcome. Its existence is checked
    // first, as a missing file has no size.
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
    // A single Save command showed both dialogs, the second one proposing the refused name.
    EXPECT_EQ(h.backend.fileDialogs.size(), 2u);
    EXPECT_EQ(h.backend.fileDialogs[1], "save:" + existing + "|All Files (*.*)|*.*");
    EXPECT_EQ(Read(existing), "keep me");
    EXPECT_EQ(Read(other), "new");

    // "Yes" replaces it.
    h.backend.saveFileAnswers = {existing};
    h.backend.replaceAnswers = {true};
    // The document is now named other.tav, and a plain Save would write there without a dialog, so
    // Save As is needed to reach the existing file again.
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
    // The one entry is existing.tav, so the cancelled save left no other file in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Files, SaveFailuresAreReportedAndTheProgramCarriesOn)
{
    fs::create_directory(dir / "folder");
    fs::create_directory(dir / "readonly");
    // Without the write bit the folder can be entered and listed, but no file can be made in it.
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    // Found out by trying, since root may write there despite the mode. The case that needs the
    // refusal is then passed over.
    bool permissionsBind = !std::ofstream(dir / "readonly" / "probe").good();
    struct Case {
        std::string path;
        std::string content;
        std::string reason;
        bool needsPermissions;
    };
    const Case cases[] = {
        {(dir / "no-such-folder" / "out.tav").string(), "", "見つかりません", false},
        {(dir / "folder").string(), "", "フォルダ", false},
        {(dir / "readonly" / "out.tav").string(), "", "拒否", true},
        {"/dev/full", "data", "デバイス", false},
    };
    Harness h;
    for (const Case& c : cases) {
        if (c.needsPermissions && !permissionsBind)
            continue;
        ShellDoc::s_content = c.content;
        h.backend.messageBoxes.clear();
        // Assigning instead of appending drops any answer the previous case left unused.
        h.backend.saveFileAnswers = {c.path};
        // The "yes" lets a path that already exists get past the replace question, so that the
        // failure itself is reached.
        h.backend.replaceAnswers = {true};
        h.backend.SendCommand(ID_FILE_SAVE);
        ASSERT_EQ(h.backend.messageBoxes.size(), 1u) << c.path;
        const std::string& text = h.backend.messageBoxes[0].text;
        EXPECT_TRUE(text.starts_with(c.path + " を保存できません。\n")) << text;
        EXPECT_TRUE(IsJapanese(text, c.path)) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // The next case depends on this too: a document that had taken a name would save without
        // showing the dialog.
        EXPECT_EQ(h.Doc()->GetTitle(), "Untitled") << "a failed save keeps the document untitled";
        ASSERT_NE(h.View(), nullptr);
        EXPECT_FALSE(h.exitStatus);
    }
}

TEST_F(Files, AFileOnTheCommandLineIsOpened)
{
    std::string path = Write("arg.tav", "from the command line");
    // The flag stands before the path to show that it is not taken for the file to open.
    Harness h({"-flag", path});
    ASSERT_TRUE(h.started);
    EXPECT_EQ(ShellDoc::s_read, "from the command line");
    EXPECT_EQ(h.Frame()->GetCaption(), "arg.tav - Tavelo");
    // The file is part of the first initialisation; no untitled document is shown before it.
    EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
}

TEST_F(Files, AMissingFileOnTheCommandLineFailsTheStartWithoutAWindow)
{
    Harness h({(dir / "missing.tav").string()});
    EXPECT_FALSE(h.started);
    EXPECT_EQ(h.backend.messageBoxes.size(), 1u);
    EXPECT_EQ(h.Frame(), nullptr);
    // The backend is asked as well, so a window that was made and then dropped by the shell would
    // still be noticed.
    EXPECT_EQ(h.backend.Frame(), nullptr);
    EXPECT_FALSE(h.exitStatus);
}

// Files that are not regular ones: a named pipe (which would block a plain
// open until a writer came), a device, a socket and a folder.
std::vector<std::pair<std::string, std::string>> MakeOtherKindsOfFile(const fs::path& dir)
{
    // Each pair returned is a path and the word its error message must contain. The pipe, the
    // socket and the folder are made inside dir and go with it.
    const fs::path pipe = dir / "pipe";
    EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path socketPath = dir / "socket";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // Binding is what creates the socket's file. The file stays on disk after the descriptor is
    // closed, so the tests meet a socket nobody listens on.
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    fs::create_directory(dir / "folder");
    return {{pipe.string(), "パイプ"},
            {"/dev/null", "デバイス"},
            {socketPath.string(), "ソケット"},
            {(dir / "folder").string(), "フォルダ"}};
}

TEST_F(Files, OnlyRegularFilesAreOpenedFromTheOpenDialog)
{
    // The same program is used for every kind, so each refusal must leave it fit for the next
    // open.
    Harness h;
    for (const auto& [path, kind] : MakeOtherKindsOfFile(dir)) {
        SCOPED_TRACE(path);
        h.backend.messageBoxes.clear();
        h.backend.openFileAnswers.push_back(path);
        h.backend.SendCommand(ID_FILE_OPEN);
        ASSERT_EQ(h.backend.messageBoxes.size(), 1u);
        const std::string& text = h.backend.messageBoxes[0].text;
        EXPECT_TRUE(text.starts_with(path + " を開けません。\n")) << text;
        EXPECT_NE(text.find(kind), std::string::npos) << text;
        EXPECT_TRUE(IsJapanese(text, path)) << text;
        EXPECT_EQ(h.View()->m_nInitialUpdates, 1);
        EXPECT_EQ(h.Doc()->GetTitle(), "Untitled");
        EXPECT_EQ(h.Doc()->GetPathName(), "");
    }
}

TEST_F(Files, OnlyRegularFilesAreOpenedFromTheCommandLine)
{
    for (const auto& [path, kind] : MakeOtherKindsOfFile(dir)) {
        SCOPED_TRACE(path);
        // The command line is read only at the start, so each path needs a program of its own.
        Harness h({path});
        EXPECT_FALSE(h.started);
        ASSERT_EQ(h.backend.messageBoxes.size(), 1u);
        EXPECT_NE(h.backend.messageBoxes[0].text.find(kind), std::string::npos);
        EXPECT_EQ(h.backend.Frame(), nullptr);
    }
}

TEST_F(Files, SavingAnOpenedFileAsksForANameAndBeforeReplacingIt)
{
    const std::string opened = Write("opened.tav", "keep me");
    const std::string fromCommandLine = Write("argument.tav", "keep me too");
    ShellDoc::s_content = "new";
    // The file is opened by the dialog in the first round and from the command line in the second;
    // saving must behave alike after both.
    for (const bool byDialog : {true, false}) {
        const std::string path = byDialog ? opened : fromCommandLine;
        SCOPED_TRACE(path);
        Harness h(byDialog ? std::vector<std::string>{} : std::vector<std::string>{path});
        if (byDialog) {
            h.backend.openFileAnswers.push_back(path);
            h.backend.SendCommand(ID_FILE_OPEN);
        }
        ASSERT_EQ(h.Doc()->GetPathName(), path);
        // The first round has already recorded an open dialog, which would spoil the exact
        // comparison below.
        h.backend.fileDialogs.clear();

        // Ctrl+S shows the Save As dialog, here cancelled.
        h.backend.SendCommand(ID_FILE_SAVE);
        // The document already has a path, yet its first save asks, and the path is only the
        // proposed name.
        EXPECT_EQ(h.backend.fileDialogs, std::vector<std::string>{"save:" + path + "|All Files (*.*)|*.*"});
        EXPECT_EQ(Read(path), byDialog ? "keep me" : "keep me too");

        // The same name asks before replacing; "no" keeps the file.
        h.backend.saveFileAnswers = {path};
        h.backend.replaceAnswers = {false};
        h.backend.SendCommand(ID_FILE_SAVE);
        EXPECT_EQ(h.backend.replaceQuestions, std::vector<std::string>{path});
        EXPECT_EQ(Read(path), byDialog ? "keep me" : "keep me too");

        // "Yes" replaces it; saved so, the next Ctrl+S writes without asking.
        h.backend.saveFileAnswers = {path};
        h.backend.replaceAnswers = {true};
        h.backend.SendCommand(ID_FILE_SAVE);
        EXPECT_EQ(Read(path), "new");
        // The count is taken after the confirmed save, so the next one must add no dialog to it.
        const std::size_t dialogs = h.backend.fileDialogs.size();
        ShellDoc::s_content = "newer";
        h.backend.SendCommand(ID_FILE_SAVE);
        EXPECT_EQ(h.backend.fileDialogs.size(), dialogs);
        EXPECT_EQ(Read(path), "newer");
        // The content is static, and the second round expects its first confirmed save to write
        // "new".
        ShellDoc::s_content = "new";
        EXPECT_TRUE(h.backend.messageBoxes.empty());
    }
}

// Saves the document to path, answering yes to replacing it.
void SaveAs(Harness& h, const std::string& path)
{
    // Save As shows the dialog even for a document that already has a name, so both answers are
    // used wherever the document came from.
    h.backend.saveFileAnswers = {path};
    h.backend.replaceAnswers = {true};
    h.backend.SendCommand(ID_FILE_SAVE_AS);
}

TEST_F(Files, AReplacedFileIsANewFileRenamedOverTheOldOne)
{
    const std::string path = Write("picture.tav", "old content");
    // The mode is 0640, which a new file would not get under the common umask of 022 (that gives
    // 0644), so the check below can tell kept permissions from default ones.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, dir / "link.tav");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    Harness h;
    // A reader that holds the old file still reads it whole.
    std::ifstream reader(path, std::ios::binary);
    ShellDoc::s_content = "new content";
    // The save goes through the link, so the program has to find the file behind it and replace
    // that one.
    SaveAs(h, (dir / "link.tav").string());
    EXPECT_TRUE(h.backend.messageBoxes.empty());
    EXPECT_EQ(Read(path), "new content");
    EXPECT_TRUE(fs::is_symlink(dir / "link.tav")) << "the link stays, its file is replaced";
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A different inode proves that the file was not rewritten in place. The reader still holds
    // the old one open, so its number cannot have been given to the new file.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u) << "the old file's permissions";
    std::stringstream held;
    // The held stream is read only now, after the save, and must still yield the old bytes.
    held << reader.rdbuf();
    EXPECT_EQ(held.str(), "old content");
    // The two entries are picture.tav and link.tav.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no temporary file is left";
}

TEST_F(Files, AFailedSaveLeavesTheOldFileAsItWas)
{
    const std::string path = Write("picture.tav", "old content");
    Harness h;
    // The content outgrows the largest file this process may write.
    ShellDoc::s_content = std::string(1 << 16, 'x');
    rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered, to 1024 bytes against a content of 65536, so the process may
    // raise it again afterwards.
    small.rlim_cur = 1024;
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the program can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveAs(h, path);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The limit holds for every file the process writes, a test log included, so both settings are
    // put back before the checks below.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(Read(path), "old content");
    ASSERT_EQ(h.backend.messageBoxes.size(), 1u);
    const std::string& text = h.backend.messageBoxes[0].text;
    // The whole text is compared: the path with the failed action on the first line, the reason on
    // the second.
    EXPECT_EQ(text, path + " を保存できません。\nファイルが大きすぎます。");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file is left";
    EXPECT_EQ(h.Doc()->GetTitle(), "Untitled");
}

TEST_F(Files, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string path = Write("theirs.tav", "their content");
    // The ids are plain numbers and need no accounts on the system. They differ from each other,
    // so an owner and group mixed up would show.
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    // Only the owner may read the file, so a replacement that changed hands would lock that user
    // out.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    Harness h;
    ShellDoc::s_content = "new content";
    SaveAs(h, path);
    EXPECT_TRUE(h.backend.messageBoxes.empty());
    EXPECT_EQ(Read(path), "new content");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 12345u) << "its owner can still read it";
    EXPECT_EQ(after.st_gid, 23456u);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
}

TEST_F(Files, ADanglingLinkStaysAndItsFileIsMade)
{
    fs::create_directory(dir / "real");
    // The target is relative and is resolved from the link's own folder, not from the working
    // directory. It does not exist yet, so the save has to create it.
    fs::create_symlink("real/made.tav", dir / "link.tav");
    Harness h;
    ShellDoc::s_content = "new content";
    SaveAs(h, (dir / "link.tav").string());
    EXPECT_TRUE(h.backend.messageBoxes.empty());
    EXPECT_TRUE(fs::is_symlink(dir / "link.tav")) << "the link is not replaced by a regular file";
    EXPECT_EQ(Read(dir / "real" / "made.tav"), "new content");
    // The only entry is made.tav, so no temporary file stays in the target's folder either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
}

} // namespace
