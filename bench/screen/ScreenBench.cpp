#include "platform/framework/SheetFit.h"
#include "platform/framework/qt/SheetScaler.h"
#include "res/Resource.h"
#include "tests/support/HeadlessApp.h"

#include <benchmark/benchmark.h>

#include <QImage>

// What a screen mode spends on each frame: composing it, as the window
// does, and presenting it, the sheet scaled to the target once. Presenting
// must cost less than composing. The smooth scale may run on several threads:
// the CPU column counts the whole process.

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

} // namespace

BENCHMARK_MAIN();
