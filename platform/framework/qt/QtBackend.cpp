#include "platform/framework/qt/QtBackend.h"

#include "platform/framework/FrameWnd.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/qt/FrameWindow.h"
#include "platform/framework/qt/PagePainter.h"
#include "platform/framework/qt/PreviewSize.h"
#include "platform/framework/qt/TemplateDialog.h"
#include "platform/framework/qt/ViewWidget.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name chosen in a file dialog, as bytes. Qt holds names as text, and a
// name that is not UTF-8 (the proposal's, taken from a document opened
// under it) comes back from it changed; the folder and the name of the
// proposal keep their bytes wherever the choice reads as them.
std::string ChosenBytes(const QString& chosen, std::string_view proposal)
{
    const QFileInfo info(chosen);
    std::error_code ec;
    const std::filesystem::path original =
        std::filesystem::absolute(std::filesystem::path(std::string(proposal)), ec).lexically_normal();
    const auto same = [](const std::filesystem::path& bytes, const QString& text) {
        return QFile::decodeName(QByteArray::fromStdString(bytes.string())) == text;
    };
    if (proposal.empty() || ec)
        return QFile::encodeName(chosen).toStdString();
    const std::filesystem::path folder = same(original.parent_path(), info.absolutePath())
                                             ? original.parent_path()
                                             : std::filesystem::path(QFile::encodeName(info.absolutePath()).toStdString());
    const std::filesystem::path name = same(original.filename(), info.fileName())
                                           ? original.filename()
                                           : std::filesystem::path(QFile::encodeName(info.fileName()).toStdString());
    return (folder / name).string();
}

// The font the dialog resources name, served by an installed Japanese
// gothic; the proportional one first, as the named font is proportional.
void SubstituteDialogFont()
{
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

// Qt's own texts in Japanese, from Qt's translation or, where it has none
// (a few texts of the print dialogs), from the one carried in the program.
std::unique_ptr<QTranslator> InstallJapaneseTranslation(const QString& name, const QString& directory)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(japanese, name, QStringLiteral("_"), directory))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// What Qt says while it starts its window system, and the program's name
// for the one line that reports a failure.
std::string g_startProgram;
std::string g_startMessages;

// Why the window system did not start, in one line.
std::string DisplayProblem()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const auto given = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (!given(platform) && !given(display) && !given(wayland))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (snapshot and export need no display)";
    std::string problem = "cannot open the display";
    problem += given(display) ? " \"" + std::string(display) + "\"" : std::string(" (DISPLAY is not set)");
    if (given(platform))
        problem += " with the platform \"" + std::string(platform) + "\"";
    return problem;
}

