// When a requested paint runs: once the event loop is done with what it is
// handling, once for any number of requests, in any loop of the thread, and
// never inside itself.

#include "platform/framework/qt/PaintRequest.h"

#include <QtTest>

#include <algorithm>

class TestQtPaintRequest : public QObject {
    Q_OBJECT

private slots:
    void requestsUpToTheLoopsNextTurnPaintOnce();
    void cancelledRequestPaintsNothing();
    void loopRunInsideAPaintLeavesTheRequestToIt();
    void loopRunByAHandlerPaints();
};

// A posted event would wake the loop once more only to paint: sending the
// posted events must not paint, the loop's next turn must.
void TestQtPaintRequest::requestsUpToTheLoopsNextTurnPaintOnce()
{
    int paints = 0;
    PaintRequest request([&] { ++paints; });
    request.Ask();
    request.Ask();
    QVERIFY(request.IsAsked());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(paints, 0);

    request.Ask();
    QCoreApplication::processEvents();
    QCOMPARE(paints, 1);
    QVERIFY(!request.IsAsked());
    QCoreApplication::processEvents();
    QCOMPARE(paints, 1);
}

void TestQtPaintRequest::cancelledRequestPaintsNothing()
{
    int paints = 0;
    PaintRequest request([&] { ++paints; });
    request.Ask();
    request.Cancel();
    QCoreApplication::processEvents();
    QCOMPARE(paints, 0);
}

// A paint that asks again and then runs a loop of its own (a message box,
// say) is not entered again: the new request waits for the loop after it.
void TestQtPaintRequest::loopRunInsideAPaintLeavesTheRequestToIt()
{
    int paints = 0;
    int depth = 0;
    int deepest = 0;
    PaintRequest* self = nullptr;
    PaintRequest request([&] {
        ++paints;
        ++depth;
        deepest = std::max(deepest, depth);
        if (paints == 1) {
            self->Ask();
            QCoreApplication::processEvents();
        }
        --depth;
    });
    self = &request;
    request.Ask();
    QCoreApplication::processEvents();
    QCOMPARE(paints, 1);
    QVERIFY(request.IsAsked());
    QCoreApplication::processEvents();
    QCOMPARE(paints, 2);
    QCOMPARE(deepest, 1);
}

// A modal loop started by a handler paints what was asked before it, as
// the window goes on painting behind a dialog.
void TestQtPaintRequest::loopRunByAHandlerPaints()
{
    int paints = 0;
    PaintRequest request([&] { ++paints; });
    QEventLoop loop;
    int paintsInLoop = -1;
    QTimer::singleShot(0, &loop, [&] {
        QTimer::singleShot(20, &loop, [&] {
            paintsInLoop = paints;
            loop.quit();
        });
        request.Ask();
    });
    loop.exec();
    QCOMPARE(paintsInLoop, 1);
}

QTEST_MAIN(TestQtPaintRequest)
#include "tst_qtpaintrequest.moc"
