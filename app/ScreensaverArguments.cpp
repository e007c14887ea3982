/*
 * Turns a screensaver command line into a mode and a window handle, or into an error text, and
 * recognises the file name that calls for this reading. Parse settles the letter first, then finds
 * the window, then refuses anything left over.
 */
#include "app/ScreensaverArguments.h"

#include <cctype>
#include <charconv>

namespace {

ScreensaverArguments Invalid(std::string error)
{
    ScreensaverArguments parsed;
    parsed.mode = ScreensaverArguments::Mode::Invalid;
    parsed.error = std::move(error);
    return parsed;
}

// A window handle as Windows writes it: a decimal number.
bool ReadWindow(std::string_view text, std::uintptr_t& window)
{
    const char* end = text.data() + text.size();
    // The whole text must be digits that fit: "12x" stops before the end, and "-5", an empty text
    // or a number too large gives an error code.
    const auto [ptr, ec] = std::from_chars(text.data(), end, window);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

ScreensaverArguments ScreensaverArguments::Parse(const std::vector<std::string>& args)
{
    ScreensaverArguments parsed;
    if (args.empty())
        return parsed;
    const std::string& first = args[0];
    // A lone "/" leaves the letter at zero, which the test below refuses.
    const char letter = first.size() >= 2 && (first[0] == '/' || first[0] == '-')
                            ? char(std::tolower(static_cast<unsigned char>(first[1])))
                            : '\0';
    // Only a colon may follow the letter, so "/preview" is unknown rather than taken as /p.
    const bool bColon = first.size() > 2 && first[2] == ':';
    if ((letter != 's' && letter != 'p' && letter != 'c') || (first.size() > 2 && !bColon))
        return Invalid("unknown argument '" + first + "'");
    if (letter == 's' && bColon)
        return Invalid("/s takes no window");

    // The window after the colon, or as the next argument.
    std::size_t used = 1;
    std::string_view windowText;
    // "/p:1234" leaves used at 1, while "/p 1234" raises it to 2.
    if (bColon)
        windowText = std::string_view(first).substr(3);
    else if (letter != 's' && args.size() > 1)
        windowText = args[used++];

    if (letter == 's')
        parsed.mode = Mode::FullScreen;
    else if (letter == 'p')
        parsed.mode = Mode::Preview;
    // /c alone passes with window 0, but "/c:" and /p alone fail here on an empty handle.
    const bool bNeedsWindow = letter == 'p' || bColon || used > 1;
    if (bNeedsWindow && !ReadWindow(windowText, parsed.window))
        return Invalid(first + " needs a window handle, not '" + std::string(windowText) + "'");
    if (used < args.size())
        return Invalid("unexpected argument '" + args[used] + "'");
    return parsed;
}

bool ScreensaverArguments::IsScreensaverPath(std::string_view path)
{
    constexpr std::string_view kEnding = ".scr";
    if (path.size() < kEnding.size())
        return false;
    // The length test above keeps this subtraction from wrapping below zero.
    const std::string_view ending = path.substr(path.size() - kEnding.size());
    for (std::size_t i = 0; i < kEnding.size(); ++i) {
        // Only the path's side is lowered, so kEnding must stay in lower case.
        if (std::tolower(static_cast<unsigned char>(ending[i])) != kEnding[i])
            return false;
    }
    return true;
}
