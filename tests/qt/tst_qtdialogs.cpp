// The Qt dialogs behind the framework: the about box from its template,
// message boxes, file dialogs, and printing through Qt Print Support.

#include "platform/framework/PrintInfo.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/TemplateDialog.h"
#include "platform/gdi/Bitmap.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/framework/Japanese.h"
#include "tests/qt/ModalDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <fstream>

#include <sys/stat.h>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// The single filter handed to the file dialogs here. Its name, brackets included, is the text
// openDialogOffersAllFilesAndReturnsChoice expects in the dialog's type box.
const FileFilter kAllFiles[] = {{"All Files (*.*)", "*.*"}};

// What a dialog shows in words: its title, its labels, its buttons, its
// group titles, the tips of what shows and the actions of its tool bars.
// Empty texts and the file filter's name, which is the framework's, are
// left out.
QStringList ShownTexts(QWidget* dialog)
{
    QStringList texts{dialog->windowTitle()};
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the widget would show if the dialog did, so children hidden on
        // purpose, such as a folded options pane, are skipped. A caller that wants their texts
        // must unfold them first.
        if (label->isVisibleTo(dialog))
            texts << label->text();
    }
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(dialog))
            texts << button->text();
    }
    for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        if (group->isVisibleTo(dialog))
            texts << group->title();
    }
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(dialog))
            texts << widget->toolTip();
    }
    // Actions are not widgets, so isVisibleTo cannot be asked; their texts go in whether or not a
    // button shows them.
    for (const QAction* action : dialog->findChildren<QAction*>())
        texts << action->text();
    // A null QString compares equal to an empty one, so this drops both kinds, for instance the
    // tool tips of widgets that have none.
    texts.removeAll(QString());
    return texts;
}

// Returns the texts that still hold Latin letters after the harmless ones are stripped and that
// IsJapanese does not accept. An empty result means success, and so does an empty input, which is
// why callers also check how many texts they collected.
QStringList NotJapanese(const QStringList& texts)
{
    QStringList english;
    for (const QString& text : texts) {
        // "OK" is the Japanese button's word too, as on the about box.
        if (text == QStringLiteral("OK"))
            continue;
        // Qt's texts carry a mnemonic or a shortcut in Latin letters, and
        // names such as "PDF"; a text of signs and numbers ("/ 1") has no words.
        QString words = text;
        // "はい(&Y)" loses "(&Y)" and keeps no Latin letter, so it passes. "&Save as PDF" loses "&"
        // and "PDF" and keeps "Save as", so it is reported. The bracketed form needs its own
        // alternative: removing just "&" would leave the mnemonic's letter behind. "Ctrl+" takes
        // the rest of the text with it.
        words.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|Ctrl\\+.*|\\b[A-Z]{2,}\\b")));
        if (words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) && !IsJapanese(words.toStdString()))
            english << text;
    }
    return english;
}

// The printers' own names and descriptions come from the print system, not
// from Qt's translation; a machine with printers shows them in any language.
QStringList WithoutPrinterNames(QStringList texts)
{
    // Names are removed by exact match, so a text that has a name inside a longer sentence stays.
    // With no printers installed the list comes back unchanged.
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) {
        for (const QString& name : {printer.printerName(), printer.description(), printer.makeAndModel(),
                                    printer.location()}) {
            if (!name.isEmpty())
                texts.removeAll(name);
        }
    }
    return texts;
}

// Returns at most the first n bytes, one character per byte through Latin-1, so a binary file's
// signature can be compared with a plain literal. A file that cannot be opened gives an empty
// string, and the comparison fails.
QString ReadHead(const QString& path, int n)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(n));
}

}

// Tests of calls that block in a modal dialog. Each arms WhenModal first, then makes the blocking
// call; the callback runs inside that call, answers the dialog and leaves its findings in locals,
// which are checked once the call has returned. The backend is new for every test, but the folder
// is shared, so file names must not clash between tests.
class TestQtDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBoxShowsTheTemplate();
    void aboutBoxUsesDialogUnitsOfAJapaneseGothic();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row; init and cleanup run around each row as well.
    void aboutBoxCloses_data();
    void aboutBoxCloses();
    void messageBoxAnswers_data();
    void messageBoxAnswers();
    void openDialogOffersAllFilesAndReturnsChoice();
    void saveDialogLeavesReplacingToTheFramework();
    void saveDialogKeepsTheBytesOfAName();
    void cancelledFileDialogGivesNothing();
    void previewJobGetsPageSizeAtScreenResolution();
    void cancelledPrintDialogStopsTheJob();
    void printDrawsEveryPageOfTheRange();
    void failedPrintSaysSoAndCarriesOn();
    void previewDrawsThePages();
    void qtOwnTextsAreJapanese();

