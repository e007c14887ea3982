#pragma once

class CDocTemplate;
class CDocument;
class CFrameWnd;
struct CRuntimeClass;

// What a frame needs to make its view: travels in CREATESTRUCT::lpCreateParams.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