// Keeps Qt's messages while the application starts; a fatal one (no window
// system could start) ends the process in one line instead of an abort.
void StartMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        g_startMessages += message.toStdString() + "\n";
        return;
    }
    std::fprintf(stderr, "%s: %s\n", g_startProgram.c_str(), DisplayProblem().c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

// A printer resolution at which one pixel of the screen is one pixel of
// the page, so that a picture prints at the size it has on screen.
constexpr int kScreenDpi = 96;

constexpr UINT kIconMask = 0x00F0;
constexpr UINT kButtonMask = 0x000F;
constexpr UINT kIconStop = 0x0010;
constexpr UINT kIconQuestion = 0x0020;

QMessageBox::Icon MessageBoxIcon(UINT nType)
{
    switch (nType & kIconMask) {
    case kIconStop:
        return QMessageBox::Critical;
    case kIconQuestion:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A file filter in Qt's form. The pattern "*.*" means every file, also one
// without a dot in its name; the shown text stays the filter's name.
QString QtNameFilter(const FileFilter& filter)
{
    QString patterns = Utf8(filter.pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (patterns == QLatin1String("*.*"))
        patterns = QStringLiteral("*");
    return Utf8(filter.name) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}

QtBackend::QtBackend(std::unique_ptr<QApplication> app)
    : m_app(std::move(app)),
      m_translator(InstallJapaneseTranslation(QStringLiteral("qtbase"),
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))),
      m_extraTranslator(InstallJapaneseTranslation(QStringLiteral("qtbase_extra"), QStringLiteral(":/translations"))),
      m_printer(std::make_unique<QPrinter>())
{
    SubstituteDialogFont();
    // The framework ends the program; closing a window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    m_printer->setResolution(kScreenDpi);
}

QtBackend::~QtBackend()
{
    // Widgets must go before the application that this backend owns.
    if (m_app != nullptr)
        delete m_frame;
}

WindowPeer* QtBackend::CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
    if (pFrame == nullptr)
        return nullptr;
    m_frame = new FrameWindow(pFrame, desc);
    return m_frame;
}

WindowPeer* QtBackend::CreateChildWindow(CWnd* pWnd, WindowPeer* pParent)
{
    auto* frame = dynamic_cast<FrameWindow*>(pParent);
    if (frame == nullptr)
        return nullptr;
    auto* view = new ViewWidget(pWnd, frame);
    frame->setCentralWidget(view);
    return view;
}

int QtBackend::Run()
{
    const int nExitCode = m_bQuit ? m_nExitCode : QApplication::exec();
    m_bQuit = false;
    return nExitCode;
}

void QtBackend::Quit(int nExitCode)
{
    // Quit may come before the loop runs, when start-up fails.
    m_bQuit = true;
    m_nExitCode = nExitCode;
    QApplication::exit(nExitCode);
}

int QtBackend::MessageBox(std::string_view text, std::string_view caption, UINT nType)
{
    const bool bYesNo = (nType & kButtonMask) == MB_YESNO;
    // A message from inside a paint (a failure there) shows once the paint
    // is over: a modal loop must not run inside it. Only a box with the one
    // answer can wait.
    if (ViewWidget::IsPainting() && !bYesNo) {
        QTimer::singleShot(0, qApp, [this, text = std::string(text), caption = std::string(caption), nType] {
            MessageBox(text, caption, nType);
        });
        return IDOK;
    }
    QMessageBox box(MessageBoxIcon(nType), Utf8(caption), Utf8(text),
                    bYesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, DialogParent());
    const int answer = box.exec();
    if (!bYesNo)
        return IDOK;
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}

std::optional<std::string> QtBackend::GetOpenFileName(std::span<const FileFilter> filters)
{
    return RunFileDialog(false, {}, filters);
}

std::optional<std::string> QtBackend::GetSaveFileName(std::string_view defaultName,
                                                      std::span<const FileFilter> filters)
{
    return RunFileDialog(true, defaultName, filters);
}

bool QtBackend::ConfirmReplace(std::string_view path)
{
    return MessageBox(AfxReplaceQuestionText(path), AfxLoadString(AFX_IDS_APP_TITLE), MB_YESNO | MB_ICONEXCLAMATION) ==
           IDYES;
}

void QtBackend::PrintSetup()
{
    QPageSetupDialog dialog(m_printer.get(), DialogParent());
    dialog.exec();
}

bool QtBackend::PrintDialog(CPrintInfo& info)
{
    if (!info.m_bPreview && !info.m_bDirect) {
        QPrintDialog dialog(m_printer.get(), DialogParent());
        dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (m_printer->printRange() == QPrinter::PageRange) {
            info.SetMinPage(static_cast<UINT>(m_printer->fromPage()));
            info.SetMaxPage(static_cast<UINT>(m_printer->toPage()));
        }
    }
    const QRect area = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    info.m_nPageWidth = area.width();
    info.m_nPageHeight = area.height();
    return true;
}

void QtBackend::Print(const CPrintInfo& info, const PageRenderer& render)
{
    m_printer->setDocName(Utf8(info.m_strDocName));
    if (PaintPages(*m_printer, info.GetMinPage(), info.GetMaxPage(), render))
        return;
    const QString target = m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                                  : m_printer->outputFileName();
    MessageBox(AfxPrintFailedText(target.toStdString()), AfxLoadString(AFX_IDS_APP_TITLE), MB_OK | MB_ICONEXCLAMATION);
}

void QtBackend::PrintPreview(const CPrintInfo& info, const PageRenderer& render)
{
    // The preview's own print button prints this job.
    m_printer->setDocName(Utf8(info.m_strDocName));
    QPrintPreviewDialog dialog(m_printer.get(), DialogParent());
    const UINT nFromPage = info.GetMinPage();
    const UINT nToPage = info.GetMaxPage();
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [nFromPage, nToPage, &render](QPrinter* printer) {
                         PaintPages(*printer, nFromPage, nToPage, render);
                     });
    FitPreviewToPage(dialog, *m_printer);
    dialog.exec();
}

int QtBackend::DoModal(const res::DialogTemplate& dialog)
{
    TemplateDialog box(dialog, DialogParent());
    const int result = box.exec();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

QWidget* QtBackend::DialogParent() const
{
    return m_frame;
}

std::optional<std::string> QtBackend::RunFileDialog(bool bSave, std::string_view defaultName,
                                                    std::span<const FileFilter> filters)
{
    QFileDialog dialog(DialogParent());
    // The framework asks before replacing a file, in its own words.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList nameFilters;
    for (const FileFilter& filter : filters)
        nameFilters << QtNameFilter(filter);
    dialog.setNameFilters(nameFilters);
    if (!defaultName.empty())
        dialog.selectFile(QFile::decodeName(QByteArray(defaultName.data(), static_cast<qsizetype>(defaultName.size()))));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenBytes(dialog.selectedFiles().constFirst(), defaultName);
}

std::unique_ptr<QApplication> CreateQtApplication(int& argc, char** argv)
{
    const std::string program = argc > 0 ? argv[0] : "";
    g_startProgram = program.substr(program.rfind('/') + 1);
    g_startMessages.clear();
    // Qt takes its system locale (the dates, sizes and fonts of its dialogs)
    // from the environment; the interface is Japanese whatever the user's.
    qputenv("LC_ALL", "ja_JP.UTF-8");
    const QtMessageHandler previous = qInstallMessageHandler(StartMessageHandler);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // Started after all: what Qt said on the way goes where it would have.
    if (!g_startMessages.empty())
        std::fputs(g_startMessages.c_str(), stderr);
    return app;
}

std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv)
{
    return std::make_unique<QtBackend>(CreateQtApplication(argc, argv));
}