private:
    std::unique_ptr<QtBackend> m_backend;
    // Lives as long as the test object, so files written by one test are still there for the next;
    // the folder is deleted at the end of the run.
    QTemporaryDir m_dir;
};

void TestQtDialogs::init()
{
    AfxSetResourceTable(&res::Table());
    m_backend = std::make_unique<QtBackend>();
    // A failure here makes Qt Test skip the test function, so the tests can use the folder without
    // checking it again.
    QVERIFY(m_dir.isValid());
}

void TestQtDialogs::cleanup()
{
    // Releases the backend while the QApplication still exists, as widgets must not outlive it.
    m_backend.reset();
}

void TestQtDialogs::aboutBoxShowsTheTemplate()
{
    TemplateDialog dialog(res::AboutDialog(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("バージョン情報 Tavelo"));

    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label with a pixmap is the template's icon and has to be 32 x 32; the others count as
        // text, and there must be exactly two of them.
        if (label->pixmap().isNull())
            texts << label->text();
        else
            QCOMPARE(label->pixmap().size(), QSize(32, 32));
    }
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.contains(QStringLiteral("Tavelo Version 1.0")));

    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
    QVERIFY(buttons[0]->isDefault());
    // The position and size are in dialog units, as in the template, and go through the dialog's
    // own conversion, so the check holds for any font size.
    QCOMPARE(buttons[0]->geometry(), dialog.ToPixels(178, 7, 50, 16));
}

void TestQtDialogs::aboutBoxUsesDialogUnitsOfAJapaneseGothic()
{
    TemplateDialog dialog(res::AboutDialog(), nullptr);
    // QFontInfo reports the font actually found, not the one asked for. A machine without this
    // font fails here rather than with puzzling sizes below.
    QCOMPARE(QFontInfo(dialog.font()).family(), QStringLiteral("IPAPGothic"));

    const QFontMetrics metrics(dialog.font());
    // The average width of the 52 letters; adding 26, half of 52, rounds to the nearest pixel. An
    // advance of 390 gives 416 / 52 = 8, where plain division would give 7.
    const int baseX = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) + 26) / 52;
    // Four horizontal units make one base width and eight vertical units one font height, so a 4 x
    // 8 rectangle converts to the base sizes themselves.
    QCOMPARE(dialog.ToPixels(0, 0, 4, 8).size(), QSize(baseX, metrics.height()));
    // The template is 235 x 55 units. Multiplying before dividing keeps the fraction until the
    // end: with a base width of 7, 235 * 7 / 4 is 411, while 235 / 4 * 7 would be 406.
    QCOMPARE(dialog.size(), QSize(235 * baseX / 4, 55 * metrics.height() / 8));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    QVERIFY(dialog.minimumSize() == dialog.maximumSize());
}

void TestQtDialogs::aboutBoxCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << "click" << IDOK;
    QTest::newRow("Enter") << "enter" << IDOK;
    // The box has no Cancel button, yet Escape and the close box must both report IDCANCEL, so a
    // caller can tell them from OK.
    QTest::newRow("Escape") << "escape" << IDCANCEL;
    QTest::newRow("close box") << "close" << IDCANCEL;
}

