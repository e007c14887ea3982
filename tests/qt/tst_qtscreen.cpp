// The screen modes' pieces on the offscreen platform: the scaler, the view
// that composes for a screen target, and the window's own scaling at the
// device-pixel ratio the run sets (QT_SCALE_FACTOR).

#include "platform/framework/SheetFit.h"
#include "platform/framework/qt/FullScreenTarget.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/ScreenBackend.h"
#include "platform/framework/qt/ScreenTarget.h"
#include "platform/framework/qt/SheetScaler.h"
#include "platform/framework/qt/ViewWidget.h"
#include "tests/qt/RecordingWindows.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// The fixed size of the picture the screen modes show; the backends and targets below are built
// with it.
constexpr int kSheetWidth = 464;
constexpr int kSheetHeight = 618;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// One-pixel black and white columns: the hardest picture to scale evenly.
QImage Columns(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF);
    }
    return image;
}

// Every pixel different from its neighbours, so a misplaced block shows.
QImage Pattern()
{
    // The masks keep each channel within a byte, as the sheet is larger than 256 both ways: row
    // 300 gives green 44.
    QImage image(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF));
    }
    return image;
}

// A target that shows nothing. It counts starts and keeps a deep copy of each sheet, so later
// drawing cannot change what was recorded. Expose and End let a test raise the notifications a
// real target would send.
class RecordingTarget : public ScreenTarget {
public:
    void Start() override { ++starts; }
    void Present(const QImage& sheet) override { presented.push_back(sheet.copy()); }
    void Expose() { NotifyExposed(); }
    void End() { NotifyEnded(); }

    int starts = 0;
    std::vector<QImage> presented;
};

} // namespace

// There is no init or cleanup: each test builds what it needs as locals. Where a backend is
// involved it is declared before its windows, so it outlives them.
class TestQtScreen : public QObject {
    Q_OBJECT

private slots:
    void crispScaleMakesWholeBlocks_data();
    void crispScaleMakesWholeBlocks();
    void smoothScaleIsEvenAndKeepsFlatColour();
    void screenViewComposesTheSheetAndPresentsOncePerPaint();
    void targetEndClosesTheFrame();
    void fullScreenWithoutX11PaintsThePictureScaledOnBlack();
    void fullScreenPictureIsOpaqueOnASurfaceWithAlpha();
    void windowFollowsTheScalingRuleAtItsPixelRatio();
};

void TestQtScreen::crispScaleMakesWholeBlocks_data()
{
    QTest::addColumn<int>("factor");
    for (int factor : {1, 2, 3, 5})
        QTest::addRow("x%d", factor) << factor;
}

void TestQtScreen::crispScaleMakesWholeBlocks()
{
    QFETCH(int, factor);
    const QImage sheet = Pattern();
    // The height fits the factor exactly and the width has 100 pixels to spare, too few for the
    // next factor, so the height decides. For factor 5 the room is 2420 x 3090.
    const SheetFit fit =
        SheetFit::Compute(kSheetWidth, kSheetHeight, kSheetWidth * factor + 100, kSheetHeight * factor);
    QCOMPARE(fit.wholeFactor, factor);
    SheetScaler scaler;
    const QImage scaled = scaler.Scale(sheet, fit);
    QCOMPARE(scaled.size(), QSize(kSheetWidth * factor, kSheetHeight * factor));
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            // Integer division maps a scaled pixel to its source: at factor 3, columns 6 to 8 all
            // come from column 2. Checking every pixel shows any block that is shifted or uneven.
            if (scaled.pixel(x, y) != sheet.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not its block's").arg(x).arg(y)));
        }
    }
}

