/*
 * Builds command lines in process and compares the parsed options, or the exact error text, with
 * tables of expected values. The daemon's window variable is handed to the parser as a second
 * argument, so these tests neither read nor change the environment. Further tests check which
 * words are passed on to the toolkit, the order in which scenes follow each other, and that the
 * lines made from the screensaver's XML description are taken by the same parser.
 */
#include "app/cli/CommandLine.h"
#include "app/cli/SceneCommand.h"
#include "app/cli/ScreenArguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli::CommandLine;
using cli::ScreenOptions;
using Mode = cli::ScreenOptions::Mode;

// An argument list and the options it must give. A null environmentWindow stands for an unset
// variable and an empty string for one set to nothing. In these rows windowId is 0 unless the mode
// is WindowId, and an empty optional means that the option was not given.
struct Accepted {
    std::vector<std::string> args;
    const char* environmentWindow;
    Mode mode;
    std::uint32_t windowId;
    std::optional<int> cycleSeconds;
    std::optional<int> scene;
};

TEST(ScreenOptions, ModesIdsAndCycleAreRead)
{
    const Accepted cases[] = {
        {{"--fullscreen"}, nullptr, Mode::FullScreen, 0, std::nullopt, std::nullopt},
        {{"--root", "--scene", "2", "--cycle", "60"}, nullptr, Mode::Root, 0, 60, 2},
        {{"--window-id", "4194311"}, nullptr, Mode::WindowId, 4194311, std::nullopt, std::nullopt},
        {{"--window-id=0x40000B", "--cycle=1"}, nullptr, Mode::WindowId, 0x40000B, 1, std::nullopt},
        {{"--window-id", "0X1fffffff"}, nullptr, Mode::WindowId, 0x1FFFFFFF, std::nullopt, std::nullopt},
        // The daemon's variable stands for --window-id when no mode is given ...
        {{}, "0x2a00007", Mode::WindowId, 0x2A00007, std::nullopt, std::nullopt},
        {{"--cycle", "300", "--scene", "7"}, "12345", Mode::WindowId, 12345, 300, 7},
        // ... and to --root, which the daemon's own window wins over, as in
        // its own hacks; --window-id wins over both.
        {{"--root"}, "0x2a00007", Mode::WindowId, 0x2A00007, std::nullopt, std::nullopt},
        {{"--window-id", "77"}, "0x2a00007", Mode::WindowId, 77, std::nullopt, std::nullopt},
        {{"--root", "--window-id", "77"}, "0x2a00007", Mode::WindowId, 77, std::nullopt, std::nullopt},
        {{"--root", "--window-id", "5"}, nullptr, Mode::WindowId, 5, std::nullopt, std::nullopt},
        {{"--window-id", "5", "--root"}, nullptr, Mode::WindowId, 5, std::nullopt, std::nullopt},
        // The settings program's preview, and the same once its settings are saved.
        {{"--root", "--cycle", "300", "--window-id", "0x400F64"}, nullptr, Mode::WindowId, 0x400F64, 300,
         std::nullopt},
        {{"--root", "--cycle", "300", "--scene", "3", "--cycle", "60", "--window-id", "0x400F64"}, nullptr,
         Mode::WindowId, 0x400F64, 60, 3},
        // One dash, as xsecurelock's saver runner and other launchers write them.
        {{"-root"}, nullptr, Mode::Root, 0, std::nullopt, std::nullopt},
        {{"-root"}, "0x2a00007", Mode::WindowId, 0x2A00007, std::nullopt, std::nullopt},
        {{"-window-id", "0x40000B", "-cycle", "5"}, nullptr, Mode::WindowId, 0x40000B, 5, std::nullopt},
        {{"-window-id=12", "-root", "-scene=4"}, nullptr, Mode::WindowId, 12, std::nullopt, 4},
        {{"-fullscreen", "-scene", "2", "-cycle=9"}, nullptr, Mode::FullScreen, 0, 9, 2},
        {{}, "", Mode::None, 0, std::nullopt, std::nullopt},
        // The last of a repeated option counts, as for --scene.
        {{"--root", "--cycle", "300", "--cycle", "20", "--root"}, nullptr, Mode::Root, 0, 20, std::nullopt},
        {{"--cycle", "86400", "--fullscreen"}, nullptr, Mode::FullScreen, 0, 86400, std::nullopt},
    };
    for (const Accepted& c : cases) {
        // The variable is part of the name because some rows have the same arguments and differ
        // only by it. A null pointer must not be appended to a string, hence the word for unset.
        const std::string name = ::testing::PrintToString(c.args) + " XSCREENSAVER_WINDOW=" +
                                 (c.environmentWindow ? c.environmentWindow : "(unset)");
        const CommandLine line(c.args, c.environmentWindow);
        // A line that is not accepted ends the test here with the parser's message, since
        // comparing its options would tell nothing more.
        ASSERT_TRUE(line.StartsWindow()) << name << ": " << line.Error();
        const ScreenOptions& screen = line.GetOptions().screen;
        EXPECT_EQ(screen.mode, c.mode) << name;
        EXPECT_EQ(screen.windowId, c.windowId) << name;
        EXPECT_EQ(screen.cycleSeconds, c.cycleSeconds) << name;
        EXPECT_EQ(line.GetOptions().scene, c.scene) << name;
        // Every word of these lines is one of the program's own options or a value of one, the
        // one-dash spellings included, so nothing may be left over for the toolkit.
        EXPECT_TRUE(line.GetOptions().windowArguments.empty()) << name;
    }
}

