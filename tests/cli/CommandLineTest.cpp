/*
 * Checks the command-line parser inside the test process: each test builds a CommandLine from a
 * list of arguments, without the program's own name, and reads back its verdict and its Options. A
 * line can start the window, be valid for a batch command, or be refused with a text in Error().
 * Where many inputs share one check, a local table of cases feeds a loop. Some verdicts depend on
 * the working directory, because the parser looks at which files and folders exist there.
 */
#include "app/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli::Click;
using cli::CommandLine;
using cli::Options;

TEST(CommandLine, WindowKeepsItsFileAndToolkitOptionsWithoutTheScene)
{
    // The parser takes --scene and its value out of the line. The toolkit's options and the file
    // stay behind in their given order, ready to be handed on.
    const CommandLine line({"-platform", "offscreen", "--scene", "3", "picture.tav"});
    ASSERT_TRUE(line.StartsWindow()) << line.Error();
    EXPECT_EQ(line.GetOptions().scene, 3);
    EXPECT_EQ(line.GetOptions().windowArguments, std::vector<std::string>({"-platform", "offscreen", "picture.tav"}));

    const CommandLine plain({});
    ASSERT_TRUE(plain.StartsWindow());
    // The field tests false when the option is absent, so a caller can tell no choice from a
    // chosen scene. Scene() is the accessor that fills in the default.
    EXPECT_FALSE(plain.GetOptions().scene);

    const CommandLine joined({"--scene=10"});
    ASSERT_TRUE(joined.StartsWindow());
    EXPECT_EQ(joined.GetOptions().scene, 10);
}

TEST(CommandLine, SnapshotTakesEveryOptionInAnyOrder)
{
    // Mixes the spellings --name value and --name=value and puts the output between options, so
    // only the command has a fixed place. A repeated --click adds to a list in the given order:
    // 100,100:300,500 becomes {{100, 100}, {300, 500}}, and the second click shows that
    // coordinates may be negative.
    const CommandLine line({"snapshot", "--ticks", "23", "out.png", "--scene=4", "--click", "100,100:300,500",
                            "--color-ticks", "0", "--click=-5,7:12,-3", "--state", "s.json", "--trace", "t.gdi"});
    ASSERT_TRUE(line.IsValid()) << line.Error();
    EXPECT_FALSE(line.StartsWindow());
    const Options& o = line.GetOptions();
    EXPECT_EQ(o.command, Options::Command::Snapshot);
    EXPECT_EQ(o.output, "out.png");
    EXPECT_EQ(o.Scene(), 4);
    EXPECT_EQ(o.ticks, 23);
    EXPECT_EQ(o.colorTicks, 0);
    // Stays unset because the line has no --time, which could not be combined with the two tick
    // options used here.
    EXPECT_FALSE(o.timeMs);
    EXPECT_EQ(o.clicks, std::vector<Click>({{{100, 100}, {300, 500}}, {{-5, 7}, {12, -3}}}));
    EXPECT_EQ(o.statePath, "s.json");
    EXPECT_EQ(o.tracePath, "t.gdi");
}

TEST(CommandLine, BatchDefaults)
{
    // The upper-case extension is part of the check: a snapshot's name is matched without regard
    // to case.
    const CommandLine line({"snapshot", "OUT.PPM"});
    ASSERT_TRUE(line.IsValid()) << line.Error();
    const Options& o = line.GetOptions();
    EXPECT_EQ(o.Scene(), 10);
    EXPECT_EQ(o.ticks, 0);
    EXPECT_TRUE(o.clicks.empty());
    EXPECT_TRUE(o.statePath.empty());
    EXPECT_TRUE(o.tracePath.empty());

    const CommandLine exportLine({"export", "a.gif", "--time", "5000"});
    ASSERT_TRUE(exportLine.IsValid()) << exportLine.Error();
    EXPECT_EQ(exportLine.GetOptions().timeMs, 5000);
    // The default length and rate multiply to the same 250 frames as 10 seconds at 25 frames a
    // second.
    EXPECT_EQ(exportLine.GetOptions().FrameCount(), 250);
}