void TestQtDialogs::aboutBoxCloses()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    // Armed before DoModal, which does not return until the dialog is closed; the lambda is run
    // from a timer inside that call.
    WhenModal<TemplateDialog>([how](TemplateDialog* dialog) {
        if (how == "click")
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    QCOMPARE(m_backend->DoModal(res::AboutDialog()), result);
}

void TestQtDialogs::messageBoxAnswers_data()
{
    QTest::addColumn<UINT>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("icon");
    // The casts matter: Qt Test compares a value's type with the column's, so the flags must be
    // UINT and the QMessageBox enums int, just as QFETCH reads them.
    QTest::newRow("OK") << UINT(MB_OK | MB_ICONEXCLAMATION) << int(QMessageBox::Ok) << IDOK << int(QMessageBox::Warning);
    QTest::newRow("Yes") << UINT(MB_YESNO) << int(QMessageBox::Yes) << IDYES << int(QMessageBox::NoIcon);
    QTest::newRow("No") << UINT(MB_YESNO | MB_ICONINFORMATION) << int(QMessageBox::No) << IDNO << int(QMessageBox::Information);
}

void TestQtDialogs::messageBoxAnswers()
{
    QFETCH(UINT, type);
    QFETCH(int, button);
    QFETCH(int, answer);
    QFETCH(int, icon);
    QString text;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // Capturing locals by reference works because the lambda runs while MessageBox is still on the
    // stack below it.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        // Title and text are joined so that one comparison also catches swapped arguments, which
        // would give "本文|Tavelo".
        text = box->windowTitle() + "|" + box->text();
        shownIcon = box->icon();
        // button() gives null for a button the box does not have, so each row must name one that
        // its type brings up.
        box->button(static_cast<QMessageBox::StandardButton>(button))->click();
    });
    QCOMPARE(m_backend->MessageBox("本文", "Tavelo", type), answer);
    QCOMPARE(text, QStringLiteral("Tavelo|本文"));
    QCOMPARE(int(shownIcon), icon);
}

void TestQtDialogs::openDialogOffersAllFilesAndReturnsChoice()
{
    // A name without a dot: "*.*" must still take it.
    const QString path = m_dir.filePath("picture");
    // Creates an empty file; the temporary QFile closes it at the end of the statement. It must
    // exist, as an open dialog accepts existing files and ChooseFile waits for it to be listed.
    QFile(path).open(QIODevice::WriteOnly);
    QString shownFilter;
    QStringList filters;
    // The findings are kept in locals and checked after GetOpenFileName returns. A check that
    // fails inside the lambda leaves just the lambda, not the test.
    bool listed = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        // The type box is found by the object name it has in Qt's own dialog, so this relies on
        // that dialog and not a native one.
        shownFilter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        filters = dialog->nameFilters();
        listed = ChooseFile(dialog, path);
    });
    const std::optional<std::string> chosen = m_backend->GetOpenFileName(kAllFiles);
    QCOMPARE(shownFilter, QStringLiteral("All Files (*.*)"));
    QCOMPARE(filters.size(), 1);
    QVERIFY(listed);
    QVERIFY(chosen.has_value());
    QCOMPARE(QString::fromStdString(*chosen), path);
}

