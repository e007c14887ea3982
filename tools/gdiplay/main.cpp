// gdiplay SCRIPT OUT.ppm [--repeat N]
//
// Replays a drawing script through the drawing layer, writes the canvas as a
// P6 image and prints the script's answer lines. With --repeat N it then
// replays the script N more times and prints "ns_per_replay T" last, the
// parsing left out of the time. The script and its images are read from
// regular files only, of bounded size; every write of the image is checked.
#include "platform/gdi/GdiScript.h"
#include "platform/gdi/Ppm.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr long kMaxRepeat = 1000000;

int Usage(const char* problem)
{
    std::fprintf(stderr, "gdiplay: %s\nusage: gdiplay SCRIPT OUT.ppm [--repeat N]\n", problem);
    return 2;
}

}

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return Usage("expected a script, an output image and optionally --repeat N");
    long repeat = 0;
    if (argc == 5) {
        if (std::string_view(argv[3]) != "--repeat")
            return Usage(("unknown option " + std::string(argv[3])).c_str());
        const std::string_view count = argv[4];
        const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), repeat);
        if (ec != std::errc() || end != count.data() + count.size() || repeat < 1 || repeat > kMaxRepeat)
            return Usage(("--repeat takes a whole number from 1 to " + std::to_string(kMaxRepeat)).c_str());
    }

    std::string error;
    const std::unique_ptr<GdiScript> script = GdiScript::Load(argv[1], error);
    if (!script) {
        std::fprintf(stderr, "gdiplay: %s\n", error.starts_with("cannot read ") ? error.c_str()
                                                   : (std::string(argv[1]) + ": " + error).c_str());
        return 1;
    }
    std::vector<std::string> answers;
    script->Play(&answers);
    for (const std::string& line : answers)
        std::printf("%s\n", line.c_str());
    if (!WritePpm(argv[2], script->Canvas())) {
        std::fprintf(stderr, "gdiplay: cannot write %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }

    if (repeat > 0) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < repeat; ++i)
            script->Play(nullptr);
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("ns_per_replay %.0f\n", elapsed.count() / double(repeat));
    }
    return 0;
}