TEST(CommandLine, ExportChoosesItsFormatByTheName)
{
    // A trailing slash outranks the extension, so "x.gif/" is a folder although it contains .gif.
    // Extensions are compared without regard to case, so "dir/A.GIF" is a Gif, and its folder need
    // not exist for the line to be valid.
    struct Case {
        const char* output;
        Options::Format format;
    };
    // "." and "/" are folders that exist; a trailing slash names a folder to make.
    for (const Case& c : {Case {"a.gif", Options::Format::Gif}, Case {"dir/A.GIF", Options::Format::Gif},
                          Case {"clip.mp4", Options::Format::Mp4}, Case {"Clip.MP4", Options::Format::Mp4},
                          Case {"clip.webm", Options::Format::WebM}, Case {"frames/", Options::Format::Folder},
                          Case {"x.gif/", Options::Format::Folder}, Case {".", Options::Format::Folder},
                          Case {"/", Options::Format::Folder}}) {
        const CommandLine line({"export", c.output});
        ASSERT_TRUE(line.IsValid()) << c.output << ": " << line.Error();
        EXPECT_EQ(line.GetOptions().format, c.format) << c.output;
    }
}

TEST(CommandLine, ExportRefusesANameThatIsNeitherAFormatNorAFolder)
{
    // "frames" and "no-such-folder/frames" have no extension and name no existing folder, so the
    // test needs a working directory without them. "clip.mp4.part" shows that only the last
    // extension counts.
    for (const char* output : {"frames", "y.mov", "x.png", "clip.mp4.part", "no-such-folder/frames"}) {
        const CommandLine line({"export", output});
        EXPECT_FALSE(line.IsValid()) << output;
        // The message must open with the refused name in quotes, 'y.mov': for example, and close
        // with the fixed explanation, so the user learns both which argument failed and what would
        // pass.
        EXPECT_TRUE(line.Error().starts_with(std::string(1, '\'').append(output).append("': "))) << line.Error();
        EXPECT_TRUE(line.Error().ends_with("export writes a .gif, .mp4 or .webm file, or a folder named with a trailing /"));
    }
}

TEST(CommandLine, SheetScaleAndLossless)
{
    // Lossy video shows the sheet at 2x unless told otherwise; everything else the canvas at 1x.
    struct Case {
        std::vector<std::string> args;
        bool sheet;
        int scale;
        bool lossless;
    };
    // Sheet() and Scale() each resolve their own default. --canvas on an mp4 changes the picture
    // but leaves the scale at 2, and --sheet on a gif leaves the scale at 1. --lossless moves both
    // defaults at once, to the canvas at 1. Giving --sheet twice is accepted.
    const Case cases[] {
        {{"export", "a.mp4"}, true, 2, false},
        {{"export", "a.webm"}, true, 2, false},
        {{"export", "a.mp4", "--canvas", "--scale", "1"}, false, 1, false},
        {{"export", "a.mp4", "--canvas"}, false, 2, false},
        {{"export", "a.mp4", "--scale=3"}, true, 3, false},
        {{"export", "a.mp4", "--lossless"}, false, 1, true},
        {{"export", "a.webm", "--sheet", "--scale", "8", "--lossless"}, true, 8, true},
        {{"export", "a.gif"}, false, 1, false},
        {{"export", "frames/"}, false, 1, false},
        {{"snapshot", "a.png"}, false, 1, false},
        {{"snapshot", "a.png", "--scale=2", "--sheet"}, true, 2, false},
        {{"export", "a.gif", "--sheet", "--sheet"}, true, 1, false},
    };
    for (const Case& c : cases) {
        const CommandLine line(c.args);
        ASSERT_TRUE(line.IsValid()) << line.Error();
        EXPECT_EQ(line.GetOptions().Sheet(), c.sheet) << c.args[1];
        EXPECT_EQ(line.GetOptions().Scale(), c.scale) << c.args[1];
        EXPECT_EQ(line.GetOptions().lossless, c.lossless) << c.args[1];
    }
    // Contradicting flags are refused as a pair; the later one does not simply win.
    const CommandLine both({"export", "a.mp4", "--sheet", "--canvas"});
    EXPECT_FALSE(both.IsValid());
    EXPECT_EQ(both.Error(), "--sheet and --canvas cannot be combined");

    EXPECT_FALSE(CommandLine({"export", "a.mp4"}).GetOptions().plain);
    EXPECT_TRUE(CommandLine({"snapshot", "a.png", "--sheet", "--plain"}).GetOptions().plain);
}

