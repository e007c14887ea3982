#pragma once

#include "platform/framework/AfxRes.h"
#include "platform/framework/CmdTarget.h"

#include <string>
#include <vector>

class CArchive;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; reports a failure in a message box.
    // Only a regular file is read: a folder, pipe, device or socket is
    // refused at once, without waiting on it.
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    // Writes the file through Serialize to a temporary file beside it, which
    // replaces it only once the whole content is on the disk; a failure is
    // reported in a message box and leaves the file as it was. Only a
    // regular file (or a new name) is written.
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar);

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and, from its file name, the title.
    void SetPathName(const std::string& pathName);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }

    // Command handlers. File Save writes without asking only to the file
    // this document was last saved to; a document read from a file, or
    // untitled, goes through the Save As dialog and its replace question.
    void OnFileSave();
    void OnFileSaveAs();

    // With no path, asks for one through the Save As dialog.
    BOOL DoSave(const char* lpszPathName);

protected:
    std::string m_strTitle;
    std::string m_strPathName;
    // The path is one that a save chose (not one that was opened).
    bool m_bSavedToPath = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;

    DECLARE_MESSAGE_MAP()
};