void TestQtDialogs::saveDialogLeavesReplacingToTheFramework()
{
    const QString path = m_dir.filePath("existing.tav");
    // The file has to exist already, or neither the dialog nor ConfirmReplace would have anything
    // to ask about.
    QFile(path).open(QIODevice::WriteOnly);
    // Starts at the value that fails, so the check below passes only if the lambda has read the
    // option.
    bool confirmOverwrite = true;
    bool answered = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        confirmOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        answered = ChooseFile(dialog, path);
    });
    const std::optional<std::string> chosen = m_backend->GetSaveFileName("Untitled", kAllFiles);
    QVERIFY(!confirmOverwrite);
    QVERIFY(answered);
    QVERIFY(chosen.has_value());
    QCOMPARE(QString::fromStdString(*chosen), path);

    // The question about replacing comes from ConfirmReplace, a separate call after the dialog has
    // returned the path. The file dialog must not ask as well, or the user would answer twice.
    WhenModal<QMessageBox>([](QMessageBox* box) {
        QVERIFY(box->text().contains("existing.tav"));
        box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(m_backend->ConfirmReplace(path.toStdString()));
}

void TestQtDialogs::saveDialogKeepsTheBytesOfAName()
{
    // A document opened under a name that is not UTF-8, in a folder whose
    // name is not either, saved as proposed, is saved under the same name,
    // not the one Qt shows for it.
    const std::string folder = QFile::encodeName(m_dir.path()).toStdString() + "/folder\xfe";
    // The folder is made with mkdir because its name holds a byte that is not valid UTF-8 and
    // would not survive a trip through QString.
    QVERIFY(mkdir(folder.c_str(), 0700) == 0);
    // The dot ends the hex escape, so the name holds the single byte 0xFF followed by ".tav".
    const std::string proposal = folder + "/bad\xff.tav";
    std::ofstream(proposal) << "opened";
    WhenModal<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    const std::optional<std::string> kept = m_backend->GetSaveFileName(proposal, kAllFiles);
    QVERIFY(kept.has_value());
    // Compared as bytes: decoded to QString, different invalid bytes turn into the same
    // replacement character and a changed name could look equal.
    QCOMPARE(QByteArray::fromStdString(*kept), QByteArray::fromStdString(proposal));
}

void TestQtDialogs::cancelledFileDialogGivesNothing()
{
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QVERIFY(!m_backend->GetOpenFileName(kAllFiles).has_value());
    // The second way out, the Escape key, must also give no value at all rather than an empty
    // name.
    WhenModal<QFileDialog>([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QVERIFY(!m_backend->GetSaveFileName("Untitled", kAllFiles).has_value());
}

void TestQtDialogs::previewJobGetsPageSizeAtScreenResolution()
{
    m_backend->Printer().setPageSize(QPageSize(QPageSize::Letter));
    // Without margins the printable area is the whole sheet, which makes the expected sizes plain
    // inches times 96: 8.5 * 96 = 816 and 11 * 96 = 1056.
    m_backend->Printer().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    CPrintInfo info;
    // With this flag PrintDialog fills in the page size without showing a dialog. No WhenModal is
    // armed here, so a dialog would wait for an answer that never comes.
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    // Letter, 8.5 x 11 inches, at 96 dots per inch: one screen pixel per printer pixel.
    QCOMPARE(info.m_nPageWidth, 816);
    QCOMPARE(info.m_nPageHeight, 1056);
}

void TestQtDialogs::cancelledPrintDialogStopsTheJob()
{
    WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    CPrintInfo info;
    QVERIFY(!m_backend->PrintDialog(info));
}

void TestQtDialogs::printDrawsEveryPageOfTheRange()
{
    const QString output = m_dir.filePath("out.pdf");
    // A name ending in .pdf switches QPrinter to writing a PDF file, so no real printer is needed.
    m_backend->Printer().setOutputFileName(output);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    // Set after PrintDialog, so this is the range Print gets. Both ends count: 2 to 4 means three
    // pages.
    info.SetMinPage(2);
    info.SetMaxPage(4);

    std::vector<UINT> pages;
    std::vector<QSize> sizes;
    bool white = true;
    m_backend->Print(info, [&](CBitmap& page, UINT nPage) {
        pages.push_back(nPage);
        sizes.emplace_back(page.Width(), page.Height());
        // Stays true only while every page arrives blank; the mask leaves the unused top byte out
        // of the comparison.
        white = white && std::all_of(page.Bits(), page.Bits() + page.Width() * page.Height(),
                                     [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; });
        // Spoils one pixel on purpose. If the same bitmap were passed on uncleared, the next page
        // would no longer arrive white and the test would fail.
        page.Bits()[0] = 0;
    });
    QCOMPARE(pages, (std::vector<UINT>{2, 3, 4}));
    for (const QSize& size : sizes)
        QCOMPARE(size, QSize(info.m_nPageWidth, info.m_nPageHeight));
    QVERIFY(white);
    QCOMPARE(ReadHead(output, 4), QStringLiteral("%PDF"));
}

void TestQtDialogs::failedPrintSaysSoAndCarriesOn()
{
    // The folders in this path do not exist, so the output file cannot be created and printing
    // fails at its start.
    m_backend->Printer().setOutputFileName(m_dir.filePath("missing/folder/out.pdf"));
    CPrintInfo info;
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    int rendered = 0;
    m_backend->Print(info, [&](CBitmap&, UINT) { ++rendered; });
    QVERIFY2(message.startsWith(QStringLiteral("印刷できませんでした。")), qPrintable(message));
    QVERIFY(message.contains("out.pdf"));
    // The failure has to be noticed before any page is drawn, so the page callback must not have
    // run.
    QCOMPARE(rendered, 0);
}

void TestQtDialogs::previewDrawsThePages()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    QVERIFY(m_backend->PrintDialog(info));
    std::vector<UINT> pages;
    QImage shown;
    bool painted = false;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        // Waits in a nested event loop until the preview has asked for a page; the further 100 ms
        // give it time to paint that page before the grab.
        painted = QTest::qWaitFor([&] { return !pages.empty(); });
        QTest::qWait(100);
        shown = dialog->grab().toImage();
        dialog->reject();
    });
    // A red square in the page's corner must come out as a red square.
    m_backend->PrintPreview(info, [&](CBitmap& page, UINT nPage) {
        pages.push_back(nPage);
        // Fills a 200 x 200 block, row by row, as rows lie Width() words apart. The page must be
        // at least that large. 0x00FF0000 is red in the 0x00RRGGBB layout.
        for (int y = 0; y < 200; ++y)
            std::fill_n(page.Bits() + y * page.Width(), 200, 0x00FF0000u);
    });
    QVERIFY(painted);
    QCOMPARE(pages.front(), UINT(1));
    // Starts null and grows by one 1 x 1 rectangle per red pixel, ending as the box around them
    // all. The loose colour limits tolerate slight blending from scaling.
    QRect red;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60)
                red |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(red.width() > 10);
    // The preview may scale the page, but by the same factor both ways: 81 x 80 passes as
    // rounding, 84 x 80 would mean a distorted page.
    QVERIFY2(qAbs(red.width() - red.height()) <= 2, qPrintable(QString("%1 x %2").arg(red.width()).arg(red.height())));
}

