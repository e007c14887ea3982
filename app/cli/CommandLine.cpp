#include "app/cli/CommandLine.h"

#include "app/cli/Report.h"
#include "app/cli/SceneCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

namespace cli {

namespace {

// Eleven hours at 25 frames a second; more is surely a typing slip.
constexpr double kMaxFrames = 1'000'000;
constexpr int kMaxFps = 100; // GIF delays are counted in hundredths of a second

template <class Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParsePoint(std::string_view text, CPoint& point)
{
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), point.x) &&
           ParseNumber(text.substr(comma + 1), point.y);
}

bool ParseClick(std::string_view text, Click& click)
{
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && ParsePoint(text.substr(0, colon), click.press) &&
           ParsePoint(text.substr(colon + 1), click.release);
}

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
    std::error_code ec;
    return !std::filesystem::exists(arg, ec);
}

bool IsBatchOption(std::string_view name)
{
    for (std::string_view option : {"--ticks", "--color-ticks", "--time", "--click", "--state", "--trace",
                                    "--seconds", "--fps"}) {
        if (name == option)
            return true;
    }
    return false;
}

} // namespace

CommandLine::CommandLine(const std::vector<std::string>& args)
{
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
    if (!args.empty() && (args[0] == "snapshot" || args[0] == "export"))
        ParseBatch(args);
    else
        ParseWindow(args);
}

std::string CommandLine::Usage()
{
    return "Usage:\n"
           "  tavelo [FILE]                    show the window (FILE, a regular file, is opened as\n"
           "                                   File Open would)\n"
           "  tavelo --scene N [FILE]          show the window in scene N\n"
           "  tavelo snapshot OUT [options]    write one frame to OUT (.png or .ppm)\n"
           "  tavelo export OUT [options]      write an animation: OUT.gif, or numbered PNG frames\n"
           "                                   in the folder OUT\n"
           "  tavelo --help | --version\n"
           "\n"
           "The window takes one FILE at most, after its options. A first word without '/' or '.'\n"
           "that names no file is taken as a command: only snapshot and export are known (write\n"
           "./NAME to open such a file). The window needs a display (DISPLAY or WAYLAND_DISPLAY);\n"
           "without one it ends with status 2.\n"
           "\n"
           "Options of snapshot and export:\n"
           "  --scene N          scene chosen after start-up: 1 to 7, or 10 for the title (default 10)\n"
           "  --click X1,Y1:X2,Y2\n"
           "                     press the left button at (X1, Y1), release it at (X2, Y2); repeatable\n"
           "  --ticks K          deliver K messages of timer 1 (the motion)\n"
           "  --color-ticks K    deliver K messages of timer 2 (the colour cycle)\n"
           "  --time MS          instead of ticks, run the clock for MS milliseconds\n"
           "  --state FILE.json  write the model after the frame\n"
           "  --trace FILE.gdi   write the frame's drawing calls as a gdiplay script\n"
           "\n"
           "Options of export (recording starts after the clicks, ticks or time above):\n"
           "  --seconds S        length of the animation (default 10)\n"
           "  --fps F            frames a second, 1 to 100 (default 25)\n";
}

void CommandLine::ParseWindow(const std::vector<std::string>& args)
{
    if (!args.empty() && LooksLikeCommand(args[0])) {
        Fail("unknown command " + Quoted(args[0]) + ": the commands are snapshot and export");
        return;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        if (name == "--scene") {
            std::string value;
            if (!TakeValue(args, i, name, value) || !SetScene(value))
                return;
        } else if (IsBatchOption(name)) {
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
}

void CommandLine::ParseBatch(const std::vector<std::string>& args)
{
    m_options.command = args[0] == "snapshot" ? Options::Command::Snapshot : Options::Command::Export;
    bool haveOutput = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.starts_with("-") && arg.size() > 1) {
            const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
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
                 : "export needs an output (a .gif file or a folder)");
        return;
    }
    CheckCombination();
}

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

bool CommandLine::TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                            std::string& value)
{
    const std::string& arg = args[i];
    if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (name == "--scene" || IsBatchOption(name)) {
        if (i + 1 >= args.size())
            return Fail(std::string(name) + " needs a value");
        value = args[++i];
        return true;
    }
    return Fail("unknown option " + Quoted(arg));
}

bool CommandLine::ApplyBatchOption(std::string_view name, const std::string& value)
{
    const bool isExport = m_options.command == Options::Command::Export;
    if (name == "--scene")
        return SetScene(value);
    if (name == "--ticks" || name == "--color-ticks") {
        int& count = name == "--ticks" ? m_options.ticks : m_options.colorTicks;
        if (!ParseNumber(value, count) || count < 0)
            return Fail(std::string(name) + " needs a whole number of 0 or more, not " + Quoted(value));
        m_bTicksGiven = true;
        return true;
    }
    if (name == "--time") {
        std::int64_t ms = 0;
        if (!ParseNumber(value, ms) || ms < 0)
            return Fail("--time needs a whole number of milliseconds, not " + Quoted(value));
        m_options.timeMs = ms;
        return true;
    }
    if (name == "--click") {
        Click click;
        if (!ParseClick(value, click))
            return Fail("--click needs X1,Y1:X2,Y2 in whole pixels, not " + Quoted(value));
        m_options.clicks.push_back(click);
        return true;
    }
    if (name == "--state" || name == "--trace") {
        if (value.empty())
            return Fail(std::string(name) + " needs a file name");
        (name == "--state" ? m_options.statePath : m_options.tracePath) = value;
        return true;
    }
    if (isExport && name == "--seconds") {
        double seconds = 0;
        if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0)
            return Fail("--seconds needs a number above 0, not " + Quoted(value));
        m_options.seconds = seconds;
        return true;
    }
    if (isExport && name == "--fps") {
        int fps = 0;
        if (!ParseNumber(value, fps) || fps < 1 || fps > kMaxFps)
            return Fail("--fps needs a whole number from 1 to 100, not " + Quoted(value));
        m_options.fps = fps;
        return true;
    }
    if (name == "--seconds" || name == "--fps")
        return Fail(std::string(name) + " is an option of export");
    return Fail("unknown option " + Quoted(name));
}

bool CommandLine::SetScene(const std::string& value)
{
    int scene = 0;
    if (!ParseNumber(value, scene) || !SceneCommand::IsScene(scene))
        return Fail("--scene needs 1 to 7, or 10 for the title, not " + Quoted(value));
    m_options.scene = scene;
    return true;
}

bool CommandLine::SetOutput(const std::string& value)
{
    m_options.output = value;
    if (m_options.command == Options::Command::Snapshot) {
        if (!EndsWithNoCase(value, ".png") && !EndsWithNoCase(value, ".ppm"))
            return Fail(Quoted(value) + ": a snapshot is written as .png or .ppm");
        return true;
    }
    m_options.framesFolder = value.ends_with('/') || !EndsWithNoCase(value, ".gif");
    return true;
}

void CommandLine::CheckCombination()
{
    if (m_options.timeMs && m_bTicksGiven) {
        Fail("--time runs the timers itself: give it without --ticks and --color-ticks");
        return;
    }
    if (m_options.command == Options::Command::Export) {
        const double frames = std::round(m_options.seconds * m_options.fps);
        if (frames < 1 || frames > kMaxFrames)
            Fail("--seconds and --fps give " + std::to_string(static_cast<long long>(frames)) +
                 " frames; 1 to 1000000 are possible");
    }
}

bool CommandLine::Fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

} // namespace cli
