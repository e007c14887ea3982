// The Qt windows behind the framework: what reaches the core as messages
// and what the user sees of menus, accelerators, timers and painting.

#include "platform/framework/StdTexts.h"
#include "platform/framework/qt/FrameWindow.h"
#include "platform/framework/qt/PaintBuffer.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/View.h"
#include "platform/framework/qt/ViewWidget.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/qt/ModalDriver.h"
#include "tests/qt/PaintCounter.h"
#include "tests/qt/RecordingWindows.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// Fills the description from the same res tables the tests read, so a check against
// res::MainMenu() compares the built widgets with the very data they were made from.
FrameWindowDesc MainFrameDesc()
{
    FrameWindowDesc desc;
    desc.caption = "Untitled - Tavelo";
    desc.menu = res::MainMenu();
    desc.accelerators = res::MainAccelerators();
    desc.icon = res::Icon(IDR_MAINFRAME);
    return desc;
}

// Surface words carry zero in the top byte, while QImage::pixel and QColor::rgb give opaque
// values. Going through qRgb sets the alpha, so 0x00123456 becomes 0xFF123456 and the two can be
// compared directly.
QRgb Rgb(std::uint32_t pixel) { return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

}

// Each test, and each data row, runs on a fresh backend, frame and view built by init. A test acts
// either through Peer(), as the framework would, or on the Qt widget, as the user would, and then
// checks the other side: the messages recorded by the two windows, or the state and pixels of the
// widgets.
class TestQtWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frameTakesOuterGeometryCaptionAndIcon();
    void menuBarFollowsTheMenuResource();
    void menuItemSendsCommandToFrame();
    void openingMenuAsksFrameForChecks();
    void fileMenuDrawsItsLeadingSeparator();
    void acceleratorsSendTheirCommands_data();
    void acceleratorsSendTheirCommands();
    void closeBoxAsksFrameAndLeavesWindowToIt();
    void viewFillsFrameClientAreaAndReportsSize();
    void timersDeliverTheirIdentifiers();
    void setTimerOnRunningTimerChangesItsPeriod();
    void paintShowsSurfaceOneToOneAtTopLeft();
    void paintIsOpaqueOnASurfaceWithAlpha();
    void surfaceStartsWithBackgroundColour();
    void surfaceLiesInTheMemoryItIsGiven();
    void invalidateAndUpdatePaintOnlyWhenMarked();
    void namedFrameIsKeptUntilTheSurfaceStartsAgain();
    void leftButtonSendsClientCoordinates();
    void destroyedWindowSendsNothingMore();
    void runningOutOfMemoryInAPaintIsReportedAfterIt();
    // Last: a quit request outlives its test and ends every later modal loop at once.
    void messageLoopEndsWithTheQuitCode();

private:
    // The order matters: members are destroyed in reverse, so the view goes before the frame and
    // the backend goes last, the same order cleanup uses.
    std::unique_ptr<QtBackend> m_backend;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<RecordingWnd> m_view;
    // The cast gives null when the peer is of another class. init checks both casts once, so the
    // tests use the results unchecked.
    FrameWindow* FrameWidget() const { return dynamic_cast<FrameWindow*>(m_frame->Peer()); }
    ViewWidget* ViewWidgetOf() const { return dynamic_cast<ViewWidget*>(m_view->Peer()); }
};

// Each recording window exists before its peer, because the backend takes a pointer to it, and the
// frame's peer exists before the view, whose parent it is. If a check fails here, Qt Test does not
// run the test function.
void TestQtWindows::init()
{
    m_backend = std::make_unique<QtBackend>();
    m_frame = std::make_unique<RecordingFrame>();
    m_frame->AttachPeer(m_backend->CreateFrameWindow(m_frame.get(), MainFrameDesc()));
    m_view = std::make_unique<RecordingWnd>();
    m_view->AttachPeer(m_backend->CreateChildWindow(m_view.get(), m_frame->Peer()));
    QVERIFY(FrameWidget() != nullptr);
    QVERIFY(ViewWidgetOf() != nullptr);
}

