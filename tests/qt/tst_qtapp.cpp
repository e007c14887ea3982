// Tavelo itself on the Qt backend: its window, menus, about box and the
// file commands, as the user meets them.

#include "app/TaveloApp.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/qt/FrameWindow.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/TemplateDialog.h"
#include "platform/framework/qt/ViewWidget.h"
#include "tests/framework/Japanese.h"
#include "tests/qt/ModalDriver.h"
#include "view/TaveloView.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

// Qt Test runs the private slots in the order declared here, all against one running application.
// The scene, the window title and the files in m_dir therefore carry over from test to test, and
// each test sets the state it depends on. A slot ending in _data supplies the rows for the slot it
// is named after.
class TestQtApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindowOpensAtTopLeftWithItsCaption();
    void menusCarryTheirTexts();
    void viewMenuChecksTheCurrentScene_data();
    void viewMenuChecksTheCurrentScene();
    void viewShowsTheCanvasOneToOneAtTopLeft();
    void aboutBoxOpensFromTheHelpMenu();
    void editAndPaneKeysDoNothing();
    void saveWritesAnEmptyFileWithoutANewInitialUpdate();
    void newAndOpenRunTheInitialUpdateAgain();
    void savingAnOpenedFileAsksBeforeReplacingIt();
    void aFailedSaveLeavesTheFileAsItWas();
    void openingAPipeSaysSoAtOnce();
    void printPreviewAndSetUpRunFromMenuAndKey();
    void closingTheWindowEndsTheProcessWithStatusZero();

private:
    QStringList CheckedViewItems();
    void PressCtrl(Qt::Key key);
    bool OpenUsersFile(const QString& path);
    QAction* ViewItem(int index) const;
    bool ChooseScene4AndSeeItMove();
    bool SceneStaysStill();

    // Owned only until cleanupTestCase, which lets go of it without deleting it.
    std::unique_ptr<QtBackend> m_backend;
    // The frame, view and window pointers are looked up once in initTestCase and not owned. The
    // tests rely on the same objects staying in place through New, Open and Save.
    CFrameWnd* m_pFrame = nullptr;
    CTaveloView* m_pView = nullptr;
    FrameWindow* m_frame = nullptr;
    QTemporaryDir m_dir;
};

