// The view on a real X server: its own window, which shows the surface as
// the paints leave it, with no help from Qt's painting, and again when it is
// uncovered or resized. The pixels are read back from the server.

#include "platform/framework/qt/FrameWindow.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/ViewWidget.h"
#include "res/Resources.h"
#include "tests/qt/PaintCounter.h"
#include "tests/qt/RecordingWindows.h"

#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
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

}

class TestQtX11View : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowShowsEachNewFrameWithoutQtPainting();
    void uncoveredWindowIsShownAgain();
    void resizedWindowShowsTheNewSurfaceWhole();

private:
    // Paints a frame: colour everywhere, a 3 x 2 pattern at the origin.
    void PaintWith(std::uint32_t colour);
    std::vector<std::uint32_t> Surface();
    std::vector<std::uint32_t> Shown();

    std::unique_ptr<QtBackend> m_backend;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<RecordingWnd> m_view;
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

void TestQtX11View::cleanup()
{
    xcb_disconnect(m_connection);
    m_view.reset();
    m_frame.reset();
    m_backend.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const xcb_window_t cover = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {0x00FFFF00u, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, cover, screen->root, 0, 0, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, cover);
    QTRY_COMPARE(Shown().front(), 0x00FFFF00u);

    const size_t painted = m_view->Of(WM_PAINT).size();
    xcb_unmap_window(m_connection, cover);
    QTRY_COMPARE(Shown(), Surface());
    // The frame was already there: shown again without a new paint.
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted);
    xcb_destroy_window(m_connection, cover);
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

QTEST_MAIN(TestQtX11View)
#include "tst_qtx11view.moc"
