#pragma once

#include "platform/framework/Document.h"

// The document: holds no data; the picture is the view's.
class CTaveloDoc : public CDocument {
protected:
    CTaveloDoc();
    DECLARE_DYNCREATE(CTaveloDoc)

public:
    // Overrides, in slot order.
    ~CTaveloDoc() override;
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
};