// The backend has to be set before the application starts, and the frame, view and window can only
// be looked up afterwards. A failure here makes Qt Test skip the tests, so they can use the
// pointers without checking them again.
void TestQtApp::initTestCase()
{
    m_backend = std::make_unique<QtBackend>();
    AfxSetBackend(m_backend.get());
    QVERIFY(AfxStartApp({}));
    m_pFrame = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
    QVERIFY(m_pFrame != nullptr);
    m_pView = dynamic_cast<CTaveloView*>(m_pFrame->GetActiveView());
    QVERIFY(m_pView != nullptr);
    m_frame = dynamic_cast<FrameWindow*>(m_pFrame->Peer());
    QVERIFY(m_frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    QVERIFY(m_dir.isValid());
}

void TestQtApp::cleanupTestCase()
{
    // Closing would end this process (the view's destruction exits), so the
    // window is left to the process end.
    AfxSetBackend(nullptr);
    // Gives up ownership without running the backend's destructor, as the window still exists.
    m_backend.release();
}

// Menu 1 of the bar is the view menu. Item 0 is the title and items 1 to 7 are the scenes of the
// same number; the index must lie in that range.
QAction* TestQtApp::ViewItem(int index) const
{
    return m_frame->menuBar()->actions().at(1)->menu()->actions().at(index);
}

// Reads the check marks with the menu open, because showing a menu is what gives it the chance to
// bring its items up to date. popup returns at once, unlike exec, so the menu can be read and
// hidden again here.
QStringList TestQtApp::CheckedViewItems()
{
    QMenu* view = m_frame->menuBar()->actions().at(1)->menu();
    view->popup(QPoint(0, 0));
    QStringList checked;
    for (QAction* action : view->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    view->hide();
    return checked;
}

void TestQtApp::mainWindowOpensAtTopLeftWithItsCaption()
{
    QVERIFY(m_frame->isVisible());
    QCOMPARE(m_frame->frameGeometry(), QRect(0, 0, 477, 669));
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Untitled - Tavelo"));
    QVERIFY(!m_frame->windowIcon().isNull());
    // Peer returns the backend's interface, so a cast across to QWidget is needed before the
    // pointers can be compared.
    QCOMPARE(m_frame->centralWidget(), dynamic_cast<QWidget*>(m_pView->Peer()));
}

void TestQtApp::menusCarryTheirTexts()
{
    const QStringList expected = {
        "ファイル(&F)", "-", "印刷...\tCtrl+P(&P)", "印刷プレビュー(&V)", "プリンタの設定(&R)...", "-",
        "アプリケーションの終了(&X)",
        "表示(&V)", "タイトル表示", "展開１", "展開２", "展開３", "展開４", "展開５", "展開６", "展開７",
        "ヘルプ(&H)", "バージョン情報 Tavelo(&A)...",
    };
    // Flattens the menu bar into one list, each menu's title followed by its items, so a missing,
    // extra or reordered entry fails the comparison.
    QStringList shown;
    for (QAction* popup : m_frame->menuBar()->actions()) {
        shown << popup->text();
        for (QAction* item : popup->menu()->actions())
            shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    QCOMPARE(shown, expected);
}

void TestQtApp::viewMenuChecksTheCurrentScene_data()
{
    // The column names must match the variables that QFETCH declares in the test.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scene");
    const char* texts[] = {"タイトル表示", "展開１", "展開２", "展開３", "展開４", "展開５", "展開６", "展開７"};
    // The title is item 0 but scene 10; for the other items both numbers agree.
    const int scenes[] = {10, 1, 2, 3, 4, 5, 6, 7};
    // Forward, then back to the title, so every item is checked from another.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 0})
        QTest::newRow(texts[i]) << i << QString::fromUtf8(texts[i]) << scenes[i];
}

void TestQtApp::viewMenuChecksTheCurrentScene()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(int, scene);
    ViewItem(item)->trigger();
    QCOMPARE(m_pView->m_nScene, scene);
    // Comparing with a list of one also proves that the item checked before has lost its mark.
    QCOMPARE(CheckedViewItems(), QStringList{text});
    // Choosing it again keeps the one check where it is.
    ViewItem(item)->trigger();
    QCOMPARE(CheckedViewItems(), QStringList{text});
}

void TestQtApp::viewShowsTheCanvasOneToOneAtTopLeft()
{
    auto* view = dynamic_cast<ViewWidget*>(m_pView->Peer());
    const QImage shown = view->grab().toImage();
    const CBitmap& canvas = *m_pView->m_pCanvasBitmap;
    QCOMPARE(QSize(canvas.Width(), canvas.Height()), QSize(500, 720));
    // The window is narrower than the 500 by 720 canvas, so only the part that both images have is
    // compared.
    const int width = std::min(shown.width(), canvas.Width());
    const int height = std::min(shown.height(), canvas.Height());
    // Without a lower bound an empty grab would pass, since the loops would have nothing to
    // compare.
    QVERIFY(width > 400 && height > 600);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The mask drops the top byte, which is alpha in the grabbed image and not part of the
            // colour.
            const std::uint32_t pixel = canvas.Bits()[y * canvas.Width() + x] & 0xFFFFFF;
            if ((shown.pixel(x, y) & 0xFFFFFF) != pixel)
                QFAIL(qPrintable(QString("differs at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestQtApp::aboutBoxOpensFromTheHelpMenu()
{
    QString title;
    QStringList texts;
    // The handler is armed first because trigger does not return until the dialog has closed. It
    // runs inside the dialog's event loop, so the locals it captures by reference are still alive
    // and are filled in by the time they are compared.
    WhenModal<TemplateDialog>([&](TemplateDialog* dialog) {
        title = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    m_frame->menuBar()->actions().at(2)->menu()->actions().at(0)->trigger();
    QCOMPARE(title, QStringLiteral("バージョン情報 Tavelo"));
    QVERIFY(texts.contains(QStringLiteral("Tavelo Version 1.0")));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestQtApp::editAndPaneKeysDoNothing()
{
    // Puts a known scene in place, so that a key which changed it would be noticed below.
    ViewItem(3)->trigger();
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    const QWidget* view = m_frame->centralWidget();
    // These are the customary Windows keys for undo, cut, copy and paste, in both their Ctrl and
    // their older forms, and F6 for moving between panes.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Z, Qt::ControlModifier},     {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},     {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_F6, Qt::NoModifier},         {Qt::Key_F6, Qt::ShiftModifier},
    };
    for (const auto& k : keys)
        QTest::keyClick(m_frame, k.key, k.modifiers);
    QCOMPARE(m_pView->m_nScene, 3);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(m_frame->isVisible());
    QCOMPARE(m_frame->centralWidget(), view);
}

// Scene 4 moves its rectangles on timer 1 every 20 ms; the initial update
// sets timer 1 to 10 s, which stills them.
bool TestQtApp::ChooseScene4AndSeeItMove()
{
    ViewItem(4)->trigger();
    const CPoint start = m_pView->m_ptRect1;
    // Waiting runs the event loop, which lets the timer fire. It ends at the first change and
    // gives false if none comes within Qt's default timeout.
    return QTest::qWaitFor([&] { return m_pView->m_ptRect1 != start; });
}

// In 300 ms a 20 ms timer would fire about fifteen times, while one set to 10 s stays silent.
// Stillness means something only if the scene was seen moving before, so callers use
// ChooseScene4AndSeeItMove first.
bool TestQtApp::SceneStaysStill()
{
    const CPoint start = m_pView->m_ptRect1;
    QTest::qWait(300);
    return m_pView->m_ptRect1 == start;
}

void TestQtApp::saveWritesAnEmptyFileWithoutANewInitialUpdate()
{
    QVERIFY(ChooseScene4AndSeeItMove());
    const QString path = m_dir.filePath("scene.tav");
    bool answered = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) { answered = ChooseFile(dialog, path); });
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    // The key click returns only after the dialog has been answered, so the results can be checked
    // right after it.
    QTest::keyClick(m_frame, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answered);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("scene.tav - Tavelo"));
    // Still moving means timer 1 kept its 20 ms, so saving did not run the initial update.
    QVERIFY(!SceneStaysStill());
}

void TestQtApp::newAndOpenRunTheInitialUpdateAgain()
{
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));

    QVERIFY(ChooseScene4AndSeeItMove());
    QTest::keyClick(m_frame, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Untitled - Tavelo"));
    QVERIFY(SceneStaysStill());

    const QString path = m_dir.filePath("picture");
    // Creates an empty file; the temporary QFile closes it at the end of the statement. The name
    // has no extension, so the dialog lists it only under a filter that takes every file.
    QFile(path).open(QIODevice::WriteOnly);
    QVERIFY(ChooseScene4AndSeeItMove());
    QString filter;
    bool answered = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        filter = dialog->nameFilters().join('|');
        answered = ChooseFile(dialog, path);
    });
    QTest::keyClick(m_frame, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(answered);
    QVERIFY2(filter.startsWith(QStringLiteral("All Files (*.*)")), qPrintable(filter));
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("picture - Tavelo"));
    QVERIFY(SceneStaysStill());
}

// Returns once the command has finished, including the dialogs it opened, so handlers must be
// armed before the call. A failed check in here leaves only this helper; the calling test goes on
// with the failure recorded.
void TestQtApp::PressCtrl(Qt::Key key)
{
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    QTest::keyClick(m_frame, key, Qt::ControlModifier);
}

namespace {
// Tells a file that was replaced from one rewritten in place, which would keep its number. Gives 0
// when the path cannot be read.
ino_t Inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
}

// Writes a file with a user's content and opens it through Ctrl+O.
bool TestQtApp::OpenUsersFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Opening for writing empties the file, so each caller starts with exactly this content, even
    // when an earlier test used the same name.
    file.write("a user's content");
    file.close();
    bool opened = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) { opened = ChooseFile(dialog, path); });
    PressCtrl(Qt::Key_O);
    // True means the dialog took the name. Whether the document opened is for the caller to check,
    // for instance by the window title.
    return opened;
}

