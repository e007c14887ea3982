// Arbitrary sequences of menu commands, timer messages, clicks, paints and
// virtual time sent to a freshly started application.
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/HeadlessApp.h"

#include "animation/Stroke.h"
#include "res/Resource.h"

#include <cstdlib>

namespace {

// Frames cost thousands of times more than the other operations; a few per
// input keep the fuzzer fast while every operation still gets painted.
constexpr int kMaxFrames = 4;

constexpr UINT kCommands[] = {ID_VIEW_TITLE,  ID_VIEW_SCENE1, ID_VIEW_SCENE2, ID_VIEW_SCENE3,
                              ID_VIEW_SCENE4, ID_VIEW_SCENE5, ID_VIEW_SCENE6, ID_VIEW_SCENE7,
                              ID_FILE_NEW,    ID_FILE_OPEN,   ID_FILE_SAVE,   ID_APP_ABOUT,
                              ID_APP_EXIT};
// Each of these draws at least one frame (a printed or previewed page).
constexpr UINT kPrintCommands[] = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};

// What holds after any sequence: the strokes in use are a prefix of the
// table, and the colour scenes keep their counter inside the cycle.
void CheckView(const CTaveloView& view)
{
    int used = 0;
    while (used < STROKE_TABLE_SIZE && view.m_pStrokes[used].m_nActive == 1)
        ++used;
    for (int i = used; i < STROKE_TABLE_SIZE; ++i)
        if (view.m_pStrokes[i].m_nActive != 0)
            std::abort();
    if (view.m_nScene >= 5 && view.m_nScene <= 7 && (view.m_nColorStep < 0 || view.m_nColorStep > 99))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavelo::test::HeadlessApp app;
    app.SetAutoPaint(false);
    FuzzInput in(data, size);
    int frames = 0;
    const auto frameAllowed = [&frames] { return frames++ < kMaxFrames; };
    while (!in.Empty() && app.View()) {
        CTaveloView& view = *app.View();
        switch (in.Byte() % 10) {
        case 0: app.Command(kCommands[in.Byte() % std::size(kCommands)]); break;
        // Scenes that no menu item chooses.
        case 1:
            view.m_nScene = 8 + in.Byte() % 2;
            view.SetupScene();
            break;
        case 2: app.Backend().Deliver(&view, WM_TIMER, in.Byte() % 4); break;
        case 3: {
            const int count = in.Byte();
            for (int i = 0; i < count; ++i)
                app.Backend().Deliver(&view, WM_TIMER, 1);
            break;
        }
        case 4: app.Press(in.I16(), in.I16()); break;
        case 5: app.Release(in.I16(), in.I16()); break;
        case 6:
            if (frameAllowed())
                app.PaintNow();
            break;
        case 7: app.Advance(in.U16()); break;
        case 8: {
            const int cx = in.U16() % 2048, cy = in.U16() % 2048;
            if (frameAllowed())
                app.ResizeClient(cx, cy);
            break;
        }
        case 9: {
            const UINT command = kPrintCommands[in.Byte() % std::size(kPrintCommands)];
            if (frameAllowed())
                app.Command(command);
            break;
        }
        }
        if (app.View())
            CheckView(*app.View());
    }
    app.PaintNow();
    return 0;
}
