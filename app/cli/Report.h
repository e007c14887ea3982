#pragma once

#include <string>
#include <string_view>

namespace cli {

// The one-line messages on stderr, and the exit statuses that go with them.
class Report {
public:
    static constexpr int kUsageStatus = 2;
    static constexpr int kStartStatus = 1;

    // A problem with the command line or with an output; returns kUsageStatus.
    static int UsageError(std::string_view message);
    static int OutputError(std::string_view message) { return UsageError(message); }
    // The application did not start; returns kStartStatus.
    static int StartError();
    // A signal stopped the work before its outputs were complete; returns status.
    static int Interrupted(int status);

    // 'text', as messages show a value or a file name: control characters
    // (and the backslash) are written as escapes, so that a message stays
    // one line and moves no terminal.
    static std::string Quoted(std::string_view text);
    // "cannot write 'name'" (a name in UTF-8, as given), with ": reason" when there is one.
    static std::string CannotWrite(std::string_view name, std::string_view reason = {});
};

} // namespace cli