void TestQtApp::savingAnOpenedFileAsksBeforeReplacingIt()
{
    const QString path = m_dir.filePath("kept.tav");
    QVERIFY(OpenUsersFile(path));
    QFile file(path);
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("kept.tav - Tavelo"));

    // Ctrl+S: the Save As dialog; the same name; "no" to replacing it, back
    // in the dialog, cancel.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool chosen = false;
    QString question;
    bool askedAgain = false;
    // Each inner handler is armed just before the step that leads to its dialog. Armed any
    // earlier, the innermost one would find this first file dialog and reject it instead of the
    // one that comes back after "no".
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        mode = dialog->acceptMode();
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            WhenModal<QFileDialog>([&](QFileDialog* again) {
                askedAgain = true;
                again->reject();
            });
            box->button(QMessageBox::No)->click();
        });
        chosen = ChooseFile(dialog, path);
    });
    // Taken before either attempt to save, for the comparison after "yes".
    const ino_t before = Inode(path);
    PressCtrl(Qt::Key_S);
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QVERIFY(chosen);
    // The question must come from the application's own text, not from Qt's built-in prompt.
    QCOMPARE(question, QString::fromStdString(AfxReplaceQuestionText(path.toStdString())));
    QVERIFY(askedAgain);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a user's content"));
    file.close();

    // "Yes" replaces it with a new file.
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        chosen = ChooseFile(dialog, path);
    });
    PressCtrl(Qt::Key_S);
    QVERIFY(chosen);
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(Inode(path) != before);
    // Hidden files are listed too, so a temporary file left behind with "kept" in its name would
    // show up.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("kept"), QStringList{"kept.tav"});
}

