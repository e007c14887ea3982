// Arbitrary bytes as the arguments of tavelo, one per NUL-separated piece,
// the first byte choosing whether XSCREENSAVER_WINDOW is set: the parser
// either refuses them in one line or gives options within their bounds.
#include "app/cli/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool bScreensaver = data[0] & 1;
    std::vector<std::string> args(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    const cli::CommandLine commandLine(args, bScreensaver ? "0x1234" : nullptr);
    if (!commandLine.IsValid()) {
        // One line, whatever the arguments held.
        if (commandLine.Error().empty() || commandLine.Error().find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    const cli::Options& options = commandLine.GetOptions();
    if (options.command == cli::Options::Command::Export &&
        (options.FrameCount() < 1 || options.FrameCount() > 1'000'000 || options.fps < 1 || options.fps > 100))
        std::abort();
    if (options.ticks < 0 || options.colorTicks < 0 || options.Scale() < 1 || options.Scale() > 8 ||
        (options.timeMs && *options.timeMs < 0))
        std::abort();
    return 0;
}