void TestQtDialogs::qtOwnTextsAreJapanese()
{
    QStringList buttons;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(m_backend->MessageBox("本文", "Tavelo", MB_YESNO), IDNO);
    QCOMPARE(buttons, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        // Replaces the list, so the texts of the earlier box are not checked again.
        buttons = {box->button(QMessageBox::Ok)->text()};
        box->accept();
    });
    m_backend->MessageBox("本文", "Tavelo", MB_OK);
    QVERIFY2(NotJapanese(buttons).isEmpty(), qPrintable(NotJapanese(buttons).join(" | ")));

    QStringList shown;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = ShownTexts(dialog);
        dialog->reject();
    });
    m_backend->GetOpenFileName(kAllFiles);
    // Guards against an empty pass: had nothing been collected, NotJapanese would have nothing to
    // report and the next check would succeed.
    QVERIFY(shown.size() > 3);
    QVERIFY2(NotJapanese(shown).isEmpty(), qPrintable(NotJapanese(shown).join(" | ")));

    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = ShownTexts(dialog);
        dialog->reject();
    });
    m_backend->GetSaveFileName("Untitled", kAllFiles);
    QVERIFY2(NotJapanese(shown).isEmpty(), qPrintable(NotJapanese(shown).join(" | ")));

    WhenModal<QPageSetupDialog>([&](QPageSetupDialog* dialog) {
        shown = WithoutPrinterNames(ShownTexts(dialog));
        dialog->reject();
    });
    m_backend->PrintSetup();
    QVERIFY(shown.size() > 3);
    QVERIFY2(NotJapanese(shown).isEmpty(), qPrintable(NotJapanese(shown).join(" | ")));

    // The print dialog with its options shown, the page range ("Pages")
    // and double-sided printing among them.
    WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        // The options are folded away at first and ShownTexts skips hidden widgets, so the button
        // ending in ">>" is clicked before the texts are read.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().endsWith(QStringLiteral(">>")))
                button->click();
        }
        shown = WithoutPrinterNames(ShownTexts(dialog));
        dialog->reject();
    });
    // Not a preview job, so PrintDialog does show its dialog this time. The result is of no
    // interest, as the lambda rejects it.
    CPrintInfo job;
    m_backend->PrintDialog(job);
    QVERIFY(shown.size() > 3);
    QVERIFY2(NotJapanese(shown).isEmpty(), qPrintable(NotJapanese(shown).join(" | ")));

    CPrintInfo preview;
    preview.m_bPreview = TRUE;
    // Run first so that the job has its page size before the preview asks for pages.
    QVERIFY(m_backend->PrintDialog(preview));
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        shown = WithoutPrinterNames(ShownTexts(dialog));
        dialog->reject();
    });
    m_backend->PrintPreview(preview, [](CBitmap&, UINT) {});
    QVERIFY(shown.size() > 3);
    QVERIFY2(NotJapanese(shown).isEmpty(), qPrintable(NotJapanese(shown).join(" | ")));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