TEST(CommandLine, FrameCountRoundsSecondsTimesFps)
{
    struct Case {
        const char* seconds;
        const char* fps;
        int frames;
    };
    // 0.05 seconds at 10 frames a second is half a frame and rounds up to 1, the smallest count an
    // export may have.
    for (const Case& c : {Case {"10", "25", 250}, Case {"1", "30", 30}, Case {"0.5", "8", 4}, Case {"0.05", "10", 1},
                          Case {"2.5", "100", 250}}) {
        const CommandLine line({"export", "a.gif", "--seconds", c.seconds, "--fps", c.fps});
        ASSERT_TRUE(line.IsValid()) << line.Error();
        EXPECT_EQ(line.GetOptions().FrameCount(), c.frames) << c.seconds << " s at " << c.fps;
    }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse)
{
    // --bogus alone would make the line invalid, so an error met on the way must not hide a --help
    // that comes after it. Likewise --version must win over a line that would otherwise start the
    // window.
    EXPECT_EQ(CommandLine({"export", "--bogus", "--help"}).GetOptions().command, Options::Command::Help);
    EXPECT_TRUE(CommandLine({"export", "--bogus", "--help"}).IsValid());
    EXPECT_EQ(CommandLine({"--scene", "3", "--version"}).GetOptions().command, Options::Command::Version);
}

TEST(CommandLine, ClicksAreBoundedToWhatCanBePainted)
{
    // Fills the limit exactly, then adds one more click to the same list. The clicks are
    // identical, which shows that repeats count towards the limit.
    std::vector<std::string> args {"snapshot", "a.png"};
    for (int i = 0; i < 1000; ++i)
        args.insert(args.end(), {"--click", "1,1:2,2"});
    EXPECT_TRUE(CommandLine(args).IsValid());
    args.insert(args.end(), {"--click", "1,1:2,2"});
    const CommandLine tooMany(args);
    EXPECT_EQ(tooMany.Error(), "--click is given more than 1000 times");
}

