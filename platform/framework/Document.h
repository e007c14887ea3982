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
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    // Writes the file through Serialize, replacing it only once the whole
    // content is written; reports a failure in a message box.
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

    // Command handlers.
    void OnFileSave();
    void OnFileSaveAs();

    // With no path, asks for one through the Save As dialog.
    BOOL DoSave(const char* lpszPathName);

protected:
    std::string m_strTitle;
    std::string m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;

    DECLARE_MESSAGE_MAP()
};
