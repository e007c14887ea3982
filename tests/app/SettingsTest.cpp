/*
 * Checks the recent file list in two places at once: the list the application holds and the four
 * File entries in the headless backend's settings. Files are added directly, read back from
 * prepared settings, or arrive through the open and save commands. Every test, and every case of
 * the table, builds its own HeadlessApp and so begins with no stored entries.
 */
#include "tests/support/HeadlessApp.h"

#include "platform/framework/Afx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using tavelo::test::HeadlessApp;
namespace fs = std::filesystem;

namespace {

const std::string kSection =
    "Software\\アプリケーション ウィザードで生成されたローカル アプリケーション\\Tavelo\\Recent File List";

std::string Entry(int n) { return kSection + "\\File" + std::to_string(n); }

// The four entries as the settings hold them, File1 first.
std::vector<std::string> Stored(HeadlessApp& app)
{
    std::vector<std::string> out;
    for (int n = 1; n <= 4; ++n)
        out.push_back(app.Backend().settings.count(Entry(n)) ? app.Backend().settings[Entry(n)] : "<none>");
    return out;
}

TEST(Settings, StartingReadsNothingBackAndWritesNothing)
{
    HeadlessApp app;
    EXPECT_TRUE(app.App().GetRecentFiles().empty());
    EXPECT_TRUE(app.Backend().settings.empty());
}

// The list is written whole at every change, since the program never gets
// to the framework's ending, where it would be written otherwise.
TEST(Settings, EachAddedFileGoesFirstAndTheListIsWrittenAtOnce)
{
    struct Case {
        std::vector<std::string> added;
        std::vector<std::string> stored;
    };
    // A name added again moves to the front instead of appearing twice: a, b, a gives a, b. A
    // fifth name pushes out the oldest: after a to e, a is gone.
    const Case cases[]{
        {{"a"}, {"a", "", "", ""}},
        {{"a", "b"}, {"b", "a", "", ""}},
        {{"a", "b", "a"}, {"a", "b", "", ""}},
        {{"a", "b", "c", "d", "e"}, {"e", "d", "c", "b"}},
        {{"a", "b", "c", "d", "b"}, {"b", "d", "c", "a"}},
    };
    for (const Case& c : cases) {
        HeadlessApp app;
        for (const std::string& name : c.added)
            app.App().AddToRecentFileList(name.c_str());
        EXPECT_EQ(Stored(app), c.stored) << c.added.size() << " added";
        std::vector<std::string> listed;
        // Unused places are stored as empty entries, but the application's own list leaves them
        // out.
        for (const std::string& name : c.stored) {
            if (!name.empty())
                listed.push_back(name);
        }
        EXPECT_EQ(app.App().GetRecentFiles(), listed);
    }
}

TEST(Settings, TheListIsReadBackFromTheSettingsSkippingEmptyEntries)
{
    HeadlessApp app;
    app.Backend().settings[Entry(1)] = "C:\\pictures\\one.tav";
    app.Backend().settings[Entry(2)] = "";
    app.Backend().settings[Entry(3)] = "C:\\pictures\\three.tav";
    app.Backend().settings[Entry(4)] = "C:\\pictures\\one.tav";
    // The settings were filled after the start, so they must be loaded by hand. Entry 2 is empty
    // and entry 4 repeats entry 1, which leaves two names.
    app.App().LoadStdProfileSettings(4);
    EXPECT_EQ(app.App().GetRecentFiles(), (std::vector<std::string>{"C:\\pictures\\one.tav", "C:\\pictures\\three.tav"}));
}

TEST(Settings, OpeningAndSavingAFilePutItFirst)
{
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("tavelo-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path opened = dir / "opened.tav", saved = dir / "saved.tav";
    std::ofstream(opened) << "";

    HeadlessApp app;
    app.Backend().openFileAnswers.push_back(opened.string());
    app.Command(ID_FILE_OPEN);
    EXPECT_EQ(Stored(app), (std::vector<std::string>{opened.string(), "", "", ""}));
    app.Backend().saveFileAnswers.push_back(saved.string());
    app.Command(ID_FILE_SAVE);
    EXPECT_EQ(Stored(app), (std::vector<std::string>{saved.string(), opened.string(), "", ""}));
    app.Command(ID_FILE_SAVE);
    EXPECT_EQ(Stored(app), (std::vector<std::string>{saved.string(), opened.string(), "", ""}))
        << "saved again, the file is listed once";
    fs::remove_all(dir);
}

} // namespace
