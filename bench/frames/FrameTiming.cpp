#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// The moving frames of bench_render (one message of each timer, then the
// paint), timed with the standard clock alone, so that the same source
// builds for Linux and for Windows, where there is no Google Benchmark:
// under Wine the frame's time can be set beside Linux's.
// usage: frame_timing [FRAMES [ROUNDS]]

namespace {

struct Target {
    Target()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 500, 720);
        dc.SelectObject(&bitmap);
    }
    CBitmap bitmap;
    CDC dc;
};

// The best round's time of one moving frame of the scene, in microseconds.
double MovingFrameMicroseconds(UINT command, int frames, int rounds)
{
    tavelo::test::HeadlessApp app;
    app.SetAutoPaint(false);
    app.Command(command);
    CTaveloView& view = *app.View();
    Target target;
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            view.OnTimer(1);
            view.OnTimer(2);
            view.OnDraw(&target.dc);
        }
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        const double each = took.count() / frames;
        best = round == 0 ? each : std::min(best, each);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const struct {
        int scene;
        UINT command;
    } scenes[] = {{4, ID_VIEW_SCENE4}, {6, ID_VIEW_SCENE6}, {7, ID_VIEW_SCENE7}};
    for (const auto& s : scenes)
        std::printf("moving frame, scene %d: %.1f us (best of %d rounds of %d frames)\n", s.scene,
                    MovingFrameMicroseconds(s.command, frames, rounds), rounds, frames);
    return 0;
}
