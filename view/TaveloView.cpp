/*
 * Builds the view's starting state, releases it again, and answers the window and menu messages
 * that need little work. The constructor lays out the grid, makes the stroke table, sets up the
 * title scene and fills the palette. From then on a menu command goes through ChooseScene, which
 * stores the scene number, runs that scene's set-up and asks for a repaint, while the update
 * handlers compare the same number to place the check mark. Destroying the window ends the
 * process.
 */
#include "view/TaveloView.h"

#include "animation/Stroke.h"
#include "platform/framework/Afx.h"
#include "platform/framework/PrintInfo.h"
#include "res/Resource.h"
#include "tiles/Tile.h"

IMPLEMENT_DYNCREATE(CTaveloView, CView)

BEGIN_MESSAGE_MAP(CTaveloView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_WM_SIZE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_CREATE()
    ON_COMMAND(ID_VIEW_TITLE, &CTaveloView::OnViewTitle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TITLE, &CTaveloView::OnUpdateViewTitle)
    ON_WM_DESTROY()
    ON_COMMAND(ID_VIEW_SCENE1, &CTaveloView::OnViewScene1)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE1, &CTaveloView::OnUpdateViewScene1)
    ON_COMMAND(ID_VIEW_SCENE2, &CTaveloView::OnViewScene2)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE2, &CTaveloView::OnUpdateViewScene2)
    ON_COMMAND(ID_VIEW_SCENE3, &CTaveloView::OnViewScene3)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE3, &CTaveloView::OnUpdateViewScene3)
    ON_COMMAND(ID_VIEW_SCENE4, &CTaveloView::OnViewScene4)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE4, &CTaveloView::OnUpdateViewScene4)
    ON_COMMAND(ID_VIEW_SCENE5, &CTaveloView::OnViewScene5)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE5, &CTaveloView::OnUpdateViewScene5)
    ON_COMMAND(ID_VIEW_SCENE6, &CTaveloView::OnViewScene6)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE6, &CTaveloView::OnUpdateViewScene6)
    ON_COMMAND(ID_VIEW_SCENE7, &CTaveloView::OnViewScene7)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SCENE7, &CTaveloView::OnUpdateViewScene7)
END_MESSAGE_MAP()

namespace {

// Three parallel arrays: one index across them gives one colour, so index 0 is (234, 87, 6) and
// index 3 is white. An entry must be changed or moved in all three together.
constexpr int kPaletteRed[10] = {234, 255, 247, 255, 27, 25, 194, 150, 163, 244};
constexpr int kPaletteGreen[10] = {87, 0, 247, 255, 135, 74, 159, 150, 82, 176};
constexpr int kPaletteBlue[10] = {6, 0, 6, 255, 4, 145, 201, 150, 144, 6};

// Clears the mark as well as setting it, so the item of the scene just left loses its check at its
// next update.
void CheckScene(CCmdUI* pCmdUI, int nCurrent, int nScene)
{
    pCmdUI->SetCheck(nCurrent == nScene ? TRUE : FALSE);
}

} // namespace

// Members that no set-up writes before they may be read get 0: the press,
// release and angle (handlers read them before any press, release or
// scene-7 tick), and the per-scene members a later scene's set-up fills,
// so that the state dumped before then is defined.
CTaveloView::CTaveloView()
    : m_pTiles(nullptr), m_pStrokes(nullptr), m_pCanvasBitmap(nullptr), m_pCanvasDC(nullptr),
      m_pTitleBitmap(nullptr), m_pTitleDC(nullptr), m_pTitleMaskBitmap(nullptr), m_pTitleMaskDC(nullptr),
      m_pBannerBitmap(nullptr), m_pBannerDC(nullptr), m_pBannerMaskBitmap(nullptr), m_pBannerMaskDC(nullptr),
      m_pColorMap(nullptr), m_ptDown(0, 0), m_ptUp(0, 0), m_ptOrbit(0, 0), m_nSkew(0), m_nAngle(0),
      m_ptVertex1(0, 0), m_ptVertex2(0, 0), m_ptVertex3(0, 0), m_nRadiusStep(0), m_nWidthStep(0),
      m_nHeightStep(0), m_nSkewStep(0), m_ptVelocity{}, m_nStrokeIndex{},
      m_renderMode(render::RenderModeFromEnvironment())
{
    LayoutGrid();
    m_pStrokes = new Stroke[STROKE_TABLE_SIZE];
    // SetupScene takes no argument, so the number has to be stored before the call; the stroke
    // table is made earlier still because set-ups put their strokes in it.
    m_nScene = 10;
    SetupScene();

    // Only the empty wrapper objects are made here; the constructor itself loads no picture and
    // selects no bitmap into a context.
    m_pCanvasBitmap = new CBitmap;
    m_pCanvasDC = new CDC;
    m_pTitleBitmap = new CBitmap;
    m_pTitleDC = new CDC;
    m_pTitleMaskBitmap = new CBitmap;
    m_pTitleMaskDC = new CDC;
    m_pBannerBitmap = new CBitmap;
    m_pBannerDC = new CDC;
    m_pBannerMaskBitmap = new CBitmap;
    m_pBannerMaskDC = new CDC;

    // Comes after SetupScene, so 0 replaces any count the set-up stored.
    m_nStep = 0;
    for (int i = 0; i < 10; ++i) {
        m_nRed[i] = kPaletteRed[i];
        m_nGreen[i] = kPaletteGreen[i];
        m_nBlue[i] = kPaletteBlue[i];
    }
    BuildColorMap();
}

