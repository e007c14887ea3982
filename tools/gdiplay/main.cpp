// gdiplay SCRIPT OUT.ppm [REPEAT]
//
// Replays a drawing script through the drawing layer, writes the canvas as a
// P6 image and prints the script's answer lines. With REPEAT it replays the
// script that many more times and prints "ns_per_replay N".
#include "platform/gdi/GdiScript.h"
#include "platform/gdi/Ppm.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: gdiplay SCRIPT OUT.ppm [REPEAT]\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<GdiScript> script = GdiScript::Load(argv[1], error);
    if (!script) {
        std::fprintf(stderr, "gdiplay: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    std::vector<std::string> answers;
    script->Play(&answers);
    for (const std::string& line : answers)
        std::printf("%s\n", line.c_str());

    if (argc == 4) {
        const long repeat = std::strtol(argv[3], nullptr, 10);
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < repeat; ++i)
            script->Play(nullptr);
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("ns_per_replay %.0f\n", elapsed.count() / double(repeat > 0 ? repeat : 1));
    }
    if (!WritePpm(argv[2], script->Canvas())) {
        std::fprintf(stderr, "gdiplay: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
