#pragma once

#include "animation/Shapes.h"
#include "animation/Stroke.h"
#include "platform/framework/View.h"
#include "platform/gdi/DC.h"
#include "render/FrameCheck.h"
#include "render/FrameMemo.h"
#include "render/OverlayStamps.h"
#include "render/RedrawArea.h"
#include "render/RenderMode.h"
#include "render/SceneColors.h"
#include "render/TileStamps.h"
#include "render/ToneCanvas.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class Tile;

// The one view. Its members are the whole animation state; the member
// functions are spread over view/, animation/ and render/ by role, and each
// group below names the file that defines it.
class CTaveloView : public CView {
protected:
    CTaveloView(); // view/TaveloView.cpp, as are the destructor and the state's start values
    DECLARE_DYNCREATE(CTaveloView)

public:
    // The animation state. Tiles, strokes, canvas and pictures: made by the
    // constructor (view/TaveloView.cpp), drawn by view/Compose.cpp; the
    // colour map is filled by view/Grid.cpp.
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
    // Grid layout (view/Grid.cpp).
    int m_nAreaWidth;
    int m_nAreaHeight;
    int m_nColumns;
    int m_nRows;
    int m_nMargin;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nBevel;
    // Snapped press and release (animation/Mouse.cpp).
    CPoint m_ptDown;
    CPoint m_ptUp;
    // The scene, its counters and shapes: set up by animation/SceneSetup.cpp,
    // moved by animation/Timer.cpp.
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
    // The palette (the constructor, view/TaveloView.cpp).
    int m_nRed[10];
    int m_nGreen[10];
    int m_nBlue[10];
    // Bounce velocities, and the stroke slots of animation/Stroke.h.
    CPoint m_ptVelocity[10];
    int m_nStrokeIndex[STROKE_SLOT_COUNT];
    // How frames are composed: the one switch of every fast path below.
    // TAVELO_PLAIN and TAVELO_CHECK_FRAMES choose it as the view is made.
    render::RenderMode m_renderMode;
    // Checked frames: what the fast composition left, and what is told of
    // the first difference (stderr and the process's end, unless set).
    render::FrameCheck m_frameCheck;
    std::function<void(const std::string&)> m_frameCheckFailed;
    // The last composed frame, which a paint that changes nothing reuses.
    render::FrameMemo m_frameMemo;
    // The title's and banner's overlays, recorded once.
    render::OverlayStamps m_overlays;
    // Where a frame whose strokes alone moved is composed again, and the
    // tiles that changed.
    render::RedrawArea m_redrawArea;
    std::vector<int> m_changedTiles;
    // The values of the strokes laid, as the memo compares them.
    std::vector<int> m_laidStrokes;
    // The drawing boxes of the grid tiles' chains (0, the sheet, unused),
    // as the canvas frame numbered m_nChainBoxesFrame left them.
    std::vector<render::Box> m_chainBoxes;
    std::uint64_t m_nChainBoxesFrame = 0;
    // The changed tiles a partial redraw draws alone, straight on the canvas.
    std::vector<int> m_tilesAlone;
    // The tiles' tones, which a frame whose colours alone changed lays down.
    render::ToneCanvas m_toneCanvas;
    // Counts the canvas's compositions, naming each frame for the window.
    std::uint64_t m_nCanvasFrame = 0;
    // The stamps that stand in for drawing tiles.
    render::TileStamps m_tileStamps;

    // The document, through the framework's type: the view reads nothing
    // of its own from it, and the application's classes stay above the view.
    using CView::GetDocument;
    // One row a scene (view/SceneTable.cpp): what the View menu, the
    // set-up, the timer, painting and the command line know of it.
    struct SceneRow {
        int scene;
        UINT command;
        void (CTaveloView::*setup)();
        // Timer 1's step; null where its ticks only repaint.
        void (CTaveloView::*step)();
        render::ColorRule colors;
    };
    static std::span<const SceneRow> Scenes();
    // The row of a scene, null for a number the menu never sets.
    static const SceneRow* FindScene(int nScene);

    // What composing the frame now reads, as the frame memo compares it
    // (view/Compose.cpp).
    render::FrameMemo::Input MemoInput();

    // Overrides, in slot order: view/TaveloView.cpp, but for OnInitialUpdate
    // and OnDraw in view/Compose.cpp.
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

    // Laying a stroke over the grid (view/Compose.cpp).
    void ApplyLineStroke(int x1, int y1, int x2, int y2);
    void ApplyCircleStroke(int cx, int cy, int r);

    // Tile drawing, through render/TileDrawing.h (view/Compose.cpp).
    void DrawBevelFrame(CDC* pDC, Tile* pTile);
    void DrawPieceChain(CDC* pDC, Tile* pTile);

    // Message handlers, in message-map order: view/TaveloView.cpp unless marked.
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

    // A scene command that no handler of the message map takes, or its
    // update, is taken from the scene table.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    DECLARE_MESSAGE_MAP()

private:
    // The scene commands' common step (view/TaveloView.cpp).
    void ChooseScene(int nScene);

    // Set-up pieces shared by several scenes (animation/SceneSetup.cpp).
    int FirstFreeStroke() const;
    void AddSides(int firstSlot, std::span<const anim::Segment> sides);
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
    void SetSides(int firstSlot, std::span<const anim::Segment> sides);
    void StepScene1();
    void StepScene2();
    void StepScene3();
    void StepScene4();
    void StepScene6();
    void StepScene7();
    void StepColor();
    void BounceRect1();
    void BounceTriangle();

    // Frame composition (view/Compose.cpp). Each Compose returns false
    // when it abandoned the frame.
    bool ComposeFast();
    bool ComposePlain();
    bool ComposeChecked();
    int GridTileCount() const;
    void RecolorTiles();
    void ClearCrossings();
    void LayStrokes();
    void RecolorPieces();
    void DrawTiles(bool cut);
    bool RedrawChangedTiles();
    void RedrawTilesInTheirColors();
    void DrawSceneMarks();
    void DrawOverlay(CDC* pMaskDC, CPoint maskAt, CDC* pPictureDC, CPoint pictureAt, int width, int height);

    // The stamps the frame being composed lays tiles from: null while it is
    // drawn plainly.
    render::TileStamps* m_pFrameStamps = nullptr;
};
