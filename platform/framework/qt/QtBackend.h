#pragma once

#include "platform/framework/Backend.h"

#include <QPointer>

#include <memory>

class FrameWindow;
class QApplication;
class QPrinter;
class QTranslator;
class QWidget;

// The framework's backend on Qt Widgets and Qt Print Support. Needs a
// QApplication; CreateQtBackend makes one and keeps it. Qt's own texts
// (dialogs, standard buttons) are Japanese whatever the user's locale, as
// the rest of the interface.
class QtBackend : public Backend {
public:
    explicit QtBackend(std::unique_ptr<QApplication> app = nullptr);
    ~QtBackend() override;

    WindowPeer* CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc) override;
    WindowPeer* CreateChildWindow(CWnd* pWnd, WindowPeer* pParent) override;

    int Run() override;
    void Quit(int nExitCode) override;

    int MessageBox(std::string_view text, std::string_view caption, UINT nType) override;
    std::optional<std::string> GetOpenFileName(std::span<const FileFilter> filters) override;
    std::optional<std::string> GetSaveFileName(std::string_view defaultName,
                                               std::span<const FileFilter> filters) override;
    bool ConfirmReplace(std::string_view path) override;

    void PrintSetup() override;
    bool PrintDialog(CPrintInfo& info) override;
    void Print(const CPrintInfo& info, const PageRenderer& render) override;
    void PrintPreview(const CPrintInfo& info, const PageRenderer& render) override;

    int DoModal(const res::DialogTemplate& dialog) override;

    // The printer that the print dialogs set up and jobs print to.
    QPrinter& Printer() { return *m_printer; }

private:
    QWidget* DialogParent() const;
    std::optional<std::string> RunFileDialog(bool bSave, std::string_view defaultName,
                                             std::span<const FileFilter> filters);

    // Declared first: the application outlives every widget and the printer.
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_extraTranslator;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<FrameWindow> m_frame;
    bool m_bQuit = false;
    int m_nExitCode = 0;
};

// Makes the QApplication from the command line. When Qt cannot start its
// window system (no display), the process ends with status 2 after one line
// on stderr that names the problem, where Qt alone would abort.
std::unique_ptr<QApplication> CreateQtApplication(int& argc, char** argv);
// The same, and the backend that owns it.
std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv);
