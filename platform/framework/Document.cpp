/*
 * Loads and saves a document through its Serialize override, and keeps its title, path and
 * attached views in step. Opening checks the file before the old contents are dropped; saving goes
 * through CSaveFile. The File Save and Save As commands meet in DoSave, which finds a path, has
 * OnSaveDocument write it, and records the path only after success. m_bSavedToPath carries the
 * outcome to the next File Save, which asks for a name unless the flag is set.
 */
#include "platform/framework/Document.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Backend.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SaveFile.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/View.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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

// Opens a regular file for reading, never waiting: a pipe, device or socket
// is refused on a look at the name, and the open does not block should the
// name change meanwhile. Returns the reason of a failure, empty on success.
std::string OpenForReading(const char* path, std::FILE*& file)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return AfxErrorReason(errno);
    if (!S_ISREG(st.st_mode))
        return std::string(AfxFileKindReason(st.st_mode));
    // O_NONBLOCK keeps the open from waiting on a pipe, and O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return AfxErrorReason(errno);
    std::string reason;
    // Looks at the opened descriptor itself, since the name may now stand for something other than
    // what stat saw.
    if (::fstat(fd, &st) != 0)
        reason = AfxErrorReason(errno);
    else if (!S_ISREG(st.st_mode))
        reason = AfxFileKindReason(st.st_mode);
    else if ((file = ::fdopen(fd, "rb")) == nullptr)
        reason = AfxErrorReason(errno);
    // On success the stream owns the descriptor and the caller closes it with fclose; on failure,
    // even of fdopen, it is still ours. The reason is taken before close, which may change errno.
    if (!reason.empty())
        ::close(fd);
    return reason;
}

// Why path cannot be saved to before anything is written: it names a
// folder or another file that is not a regular one, or cannot be looked
// at. Empty when it is a regular file or does not exist yet.
std::string SaveTargetProblem(const char* path)
{
    struct stat st {};
    // ENOENT also covers a missing parent folder, which then fails later, when the save file is
    // opened.
    if (::stat(path, &st) != 0)
        return errno == ENOENT ? std::string() : AfxErrorReason(errno);
    return S_ISREG(st.st_mode) ? std::string() : std::string(AfxFileKindReason(st.st_mode));
}

} // namespace

CDocument::~CDocument()
{
    // Views are not owned here; they lose their pointer to this document but live on.
    for (CView* view : m_views)
        view->SetDocument(nullptr);
}

BOOL CDocument::OnNewDocument()
{
    // Leaves the title alone: the template sets it before this call.
    DeleteContents();
    m_strPathName.clear();
    m_bSavedToPath = false;
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName)
{
    std::FILE* file = nullptr;
    if (std::string reason = OpenForReading(lpszPathName, file); !reason.empty()) {
        ReportFileError(FileAction::Open, lpszPathName, reason);
        return FALSE;
    }
    // Waits until the file is open, so a failed open leaves the current contents untouched.
    DeleteContents();
    CArchive ar(file, CArchive::load);
    Serialize(ar);
    int error = ar.GetError();
    std::fclose(file);
    if (error) {
        ReportFileError(FileAction::Read, lpszPathName, AfxErrorReason(error));
        // Serialize may have filled in part of the document before the error, so that part is
        // dropped.
        DeleteContents();
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName)
{
    if (std::string reason = SaveTargetProblem(lpszPathName); !reason.empty()) {
        ReportFileError(FileAction::Save, lpszPathName, reason);
        return FALSE;
    }
    CSaveFile file;
    int error = file.Open(lpszPathName);
    if (error == 0) {
        CArchive ar(file.File(), CArchive::store);
        Serialize(ar);
        // Commit is told of any error in the archive, and its own result then decides whether the
        // save succeeded.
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
    // Each view's frame builds its caption from the title, so it must be refreshed here.
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
    }
}

void CDocument::SetPathName(const std::string& pathName)
{
    m_strPathName = pathName;
    // Cleared for every new path; DoSave sets it again afterwards. Opening "/tmp/notes.txt" gives
    // the title "notes.txt" and leaves the flag false, so the next File Save asks for a name.
    m_bSavedToPath = false;
    SetTitle(std::filesystem::path(pathName).filename().string());
}

void CDocument::AddView(CView* pView)
{
    m_views.push_back(pView);
    pView->SetDocument(this);
}

void CDocument::RemoveView(CView* pView)
{
    // Removes every entry for the view, should it have been added twice.
    std::erase(m_views, pView);
    pView->SetDocument(nullptr);
}

void CDocument::OnFileSave() { DoSave(m_bSavedToPath ? m_strPathName.c_str() : nullptr); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BOOL CDocument::DoSave(const char* lpszPathName)
{
    // A null path and an empty one both lead to the dialog.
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
            // With ec given, a failed lookup does not throw.
            if (!std::filesystem::exists(*chosen, ec) || backend->ConfirmReplace(*chosen)) {
                path = *chosen;
                break;
            }
            // The dialog opens again with the refused name as its proposal.
            proposal = *chosen;
        }
    }
    if (!OnSaveDocument(path.c_str()))
        return FALSE;
    // SetPathName clears m_bSavedToPath, so the flag must be set after it. A failed save reaches
    // neither line and keeps the old path and title.
    SetPathName(path);
    m_bSavedToPath = true;
    return TRUE;
}
