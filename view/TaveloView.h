#pragma once

#include "platform/framework/View.h"
#include "platform/gdi/DC.h"
#include "render/FrameMemo.h"

class CTaveloDoc;
class Stroke;
class Tile;

// The one view. Its members are the whole animation state; the member
// functions are spread over view/, animation/ and render/ by role.
class CTaveloView : public CView {
protected:
    CTaveloView();
    DECLARE_DYNCREATE(CTaveloView)

public:
    Tile* m_pTiles;
    Stroke* m_pStrokes;
    CBitmap* m_pCanvasBitmap;
    CDC* m_pCanvasDC;
    CBitmap* m_pTitleBitmap;
    CDC* m_pTitleDC;
    CBitmap* m_pTitleMaskBitmap;
    CDC* m_pTitleMaskDC;
    CBitmap* m_pBannerBitmap;
    CDC* m_pBannerDC;
    CBitmap* m_pBannerMaskBitmap;
    CDC* m_pBannerMaskDC;
    int* m_pColorMap;
    int m_nAreaWidth;
    int m_nAreaHeight;
    int m_nColumns;
    int m_nRows;
    int m_nMargin;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nBevel;
    CPoint m_ptDown;
    CPoint m_ptUp;
    int m_nScene;
    int m_nStep;
    int m_nColorStep;
    CPoint m_ptOrbit;
    CPoint m_ptCenter;
    CPoint m_ptLineFrom;
    CPoint m_ptLineTo;
    CPoint m_ptRect1;
    CPoint m_ptRect2;
    int m_nRect1Height;
    int m_nRect1Width;
    int m_nRect2Height;
    int m_nRect2Width;
    CPoint m_ptTriangle;
    int m_nTriangleSize;
    int m_nRadius;
    int m_nSkew;
    int m_nAngle;
    CPoint m_ptVertex1;
    CPoint m_ptVertex2;
    CPoint m_ptVertex3;
    int m_nRadiusStep;
    int m_nWidthStep;
    int m_nHeightStep;
    int m_nSkewStep;
    int m_nRed[10];
    int m_nGreen[10];
    int m_nBlue[10];
    CPoint m_ptVelocity[10];
    int m_nStrokeIndex[16];
    // The last composed frame, which a paint that changes nothing reuses.
    render::FrameMemo m_frameMemo;

    CTaveloDoc* GetDocument() const;

    // Overrides, in slot order.
    ~CTaveloView() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Grid and colour map (view/Grid.cpp).
    void LayoutGrid();
    void BuildColorMap();

    // Stroke table and scene set-up (animation/SceneSetup.cpp).
    int AddLineStroke(int x1, int y1, int x2, int y2);
    int AddCircleStroke(int cx, int cy, int r);
    int SetLineStroke(int index, int x1, int y1, int x2, int y2);
    int SetCircleStroke(int index, int cx, int cy, int r);
    void SetupScene();

    // Frame composition (render/Compose.cpp) and tile drawing (render/TileDrawing.cpp).
    void ApplyLineStroke(int x1, int y1, int x2, int y2);
    void ApplyCircleStroke(int cx, int cy, int r);
    void DrawBevelFrame(CDC* pDC, Tile* pTile);
    void DrawPieceChain(CDC* pDC, Tile* pTile);

    // Message handlers.
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonUp(UINT nFlags, CPoint point);   // animation/Mouse.cpp
    void OnTimer(UINT_PTR nIDEvent);               // animation/Timer.cpp
    void OnLButtonDown(UINT nFlags, CPoint point); // animation/Mouse.cpp
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnViewTitle();
    void OnUpdateViewTitle(CCmdUI* pCmdUI);
    void OnDestroy();
    void OnViewScene1();
    void OnUpdateViewScene1(CCmdUI* pCmdUI);
    void OnViewScene2();
    void OnUpdateViewScene2(CCmdUI* pCmdUI);
    void OnViewScene3();
    void OnUpdateViewScene3(CCmdUI* pCmdUI);
    void OnViewScene4();
    void OnUpdateViewScene4(CCmdUI* pCmdUI);
    void OnViewScene5();
    void OnUpdateViewScene5(CCmdUI* pCmdUI);
    void OnViewScene6();
    void OnUpdateViewScene6(CCmdUI* pCmdUI);
    void OnViewScene7();
    void OnUpdateViewScene7(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Helpers of the animation (shape forms and the bounce rule).
    // -- animation helpers --
    int FirstFreeStroke() const;
    // Set-up pieces shared by several scenes (animation/SceneSetup.cpp).
    void AddFixedLines(const CPoint ends[4]);
    void PlaceRect1();
    void PlaceRect2Upright();
    void PlaceRect2Slanted();
    void PlaceTriangle();
    void AddDriftShapes();
    void PlaceCentre();
    void AddInnerCircle();
    void AddOuterCircle();
    void SetupScene1();
    void SetupScene2();
    void SetupScene3();
    void SetupScene4();
    void SetupScene5();
    void SetupScene6();
    void SetupScene7();
    void SetupTitle();
    // One tick of each moving scene and of the colour cycle (animation/Timer.cpp).
    void StepScene1();
    void StepScene2();
    void StepScene3();
    void StepScene4();
    void StepScene6();
    void StepScene7();
    void StepColor();
    void BounceRect1();
    void BounceTriangle();

    // Helpers of the rendering.
    // -- render helpers --
    int GridTileCount() const;
    void RecolorTiles();
    void ClearCrossings();
    void LayStrokes();
    void RecolorPieces();
    void DrawTiles(bool cut);
    void DrawSceneMarks();
    void DrawOverlay(CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width, int height);
};