// Takes things down in the reverse of the order init built them.
void TestQtWindows::cleanup()
{
    m_view.reset();
    m_frame.reset();
    m_backend.reset();
    // Objects handed to deleteLater normally wait for an event loop to free them. Sending the
    // pending deletions here, for all receivers, keeps a widget of this test from living on into
    // the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestQtWindows::frameTakesOuterGeometryCaptionAndIcon()
{
    m_frame->Peer()->Show(SW_SHOW);
    m_frame->Peer()->Move(0, 0, 477, 669, true);
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    // frameGeometry includes the window manager's decoration while size() does not, so this holds
    // Move to setting the outer size.
    QCOMPARE(FrameWidget()->frameGeometry(), QRect(0, 0, 477, 669));

    QCOMPARE(FrameWidget()->windowTitle(), QStringLiteral("Untitled - Tavelo"));
    m_frame->Peer()->SetCaption("a.txt - Tavelo");
    QCOMPARE(FrameWidget()->windowTitle(), QStringLiteral("a.txt - Tavelo"));

    const QIcon icon = FrameWidget()->windowIcon();
    // The size is passed as the failure text, since the loop would otherwise not tell which of the
    // three is missing.
    for (int size : {16, 32, 48})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));

    // Resizable: nothing fixes the size.
    QVERIFY(FrameWidget()->minimumWidth() < 100);
    QVERIFY(FrameWidget()->minimumHeight() < 100);
    // QWIDGETSIZE_MAX is Qt's default maximum, so equality means that no limit was set.
    QCOMPARE(FrameWidget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TestQtWindows::menuBarFollowsTheMenuResource()
{
    const QList<QAction*> popups = FrameWidget()->menuBar()->actions();
    const std::span<const res::MenuPopup> menu = res::MainMenu();
    // The counts are compared before the loop because a failed QCOMPARE leaves the test, which
    // keeps popups[i] in range. The same holds for the items of each popup.
    QCOMPARE(popups.size(), qsizetype(menu.size()));
    for (size_t i = 0; i < menu.size(); ++i) {
        QCOMPARE(popups[i]->text(), QString::fromUtf8(menu[i].text));
        const QList<QAction*> items = popups[i]->menu()->actions();
        QCOMPARE(items.size(), qsizetype(menu[i].items.size()));
        for (size_t j = 0; j < menu[i].items.size(); ++j) {
            const res::MenuItem& item = menu[i].items[j];
            // In the resource an item with empty text stands for a separator, so its text is not
            // compared.
            QCOMPARE(items[j]->isSeparator(), item.text.empty());
            if (!item.text.empty())
                QCOMPARE(items[j]->text(), QString::fromUtf8(item.text));
        }
    }
    // Shortcut text comes only from the item text, so the accelerator is not
    // bound twice (an ambiguous key would trigger nothing).
    for (QAction* popup : popups) {
        for (QAction* item : popup->menu()->actions())
            QVERIFY(item->shortcut().isEmpty());
    }
}

// Triggers the actions directly, so no menu needs to be open. The positions count from zero
// through the menu resource: item 3 of the second popup is ID_VIEW_SCENE3 and item 0 of the third
// is ID_APP_ABOUT. A reordered resource needs new positions here.
void TestQtWindows::menuItemSendsCommandToFrame()
{
    QMenu* view = FrameWidget()->menuBar()->actions().at(1)->menu();
    view->actions().at(3)->trigger();
    QMenu* help = FrameWidget()->menuBar()->actions().at(2)->menu();
    help->actions().at(0)->trigger();
    QCOMPARE(m_frame->Commands(), (std::vector<UINT>{ID_VIEW_SCENE3, ID_APP_ABOUT}));
}

void TestQtWindows::openingMenuAsksFrameForChecks()
{
    FrameWidget()->show();
    QMenu* view = FrameWidget()->menuBar()->actions().at(1)->menu();
    // Reads the actions afresh at every call, so the same lambda serves both openings.
    const auto checkedItems = [view] {
        QStringList checked;
        for (QAction* action : view->actions()) {
            if (action->isChecked())
                checked << action->text();
        }
        return checked;
    };

    // Set before the popup, as the frame's answers are wanted at the moment the menu opens.
    m_frame->checkedId = ID_VIEW_SCENE5;
    m_frame->disabledId = ID_VIEW_SCENE7;
    // popup returns at once, unlike exec, so the checks can run while the menu is open.
    view->popup(QPoint(0, 0));
    QCOMPARE(checkedItems(), QStringList{QStringLiteral("展開５")});
    QVERIFY(!view->actions().at(7)->isEnabled());
    QVERIFY(view->actions().at(0)->isEnabled());
    // Closed so that the next popup counts as a new opening and asks the frame again.
    view->hide();

    m_frame->checkedId = ID_VIEW_TITLE;
    view->popup(QPoint(0, 0));
    // Comparing the whole list also proves that the check from the first opening is gone.
    QCOMPARE(checkedItems(), QStringList{QStringLiteral("タイトル表示")});
    // Only the checked item carries a check indicator.
    QVERIFY(!view->actions().at(5)->isCheckable());
    view->hide();
}

// Compares the separator at the top of the menu with the one at position 4, first by geometry and
// then pixel by pixel.
void TestQtWindows::fileMenuDrawsItsLeadingSeparator()
{
    FrameWidget()->show();
    QMenu* file = FrameWidget()->menuBar()->actions().at(0)->menu();
    file->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    const QList<QAction*> items = file->actions();
    QVERIFY(items.at(0)->isSeparator());
    QVERIFY(items.at(4)->isSeparator());
    // The leading separator has a row of its own above the first item
    // (Qt collapses it otherwise) ...
    const QRect leading = file->actionGeometry(items.at(0));
    const QRect inner = file->actionGeometry(items.at(4));
    // QRect's bottom is the last row inside the rectangle, so strictly less means the two share no
    // row.
    QVERIFY(leading.bottom() < file->actionGeometry(items.at(1)).top());
    // Equal sizes are needed for the image comparison below, which would otherwise fail for the
    // wrong reason.
    QCOMPARE(leading.size(), inner.size());
    // ... and looks like the one between the items: a line clear of the
    // menu's border (no line under the border of a two-pixel row).
    const QMargins border(0, 1, 0, 1);
    // The border takes one row off the top and one off the bottom, so a row height of 5 still
    // leaves 3 rows to look at.
    QVERIFY(leading.height() > 4);
    const QImage first = file->grab(leading - border).toImage();
    const QImage second = file->grab(inner - border).toImage();
    QCOMPARE(first, second);
    // Two blank strips would also compare equal. A second colour in the strip shows that something
    // is drawn in it.
    QSet<QRgb> colours;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            colours.insert(first.pixel(x, y));
    }
    QVERIFY2(colours.size() > 1, "no line is drawn");
    file->hide();
}

