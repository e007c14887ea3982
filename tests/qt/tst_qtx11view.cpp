// The view on a real X server: its own window, which shows the surface as
// the paints leave it, with no help from Qt's painting, and again when it is
// uncovered or resized; a canvas made compatible with the surface and copied
// over it whole goes to the window from where it lies. The pixels are read
// back from the server.

#include "platform/framework/qt/FrameWindow.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/ViewWidget.h"
#include "platform/framework/qt/X11BitmapMemory.h"
#include "res/Resources.h"
#include "tests/qt/PaintCounter.h"
#include "tests/qt/RecordingWindows.h"

#include <QtTest>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The window's pixels as the screen shows them, 0x00RRGGBB each: read from
// the root window, as a covered window's own pixels are undefined.
std::vector<std::uint32_t> ShownPixels(xcb_connection_t* connection, std::uint32_t window, QSize size)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    if (place == nullptr)
        return {};
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, place->dst_x, place->dst_y,
                      std::uint16_t(size.width()), std::uint16_t(size.height()), ~0u),
        nullptr);
    std::free(place);
    std::vector<std::uint32_t> pixels;
    if (reply == nullptr)
        return pixels;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    const int count = xcb_get_image_data_length(reply) / 4;
    for (int i = 0; i < count; ++i)
        pixels.push_back(data[i] & 0x00FFFFFFu);
    std::free(reply);
    return pixels;
}

constexpr QSize kCanvasSize(320, 240);

// A canvas pixel: colour with the pixel's place mixed in, so that a frame
// shown from the wrong place or with the wrong stride differs.
std::uint32_t CanvasPixel(std::uint32_t colour, int x, int y)
{
    return (colour & 0x00F0F0F0u) | std::uint32_t(x % 16) | std::uint32_t(y % 16) << 8;
}

// The pixels a window of size shows of the canvas filled with colour; the
// part the canvas does not cover shows outside.
std::vector<std::uint32_t> CanvasFrame(std::uint32_t colour, QSize size, std::uint32_t outside)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            pixels.push_back(x < kCanvasSize.width() && y < kCanvasSize.height() ? CanvasPixel(colour, x, y) : outside);
    }
    return pixels;
}

}

class TestQtX11View : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowShowsEachNewFrameWithoutQtPainting();
    void uncoveredWindowIsShownAgain();
    void resizedWindowShowsTheNewSurfaceWhole();
    void canvasFramesAreShownFromWhereTheyLie();
    void canvasFrameIsShownAgainWhenUncoveredOrResized();
    void canvasDrawnOutsideAPaintLeavesTheWindowItsFrame();
    void canvasIsWrittenOnlyOnceTheServerHasReadTheFrame_data();
    void canvasIsWrittenOnlyOnceTheServerHasReadTheFrame();

private:
    // Paints a frame: colour everywhere, a 3 x 2 pattern at the origin.
    void PaintWith(std::uint32_t colour);
    // Paints a frame as the application does: on a canvas made compatible
    // with the view's client area, copied over it whole.
    void PaintThroughCanvas(std::uint32_t colour);
    void FillCanvas(std::uint32_t colour);
    // Paints a new frame at once; the window has shown it once this returns.
    void PaintNow();
    // Lays a window over the view's and takes it away again.
    void CoverAndUncover();
    std::uint32_t Background() const;
    std::vector<std::uint32_t> Surface();
    std::vector<std::uint32_t> Shown();

    std::unique_ptr<QtBackend> m_backend;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<RecordingWnd> m_view;
    std::unique_ptr<CBitmap> m_canvas;
    CDC m_canvasDC;
    xcb_connection_t* m_connection = nullptr;
    FrameWindow* FrameWidget() const { return dynamic_cast<FrameWindow*>(m_frame->Peer()); }
    ViewWidget* ViewWidgetOf() const { return dynamic_cast<ViewWidget*>(m_view->Peer()); }
};

void TestQtX11View::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_backend = std::make_unique<QtBackend>();
    m_frame = std::make_unique<RecordingFrame>();
    FrameWindowDesc desc;
    desc.caption = "Untitled - Tavelo";
    desc.menu = res::MainMenu();
    m_frame->AttachPeer(m_backend->CreateFrameWindow(m_frame.get(), desc));
    m_view = std::make_unique<RecordingWnd>();
    m_view->AttachPeer(m_backend->CreateChildWindow(m_view.get(), m_frame->Peer()));
    m_connection = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(m_connection));
    PaintWith(0x00336699);
    m_frame->Peer()->Show(SW_SHOW);
    m_frame->Peer()->Move(0, 0, 300, 200, true);
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    // The view is a window of its own that Qt does not paint.
    QVERIFY(ViewWidgetOf()->internalWinId() != 0);
    QVERIFY(ViewWidgetOf()->testAttribute(Qt::WA_PaintOnScreen));
    QTRY_COMPARE(Shown(), Surface());
}

