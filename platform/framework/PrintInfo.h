#pragma once

#include "platform/gdi/Types.h"

#include <string>

// One print or preview job, as the view's print hooks see it.
class CPrintInfo {
public:
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE; // print without the print dialog
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // The job's name, which print queues show: the document's title.
    std::string m_strDocName;
    // The printable area of a page, in the printer's pixels.
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};
