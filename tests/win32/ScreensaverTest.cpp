// The screensaver's command line, as Windows and its settings page write
// it, and its settings as read back from the registry.
#include "app/ScreensaverArguments.h"
#include "app/ScreensaverSettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Mode = ScreensaverArguments::Mode;

// One command line and what parsing it must give. A window of 0 means that none was passed, and it
// is also what every Invalid case expects.
struct ArgumentsCase {
    std::vector<std::string> args;
    Mode mode;
    std::uintptr_t window;
};

class ScreensaverArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

// Compares mode, window and error separately, so a failing case shows which of the three went
// wrong. The parser's own error text is printed beside the mode.
TEST_P(ScreensaverArgumentsTest, Parses)
{
    const ArgumentsCase& c = GetParam();
    const ScreensaverArguments parsed = ScreensaverArguments::Parse(c.args);
    EXPECT_EQ(parsed.mode, c.mode) << parsed.error;
    EXPECT_EQ(parsed.window, c.window);
    // An error text goes with Invalid and with no other mode: a rejected line has to say why, and
    // an accepted one has to leave the text empty.
    EXPECT_EQ(parsed.error.empty(), c.mode != Mode::Invalid) << parsed.error;
}

// The option starts with / or - and its letter may be in either case. A window follows a colon or
// stands as the next argument: /p requires one, /c may have one, /s accepts none. An empty command
// line means Settings. In "/p 1 2" the first number is valid, yet the extra argument makes the
// whole line Invalid with window 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScreensaverArgumentsTest,
    ::testing::Values(ArgumentsCase {{}, Mode::Settings, 0}, ArgumentsCase {{"/s"}, Mode::FullScreen, 0},
                      ArgumentsCase {{"/S"}, Mode::FullScreen, 0}, ArgumentsCase {{"-s"}, Mode::FullScreen, 0},
                      ArgumentsCase {{"-S"}, Mode::FullScreen, 0}, ArgumentsCase {{"/p", "1234"}, Mode::Preview, 1234},
                      ArgumentsCase {{"/P", "1234"}, Mode::Preview, 1234},
                      ArgumentsCase {{"/p:1234"}, Mode::Preview, 1234},
                      ArgumentsCase {{"-p", "987654321"}, Mode::Preview, 987654321},
                      ArgumentsCase {{"/c"}, Mode::Settings, 0}, ArgumentsCase {{"/C"}, Mode::Settings, 0},
                      ArgumentsCase {{"/c:4321"}, Mode::Settings, 4321},
                      ArgumentsCase {{"/c", "4321"}, Mode::Settings, 4321},
                      ArgumentsCase {{"-c:77"}, Mode::Settings, 77},
                      // What no launcher writes.
                      ArgumentsCase {{"/p"}, Mode::Invalid, 0}, ArgumentsCase {{"/p:"}, Mode::Invalid, 0},
                      ArgumentsCase {{"/p", "12ab"}, Mode::Invalid, 0},
                      ArgumentsCase {{"/p", "-5"}, Mode::Invalid, 0}, ArgumentsCase {{"/c:"}, Mode::Invalid, 0},
                      ArgumentsCase {{"/s:1"}, Mode::Invalid, 0}, ArgumentsCase {{"/s", "1"}, Mode::Invalid, 0},
                      ArgumentsCase {{"/p", "1", "2"}, Mode::Invalid, 0},
                      ArgumentsCase {{"/sx"}, Mode::Invalid, 0}, ArgumentsCase {{"/x"}, Mode::Invalid, 0},
                      ArgumentsCase {{"s"}, Mode::Invalid, 0}, ArgumentsCase {{"/"}, Mode::Invalid, 0},
                      ArgumentsCase {{"--scene"}, Mode::Invalid, 0}));

TEST(ScreensaverArguments, KnowsTheScreensaverByItsName)
{
    for (const char* name : {"C:\\Windows\\System32\\tavelo.scr", "TAVELO.SCR", "tavelo.Scr", "C:\\x\\TAVELO~1.SCR"})
        EXPECT_TRUE(ScreensaverArguments::IsScreensaverPath(name)) << name;
    for (const char* name : {"C:\\Program Files\\Tavelo\\tavelo.exe", "tavelo.scr.exe", "scr", "", "tavelo.sc"})
        EXPECT_FALSE(ScreensaverArguments::IsScreensaverPath(name)) << name;
}

// An empty optional stands for a value that is not stored, which differs from a stored 0.
struct StoredCase {
    std::optional<std::uint32_t> scene;
    std::optional<std::uint32_t> seconds;
    int expectedScene;
    unsigned expectedSeconds;
};

class ScreensaverSettingsTest : public ::testing::TestWithParam<StoredCase> {};

// Scene and seconds fall back independently: a stored 9 and 1 give scene 6 but keep the 1 second.
TEST_P(ScreensaverSettingsTest, FallsBackToTheDefaultsOutOfRange)
{
    const StoredCase& c = GetParam();
    const ScreensaverSettings settings = ScreensaverSettings::FromStored(c.scene, c.seconds);
    EXPECT_EQ(settings.scene, c.expectedScene);
    EXPECT_EQ(settings.cycleSeconds, c.expectedSeconds);
}

// Seconds are kept from 0 up to 86400, and 86401 becomes 60. Scenes 0, 8, 9 and 11 become 6,
// although 10 is kept, so the valid scenes are not one unbroken range. The last two cases have the
// top bit set and would turn negative in a signed int.
INSTANTIATE_TEST_SUITE_P(
    Stored, ScreensaverSettingsTest,
    ::testing::Values(StoredCase {std::nullopt, std::nullopt, 6, 60}, StoredCase {1, 0, 1, 0},
                      StoredCase {7, 86400, 7, 86400}, StoredCase {10, 5, 10, 5},
                      StoredCase {0, 86401, 6, 60}, StoredCase {8, std::nullopt, 6, 60},
                      StoredCase {9, 1, 6, 1}, StoredCase {11, 1, 6, 1},
                      StoredCase {0xFFFFFFFF, 0xFFFFFFFF, 6, 60}, StoredCase {0x80000001, 30, 6, 30}));

TEST(ScreensaverSettings, KeepsThemUnderTheApplicationsKey)
{
    EXPECT_EQ(ScreensaverSettings::RegistryPath(),
              "Software\\アプリケーション ウィザードで生成されたローカル アプリケーション\\Tavelo\\Screensaver");
}

} // namespace