// The canvas goes after the view, as the application's may.
void TestQtX11View::cleanup()
{
    xcb_disconnect(m_connection);
    m_view.reset();
    m_frame.reset();
    m_backend.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_canvasDC.DeleteDC();
    m_canvas.reset();
}

void TestQtX11View::PaintWith(std::uint32_t colour)
{
    m_view->onPaint = [colour](CBitmap& surface) {
        std::fill_n(surface.Bits(), surface.Width() * surface.Height(), colour);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                surface.Bits()[y * surface.Width() + x] = (x + y) % 2 == 0 ? 0x00FF0000u : 0x000000FFu;
        }
    };
}

void TestQtX11View::PaintThroughCanvas(std::uint32_t colour)
{
    if (!m_canvas) {
        CClientDC clientDC(m_view.get());
        m_canvas = std::make_unique<CBitmap>();
        QVERIFY(m_canvas->CreateCompatibleBitmap(&clientDC, kCanvasSize.width(), kCanvasSize.height()));
        QVERIFY(m_canvas->Memory() != nullptr);
        m_canvasDC.CreateCompatibleDC(&clientDC);
        m_canvasDC.SelectObject(m_canvas.get());
    }
    m_view->onPaint = [this, colour](CBitmap& surface) {
        FillCanvas(colour);
        CDC surfaceDC;
        surfaceDC.CreateCompatibleDC(nullptr);
        surfaceDC.SelectObject(&surface);
        surfaceDC.BitBlt(0, 0, kCanvasSize.width(), kCanvasSize.height(), &m_canvasDC, 0, 0, SRCCOPY);
    };
}

void TestQtX11View::FillCanvas(std::uint32_t colour)
{
    std::uint32_t* pixels = m_canvas->Bits();
    for (int y = 0; y < kCanvasSize.height(); ++y) {
        for (int x = 0; x < kCanvasSize.width(); ++x)
            pixels[y * kCanvasSize.width() + x] = CanvasPixel(colour, x, y);
    }
}

void TestQtX11View::PaintNow()
{
    const size_t painted = m_view->Of(WM_PAINT).size();
    m_view->Peer()->Invalidate();
    m_view->Peer()->Update();
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted + 1);
    // Asking for the surface waits until the server has read the frame.
    m_view->Peer()->ClientSurface();
}

void TestQtX11View::CoverAndUncover()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const xcb_window_t cover = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {0x00FFFF00u, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, cover, screen->root, 0, 0, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, cover);
    QTRY_COMPARE(Shown().front(), 0x00FFFF00u);
    xcb_unmap_window(m_connection, cover);
    xcb_destroy_window(m_connection, cover);
    xcb_flush(m_connection);
}

std::uint32_t TestQtX11View::Background() const
{
    return ViewWidgetOf()->palette().color(QPalette::Base).rgb() & 0x00FFFFFFu;
}

std::vector<std::uint32_t> TestQtX11View::Surface()
{
    const CBitmap& surface = m_view->Peer()->ClientSurface();
    return {surface.Bits(), surface.Bits() + surface.Width() * surface.Height()};
}

std::vector<std::uint32_t> TestQtX11View::Shown()
{
    xcb_flush(m_connection);
    return ShownPixels(m_connection, std::uint32_t(ViewWidgetOf()->internalWinId()), ViewWidgetOf()->size());
}

void TestQtX11View::windowShowsEachNewFrameWithoutQtPainting()
{
    PaintCounter counter;
    ViewWidgetOf()->installEventFilter(&counter);
    for (std::uint32_t colour : {0x00112233u, 0x00445566u, 0x00778899u}) {
        PaintWith(colour);
        const size_t painted = m_view->Of(WM_PAINT).size();
        m_view->Peer()->Invalidate();
        QTRY_COMPARE(m_view->Of(WM_PAINT).size(), painted + 1);
        QTRY_COMPARE(Shown(), Surface());
        QCOMPARE(Shown()[ViewWidgetOf()->width() * 5 + 5], colour);
    }
    QCOMPARE(counter.paints, 0);

    // Update paints and shows at once.
    PaintWith(0x00ABCDEF);
    m_view->Peer()->Invalidate();
    m_view->Peer()->Update();
    // Asking for the surface waits until the server has read the frame.
    const std::vector<std::uint32_t> surface = Surface();
    QCOMPARE(Shown(), surface);
    QCOMPARE(surface.back(), 0x00ABCDEFu);
}

void TestQtX11View::uncoveredWindowIsShownAgain()
{
    const size_t painted = m_view->Of(WM_PAINT).size();
    CoverAndUncover();
    QTRY_COMPARE(Shown(), Surface());
    // The frame was already there: shown again without a new paint.
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted);
}