// Undo, cut, copy and paste appear twice, once for each of their two key combinations. The values
// are cast because a row must hold exactly the column types, and QFETCH must name the same ones.
void TestQtWindows::acceleratorsSendTheirCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<UINT>("command");

    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_FILE_NEW);
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_FILE_OPEN);
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_FILE_SAVE);
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_FILE_PRINT);
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_EDIT_UNDO);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_EDIT_CUT);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_EDIT_COPY);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_EDIT_PASTE);
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier) << UINT(ID_EDIT_UNDO);
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier) << UINT(ID_EDIT_CUT);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ControlModifier) << UINT(ID_EDIT_COPY);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << UINT(ID_EDIT_PASTE);
    QTest::newRow("F6") << int(Qt::Key_F6) << Qt::KeyboardModifiers() << UINT(ID_NEXT_PANE);
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::ShiftModifier) << UINT(ID_PREV_PANE);
}

void TestQtWindows::acceleratorsSendTheirCommands()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(UINT, command);

    FrameWidget()->show();
    FrameWidget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FrameWidget()));
    // The key goes to the view while the command is expected at the frame, so the accelerator has
    // to work from the child window too.
    QTest::keyClick(ViewWidgetOf(), static_cast<Qt::Key>(key), modifiers);
    // Comparing the whole list fails on a missing command, a wrong one, and one sent twice.
    QCOMPARE(m_frame->Commands(), std::vector<UINT>{command});
}

// Closing the widget, as the close box does, must end in WM_CLOSE as the frame's latest message
// and do nothing to the window itself.
void TestQtWindows::closeBoxAsksFrameAndLeavesWindowToIt()
{
    FrameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    FrameWidget()->close();
    QCOMPARE(m_frame->messages.back().message, WM_CLOSE);
    // The recording frame does not destroy itself, so the window stays.
    QVERIFY(FrameWidget()->isVisible());
}