TEST(CommandLine, ErrorsNameWhatIsWrong)
{
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Several values sit just past a limit: 10000001 ticks, 3600001 milliseconds, scale 9, and
    // 40000.1 seconds at 25 frames a second, which makes 1000002.5 frames. 1e308 seconds times the
    // default rate exceeds the largest double and must still end in the same message. An option
    // used in the wrong place is answered with the commands that take it, so --click without a
    // command is an error and is not left for the toolkit.
    const Case cases[] = {
        {{"snapshot", "a.png", "--scene", "9"}, "--scene needs 1 to 7, or 10 for the title, not '9'"},
        {{"snapshot", "a.png", "--ticks"}, "--ticks needs a value"},
        {{"snapshot", "a.png", "--ticks", "+3"}, "--ticks needs a whole number from 0 to 10000000, not '+3'"},
        {{"snapshot", "a.png", "--color-ticks", "10000001"},
         "--color-ticks needs a whole number from 0 to 10000000, not '10000001'"},
        {{"snapshot", "a.png", "--time", "3600001"},
         "--time needs a whole number of milliseconds from 0 to 3600000, not '3600001'"},
        {{"export", "a.gif", "--seconds", "1e308"},
         "--seconds and --fps give more than 1000000 frames; 1 to 1000000 frames are possible"},
        {{"export", "a.gif", "--seconds", "40000.1", "--fps", "25"},
         "--seconds and --fps give more than 1000000 frames; 1 to 1000000 frames are possible"},
        {{"snapshot", "a.png", "--state="}, "--state needs a file name"},
        {{"snapshot", "a.bmp"}, "'a.bmp': a snapshot is written as .png or .ppm"},
        {{"snapshot", "a.png", "--seconds", "3"}, "--seconds is an option of export"},
        {{"export", "a.gif", "--ticks", "1", "--time", "1"},
         "--time runs the timers itself: give it without --ticks and --color-ticks"},
        {{"--click", "1,1:2,2"}, "--click is an option of snapshot and export"},
        {{"--scene=x"}, "--scene needs 1 to 7, or 10 for the title, not 'x'"},
        {{"export", "a.mp4", "--scale", "0"}, "--scale needs a whole number from 1 to 8, not '0'"},
        {{"export", "a.mp4", "--scale=9"}, "--scale needs a whole number from 1 to 8, not '9'"},
        {{"snapshot", "a.png", "--scale", "1.5"}, "--scale needs a whole number from 1 to 8, not '1.5'"},
        {{"export", "a.mp4", "--sheet=yes"}, "--sheet takes no value"},
        {{"snapshot", "a.png", "--lossless"}, "--lossless is an option of export"},
        {{"--sheet"}, "--sheet is an option of snapshot and export"},
        {{"--plain"}, "--plain is an option of snapshot and export"},
        {{"snapshot", "a.png", "--plain=1"}, "--plain takes no value"},
        {{"export"}, "export needs an output (a .gif, .mp4 or .webm file, or a folder)"},
    };
    std::ofstream("tavelo-bare-word").put('x');
    for (const Case& c : cases) {
        const CommandLine line(c.args);
        EXPECT_FALSE(line.IsValid());
        // Matters most for lines without a command, such as --scene=x: they would start the window
        // if their option were right.
        EXPECT_FALSE(line.StartsWindow());
        EXPECT_EQ(line.Error(), c.error);
    }
}

TEST(CommandLine, AFirstBareWordThatNamesNoFileIsAnUnknownCommand)
{
    struct Case {
        std::vector<std::string> args;
        bool window;
    };
    // Only a bare word in first place is suspected of being a mistyped command. In the last case
    // "picture" follows an option, so it passes as a file without having to exist.
    const Case cases[] = {
        {{"snapsot", "x.png"}, false},
        {{"exprot"}, false},
        {{"picture.tav"}, true},    // a name with a dot is a file, found or not
        {{"./picture"}, true},      // so is one with a slash
        {{"tavelo-bare-word"}, true}, // and an existing one
        {{"--scene", "3", "picture"}, true},
    };
    // The file has to exist before the loop builds its command lines, since its name has neither a
    // dot nor a slash and only its presence makes it a file. The temporary stream closes at the
    // end of this statement.
    std::ofstream("tavelo-bare-word").put('x');
    for (const Case& c : cases) {
        const CommandLine line(c.args);
        EXPECT_EQ(line.StartsWindow(), c.window) << c.args[0];
        if (!c.window) {
            EXPECT_EQ(line.Error(), "unknown command '" + c.args[0] + "': the commands are snapshot and export");
        }
    }
    std::remove("tavelo-bare-word");
}

TEST(CommandLine, TheWindowTakesOneFileAndNoOtherOption)
{
    struct Case {
        std::vector<std::string> remaining; // after the toolkit's options
        std::string problem;
    };
    // The check is called without a CommandLine, on what the toolkit has left over, because only
    // then is an unknown option known to belong to nobody. An empty text means accepted. A lone
    // "-" counts as a file name, and "-x" after a file is reported as an option, not as a second
    // file.
    const Case cases[] = {
        {{}, ""},
        {{"picture.tav"}, ""},
        {{"-"}, ""},
        {{"a.tav", "x.png"}, "unexpected argument 'x.png': the window opens one FILE at most"},
        {{"a.tav", "-x"}, "unknown option '-x'"},
        {{"-x"}, "unknown option '-x'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::CheckWindowArguments(c.remaining), c.problem);
}

} // namespace
