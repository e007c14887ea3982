// What printing and print preview put on paper: the frame's own pixels,
// unscaled and unsmoothed, in a PDF as in the preview.

#include "platform/framework/PrintInfo.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/gdi/Bitmap.h"
#include "tests/qt/ModalDriver.h"

#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A frame-sized picture that any smoothing, scaling or lossy coding would
// change: every pixel differs from its neighbours.
constexpr int kFrameWidth = 500;
// The part of the page that DrawPattern fills; on a smaller page the pattern is cut off at its
// edge.
constexpr int kFrameHeight = 720;

// Mixes both coordinates into a 24-bit colour with unsigned arithmetic, which wraps instead of
// overflowing. Pattern(1, 0) starts from 0x9E3779B1, is XORed with itself shifted right by 13
// (0x4F1BB) to 0x9E33880A, and is masked to 0x33880A. The top byte stays zero.
std::uint32_t Pattern(int x, int y)
{
    const std::uint32_t n = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
    return (n ^ (n >> 13)) & 0x00FFFFFF;
}

// Pixels outside the frame area keep what the page came with. Rows are Width() words apart, so the
// index uses the page's width and not the frame's.
void DrawPattern(CBitmap& page)
{
    for (int y = 0; y < std::min(kFrameHeight, page.Height()); ++y) {
        for (int x = 0; x < std::min(kFrameWidth, page.Width()); ++x)
            page.Bits()[y * page.Width() + x] = Pattern(x, y);
    }
}

// Runs a poppler tool; its standard output.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that is not installed, runs over a minute, crashes or exits with an error gives an
    // empty string, which callers report as failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}

class TestQtPrintout : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pdfCarriesThePagePixelsLosslessly();
    void pdfIsTitledAfterTheJob();
    void previewOpensLargeEnoughToSeeThePage();

private:
    std::unique_ptr<QtBackend> m_backend;
    // Shared by the tests of this class, so each writes under a name of its own.
    QTemporaryDir m_dir;
};

void TestQtPrintout::init()
{
    m_backend = std::make_unique<QtBackend>();
    QVERIFY(m_dir.isValid());
}

void TestQtPrintout::cleanup()
{
    m_backend.reset();
}

void TestQtPrintout::pdfCarriesThePagePixelsLosslessly()
{
    const QString output = m_dir.filePath("out.pdf");
    m_backend->Printer().setOutputFileName(output);
    CPrintInfo info;
    // Gets the page size without a dialog; the job is then printed for real, to the PDF named
    // above.
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    QImage printed;
    m_backend->Print(info, [&](CBitmap& page, UINT) {
        DrawPattern(page);
        // A QImage built on foreign memory does not copy it, so copy() is needed to keep the
        // pixels after the callback, when the page may be reused or gone.
        printed = QImage(reinterpret_cast<const uchar*>(page.Bits()), page.Width(), page.Height(),
                         QImage::Format_RGB32).copy();
    });
    QVERIFY(!printed.isNull());

    // One image on the page, not JPEG-coded, not smoothed by the viewer.
    const QString list = RunTool("pdfimages", {"-list", output});
    QVERIFY2(!list.isEmpty(), "pdfimages (poppler-utils) failed");
    const QStringList rows = list.split('\n', Qt::SkipEmptyParts);
    // A heading, a rule and one line per image: three rows mean exactly one image in the document.
    QCOMPARE(rows.size(), 3);
    // simplified() folds the padding between columns into single spaces, so fields can be taken by
    // index: 3 and 4 are width and height, 8 the encoding, 9 the interpolation flag.
    const QStringList columns = rows.at(2).simplified().split(' ');
    QCOMPARE(columns.at(3), QString::number(printed.width()));
    QCOMPARE(columns.at(4), QString::number(printed.height()));
    QVERIFY2(columns.at(8) != QStringLiteral("jpeg"), qPrintable(rows.at(2)));
    QVERIFY2(columns.at(9) == QStringLiteral("no"), qPrintable("interpolated: " + rows.at(2)));

    const QString prefix = m_dir.filePath("image");
    QVERIFY(QProcess::execute("pdfimages", {"-png", output, prefix}) == 0);
    // pdfimages numbers its output from 000. Converting to RGB32 lets the pixels be compared
    // whatever format the PNG was stored in.
    const QImage embedded = QImage(prefix + "-000.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(embedded.size(), printed.size());
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            if ((embedded.pixel(x, y) & 0xFFFFFF) != (printed.pixel(x, y) & 0xFFFFFF))
                QFAIL(qPrintable(QString("pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }
}

void TestQtPrintout::pdfIsTitledAfterTheJob()
{
    // The job's name is what a print queue shows, and a PDF printer's title.
    const QString output = m_dir.filePath("titled.pdf");
    m_backend->Printer().setOutputFileName(output);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    // Has to be set before Print, which passes it on to the printer as the document's name.
    info.m_strDocName = "無題の絵.txt";
    m_backend->Print(info, [](CBitmap& page, UINT) { DrawPattern(page); });
    QCOMPARE(m_backend->Printer().docName(), QStringLiteral("無題の絵.txt"));
    // RunTool decodes output as UTF-8, so pdfinfo is told to write it; otherwise the Japanese
    // title could be lost.
    const QString pdfInfo = RunTool("pdfinfo", {"-enc", "UTF-8", output});
    QVERIFY2(!pdfInfo.isEmpty(), "pdfinfo (poppler-utils) failed");
    // The multiline option lets ^ and $ match at line ends inside the output, so the title must
    // fill its line; " +" takes up the padding.
    QVERIFY2(pdfInfo.contains(QRegularExpression(QStringLiteral("^Title: +無題の絵\\.txt$"),
                                                 QRegularExpression::MultilineOption)),
             qPrintable(pdfInfo));
}

void TestQtPrintout::previewOpensLargeEnoughToSeeThePage()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    QRect viewport;
    QRect page;
    QSize screen;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        QTest::qWait(100);
        auto* view = dialog->findChild<QGraphicsView*>();
        viewport = view->viewport()->rect();
        // The scene has its own units; mapping the bounds to the view gives pixels that can be
        // compared with the viewport. The mapping yields a polygon, hence boundingRect.
        page = view->mapFromScene(view->scene()->itemsBoundingRect()).boundingRect();
        screen = dialog->screen()->availableGeometry().size();
        dialog->reject();
    });
    m_backend->PrintPreview(info, [](CBitmap& page, UINT) { DrawPattern(page); });
    // The whole page is in view, as tall as the page itself or nearly as
    // tall as the screen.
    const QString shown = QString("page %1 x %2 in a view of %3 x %4 on a screen of %5 x %6")
                              .arg(page.width()).arg(page.height()).arg(viewport.width()).arg(viewport.height())
                              .arg(screen.width()).arg(screen.height());
    QVERIFY2(viewport.contains(page), qPrintable(shown));
    // With a page 1056 pixels high, a screen of 800 asks for at least 600, and one of 2000 for the
    // full 1056, as three quarters of it is 1500.
    QVERIFY2(page.height() >= std::min(info.m_nPageHeight, screen.height() * 3 / 4), qPrintable(shown));
}

QTEST_MAIN(TestQtPrintout)
#include "tst_qtprintout.moc"
