/*
 * Turns the arguments into Options or one error message. The constructor looks for help and
 * version first, then gives the list to ParseBatch when its first word is snapshot or export, and
 * otherwise to ParseWindow. Both walk the list with an index that TakeValue moves on when a value
 * stands in the next word. A helper that meets a problem returns false through Fail and the walk
 * stops, so the message is about the first problem met. Rules between options are checked after
 * the walk, because options may come in any order.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/Report.h"
#include "app/cli/SceneCommand.h"
#include "app/cli/ScreenArguments.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace cli {

namespace {

// Eleven hours at 25 frames a second; more is surely a typing slip.
constexpr double kMaxFrames = 1'000'000;
// What ends within about a minute: ticks are delivered at some 150,000 a
// second, and the clock paints after each, some 1,000 a second, which one
// virtual hour of the busiest scene (about 390,000 ticks) keeps to minutes.
constexpr int kMaxTicks = 10'000'000;
constexpr std::int64_t kMaxTimeMs = 3'600'000;
// Ten times what the stroke table holds; each is painted, some 1,000 a second.
constexpr std::size_t kMaxClicks = 1000;
constexpr int kMaxFps = 100; // GIF delays are counted in hundredths of a second
constexpr int kMaxScale = 8;

// True only when the whole text is one number that fits the type: "12x" stops early, "+5" and " 5"
// do not start, and an overflow gives an error code. Use value only after true, since "12x" has
// already stored 12 in it.
template <class Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first comma, so a second one lands in the y part and is refused there: "10,20,30"
// fails on "20,30". No bounds are checked.
bool ParsePoint(std::string_view text, CPoint& point)
{
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), point.x) &&
           ParseNumber(text.substr(comma + 1), point.y);
}

// "12,40:60,80" presses at (12, 40) and releases at (60, 80). After false, click may be half
// filled and is to be dropped.
bool ParseClick(std::string_view text, Click& click)
{
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && ParsePoint(text.substr(0, colon), click.press) &&
           ParsePoint(text.substr(colon + 1), click.release);
}

// The size is compared first, because text.end() - suffix.size() would otherwise point before a
// shorter text. "CLIP.GIF" matches ".gif", and so does ".gif" itself.
bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

std::string Quoted(std::string_view text) { return Report::Quoted(text); }

// A first argument that is a bare word, with no '/' or '.', and names no
// file is meant as a command: "snapsot" is not a picture to open.
bool LooksLikeCommand(const std::string& arg)
{
    if (arg.empty() || arg.starts_with('-') || arg.find_first_of("/.") != std::string::npos)
        return false;
    // With an error code, exists does not throw; a failed lookup gives false, so the word is then
    // taken for a command.
    std::error_code ec;
    return !std::filesystem::exists(files::PathOf(arg), ec);
}

// The batch options that take a value. ParseWindow uses the list to tell where such an option
// belongs, TakeValue to know that the next word is the value. --scene is left out because the
// window takes it too. A new option needs an entry here and a case in ApplyBatchOption.
bool IsBatchOption(std::string_view name)
{
    for (std::string_view option : {"--ticks", "--color-ticks", "--time", "--click", "--state", "--trace",
                                    "--seconds", "--fps", "--scale"}) {
        if (name == option)
            return true;
    }
    return false;
}

// The batch options that take no value.
bool IsBatchFlag(std::string_view name)
{
    return name == "--sheet" || name == "--canvas" || name == "--lossless" || name == "--plain";
}

// A folder is named by a trailing slash or is one already; a file by its extension.
std::optional<Options::Format> ExportFormatOf(const std::string& output)
{
    std::error_code ec;
    const std::filesystem::path path = files::PathOf(output);
    // "frames/" has no file name part and need not exist yet. This test comes before the
    // extensions, so an existing folder called clip.gif receives numbered frames.
    if (!path.has_filename() || std::filesystem::is_directory(path, ec))
        return Options::Format::Folder;
    const std::pair<std::string_view, Options::Format> extensions[] {
        {".gif", Options::Format::Gif}, {".mp4", Options::Format::Mp4}, {".webm", Options::Format::WebM}};
    for (const auto& [extension, format] : extensions) {
        if (EndsWithNoCase(output, extension))
            return format;
    }
    // A new name with neither slash nor known extension, such as "frames", is left for SetOutput
    // to refuse.
    return std::nullopt;
}

} // namespace

CommandLine::CommandLine(const std::vector<std::string>& args, const char* screensaverWindow)
{
    // Help and version win wherever they stand, even in the place of an option's value or after a
    // wrong option; the first of them decides and nothing else is parsed.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            m_options.command = Options::Command::Help;
            return;
        }
        if (arg == "--version") {
            m_options.command = Options::Command::Version;
            return;
        }
    }
    // Only the first word can be a command: in "--scene 3 snapshot" the last word goes through
    // ParseWindow like a FILE.
    if (!args.empty() && (args[0] == "snapshot" || args[0] == "export"))
        ParseBatch(args);
    else
        ParseWindow(args, screensaverWindow);
}

// The limits in this text are written by hand and must follow the constants above, such as
// 10000000 for kMaxTicks and 3600000 for kMaxTimeMs. It ends with a line break, as
// RunWindowsProgram appends its own note.
std::string CommandLine::Usage()
{
    return "Usage:\n"
           "  tavelo [FILE]                    show the window (FILE, a regular file, is opened as\n"
           "                                   File Open would)\n"
           "  tavelo --scene N [FILE]          show the window in scene N\n"
           "  tavelo --fullscreen [options]    the animation alone on the whole screen; Escape ends it\n"
           "  tavelo --window-id ID [options]  draw into the X window ID (decimal or 0x hex), as a\n"
           "                                   screensaver daemon asks; without --fullscreen or\n"
           "                                   --window-id, XSCREENSAVER_WINDOW names the window\n"
           "  tavelo --root [options]          draw on the root window (the desktop's virtual root);\n"
           "                                   a window named by --window-id or XSCREENSAVER_WINDOW\n"
           "                                   is drawn in instead, as by the daemons' own hacks\n"
           "  tavelo snapshot OUT [options]    write one frame to OUT (.png or .ppm)\n"
           "  tavelo export OUT [options]      write an animation: OUT.gif, OUT.mp4 (H.264),\n"
           "                                   OUT.webm (VP9), or numbered PNG frames in the\n"
           "                                   folder OUT/\n"
           "  tavelo --help | --version\n"
           "\n"
           "The window takes one FILE at most, after its options. A first word without '/' or '.'\n"
           "that names no file is taken as a command: only snapshot and export are known (write\n"
           "./NAME to open such a file). The window needs a display (DISPLAY or WAYLAND_DISPLAY);\n"
           "without one it ends with status 2.\n"
           "\n"
           "Options of --fullscreen, --window-id and --root:\n"
           "  --scene N          scene to show: 1 to 7, or 10 for the title (default 6)\n"
           "  --cycle SECONDS    change to the next scene every SECONDS (1 to 86400), as the\n"
           "                     View menu would: 1 to 7, then the title, in turn\n"
           "  These modes open no FILE. Their options may also be written with one dash (-root,\n"
           "  -window-id ID, -fullscreen, -scene N, -cycle S), as screensaver launchers do.\n"
           "  SIGTERM, SIGINT and SIGHUP end them with status 0, as screensaver daemons expect.\n"
           "\n"
           "Options of snapshot and export:\n"
           "  --scene N          scene chosen after start-up: 1 to 7, or 10 for the title (default 10)\n"
           "  --click X1,Y1:X2,Y2\n"
           "                     press the left button at (X1, Y1), release it at (X2, Y2); repeatable,\n"
           "                     up to 1000 times\n"
           "  --ticks K          deliver K messages of timer 1 (the motion), 0 to 10000000\n"
           "  --color-ticks K    deliver K messages of timer 2 (the colour cycle), 0 to 10000000\n"
           "  --time MS          instead of ticks, run the clock for MS milliseconds, painting\n"
           "                     after each timer message, 0 to 3600000 (one hour)\n"
           "  --state FILE.json  write the model after the frame (- for the standard output)\n"
           "  --trace FILE.gdi   write the frame's drawing calls as a gdiplay script, its\n"
           "                     images beside it as FILE-srcN.ppm\n"
           "  --sheet            only the sheet, 464 x 618, without the black bands\n"
           "  --canvas           the whole canvas, 500 x 720, bands included\n"
           "  --scale N          enlarge N times, 1 to 8, each pixel a crisp N x N block\n"
           "                     (default 1; lossy .mp4 and .webm: the sheet at 2, see below)\n"
           "  --plain            draw every frame anew, call by call, without the fast paths\n"
           "                     (TAVELO_PLAIN=1 does so in every mode); the pixels are the same\n"
           "\n"
           "Options of export (recording starts after the clicks, ticks or time above):\n"
           "  --seconds S        length of the animation (default 10); with --fps, 1 to\n"
           "                     1000000 frames\n"
           "  --fps F            frames a second, 1 to 100 (default 25)\n"
           "  --lossless         .mp4 and .webm frames exactly as drawn (larger files);\n"
           "                     GIF and PNG frames always are\n"
           "  Lossy .mp4 and .webm give four pixels one colour, so they show the sheet at\n"
           "  twice its size (928 x 1236), where every line keeps its colour; --canvas and\n"
           "  --scale 1 give the canvas's own 500 x 720 pixels instead.\n"
           "\n"
           "The outputs are all or nothing: all are checked before any is written, and put in\n"
           "place together once all are complete. Ctrl+C stops any of the work within a moment\n"
           "and leaves the previous files as they were.\n"
           "\n"
           "Examples:\n"
           "  tavelo export clip.mp4 --scene 7                     10 s of scene 7 for players\n"
           "  tavelo export c.mp4 --scene 7 --canvas --scale 1     the canvas's own 500 x 720\n"
           "  tavelo export clip.webm --scene 4 --seconds 5        5 s of scene 4 as WebM\n"
           "  tavelo export exact.mp4 --scene 7 --lossless         every pixel kept, for editing\n"
           "  tavelo export big.gif --scene 7 --sheet --scale 2    the sheet alone, 928 x 1236\n"
           "  tavelo export frames/ --scene 3                      PNG frames in the folder frames\n";
}

// Sorts the words into the scene, the screen options and a remainder in windowArguments. The
// remainder is not judged here but by CheckWindowArguments or CheckScreenArguments, since a
// toolkit may first take words of its own.
void CommandLine::ParseWindow(const std::vector<std::string>& args, const char* screensaverWindow)
{
    if (!args.empty() && LooksLikeCommand(args[0])) {
        Fail("unknown command " + Quoted(args[0]) + ": the commands are snapshot and export");
        return;
    }
    // A copy, because the words are rewritten to two dashes in place. TakeValue compares the
    // length of words[i] with that of the name, so both must have the same spelling.
    std::vector<std::string> words = args;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& arg = words[i];
        arg = ScreenArguments::WithTwoDashes(arg);
        // Without '=' find gives npos and the whole word is the name. The view points into
        // words[i], which stays valid because words is not resized and arg is not changed again.
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        if (name == "--scene") {
            std::string value;
            if (!TakeValue(words, i, name, value) || !SetScene(value))
                return;
        } else if (ScreenArguments::IsFlag(name) || ScreenArguments::TakesValue(name)) {
            if (!ApplyScreenOption(words, i, name))
                return;
        } else if (IsBatchOption(name) || IsBatchFlag(name)) {
            // Tested before the general "--" case, so the message tells where the option belongs
            // instead of calling it unknown.
            Fail(std::string(name) + " is an option of snapshot and export");
            return;
        } else if (arg.starts_with("--")) {
            Fail("unknown option " + Quoted(arg));
            return;
        } else {
            // A file to open, or a single-dash option that the toolkit takes.
            m_options.windowArguments.push_back(arg);
        }
    }
    // Done last, because the variable counts only when the options seen so far leave room for it:
    // by the usage text, --fullscreen and --window-id go before it. RunWindowsProgram passes null.
    if (std::string problem = ScreenArguments::Finish(screensaverWindow, m_options.screen); !problem.empty())
        Fail(std::move(problem));
}

void CommandLine::ParseBatch(const std::vector<std::string>& args)
{
    // Set before any word is read, as SetOutput, ApplyBatchOption and ApplyBatchFlag decide by the
    // command.
    m_options.command = args[0] == "snapshot" ? Options::Command::Snapshot : Options::Command::Export;
    bool haveOutput = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is treated as an output name, not as an option.
        if (arg.starts_with("-") && arg.size() > 1) {
            const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
            if (IsBatchFlag(name)) {
                // Gets the whole word and not just the name, so that "--sheet=1" matches no flag
                // and is refused for its value.
                if (!ApplyBatchFlag(arg))
                    return;
                continue;
            }
            std::string value;
            if (!TakeValue(args, i, name, value) || !ApplyBatchOption(name, value))
                return;
        } else if (!haveOutput) {
            if (!SetOutput(arg))
                return;
            haveOutput = true;
        } else {
            Fail("unexpected argument " + Quoted(arg));
            return;
        }
    }
    if (!haveOutput) {
        Fail(m_options.command == Options::Command::Snapshot
                 ? "snapshot needs an output file (.png or .ppm)"
                 : "export needs an output (a .gif, .mp4 or .webm file, or a folder)");
        return;
    }
    // Only now are all the options known; "--ticks 5 --time 100" and the reverse order must fail
    // alike.
    CheckCombination();
}

bool CommandLine::ApplyScreenOption(const std::vector<std::string>& args, std::size_t& i, std::string_view name)
{
    std::string value;
    // A word longer than its name has '=' attached: "--root=1" has 8 characters against 6.
    if (ScreenArguments::IsFlag(name) && args[i].size() > name.size())
        return Fail(std::string(name) + " takes no value");
    // For a flag nothing is taken: value stays empty and i stays on the flag.
    if (ScreenArguments::TakesValue(name) && !TakeValue(args, i, name, value))
        return false;
    std::string problem = ScreenArguments::Apply(name, value, m_options.screen);
    // Fail returns false, so the result is true exactly when Apply reported no problem.
    return problem.empty() || Fail(std::move(problem));
}

// Reports the first word that does not fit: with "a" and "b" left, the message names "b". A lone
// "-" counts as a FILE, because an option needs more than the dash.
std::string CommandLine::CheckWindowArguments(const std::vector<std::string>& remaining)
{
    bool haveFile = false;
    for (const std::string& arg : remaining) {
        if (arg.size() > 1 && arg.starts_with('-'))
            return "unknown option " + Quoted(arg);
        if (haveFile)
            return "unexpected argument " + Quoted(arg) + ": the window opens one FILE at most";
        haveFile = true;
    }
    return {};
}

std::string CommandLine::CheckScreenArguments(const std::vector<std::string>& remaining)
{
    if (remaining.empty())
        return {};
    // One word left over is already an error, so the first decides the message.
    const std::string& arg = remaining.front();
    if (arg.size() > 1 && arg.starts_with('-'))
        return "unknown option " + Quoted(arg);
    return "unexpected argument " + Quoted(arg) + ": --fullscreen, --window-id and --root open no FILE";
}

// Expects name to be the part of args[i] before any '='. On success i stands on the last word
// used, and the caller's ++i reaches the next option: for "--ticks 5" with --ticks at 1, i becomes
// 2.
bool CommandLine::TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                            std::string& value)
{
    const std::string& arg = args[i];
    // "--fps=30" has 8 characters against 5, and substr(6) gives "30". "--fps=" gives an empty
    // value, which the option's own check must judge; an unknown name with '=' also passes here
    // and is refused in ApplyBatchOption.
    if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    // Only names known to take a value may use up the next word; others are reported as unknown.
    if (name == "--scene" || IsBatchOption(name) || ScreenArguments::TakesValue(name)) {
        if (i + 1 >= args.size())
            return Fail(std::string(name) + " needs a value");
        // The next word is taken even if it starts with a dash, so "--ticks -5" gets the message
        // about the range.
        value = args[++i];
        return true;
    }
    return Fail("unknown option " + Quoted(arg));
}

bool CommandLine::ApplyBatchOption(std::string_view name, const std::string& value)
{
    // --seconds and --fps match their cases only for export. For a snapshot they fall through to
    // the test near the end, which says where they belong instead of calling them unknown.
    const bool isExport = m_options.command == Options::Command::Export;
    if (name == "--scene")
        return SetScene(value);
    if (name == "--ticks" || name == "--color-ticks") {
        // ParseNumber writes straight into the chosen counter, so a refused count may already be
        // stored; the error message then marks the options as not to be used.
        int& count = name == "--ticks" ? m_options.ticks : m_options.colorTicks;
        if (!ParseNumber(value, count) || count < 0 || count > kMaxTicks)
            return Fail(std::string(name) + " needs a whole number from 0 to " + std::to_string(kMaxTicks) +
                        ", not " + Quoted(value));
        // Noted apart from the counts, because 0 is a valid count and "--ticks 0" still conflicts
        // with --time.
        m_bTicksGiven = true;
        return true;
    }
    if (name == "--time") {
        std::int64_t ms = 0;
        if (!ParseNumber(value, ms) || ms < 0 || ms > kMaxTimeMs)
            return Fail("--time needs a whole number of milliseconds from 0 to " + std::to_string(kMaxTimeMs) +
                        ", not " + Quoted(value));
        m_options.timeMs = ms;
        return true;
    }
    if (name == "--click") {
        Click click;
        if (!ParseClick(value, click))
            return Fail("--click needs X1,Y1:X2,Y2 in whole pixels, not " + Quoted(value));
        // Tested before adding: the 1000th click finds 999 stored and is kept, the next finds 1000
        // and fails.
        if (m_options.clicks.size() == kMaxClicks)
            return Fail("--click is given more than " + std::to_string(kMaxClicks) + " times");
        m_options.clicks.push_back(click);
        return true;
    }
    if (name == "--state" || name == "--trace") {
        // Comes from "--state=" or from an empty word on the command line.
        if (value.empty())
            return Fail(std::string(name) + " needs a file name");
        (name == "--state" ? m_options.statePath : m_options.tracePath) = files::PathOf(value);
        return true;
    }
    if (isExport && name == "--seconds") {
        double seconds = 0;
        // For a double from_chars also accepts "inf" and "nan", hence isfinite. The upper limit
        // depends on --fps and waits for CheckCombination.
        if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0)
            return Fail("--seconds needs a number above 0, not " + Quoted(value));
        m_options.seconds = seconds;
        return true;
    }
    if (isExport && name == "--fps") {
        int fps = 0;
        // The message spells the limit out, as does the one for --scale, so a change to kMaxFps or
        // kMaxScale must be made in the text too.
        if (!ParseNumber(value, fps) || fps < 1 || fps > kMaxFps)
            return Fail("--fps needs a whole number from 1 to 100, not " + Quoted(value));
        m_options.fps = fps;
        return true;
    }
    if (name == "--scale") {
        int scale = 0;
        if (!ParseNumber(value, scale) || scale < 1 || scale > kMaxScale)
            return Fail("--scale needs a whole number from 1 to 8, not " + Quoted(value));
        m_options.scale = scale;
        return true;
    }
    if (name == "--seconds" || name == "--fps")
        return Fail(std::string(name) + " is an option of export");
    return Fail("unknown option " + Quoted(name));
}

bool CommandLine::ApplyBatchFlag(std::string_view arg)
{
    if (arg == "--sheet" || arg == "--canvas") {
        const bool sheet = arg == "--sheet";
        // No value yet means that neither flag was given. Repeating one is accepted, while giving
        // both fails in either order.
        if (m_options.sheet && *m_options.sheet != sheet)
            return Fail("--sheet and --canvas cannot be combined");
        m_options.sheet = sheet;
        return true;
    }
    if (arg == "--plain") {
        m_options.plain = true;
        return true;
    }
    if (arg == "--lossless") {
        if (m_options.command != Options::Command::Export)
            return Fail("--lossless is an option of export");
        m_options.lossless = true;
        return true;
    }
    // Reached by a flag with a value: "--plain=1" is reported as --plain.
    return Fail(std::string(arg.substr(0, arg.find('='))) + " takes no value");
}

// Shared by the window and the batch commands, so both accept the same scenes.
bool CommandLine::SetScene(const std::string& value)
{
    int scene = 0;
    if (!ParseNumber(value, scene) || !SceneCommand::IsScene(scene))
        return Fail("--scene needs 1 to 7, or 10 for the title, not " + Quoted(value));
    m_options.scene = scene;
    return true;
}

// For a snapshot the ending is only checked; for export it also chooses the format, which later
// selects the writer.
bool CommandLine::SetOutput(const std::string& value)
{
    m_options.output = files::PathOf(value);
    if (m_options.command == Options::Command::Snapshot) {
        if (!EndsWithNoCase(value, ".png") && !EndsWithNoCase(value, ".ppm"))
            return Fail(Quoted(value) + ": a snapshot is written as .png or .ppm");
        return true;
    }
    const std::optional<Options::Format> format = ExportFormatOf(value);
    if (!format)
        return Fail(Quoted(value) + ": export writes a .gif, .mp4 or .webm file, or a folder named with a trailing /");
    m_options.format = *format;
    return true;
}

void CommandLine::CheckCombination()
{
    if (m_options.timeMs && m_bTicksGiven) {
        Fail("--time runs the timers itself: give it without --ticks and --color-ticks");
        return;
    }
    if (m_options.command == Options::Command::Export) {
        // Compared as a double: a huge --seconds has no whole number to become.
        const double frames = std::round(m_options.seconds * m_options.fps);
        // 10 seconds at 25 give 250 frames. 0.01 seconds at 25 give 0.25, which rounds to 0 and
        // fails, while 0.02 give 0.5, which rounds up to 1 and passes. A product too large for a
        // double becomes infinity and is caught by the second test.
        if (frames < 1)
            Fail("--seconds and --fps give less than 1 frame; 1 to 1000000 frames are possible");
        else if (!(frames <= kMaxFrames))
            Fail("--seconds and --fps give more than 1000000 frames; 1 to 1000000 frames are possible");
    }
}

// Returns false in every case, so that callers can report and leave in one statement. The message
// must not be empty, because IsValid takes an empty m_error for success.
bool CommandLine::Fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

} // namespace cli