void TestQtWindows::viewFillsFrameClientAreaAndReportsSize()
{
    m_frame->Peer()->Show(SW_SHOW);
    m_frame->Peer()->Move(0, 0, 477, 669, true);
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    // The client area is the window's inside below the menu bar.
    const int menuHeight = FrameWidget()->menuBar()->height();
    QVERIFY(menuHeight > 0);
    // size() leaves out the decoration but still contains the menu bar, so only the bar's height
    // is taken off.
    const QSize client = FrameWidget()->size() - QSize(0, menuHeight);
    // Retried, because the window system may apply the new geometry only after Move has returned.
    QTRY_COMPARE(ViewWidgetOf()->geometry(), QRect(QPoint(0, menuHeight), client));
    const ClientSize reported = m_frame->Peer()->GetClientSize();
    QCOMPARE(QSize(reported.cx, reported.cy), client);

    const std::vector<RecordedMessage> sizes = m_view->Of(WM_SIZE);
    QVERIFY(!sizes.empty());
    QCOMPARE(sizes.back().wParam, SIZE_RESTORED);
    QCOMPARE(sizes.back().lParam, MAKELPARAM_POINT(client.width(), client.height()));
    // The frame is told the size of its client area, the same numbers the view gets, and not the
    // outer size given to Move.
    QCOMPARE(m_frame->messages.back().message, WM_SIZE);
    QCOMPARE(m_frame->messages.back().lParam, MAKELPARAM_POINT(client.width(), client.height()));

    m_frame->Peer()->Move(0, 0, 300, 200, true);
    // Move takes the outer size, so both the decoration and the menu bar come off. With a
    // decoration of 2 x 30 and a bar of 20 rows, 300 x 200 would leave 298 x 150.
    const QSize smaller = QSize(300, 200) - (FrameWidget()->frameGeometry().size() - FrameWidget()->size()) -
                          QSize(0, menuHeight);
    QTRY_COMPARE(m_view->Of(WM_SIZE).back().lParam, MAKELPARAM_POINT(smaller.width(), smaller.height()));
}

void TestQtWindows::timersDeliverTheirIdentifiers()
{
    m_view->Peer()->SetTimer(1, 10);
    m_view->Peer()->SetTimer(2, 15);
    // Counts the recorded WM_TIMER messages whose wParam is the given identifier; the comparison
    // adds 0 or 1.
    const auto ticksOf = [this](UINT_PTR id) {
        int n = 0;
        for (const RecordedMessage& m : m_view->Of(WM_TIMER))
            n += m.wParam == id;
        return n;
    };
    QTRY_VERIFY(ticksOf(1) >= 3 && ticksOf(2) >= 3);
    // The two counts must account for every tick, so none may carry another identifier. No events
    // run between the calls, so the numbers cannot move apart.
    QCOMPARE(m_view->Of(WM_TIMER).size(), size_t(ticksOf(1) + ticksOf(2)));
}

void TestQtWindows::setTimerOnRunningTimerChangesItsPeriod()
{
    m_view->Peer()->SetTimer(1, 10);
    QTRY_VERIFY(!m_view->Of(WM_TIMER).empty());
    // Setting the running timer again with an hour's period must replace the 10 ms one, not run
    // beside it.
    m_view->Peer()->SetTimer(1, 3600000);
    const size_t ticks = m_view->Of(WM_TIMER).size();
    // Long enough for about ten ticks of the old period, any of which would change the count.
    QTest::qWait(100);
    QCOMPARE(m_view->Of(WM_TIMER).size(), ticks);

    // Going back to a short period shows that the timer was slowed down and not lost.
    m_view->Peer()->SetTimer(1, 10);
    QTRY_VERIFY(m_view->Of(WM_TIMER).size() > ticks);
}

