/*
 * Loads, saves and names a document and tells its views and frame about changes. Both transfers go
 * through the virtual Serialize, which sees only an archive, while opening the file, finishing it
 * and reporting a failure stay here. The two save commands meet in DoSave, which settles the path,
 * has OnSaveDocument write it and only then records it as a path that a save chose.
 */
#include "platform/framework/Document.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Backend.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SaveFile.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

const FileFilter kAllFiles[] = {{std::string(AfxAllFilesText()), "*.*"}};

void ReportFileError(FileAction action, const char* path, std::string_view reason)
{
    AfxMessageBox(AfxFileErrorText(action, path, reason), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CDocument::~CDocument()
{
    // The views are not deleted here; clearing their pointer keeps a view that outlives the
    // document from reaching it.
    for (CView* view : m_views)
        view->SetDocument(nullptr);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_bSavedToPath = false;
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName)
{
    std::FILE* file = nullptr;
    if (std::string reason = AfxOpenForReading(lpszPathName, file); !reason.empty()) {
        ReportFileError(FileAction::Open, lpszPathName, reason);
        return FALSE;
    }
    // The old contents go only once the file is open, so a path that cannot be opened leaves the
    // document as it was.
    DeleteContents();
    CArchive ar(file, CArchive::load);
    Serialize(ar);
    int error = ar.GetError();
    std::fclose(file);
    if (error) {
        ReportFileError(FileAction::Read, lpszPathName, AfxErrorReason(error));
        // A failed read may have filled part of the document, so it is emptied again.
        DeleteContents();
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName)
{
    if (std::string reason = AfxSaveTargetProblem(lpszPathName); !reason.empty()) {
        ReportFileError(FileAction::Save, lpszPathName, reason);
        return FALSE;
    }
    CSaveFile file;
    int error = file.Open(lpszPathName);
    if (error == 0) {
        CArchive ar(file.File(), CArchive::store);
        Serialize(ar);
        // Serialize returns nothing, so a failed write is known only from the archive. Commit is
        // given that error, and its result decides what is reported.
        error = file.Commit(ar.GetError());
    }
    if (error) {
        ReportFileError(FileAction::Save, lpszPathName, AfxErrorReason(error));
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
    m_bSavedToPath = false;
    SetTitle(files::PathOf(pathName).filename().string());
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(pathName.c_str());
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

// A null path sends DoSave to the dialog.
void CDocument::OnFileSave() { DoSave(m_bSavedToPath ? m_strPathName.c_str() : nullptr); }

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
            // The replace question comes only for a name that exists. After a no, the refused name
            // becomes the next proposal; cancelling ends the save with nothing written.
            if (!std::filesystem::exists(files::PathOf(*chosen), ec) || backend->ConfirmReplace(*chosen)) {
                path = *chosen;
                break;
            }
            proposal = *chosen;
        }
    }
    if (!OnSaveDocument(path.c_str()))
        return FALSE;
    // SetPathName clears m_bSavedToPath, so the flag is set after it; in the other order the next
    // File Save would open the dialog again.
    SetPathName(path);
    m_bSavedToPath = true;
    return TRUE;
}