void TestQtScreen::smoothScaleIsEvenAndKeepsFlatColour()
{
    // 1.5 times: every two source columns become three, the same three each time.
    const SheetFit fit = SheetFit::Compute(kSheetWidth, kSheetHeight, 696, 927);
    QCOMPARE(fit.width, 696);
    QVERIFY(!fit.IsCrisp());
    SheetScaler scaler;
    const QImage scaled = scaler.Scale(Columns(kSheetWidth, kSheetHeight), fit);
    std::set<int> greys;
    const int y = 400;
    // The first three and last few columns are left out, as the picture's edge may be blended
    // differently. One black and white pair fills three columns, so x and x + 3 must match.
    for (int x = 3; x + 3 < scaled.width() - 3; ++x) {
        // Even: the same three levels repeat, give or take the rounding.
        QVERIFY(qAbs(qRed(scaled.pixel(x, y)) - qRed(scaled.pixel(x + 3, y))) <= 2);
        greys.insert(qRed(scaled.pixel(x, y)));
    }
    // Nearest pixels would give only black and white, one or two wide.
    QVERIFY2(std::any_of(greys.begin(), greys.end(), [](int g) { return g > 32 && g < 224; }),
             "no intermediate grey: the scale is not smooth");

    QImage flat(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    flat.fill(qRgb(25, 74, 145));
    // A single colour has to come out exactly: weights that did not add up to one would darken or
    // lighten it. Steps of 5 and 7 pixels sample the whole area cheaply.
    const QImage flatScaled = scaler.Scale(flat, fit);
    for (int yy = 0; yy < flatScaled.height(); yy += 7) {
        for (int x = 0; x < flatScaled.width(); x += 5)
            QCOMPARE(flatScaled.pixel(x, yy), qRgb(25, 74, 145));
    }
}

void TestQtScreen::screenViewComposesTheSheetAndPresentsOncePerPaint()
{
    auto owned = std::make_unique<RecordingTarget>();
    // The pointer is taken before ownership moves to the backend and is valid only as long as the
    // backend keeps the target.
    RecordingTarget* target = owned.get();
    ScreenBackend backend(nullptr, std::move(owned), QSize(kSheetWidth, kSheetHeight));
    RecordingFrame frame;
    frame.AttachPeer(backend.CreateFrameWindow(&frame, FrameWindowDesc()));
    RecordingWnd view;
    // Marks the first and the last pixel, so both corners of the composed sheet can be checked for
    // offset, row length and colour order.
    view.onPaint = [](CBitmap& surface) {
        surface.Bits()[0] = kWhite;
        surface.Bits()[surface.Width() * surface.Height() - 1] = 0x00FF0000;
    };
    // The child is created on the frame's peer, so the frame must have its own peer first.
    view.AttachPeer(backend.CreateChildWindow(&view, frame.Peer()));
    QCOMPARE(target->starts, 1);
    const ClientSize size = view.Peer()->GetClientSize();
    QCOMPARE(QSize(size.cx, size.cy), QSize(kSheetWidth, kSheetHeight));

    // The frame's requests change nothing on the screen.
    frame.Peer()->Show(SW_SHOW);
    // A size different from the sheet's on purpose: the presented picture must still be 464 x 618.
    frame.Peer()->Move(0, 0, 477, 669, true);

    for (int i = 0; i < 3; ++i)
        view.Peer()->Invalidate();
    QTRY_COMPARE(target->presented.size(), size_t(1));
    // Gives a second paint the chance to arrive. Without this turn of the loop, the counts below
    // could be read too early and miss it.
    QCoreApplication::processEvents();
    QCOMPARE(view.Of(WM_PAINT).size(), size_t(1));
    QCOMPARE(target->presented.size(), size_t(1));
    const QImage& sheet = target->presented.front();
    QCOMPARE(sheet.size(), QSize(kSheetWidth, kSheetHeight));
    QCOMPARE(sheet.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(sheet.pixel(kSheetWidth - 1, kSheetHeight - 1), qRgb(255, 0, 0));

    // An uncovered or resized target gets the picture again.
    target->Expose();
    QTRY_COMPARE(target->presented.size(), size_t(2));

    view.Peer()->Invalidate();
    // Update paints at once: no event loop runs between Invalidate and the check, and the third
    // sheet must already be there.
    view.Peer()->Update();
    QCOMPARE(target->presented.size(), size_t(3));

    view.Peer()->SetTimer(1, 5);
    QTRY_VERIFY(!view.Of(WM_TIMER).empty());
    // The child goes before its frame, the reverse of the order they were made in.
    view.DestroyWindow();
    frame.DestroyWindow();
    // Deferred deletions wait for an event loop that this function does not return to in time, so
    // they are carried out here while the backend still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestQtScreen::targetEndClosesTheFrame()
{
    auto owned = std::make_unique<RecordingTarget>();
    RecordingTarget* target = owned.get();
    ScreenBackend backend(nullptr, std::move(owned), QSize(kSheetWidth, kSheetHeight));
    RecordingFrame frame;
    frame.AttachPeer(backend.CreateFrameWindow(&frame, FrameWindowDesc()));
    RecordingWnd view;
    view.AttachPeer(backend.CreateChildWindow(&view, frame.Peer()));
    // Counts anew on each call, so the same lambda serves before and after the posted events are
    // delivered.
    const auto closes = [&frame] {
        return std::count_if(frame.messages.begin(), frame.messages.end(),
                             [](const RecordedMessage& m) { return m.message == WM_CLOSE; });
    };
    // Never from inside the target's call: it may come while the frame is
    // still being made.
    target->End();
    QCOMPARE(closes(), 0);
    // Delivers the queued close: none may have arrived during End, and exactly one must arrive
    // now.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(closes(), 1);
    view.DestroyWindow();
    frame.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestQtScreen::fullScreenWithoutX11PaintsThePictureScaledOnBlack()
{
    // Offscreen, like Wayland, has no X window to hand to the server: Qt
    // paints the frame, crisp at this whole factor of 2, centred on black.
    FullScreenTarget target(QSize(kSheetWidth, kSheetHeight));
    // The picture is 928 pixels wide at factor 2 and the widget 968, which leaves a black band of
    // 20 on either side; the height fits exactly.
    target.resize(kSheetWidth * 2 + 40, kSheetHeight * 2);
    const QImage sheet = Pattern();
    target.Present(sheet);
    const QImage shown = target.grab().toImage();
    const qreal ratio = target.devicePixelRatioF();
    // A grab is measured in device pixels, so its width is the widget's times the ratio.
    QCOMPARE(shown.width(), qRound(target.width() * ratio));
    if (!qFuzzyCompare(ratio, 1.0))
        QSKIP("the placement below counts pixels at ratio 1");
    for (int y : {0, 5, 617}) {
        // Column 19 is the last of the left band, and 20 + 928 = 948 the first of the right one.
        QCOMPARE(shown.pixel(19, y * 2), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(20 + kSheetWidth * 2, y * 2), qRgb(0, 0, 0));
        // The added 1 picks the lower right pixel of each 2 x 2 block. Source column 463 lands on
        // 20 + 926 + 1 = 947, the picture's last column, so a shift by a single pixel shows.
        for (int x : {0, 1, 230, 463})
            QCOMPARE(shown.pixel(20 + x * 2 + 1, y * 2 + 1), sheet.pixel(x, y));
    }
}

void TestQtScreen::fullScreenPictureIsOpaqueOnASurfaceWithAlpha()
{
    // The sheet as the screen view hands it over: the drawing layer's words,
    // alpha zero. Wayland's window surface has alpha, and a picture copied
    // as it is would be see-through there.
    QImage sheet = Pattern();
    for (int y = 0; y < sheet.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(sheet.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x)
            row[x] &= 0x00FFFFFFu;
    }
    FullScreenTarget target(QSize(kSheetWidth, kSheetHeight));
    target.resize(kSheetWidth, kSheetHeight);
    target.Present(sheet);
    if (!qFuzzyCompare(target.devicePixelRatioF(), 1.0))
        QSKIP("the placement below counts pixels at ratio 1");
    // Starts fully transparent, so a pixel painted without full alpha stays see-through and
    // differs below. QImage::pixel reports RGB32 pixels as opaque whatever their top byte holds,
    // so the expected values have full alpha.
    QImage translucent(target.size(), QImage::Format_ARGB32_Premultiplied);
    translucent.fill(Qt::transparent);
    target.render(&translucent);
    for (const QPoint point : {QPoint(0, 0), QPoint(230, 300), QPoint(kSheetWidth - 1, kSheetHeight - 1)})
        QCOMPARE(translucent.pixel(point), sheet.pixel(point));
}

void TestQtScreen::windowFollowsTheScalingRuleAtItsPixelRatio()
{
    QtBackend backend;
    RecordingFrame frame;
    frame.AttachPeer(backend.CreateFrameWindow(&frame, FrameWindowDesc()));
    RecordingWnd view;
    view.onPaint = [](CBitmap& surface) {
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x)
                surface.Bits()[y * surface.Width() + x] = x % 2 == 0 ? 0 : kWhite;
        }
    };
    view.AttachPeer(backend.CreateChildWindow(&view, frame.Peer()));
    // The peer is known to the framework by its interface; the cast reaches the widget behind it
    // for its pixel ratio and grab.
    auto* widget = dynamic_cast<ViewWidget*>(view.Peer());
    QVERIFY(widget != nullptr);
    const qreal ratio = widget->devicePixelRatioF();
    const QImage shown = widget->grab().toImage();
    QCOMPARE(shown.width(), qRound(widget->width() * ratio));
    std::set<int> levels;
    // One row is enough, as the columns are the same all the way down. The last four pixels are
    // left out, away from the right edge.
    for (int x = 0; x < shown.width() - 4; ++x)
        levels.insert(qRed(shown.pixel(x, 2)));
    const bool smooth = std::any_of(levels.begin(), levels.end(), [](int g) { return g > 32 && g < 224; });
    // Grey levels between black and white prove smoothing. At a ratio of 1.5 they must appear; at
    // 2 each column becomes two equal ones and none may.
    QCOMPARE(smooth, !SheetFit::IsWholeFactor(ratio));
    view.DestroyWindow();
    frame.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestQtScreen)
#include "tst_qtscreen.moc"
