/*
 * Keeps the wording of messages in one place: Quoted and CannotWrite build text, while the others
 * print a line to stderr and hand back the status for the caller to exit with.
 */
#include "app/cli/Report.h"

#include <cstdio>

namespace cli {

int Report::UsageError(std::string_view message)
{
    // A string_view need not end in a null, so its size is passed as the precision.
    std::fprintf(stderr, "tavelo: %.*s\n", int(message.size()), message.data());
    return kUsageStatus;
}

std::string Report::Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

std::string Report::CannotWrite(const std::filesystem::path& path, std::string_view reason)
{
    std::string message = "cannot write ";
    message += Quoted(path.string());
    if (!reason.empty()) {
        message += ": ";
        message += reason;
    }
    return message;
}

int Report::Interrupted(int status)
{
    std::fprintf(stderr, "tavelo: interrupted; nothing was written\n");
    return status;
}

int Report::StartError()
{
    std::fprintf(stderr, "tavelo: the application did not start\n");
    return kStartStatus;
}

} // namespace cli
