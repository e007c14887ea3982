// The moving frame of scene 6 as bench_render's BM_MovingFrame composes it
// (one message of each timer, then the frame, into a memory context), timed
// by the clock alone, for the systems Google Benchmark is not built for: the
// same frame under Wine and on Linux side by side.
//   frame_time [FRAMES]   (default 5000, in five rounds)
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRounds = 5;

// Microseconds a frame over one round of frames.
double Round(CTaveloView& view, CDC& target, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        view.OnTimer(1);
        view.OnTimer(2);
        view.OnDraw(&target);
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 5000;
    if (argc > 2 || frames < kRounds) {
        std::fprintf(stderr, "usage: frame_time [FRAMES]   (at least %d)\n", kRounds);
        return 2;
    }
    tavelo::test::HeadlessApp app;
    app.SetAutoPaint(false);
    app.Command(ID_VIEW_SCENE6);
    CTaveloView& view = *app.View();
    CDC target;
    target.CreateCompatibleDC(nullptr);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&target, 500, 720);
    target.SelectObject(&canvas);

    Round(view, target, frames / kRounds); // caches and stamps warmed
    std::array<double, kRounds> rounds{};
    for (double& r : rounds)
        r = Round(view, target, frames / kRounds);
    std::sort(rounds.begin(), rounds.end());
    std::printf("moving frame, scene 6: %.1f us best, %.1f us median (%d rounds of %d frames)\n", rounds.front(),
                rounds[kRounds / 2], kRounds, frames / kRounds);
    return 0;
}
