// Arbitrary scenes, ticks, mouse strokes and strokes of any size and place
// painted in check mode: every frame the fast paths compose must equal the
// frame drawn plainly, pixel for pixel and field for field; the check ends
// the process at the first difference.
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/HeadlessApp.h"

#include "res/Resource.h"

namespace {

// A checked frame is composed twice, once call by call: a few dozen an input
// keep the fuzzer quick while the fast paths still meet frames they can reuse.
constexpr int kMaxFrames = 24;

constexpr UINT kScenes[] = {ID_VIEW_TITLE,  ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3,
                            ID_VIEW_SCENE4, ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7};

// Coordinates around the canvas, mostly over the grid.
int Coordinate(FuzzInput& in) { return int(in.U16() % 800) - 150; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavelo::test::HeadlessApp app;
    app.SetAutoPaint(false);
    CTaveloView& view = *app.View();
    view.m_renderMode = render::RenderMode::Checked;
    FuzzInput in(data, size);
    for (int frames = 0; !in.Empty() && frames < kMaxFrames;) {
        switch (in.Byte() % 8) {
        case 0: app.Command(kScenes[in.Byte() % std::size(kScenes)]); break;
        case 1: {
            const int count = in.Byte() % 32;
            for (int i = 0; i < count; ++i)
                view.OnTimer(1);
            break;
        }
        case 2: {
            const int count = in.Byte() % 32;
            for (int i = 0; i < count; ++i)
                view.OnTimer(2);
            break;
        }
        case 3: {
            const int x = Coordinate(in), y = Coordinate(in);
            app.Press(x, y);
            app.Release(Coordinate(in), Coordinate(in));
            break;
        }
        case 4: {
            const int x1 = Coordinate(in), y1 = Coordinate(in);
            view.AddLineStroke(x1, y1, Coordinate(in), Coordinate(in));
            break;
        }
        case 5: {
            const int cx = Coordinate(in), cy = Coordinate(in);
            view.AddCircleStroke(cx, cy, in.U16() % 400);
            break;
        }
        // A scene no menu item chooses: the tiles keep their colours.
        case 6:
            view.m_nScene = 8 + in.Byte() % 2;
            view.SetupScene();
            break;
        case 7:
            app.PaintNow();
            ++frames;
            break;
        }
    }
    app.PaintNow();
    return 0;
}