TEST(ScreenOptions, ProblemsAreOneLineNamingTheOptionOrVariable)
{
    struct Rejected {
        std::vector<std::string> args;
        const char* environmentWindow;
        const char* error;
    };
    // Both ranges are tried just outside their ends: 0 and 0x20000000 for an id, where 0x1FFFFFFF
    // is accepted above, and 0 and 86401 for a cycle. Messages write a known option with two
    // dashes even when it came with one, and name two clashing modes in the order given, so
    // -window-id 5 -fullscreen puts --window-id first.
    const Rejected cases[] = {
        {{"--window-id"}, nullptr, "--window-id needs a value"},
        {{"--window-id", "abc"}, nullptr, "--window-id needs an X window id in decimal or 0x hex, not 'abc'"},
        {{"--window-id", "0"}, nullptr, "--window-id needs an X window id in decimal or 0x hex, not '0'"},
        {{"--window-id", "0x20000000"}, nullptr,
         "--window-id needs an X window id in decimal or 0x hex, not '0x20000000'"},
        {{"--window-id", "-5"}, nullptr, "--window-id needs an X window id in decimal or 0x hex, not '-5'"},
        {{"--window-id", "0x"}, nullptr, "--window-id needs an X window id in decimal or 0x hex, not '0x'"},
        {{"--window-id", "12 "}, nullptr, "--window-id needs an X window id in decimal or 0x hex, not '12 '"},
        {{"--cycle", "0", "--root"}, nullptr, "--cycle needs a whole number of seconds from 1 to 86400, not '0'"},
        {{"--root", "--cycle", "86401"}, nullptr,
         "--cycle needs a whole number of seconds from 1 to 86400, not '86401'"},
        {{"--root", "--cycle", "1.5"}, nullptr, "--cycle needs a whole number of seconds from 1 to 86400, not '1.5'"},
        {{"--cycle", "60"}, nullptr, "--cycle goes with --fullscreen, --window-id or --root"},
        {{"--fullscreen", "--root"}, nullptr, "--fullscreen and --root cannot be combined"},
        {{"--fullscreen", "--window-id", "5"}, nullptr, "--fullscreen and --window-id cannot be combined"},
        {{"-window-id", "5", "-fullscreen"}, nullptr, "--window-id and --fullscreen cannot be combined"},
        {{"--fullscreen=yes"}, nullptr, "--fullscreen takes no value"},
        {{"-root=1"}, nullptr, "--root takes no value"},
        {{"-window-id"}, nullptr, "--window-id needs a value"},
        {{"-cycle", "0", "-root"}, nullptr, "--cycle needs a whole number of seconds from 1 to 86400, not '0'"},
        {{"--root", "--roots"}, nullptr, "unknown option '--roots'"},
        {{"--root"}, "0xnope", "XSCREENSAVER_WINDOW is not an X window id: '0xnope'"},
        {{}, "0xnope", "XSCREENSAVER_WINDOW is not an X window id: '0xnope'"},
        {{"--ticks", "3", "--root"}, nullptr, "--ticks is an option of snapshot and export"},
    };
    for (const Rejected& c : cases) {
        const CommandLine line(c.args, c.environmentWindow);
        EXPECT_FALSE(line.IsValid()) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.Error(), c.error) << ::testing::PrintToString(c.args);
    }
}

// The toolkit's own one-dash options, and anything else of one dash, go on
// to the toolkit; the screen modes then take no word left over.
TEST(ScreenOptions, ToolkitOptionsPassAndNothingIsLeftForAFile)
{
    // The program's own -root is taken out from between the toolkit's words, which keep their
    // order, and the value :3 stays behind its -display.
    const CommandLine line({"-display", ":3", "-root", "-reverse"});
    ASSERT_TRUE(line.StartsWindow()) << line.Error();
    EXPECT_EQ(line.GetOptions().screen.mode, Mode::Root);
    EXPECT_EQ(line.GetOptions().windowArguments, (std::vector<std::string> {"-display", ":3", "-reverse"}));

    // Each list stands for the words that remain once the options have been taken out. An empty
    // answer means that there is no problem, and a word with a dash is reported as an unknown
    // option, not as a file.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"nosuch.txt"}, "unexpected argument 'nosuch.txt': --fullscreen, --window-id and --root open no FILE"},
        {{"-rot"}, "unknown option '-rot'"},
    };
    for (const auto& [remaining, problem] : cases)
        EXPECT_EQ(CommandLine::CheckScreenArguments(remaining), problem) << ::testing::PrintToString(remaining);
}

