// rss_scene6 [FRAMES] [SAMPLES]
//
// The resident size of the running application over a long run of scene 6,
// which repaints every 10 ms (its colour timer): FRAMES frames (default
// 360000, an hour) on the headless backend's virtual clock, the resident size
// read from /proc/self/status SAMPLES times (default 20) along the way.
// Prints one line per sample and the growth after the first sample's frames,
// which cover the start-up and the first touch of every buffer.
#include "tests/support/HeadlessApp.h"

#include "res/Resource.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

long Argument(int argc, char** argv, int i, long fallback)
{
    return argc > i ? std::strtol(argv[i], nullptr, 10) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const long frames = Argument(argc, argv, 1, 360000);
    const long samples = Argument(argc, argv, 2, 20);
    if (frames < 1 || samples < 1) {
        std::fprintf(stderr, "usage: rss_scene6 [FRAMES] [SAMPLES]\n");
        return 2;
    }

    tavelo::test::HeadlessApp app;
    if (!app.Started() || !app.View()) {
        std::fprintf(stderr, "rss_scene6: the application did not start\n");
        return 1;
    }
    app.Command(ID_VIEW_SCENE6);

    const auto start = std::chrono::steady_clock::now();
    const int paintsBefore = app.PaintCount();
    long warm = -1, highest = 0;
    std::printf("%10s %14s %10s\n", "frames", "virtual_min", "rss_kb");
    for (long sample = 0; sample <= samples; ++sample) {
        const long target = frames * sample / samples;
        while (app.PaintCount() - paintsBefore < target)
            app.Advance(10);
        const long rss = ResidentKb();
        if (sample == 1)
            warm = rss;
        if (sample >= 1 && rss > highest)
            highest = rss;
        std::printf("%10d %14.1f %10ld\n", app.PaintCount() - paintsBefore, app.Now() / 60000.0, rss);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("rss_warm_kb %ld\nrss_highest_kb %ld\nrss_growth_kb %ld\nwall_seconds %.1f\n", warm, highest,
                highest - warm, seconds);
    return 0;
}
