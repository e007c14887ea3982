#include "app/TaveloDoc.h"

#include "platform/framework/Archive.h"

IMPLEMENT_DYNCREATE(CTaveloDoc, CDocument)

CTaveloDoc::CTaveloDoc() = default;

CTaveloDoc::~CTaveloDoc() = default;

void CTaveloDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Nothing to store: a saved file is empty.
    } else {
        // Nothing to load: whatever the file holds is ignored.
    }
}

BOOL CTaveloDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}
