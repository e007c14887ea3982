#include "platform/framework/Document.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Backend.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

const FileFilter kAllFiles[] = {{"All Files (*.*)", "*.*"}};

const char* Reason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "The file or its folder was not found.";
    case EACCES:
    case EPERM:
        return "Access to the file was denied.";
    case EROFS:
        return "The disk is write-protected.";
    case ENOSPC:
    case EDQUOT:
        return "There is not enough space on the disk.";
    case EISDIR:
        return "The name is that of a folder.";
    case ENAMETOOLONG:
        return "The file name is too long.";
    default:
        return std::strerror(error);
    }
}

void ReportFileError(const char* action, const char* path, int error)
{
    std::string text = std::string(action) + " \"" + path + "\".\n" + Reason(error);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Finishes a file: a failure to flush or close counts as a write failure.
int CloseFile(std::FILE* file, int error)
{
    errno = 0;
    if (std::fclose(file) != 0 && error == 0)
        error = errno ? errno : EIO;
    return error;
}

} // namespace

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->SetDocument(nullptr);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName)
{
    errno = 0;
    std::FILE* file = std::fopen(lpszPathName, "rb");
    if (!file) {
        ReportFileError("Cannot open", lpszPathName, errno ? errno : EIO);
        return FALSE;
    }
    struct stat st {};
    if (fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        ReportFileError("Cannot open", lpszPathName, EISDIR);
        return FALSE;
    }
    DeleteContents();
    CArchive ar(file, CArchive::load);
    Serialize(ar);
    int error = ar.GetError();
    std::fclose(file);
    if (error) {
        ReportFileError("Cannot read", lpszPathName, error);
        DeleteContents();
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName)
{
    errno = 0;
    std::FILE* file = std::fopen(lpszPathName, "wb");
    if (!file) {
        ReportFileError("Cannot save", lpszPathName, errno ? errno : EIO);
        return FALSE;
    }
    CArchive ar(file, CArchive::store);
    Serialize(ar);
    if (int error = CloseFile(file, ar.GetError())) {
        ReportFileError("Cannot save", lpszPathName, error);
        return FALSE;
    }
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
    }
}

void CDocument::SetPathName(const std::string& pathName)
{
    m_strPathName = pathName;
    SetTitle(std::filesystem::path(pathName).filename().string());
}

void CDocument::AddView(CView* pView)
{
    m_views.push_back(pView);
    pView->SetDocument(this);
}

void CDocument::RemoveView(CView* pView)
{
    std::erase(m_views, pView);
    pView->SetDocument(nullptr);
}

void CDocument::OnFileSave() { DoSave(m_strPathName.empty() ? nullptr : m_strPathName.c_str()); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BOOL CDocument::DoSave(const char* lpszPathName)
{
    std::string path = lpszPathName ? lpszPathName : "";
    if (path.empty()) {
        Backend* backend = AfxGetBackend();
        if (!backend)
            return FALSE;
        std::string proposal = m_strPathName.empty() ? m_strTitle : m_strPathName;
        // A "no" to replacing goes back to the dialog, as the dialog itself would.
        for (;;) {
            std::optional<std::string> chosen = backend->GetSaveFileName(proposal, kAllFiles);
            if (!chosen || chosen->empty())
                return FALSE;
            std::error_code ec;
            if (!std::filesystem::exists(*chosen, ec) || backend->ConfirmReplace(*chosen)) {
                path = *chosen;
                break;
            }
            proposal = *chosen;
        }
    }
    if (!OnSaveDocument(path.c_str()))
        return FALSE;
    SetPathName(path);
    return TRUE;
}
