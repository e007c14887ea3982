#include "platform/framework/SheetFit.h"
#include "platform/framework/qt/SheetScaler.h"
#include "platform/framework/qt/X11WindowTarget.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

// What a screen mode spends on each frame: composing it, as the window
// does, and presenting it, the sheet scaled to the target once. Presenting
// must cost Tavelo less than composing. The CPU column counts the whole
// process (the smooth scale may run on several threads), never the X server's.
//
// BM_PresentToX11Window is what --fullscreen, --window-id and --root do on
// X11 (run under `xvfb-run -s "-screen 0 1920x1080x24"`): the picture sent
// unscaled and scaled by the server (RENDER), each frame waited for, so that
// its real time holds the server's work too and its CPU time is Tavelo's own.
// BM_PresentFrame is the scale done in the client, the fallback where the
// server lacks RENDER or the platform is not X11.

namespace {

constexpr int kSheetWidth = 464;
constexpr int kSheetHeight = 618;

// Scene 6, the screen modes' default, composed into a client surface the
// size of the sheet, as the screen modes' view has.
class Composer {
public:
    Composer()
    {
        m_app.Command(ID_VIEW_SCENE6);
        m_dc.CreateCompatibleDC(nullptr);
        m_surface.CreateCompatibleBitmap(&m_dc, kSheetWidth, kSheetHeight);
        m_dc.SelectObject(&m_surface);
    }
    void Compose() { m_app.View()->OnDraw(&m_dc); }
    // One message of each timer: the shapes move and the colours step on,
    // so the next composition is a new frame, as while the animation runs.
    void Advance()
    {
        m_app.View()->OnTimer(1);
        m_app.View()->OnTimer(2);
    }
    QImage Sheet() const
    {
        return QImage(reinterpret_cast<const uchar*>(m_surface.Bits()), kSheetWidth, kSheetHeight, kSheetWidth * 4,
                      QImage::Format_RGB32);
    }

private:
    tavelo::test::HeadlessApp m_app;
    CBitmap m_surface;
    CDC m_dc;
};

void BM_ComposeFrame(benchmark::State& state)
{
    Composer composer;
    for (auto _ : state) {
        state.PauseTiming();
        composer.Advance();
        state.ResumeTiming();
        composer.Compose();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Arguments: the target's width and height.
void BM_PresentFrame(benchmark::State& state)
{
    Composer composer;
    composer.Compose();
    const QImage sheet = composer.Sheet();
    const SheetFit fit = SheetFit::Compute(kSheetWidth, kSheetHeight, int(state.range(0)), int(state.range(1)));
    SheetScaler scaler;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.Scale(sheet, fit).constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(fit.width) + "x" + std::to_string(fit.height) +
                   (fit.IsCrisp() ? " crisp" : " smooth"));
}
BENCHMARK(BM_PresentFrame)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({1392, 1854})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()->UseRealTime();

// A mapped window of the given size on the display, for as long as it lives.
class TestWindow {
public:
    TestWindow(int width, int height)
        : m_display(XOpenDisplay(nullptr))
    {
        if (m_display == nullptr)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, unsigned(width),
                                       unsigned(height), 0, 0, 0);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~TestWindow()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    bool IsOpen() const { return m_display != nullptr; }
    std::uint32_t Id() const { return std::uint32_t(m_window); }

private:
    Display* m_display;
    Window m_window = 0;
};

// The target in the benchmark's window, or null with the benchmark skipped.
std::unique_ptr<X11WindowTarget> OpenTarget(benchmark::State& state, const TestWindow& window)
{
    std::string error;
    std::unique_ptr<X11WindowTarget> target;
    if (window.IsOpen())
        target = X11WindowTarget::Open(window.Id(), QSize(kSheetWidth, kSheetHeight), error);
    if (target == nullptr)
        state.SkipWithError(window.IsOpen() ? error.c_str() : "no X display");
    return target;
}

// Arguments: the target's width and height, and whether each frame differs
// from the one before (an animation) or not (a repaint that changed nothing).
void BM_PresentToX11Window(benchmark::State& state)
{
    TestWindow window(int(state.range(0)), int(state.range(1)));
    std::unique_ptr<X11WindowTarget> target = OpenTarget(state, window);
    if (target == nullptr)
        return;
    Composer composer;
    composer.Compose();
    const QImage first = composer.Sheet().copy();
    composer.Advance();
    composer.Compose();
    const QImage second = state.range(2) != 0 ? composer.Sheet().copy() : first;
    bool bFirst = true;
    for (auto _ : state) {
        target->Present(bFirst ? first : second);
        bFirst = !bFirst;
    }
    const SheetFit fit = SheetFit::Compute(kSheetWidth, kSheetHeight, int(state.range(0)), int(state.range(1)));
    state.SetLabel(std::string(target->ServerScales() ? "server scales " : "client scales ") +
                   std::to_string(fit.width) + "x" + std::to_string(fit.height) +
                   (fit.IsCrisp() ? " crisp" : " smooth"));
}
BENCHMARK(BM_PresentToX11Window)
    ->ArgNames({"width", "height", "changing"})
    ->Args({1920, 1080, 1})
    ->Args({1400, 1236, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A screen mode's whole frame on X11, composing then presenting, with
// Tavelo's own CPU time for each half side by side in the counters:
// present_cpu_ms must stay below compose_cpu_ms.
void BM_FrameOnX11Window(benchmark::State& state)
{
    TestWindow window(int(state.range(0)), int(state.range(1)));
    std::unique_ptr<X11WindowTarget> target = OpenTarget(state, window);
    if (target == nullptr)
        return;
    Composer composer;
    double composeMs = 0;
    double presentMs = 0;
    for (auto _ : state) {
        composer.Advance();
        const double start = ProcessCpuMs();
        composer.Compose();
        const double composed = ProcessCpuMs();
        target->Present(composer.Sheet());
        presentMs += ProcessCpuMs() - composed;
        composeMs += composed - start;
    }
    using benchmark::Counter;
    state.counters["compose_cpu_ms"] = Counter(composeMs, Counter::kAvgIterations);
    state.counters["present_cpu_ms"] = Counter(presentMs, Counter::kAvgIterations);
    state.counters["present/compose"] = Counter(composeMs > 0 ? presentMs / composeMs : 0);
}
BENCHMARK(BM_FrameOnX11Window)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