// Reached only when the window goes without ending the process (the tests'
// exit handler); the contexts go before the bitmaps selected into them.
CTaveloView::~CTaveloView()
{
    delete m_pBannerMaskDC;
    delete m_pBannerMaskBitmap;
    delete m_pBannerDC;
    delete m_pBannerBitmap;
    delete m_pTitleMaskDC;
    delete m_pTitleMaskBitmap;
    delete m_pTitleDC;
    delete m_pTitleBitmap;
    delete m_pCanvasDC;
    delete m_pCanvasBitmap;
    // These three are arrays and need delete[]; one that is still null is skipped harmlessly.
    delete[] m_pColorMap;
    delete[] m_pStrokes;
    delete[] m_pTiles;
}


BOOL CTaveloView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// The result decides whether the print job goes on: FALSE cancels it.
BOOL CTaveloView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CTaveloView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CTaveloView::OnEndPrinting(CDC*, CPrintInfo*) {}

// A resize does not lay the grid out again here; the base class alone handles it.
void CTaveloView::OnSize(UINT nType, int cx, int cy) { CView::OnSize(nType, cx, cy); }

int CTaveloView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Passing -1 on makes the window's creation fail.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

void CTaveloView::OnDestroy()
{
    CView::OnDestroy();
    // Comes last because the process normally ends inside this call, with exit code 0; clean-up
    // placed after it would not run.
    AfxExitProcess(0);
}

// A scene command: the new scene restarts from its set-up, whichever scene ran.
void CTaveloView::ChooseScene(int nScene)
{
    // Stored first, since SetupScene works from the member. Choosing the scene already running
    // therefore restarts it too.
    m_nScene = nScene;
    SetupScene();
    // FALSE leaves the background unerased, so no blank window shows before the new frame.
    Invalidate(FALSE);
}

// Each pair repeats a number from the scene table: ID_VIEW_SCENE5 chooses 5 and is checked while
// m_nScene is 5. The message map is asked before the table, so a scene renumbered in its row must
// be renumbered here as well.
void CTaveloView::OnViewTitle() { ChooseScene(10); }
void CTaveloView::OnUpdateViewTitle(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 10); }
void CTaveloView::OnViewScene1() { ChooseScene(1); }
void CTaveloView::OnUpdateViewScene1(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 1); }
void CTaveloView::OnViewScene2() { ChooseScene(2); }
void CTaveloView::OnUpdateViewScene2(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 2); }
void CTaveloView::OnViewScene3() { ChooseScene(3); }
void CTaveloView::OnUpdateViewScene3(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 3); }
void CTaveloView::OnViewScene4() { ChooseScene(4); }
void CTaveloView::OnUpdateViewScene4(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 4); }
void CTaveloView::OnViewScene5() { ChooseScene(5); }
void CTaveloView::OnUpdateViewScene5(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 5); }
void CTaveloView::OnViewScene6() { ChooseScene(6); }
void CTaveloView::OnUpdateViewScene6(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 6); }
void CTaveloView::OnViewScene7() { ChooseScene(7); }
void CTaveloView::OnUpdateViewScene7(CCmdUI* pCmdUI) { CheckScene(pCmdUI, m_nScene, 7); }