void TestQtWindows::paintShowsSurfaceOneToOneAtTopLeft()
{
    constexpr std::uint32_t kRed = 0x00FF0000;
    constexpr std::uint32_t kBlue = 0x000000FF;
    // A 3 x 2 pattern at the origin: any shift or scaling shows.
    m_view->onPaint = [](CBitmap& surface) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                surface.Bits()[y * surface.Width() + x] = (x + y) % 2 == 0 ? kRed : kBlue;
        }
    };
    // grab makes the widget paint into a pixmap, so this works although the window was never
    // shown.
    const QImage shown = ViewWidgetOf()->grab().toImage();
    QCOMPARE(shown.size(), ViewWidgetOf()->size());
    QVERIFY(!m_view->Of(WM_PAINT).empty());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            QCOMPARE(shown.pixel(x, y), Rgb((x + y) % 2 == 0 ? kRed : kBlue));
    }
    // The first pixels to the right of the pattern and below it must still be background; a
    // stretched picture would spill into them.
    QCOMPARE(shown.pixel(3, 0), ViewWidgetOf()->palette().color(QPalette::Base).rgb());
    QCOMPARE(shown.pixel(0, 2), ViewWidgetOf()->palette().color(QPalette::Base).rgb());
}

void TestQtWindows::paintIsOpaqueOnASurfaceWithAlpha()
{
    // Wayland's window surfaces carry alpha, which the surface's words leave
    // at zero: copied as they are, the picture would be see-through there.
    static constexpr std::uint32_t kGreen = 0x0000C000;
    m_view->onPaint = [](CBitmap& surface) {
        // kGreen is static because std::fill_n takes it by reference and this lambda captures
        // nothing.
        std::fill_n(surface.Bits(), std::size_t(surface.Width()) * std::size_t(surface.Height()), kGreen);
    };
    const QSize size = ViewWidgetOf()->size();
    // Stands in for such a window surface: it starts fully transparent, so any pixel painted
    // without alpha would not match the opaque qRgb value expected below.
    QImage translucent(size, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(Qt::transparent);
    ViewWidgetOf()->render(&translucent);
    QVERIFY(!m_view->Of(WM_PAINT).empty());
    for (const QPoint point : {QPoint(0, 0), QPoint(size.width() / 2, size.height() / 2),
                               QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(translucent.pixel(point), qRgb(0, 0xC0, 0));
}

void TestQtWindows::surfaceStartsWithBackgroundColour()
{
    ViewWidgetOf()->resize(20, 10);
    CBitmap& surface = m_view->Peer()->ClientSurface();
    QCOMPARE(QSize(surface.Width(), surface.Height()), QSize(20, 10));
    const QRgb background = ViewWidgetOf()->palette().color(QPalette::Base).rgb();
    for (int i = 0; i < 20 * 10; ++i)
        QCOMPARE(Rgb(surface.Bits()[i]), background);

    // A new size starts again from the background, like an erased window.
    surface.Bits()[0] = 0;
    // The surface is asked for again after this instead of using the earlier reference, as a new
    // size may bring new memory.
    ViewWidgetOf()->resize(30, 10);
    QCOMPARE(Rgb(m_view->Peer()->ClientSurface().Bits()[0]), background);
}

// Exercises PaintBuffer on its own, with a callback that has memory for 4 x 3 only and returns
// null for other sizes. memory and asked are declared before the buffer and so outlive it.
void TestQtWindows::surfaceLiesInTheMemoryItIsGiven()
{
    std::vector<std::uint32_t> memory(4 * 3, 0x00FFFFFF);
    std::vector<QSize> asked;
    PaintBuffer buffer(QColor(0x12, 0x34, 0x56));
    buffer.PlaceIn([&](QSize size) -> std::shared_ptr<BitmapMemory> {
        asked.push_back(size);
        return size == QSize(4, 3) ? std::make_shared<BitmapMemory>(memory.data()) : nullptr;
    });

    // Given, the memory holds the surface, started from the background.
    CBitmap& surface = buffer.Surface(QSize(4, 3));
    QCOMPARE(surface.Bits(), memory.data());
    // All 12 words began as white, so finding 0x00123456 in each proves that the buffer filled the
    // given memory with its background colour.
    QCOMPARE(memory, std::vector<std::uint32_t>(4 * 3, 0x00123456));
    QCOMPARE(buffer.Image().pixel(3, 2), qRgb(0x12, 0x34, 0x56));
    // Asking again for the same size returns the standing surface without calling the callback, so
    // asked still has one entry.
    QCOMPARE(buffer.Surface(QSize(4, 3)).Bits(), memory.data());
    QCOMPARE(asked, std::vector<QSize>({QSize(4, 3)}));

    // A size it has no memory for lies in the buffer's own.
    CBitmap& own = buffer.Surface(QSize(5, 3));
    QVERIFY(own.Bits() != memory.data());
    // Index 14 is the last of the 5 x 3 = 15 words, so the fill reached the end.
    QCOMPARE(Rgb(own.Bits()[14]), qRgb(0x12, 0x34, 0x56));

    // Placed elsewhere, the surface starts again there.
    const int renewals = buffer.Renewals();
    buffer.PlaceIn(nullptr);
    QVERIFY(buffer.Surface(QSize(5, 3)).Bits() != nullptr);
    QCOMPARE(buffer.Renewals(), renewals + 1);
    // The two entries are 4 x 3 and 5 x 3. Once the callback is replaced by null, it is not asked
    // again.
    QCOMPARE(asked.size(), size_t(2));
}

void TestQtWindows::invalidateAndUpdatePaintOnlyWhenMarked()
{
    FrameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    QTRY_VERIFY(!m_view->Of(WM_PAINT).empty());
    // Lets paints that are already waiting run first, so that the count below is a steady base.
    QCoreApplication::processEvents();
    const size_t painted = m_view->Of(WM_PAINT).size();

    // Nothing is marked, so Update has nothing to paint.
    m_view->Peer()->Update();
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted);

    m_view->Peer()->Invalidate();
    // Checked without a retry: Update has to paint before it returns.
    m_view->Peer()->Update();
    QCOMPARE(m_view->Of(WM_PAINT).size(), painted + 1);

    m_view->Peer()->Invalidate();
    // Without Update the paint comes from the event loop, hence the retry.
    QTRY_COMPARE(m_view->Of(WM_PAINT).size(), painted + 2);
}

// The painter names its frame by a number, and SameAsLastPaint tells it whether the surface still
// holds that frame. If so, it draws nothing. The lambda captures by reference, so changing frame
// and colour below changes the next paint.
void TestQtWindows::namedFrameIsKeptUntilTheSurfaceStartsAgain()
{
    std::uint64_t frame = 7;
    std::uint32_t colour = 0x00ABCDEF;
    std::vector<bool> kept;
    m_view->onPaint = [&](CBitmap& surface) {
        kept.push_back(m_view->SameAsLastPaint(frame));
        if (!kept.back())
            surface.Bits()[0] = colour;
    };
    FrameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    QTRY_VERIFY(!kept.empty());
    QCoreApplication::processEvents();
    PaintCounter counter;
    // Installed only after the first paints are over, so they are not counted.
    ViewWidgetOf()->installEventFilter(&counter);

    // Named again: kept, nothing drawn, Qt not asked, the frame still shown.
    kept.clear();
    m_view->Peer()->Invalidate();
    QTRY_COMPARE(kept.size(), size_t(1));
    QVERIFY(kept[0]);
    // Gives a late Qt paint time to arrive; without the wait a count of zero would prove little.
    QTest::qWait(50);
    QCOMPARE(counter.paints, 0);
    // The grab paints the widget itself, so it must come after the counter is checked. For the
    // same reason kept and the counter are reset before the next step.
    QCOMPARE(ViewWidgetOf()->grab().toImage().pixel(0, 0), Rgb(colour));

    // Another frame: drawn and shown.
    frame = 8;
    colour = 0x00123456;
    kept.clear();
    counter.paints = 0;
    m_view->Peer()->Invalidate();
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(kept, std::vector<bool> {false});
    QCOMPARE(ViewWidgetOf()->grab().toImage().pixel(0, 0), Rgb(colour));

    // A new size starts from the background: the frame must be drawn again.
    kept.clear();
    // One column less is enough to need a new surface.
    ViewWidgetOf()->resize(ViewWidgetOf()->width() - 1, ViewWidgetOf()->height());
    m_view->Peer()->Invalidate();
    QTRY_VERIFY(!kept.empty());
    // Only the first paint after the resize must draw. A later one may find the frame already
    // there.
    QVERIFY(!kept.front());
    QCOMPARE(ViewWidgetOf()->grab().toImage().pixel(0, 0), Rgb(colour));

    // Outside a paint nothing is kept (a printer's page, say).
    QVERIFY(!m_view->SameAsLastPaint(frame));
}

// Press and release are at different points, so each message must carry its own position. The
// right click must add no left-button message, which the exact counts check.
void TestQtWindows::leftButtonSendsClientCoordinates()
{
    FrameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    QTest::mousePress(ViewWidgetOf(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(ViewWidgetOf(), Qt::LeftButton, {}, QPoint(120, 7));
    QTest::mouseClick(ViewWidgetOf(), Qt::RightButton, {}, QPoint(5, 5));

    const std::vector<RecordedMessage> downs = m_view->Of(WM_LBUTTONDOWN);
    const std::vector<RecordedMessage> ups = m_view->Of(WM_LBUTTONUP);
    QCOMPARE(downs.size(), size_t(1));
    QCOMPARE(ups.size(), size_t(1));
    // The button counts as held in the message for its own press.
    QCOMPARE(downs[0].wParam, MK_LBUTTON);
    // lParam holds x in the low word and y in the high word: (30, 40) is 40 * 65536 + 30 =
    // 2621470.
    QCOMPARE(GET_X_LPARAM(downs[0].lParam), 30);
    QCOMPARE(GET_Y_LPARAM(downs[0].lParam), 40);
    QCOMPARE(GET_X_LPARAM(ups[0].lParam), 120);
    QCOMPARE(GET_Y_LPARAM(ups[0].lParam), 7);
}

void TestQtWindows::destroyedWindowSendsNothingMore()
{
    // Taken while the peers are still attached. A QPointer turns null when its object is deleted,
    // which makes the deletion visible at the end.
    QPointer<QWidget> frame = FrameWidget();
    QPointer<QWidget> view = ViewWidgetOf();
    m_view->Peer()->SetTimer(1, 5);
    FrameWidget()->show();

    m_view->DestroyWindow();
    m_frame->DestroyWindow();
    // Counted after both windows are destroyed, so messages sent by the destruction itself are
    // allowed.
    const size_t viewMessages = m_view->messages.size();
    QVERIFY(!frame->isVisible());
    // Ten periods of the 5 ms timer, which must no longer reach the view.
    QTest::qWait(50);
    QCOMPARE(m_view->messages.size(), viewMessages);
    // Runs the pending deletions, after which both widgets must be gone and not merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(frame.isNull());
    QVERIFY(view.isNull());
}

void TestQtWindows::messageLoopEndsWithTheQuitCode()
{
    // A zero timer fires only once the loop is running, so this quits from inside Run.
    QTimer::singleShot(0, [this] { m_backend->Quit(5); });
    QCOMPARE(m_backend->Run(), 5);
    // A quit before the loop runs (a failed start-up) is not lost.
    m_backend->Quit(4);
    QCOMPARE(m_backend->Run(), 4);
}

void TestQtWindows::runningOutOfMemoryInAPaintIsReportedAfterIt()
{
    AfxSetBackend(m_backend.get());
    bool fail = true;
    m_view->onPaint = [&fail](CBitmap&) {
        // exchange returns the old value and stores false, so only the first paint throws and
        // later ones succeed.
        if (std::exchange(fail, false))
            throw std::bad_alloc();
    };
    QString message;
    // Starts as true so that the final check passes only if the box was really shown and found no
    // paint in progress.
    bool paintingWhenShown = true;
    // Set up before the window is shown, because the first paint already throws. Accepting the box
    // ends its modal loop and lets the test go on.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        paintingWhenShown = ViewWidget::IsPainting();
        box->accept();
    });
    FrameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(FrameWidget()));
    QVERIFY(QTest::qWaitFor([&] { return !message.isEmpty(); }));
    QCOMPARE(message, QString::fromUtf8(AfxOutOfMemoryText().data(), AfxOutOfMemoryText().size()));
    QVERIFY(!paintingWhenShown);

    // The window lives on and paints again.
    const std::size_t paints = m_view->Of(WM_PAINT).size();
    // The painter no longer throws, so a further WM_PAINT shows that the failure did not stop
    // painting for good.
    m_view->Invalidate();
    QVERIFY(QTest::qWaitFor([&] { return m_view->Of(WM_PAINT).size() > paints; }));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The backend was set for this test alone, and cleanup destroys it next.
    AfxSetBackend(nullptr);
}

// Qt Test runs the slots in the order the class declares them, not the order of the definitions
// above, so the message loop test does run last.
QTEST_MAIN(TestQtWindows)
#include "tst_qtwindows.moc"