TEST(ScreenOptions, BatchCommandsIgnoreTheDaemonsVariable)
{
    // The variable holds a valid id here, the same that selects WindowId when no command is given,
    // so only the snapshot command can be what keeps the mode unset.
    const CommandLine line({"snapshot", "out.png"}, "0x2a00007");
    ASSERT_TRUE(line.IsValid()) << line.Error();
    EXPECT_FALSE(line.GetOptions().screen.IsSet());
}

TEST(ScreenOptions, CycleVisitsEveryMenuSceneInTurn)
{
    std::vector<int> visited;
    int scene = cli::ScreenArguments::kDefaultScene;
    // Nine steps from the default scene, 6, go once round the eight scenes and one step further,
    // so 7 comes up twice: this shows that 10 follows 7, that 1 follows 10, and that the round
    // closes.
    for (int i = 0; i < 9; ++i) {
        scene = cli::SceneCommand::Next(scene);
        visited.push_back(scene);
    }
    EXPECT_EQ(visited, std::vector<int>({7, 10, 1, 2, 3, 4, 5, 6, 7}));
    // Scene 8 is not part of the round, and a cycle that starts there joins it at 1.
    EXPECT_EQ(cli::SceneCommand::Next(8), 1);
}

// Splits a daemon's argument text at spaces, as it runs the command.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    // Extraction skips runs of spaces and yields no empty word, so an empty scene choice followed
    // by " --cycle 5" gives two words and not three.
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Every command line that the screensaver description can make is one that
// the program takes: its command, each scene choice, the cycle slider's ends.
TEST(ScreenOptions, ScreensaverDescriptionMakesValidCommandLines)
{
    std::ifstream in(TAVELO_SOURCE_DIR "/res/xscreensaver/tavelo.xml");
    ASSERT_TRUE(in) << "res/xscreensaver/tavelo.xml";
    // The extra parentheses round the first iterator keep this line from being read as the
    // declaration of a function.
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch match;
    ASSERT_TRUE(std::regex_search(xml, match, std::regex(R"re(<command arg="([^"]*)"/>)re")));
    // A match only points into xml and is overwritten by the next search, so its groups are copied
    // into strings first.
    const std::vector<std::string> command = Words(match[1]);
    // The part [^>]* cannot run past the end of a tag, so low and high are taken from the same
    // element as the --cycle argument.
    ASSERT_TRUE(std::regex_search(xml, match, std::regex(R"re(arg="--cycle %"[^>]*low="(\d+)" high="(\d+)")re")));
    const std::vector<std::string> cycleEnds = {match[1], match[2]};

    // The first entry is the choice that adds no argument, which has to mean scene 6. The others
    // are read from the description.
    std::vector<std::pair<std::string, int>> choices = {{"", 6}};
    // The iterators keep a pointer to the expression, so it has to be a variable that outlives the
    // loop.
    const std::regex option(R"re(arg-set="--scene (\d+)")re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), option); it != std::sregex_iterator(); ++it)
        choices.emplace_back("--scene " + (*it)[1].str(), std::stoi((*it)[1]));
    // One bare choice and seven found in the text. Without this check a pattern that matched
    // nothing would leave only the bare choice to be tried, and the test would still pass.
    EXPECT_EQ(choices.size(), 8u);

    for (const auto& [choice, scene] : choices) {
        // Eight choices with two slider ends make 16 lines, each parsed once as it is and once
        // more with the preview's window added.
        for (const std::string& seconds : cycleEnds) {
            std::vector<std::string> args = command;
            for (const std::string& word : Words(choice + " --cycle " + seconds))
                args.push_back(word);
            const CommandLine line(args);
            ASSERT_TRUE(line.StartsWindow()) << ::testing::PrintToString(args) << ": " << line.Error();
            EXPECT_EQ(line.GetOptions().screen.mode, Mode::Root);
            // The bare choice leaves the scene unset, so the default stands in for it before the
            // comparison.
            EXPECT_EQ(line.GetOptions().scene.value_or(cli::ScreenArguments::kDefaultScene), scene);
            EXPECT_EQ(line.GetOptions().screen.cycleSeconds, std::stoi(seconds));

            // The settings program's preview adds its own window, which wins.
            args.insert(args.end(), {"--window-id", "0x400F64"});
            const CommandLine preview(args);
            ASSERT_TRUE(preview.StartsWindow()) << ::testing::PrintToString(args) << ": " << preview.Error();
            EXPECT_EQ(preview.GetOptions().screen.mode, Mode::WindowId);
            EXPECT_EQ(preview.GetOptions().screen.windowId, 0x400F64u);
        }
    }
}

} // namespace
