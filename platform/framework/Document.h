#pragma once

#include "platform/framework/CmdTarget.h"

#include <string>

class CArchive;

class CDocument : public CCmdTarget {
public:
    virtual BOOL OnNewDocument();
    virtual void Serialize(CArchive& ar);

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }
    const std::string& GetPathName() const { return m_strPathName; }

protected:
    std::string m_strTitle;
    std::string m_strPathName;
};
