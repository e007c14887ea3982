/*
 * Runs the built program with bad arguments or without a usable display and checks that it refuses
 * with status 2 and one line on the error stream. Each test sets the environment first, since the
 * child inherits it from the test process, and Environment puts the old values back when its scope
 * ends. The tests change variables of the whole process, so they can't share it with threads that
 * read them.
 */
#include "tests/cli/TaveloProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The window's own refusals through the built program on Linux: Qt's
// options and the display.

namespace {

namespace fs = std::filesystem;
using tavelo::test::ProcessResult;
using tavelo::test::RunProgram;
using tavelo::test::ScratchFolder;

struct ErrorCase {
    std::vector<std::string> args;
    std::string named; // the message names this
};

// Sets environment variables (nullptr: removes them) for one test, for the
// program it runs.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The value is copied because setenv may invalidate what getenv returned. The optional
            // keeps an unset variable apart from one set to an empty string.
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        }
    }
    ~Environment()
    {
        // Restoring runs in the order given, so a name must be listed only once; a second entry
        // would have saved the first one's value and restored that last.
        for (const auto& [name, value] : m_saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

void ExpectOneLineRefusal(const ProcessResult& run, const std::string& named)
{
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("tavelo: ")) << run.err;
    // The first newline must also be the last character. Empty output would pass this line, as
    // npos equals 0 - 1 in size_t, but fails the check before it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
}

TEST(WindowArguments, TheWindowOpensOneFileAndTakesNoOtherOption)
{
    ScratchFolder folder;
    std::ofstream(folder / "a.tav") << "x";
    const std::string runtime = (folder / "runtime").string();
    fs::create_directory(runtime);
    // Qt warns on the error stream when others can access the runtime folder, and that would break
    // the one-line check.
    fs::permissions(runtime, fs::perms::owner_all);
    const Environment offscreen({{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime.c_str()}});
    // In the last case Qt's own option takes offscreen as its value, so a.tav is still the first
    // file and x.png the surplus one.
    const ErrorCase cases[] = {
        {{"a.tav", "x.png"}, "unexpected argument 'x.png'"},
        {{"--scene", "3", "a.tav", "b.tav"}, "unexpected argument 'b.tav'"},
        {{"a.tav", "-zz"}, "unknown option '-zz'"},
        {{"-platform", "offscreen", "a.tav", "x.png"}, "unexpected argument 'x.png'"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.args.back());
        ExpectOneLineRefusal(RunProgram(TAVELO_PROGRAM, c.args, folder.Path()), c.named);
    }
}

TEST(WindowArguments, WithoutADisplayTheWindowSaysSoInOneLine)
{
    ScratchFolder folder;
    {
        // QT_QPA_PLATFORM goes too, because a value such as offscreen would let the window open
        // without a display.
        const Environment none({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}});
        ExpectOneLineRefusal(RunProgram(TAVELO_PROGRAM, {}, folder.Path()), "no display");
    }
    {
        // A display that no server serves.
        const Environment unserved({{"DISPLAY", ":917"}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}});
        ExpectOneLineRefusal(RunProgram(TAVELO_PROGRAM, {}, folder.Path()), "cannot open the display \":917\"");
    }
    // RunProgram keeps its capture files beside the folder, so anything found here would come from
    // the program.
    EXPECT_TRUE(folder.Names().empty());
}

} // namespace