namespace {
// Lets this process open no more files: the lowest free descriptor becomes
// the limit. The old limit comes back with Restore.
class NoMoreFiles {
public:
    NoMoreFiles()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        // A new descriptor takes the lowest free number, and the limit is one above the highest
        // number allowed. With 0 to 11 open the limit becomes 12, so the next open needs 12 and
        // fails with EMFILE, while files already open stay usable.
        int lowestFree = 0;
        while (::fcntl(lowestFree, F_GETFD) != -1)
            ++lowestFree;
        rlimit none = m_saved;
        // Only the soft limit goes down. The hard limit stays, so the process may raise the soft
        // one again without privileges.
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoMoreFiles() { Restore(); }
    // May run twice, once by hand and once from the destructor; the second call sets the same
    // values again.
    void Restore() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved {};
};
}

void TestQtApp::aFailedSaveLeavesTheFileAsItWas()
{
    const QString path = m_dir.filePath("kept.tav");
    QVERIFY(OpenUsersFile(path));
    QFile file(path);

    // "Yes" to replacing; the new file then cannot even be made.
    std::unique_ptr<NoMoreFiles> limit;
    QString message;
    bool chosen = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        WhenModal<QMessageBox>([&](QMessageBox* question) {
            // Waits for the error message. The limit is lifted before anything else, so that Qt
            // can open files again while the box is handled.
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                limit->Restore();
                message = box->text();
                box->accept();
            });
            // Set only now, with the question already on screen, because showing the dialogs may
            // itself need to open files.
            limit = std::make_unique<NoMoreFiles>();
            // Clicked before the event loop turns again; otherwise the handler just armed would
            // take this question for the error message.
            question->button(QMessageBox::Yes)->click();
        });
        chosen = ChooseFile(dialog, path);
    });
    PressCtrl(Qt::Key_S);
    // Puts the limit back even if the error message never came, since the checks below open files.
    limit.reset();
    QVERIFY(chosen);
    QCOMPARE(message, QString::fromStdString(AfxFileErrorText(FileAction::Save, path.toStdString(),
                                                              AfxErrorReason(EMFILE))));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a user's content"));
    // The failed attempt must not leave a partly made file beside the old one.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("kept"), QStringList{"kept.tav"});
}

// Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does here,
// so the test could not get past Ctrl+O if the application tried a plain open.
void TestQtApp::openingAPipeSaysSoAtOnce()
{
    const QString pipe = m_dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString title = m_frame->windowTitle();
    QString message;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        dialog->setDirectory(m_dir.path());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("pipe");
        static_cast<QDialog*>(dialog)->accept();
    });
    PressCtrl(Qt::Key_O);
    QVERIFY2(message.startsWith(pipe + QStringLiteral(" を開けません。")), qPrintable(message));
    QVERIFY(IsJapanese(message.toStdString(), pipe.toStdString()));
    // The unchanged title shows that the failed open left the current document in place.
    QCOMPARE(m_frame->windowTitle(), title);
    QVERIFY(m_frame->isVisible());
}

void TestQtApp::printPreviewAndSetUpRunFromMenuAndKey()
{
    const QString output = m_dir.filePath("frame.pdf");
    // Sends the print job to a file, so the test needs no printer and can look at the result.
    m_backend->Printer().setOutputFileName(output);
    bool asked = false;
    WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        asked = true;
        dialog->accept();
    });
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    QTest::keyClick(m_frame, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(asked);
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with these four bytes, so the job really reached the file.
    QCOMPARE(pdf.read(4), QByteArray("%PDF"));

    bool previewed = false;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        previewed = true;
        dialog->reject();
    });
    // Separators count as actions: item 0 is one, followed by print at 1, preview at 2 and printer
    // set-up at 3.
    m_frame->menuBar()->actions().at(0)->menu()->actions().at(2)->trigger();
    QVERIFY(previewed);

    bool setUp = false;
    WhenModal<QPageSetupDialog>([&](QPageSetupDialog* dialog) {
        setUp = true;
        dialog->reject();
    });
    m_frame->menuBar()->actions().at(0)->menu()->actions().at(3)->trigger();
    QVERIFY(setUp);
    QVERIFY(m_frame->isVisible());
}

// Closing the window ends the whole process, so it is tried in a separate program. That program
// exits with 0 when the view's destruction ended it, 2 when the application did not start and 3
// when the event loop returned.
void TestQtApp::closingTheWindowEndsTheProcessWithStatusZero()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the child run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(TAVELO_CLOSE_CHILD), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The line shows that the child got as far as closing its window, so the status of 0 cannot
    // come from an earlier exit.
    QCOMPARE(child.readAllStandardOutput(), QByteArray("closing\n"));
    QCOMPARE(child.exitCode(), 0);
}

// Makes the QApplication that the widgets and the timers in WhenModal need, then runs the slots.
QTEST_MAIN(TestQtApp)
#include "tst_qtapp.moc"
