#pragma once

#include "app/cli/Options.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Reads the arguments after the program name into Options. A problem is
// kept as a one-line message; the options are then not to be used.
class CommandLine {
public:
    // screensaverWindow is the XSCREENSAVER_WINDOW variable's value, or null.
    explicit CommandLine(const std::vector<std::string>& args, const char* screensaverWindow = nullptr);

    bool IsValid() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const Options& GetOptions() const { return m_options; }
    // True when the window is to be shown (no batch command, no error).
    bool StartsWindow() const { return IsValid() && m_options.command == Options::Command::Window; }

    static std::string Usage();
    // The window's arguments once the toolkit took its own: at most one
    // FILE and no other option. Returns the problem in one line, or empty.
    static std::string CheckWindowArguments(const std::vector<std::string>& remaining);
    // The same for the screen modes, which take no FILE: nothing may be left.
    static std::string CheckScreenArguments(const std::vector<std::string>& remaining);

private:
    void ParseWindow(const std::vector<std::string>& args, const char* screensaverWindow);
    void ParseBatch(const std::vector<std::string>& args);
    // Takes the value of the option at args[i] (from "--name=value" or the
    // next argument) and moves i past it; false when it is missing.
    bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string& value);
    bool ApplyScreenOption(const std::vector<std::string>& args, std::size_t& i, std::string_view name);
    bool ApplyBatchOption(std::string_view name, const std::string& value);
    // --sheet or --lossless, which take no value.
    bool ApplyBatchFlag(std::string_view arg);
    bool SetScene(const std::string& value);
    bool SetOutput(const std::string& value);
    void CheckCombination();
    bool Fail(std::string message);

    Options m_options;
    std::string m_error;
    bool m_bTicksGiven = false;
};

} // namespace cli