void TestQtX11View::resizedWindowShowsTheNewSurfaceWhole()
{
    PaintWith(0x00405060);
    m_frame->Peer()->Move(0, 0, 420, 380, true);
    QTRY_COMPARE(Surface().size(), size_t(ViewWidgetOf()->width() * ViewWidgetOf()->height()));
    QTRY_COMPARE(Shown(), Surface());
    QCOMPARE(Shown().back(), 0x00405060u);

    m_frame->Peer()->Move(0, 0, 250, 150, true);
    QTRY_COMPARE(Surface().size(), size_t(ViewWidgetOf()->width() * ViewWidgetOf()->height()));
    QTRY_COMPARE(Shown(), Surface());
}

void TestQtX11View::canvasFramesAreShownFromWhereTheyLie()
{
    PaintCounter counter;
    ViewWidgetOf()->installEventFilter(&counter);
    // The window is smaller than the canvas: the copy covers it whole.
    QVERIFY(ViewWidgetOf()->width() < kCanvasSize.width() && ViewWidgetOf()->height() < kCanvasSize.height());
    for (std::uint32_t colour : {0x00102030u, 0x00405060u, 0x00A0B0C0u}) {
        PaintThroughCanvas(colour);
        PaintNow();
        QCOMPARE(Shown(), CanvasFrame(colour, ViewWidgetOf()->size(), 0));
    }
    QCOMPARE(counter.paints, 0);
    // Both lie in shared memory, and the surface shows the canvas there.
    auto* surface = dynamic_cast<X11BitmapMemory*>(m_view->Peer()->ClientSurface().Memory());
    QVERIFY(surface != nullptr && dynamic_cast<X11BitmapMemory*>(m_canvas->Memory()) != nullptr);
    QVERIFY(surface->ShowInstead(*m_canvas->Memory(), 0, 0));
    // Read back, the surface holds the frame too.
    QCOMPARE(Surface(), CanvasFrame(0x00A0B0C0u, ViewWidgetOf()->size(), 0));
}

void TestQtX11View::canvasFrameIsShownAgainWhenUncoveredOrResized()
{
    PaintThroughCanvas(0x00203040u);
    PaintNow();
    const size_t painted = m_view->Of(WM_PAINT).size();
    CoverAndUncover();
    QTRY_COMPARE(Shown(), CanvasFrame(0x00203040u, ViewWidgetOf()->size(), 0));
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted);

    // Larger than the canvas, the window is copied into; smaller, it shows
    // the canvas again.
    for (QSize size : {QSize(420, 380), QSize(250, 150)}) {
        PaintThroughCanvas(std::uint32_t(size.width()) << 8);
        m_frame->Peer()->Move(0, 0, size.width(), size.height(), true);
        QTRY_COMPARE(Shown(), CanvasFrame(std::uint32_t(size.width()) << 8, ViewWidgetOf()->size(), Background()));
    }
}

// As printing does: the window keeps the frame it showed.
void TestQtX11View::canvasDrawnOutsideAPaintLeavesTheWindowItsFrame()
{
    PaintThroughCanvas(0x00304050u);
    PaintNow();
    FillCanvas(0x00C0D0E0u);
    CoverAndUncover();
    const std::vector<std::uint32_t> frame = CanvasFrame(0x00304050u, ViewWidgetOf()->size(), 0);
    QTRY_COMPARE(Shown(), frame);
    QCOMPARE(Surface(), frame);
}

void TestQtX11View::canvasIsWrittenOnlyOnceTheServerHasReadTheFrame_data()
{
    QTest::addColumn<bool>("inPaint");
    QTest::newRow("outside a paint") << false;
    QTest::newRow("a paint that gives up") << true;
}

// The server handles nothing of ours while another client holds it: the
// frame sent meanwhile is read only once it lets go, well after the canvas
// would have been written over had nothing waited.
void TestQtX11View::canvasIsWrittenOnlyOnceTheServerHasReadTheFrame()
{
    QFETCH(bool, inPaint);
    PaintThroughCanvas(0x00506070u);
    PaintNow();
    xcb_grab_server(m_connection);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    PaintThroughCanvas(0x00607080u);
    m_view->Peer()->Invalidate();
    m_view->Peer()->Update();
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xcb_ungrab_server(m_connection);
        xcb_flush(m_connection);
    });
    const size_t painted = m_view->Of(WM_PAINT).size();
    if (inPaint) {
        m_view->onPaint = [this](CBitmap&) { FillCanvas(0x00F0F0F0u); };
        m_view->Peer()->Invalidate();
        m_view->Peer()->Update();
    } else {
        FillCanvas(0x00F0F0F0u);
    }
    release.join();
    QCOMPARE(Shown(), CanvasFrame(0x00607080u, ViewWidgetOf()->size(), 0));
    if (!inPaint)
        return;
    // A paint that leaves no frame leaves the window to be painted anew.
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted + 1);
    PaintThroughCanvas(0x00708090u);
    m_view->Peer()->Update();
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted + 2);
    m_view->Peer()->ClientSurface();
    QCOMPARE(Shown(), CanvasFrame(0x00708090u, ViewWidgetOf()->size(), 0));
}

QTEST_MAIN(TestQtX11View)
#include "tst_qtx11view.moc"
