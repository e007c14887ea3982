/*
 * Builds and prints the command's one-line messages. The printing functions hand back the exit
 * status, so that a caller can report and return in one statement, while Quoted and CannotWrite
 * only build text for the caller to use.
 */
#include "app/cli/Report.h"

#include <cstdio>

namespace cli {

int Report::UsageError(std::string_view message)
{
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "tavelo: %.*s\n", int(message.size()), message.data());
    return kUsageStatus;
}

std::string Report::Quoted(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted(1, '\'');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls, as UTF-8 writes them, move terminals just as C0 ones do.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // Doubled, so that a backslash followed by n in a name reads differently from a line
        // break.
        if (c == '\\') {
            quoted += "\\\\";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c < 0x20 || c == 0x7F || c1) {
            // A C1 control takes two bytes, so the second is consumed here: C2 9B comes out as
            // \x9b.
            const unsigned char code = c1 ? static_cast<unsigned char>(text[++i]) : c;
            quoted += "\\x";
            quoted += kHex[code >> 4];
            quoted += kHex[code & 15];
        } else {
            quoted += char(c);
        }
    }
    quoted += '\'';
    return quoted;
}

std::string Report::CannotWrite(std::string_view name, std::string_view reason)
{
    std::string message = "cannot write ";
    message += Quoted(name);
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
