/*
 * Gives window objects their life cycle and message dispatch on top of a backend peer. SendMessage
 * enters WindowProc, which records the message in g_current, looks up a handler and otherwise
 * falls back to DefWindowProc; a handler reaches that same fallback through Default. Creation
 * links the window to its parent before sending WM_CREATE and WM_SIZE. Destruction takes two
 * passes over the tree, first removing peers and then calling PostNcDestroy, where objects may
 * delete themselves.
 */
#include "platform/framework/Wnd.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Backend.h"
#include "platform/framework/StdTexts.h"

#include <algorithm>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
// The message being dispatched, for Default(). Kept outside the window
// object, which a handler may delete (WM_CLOSE destroys the window).
struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
CurrentMessage g_current;

class CurrentMessageScope {
public:
    // Keeps the outer message while a nested one runs. If a WM_COMMAND handler sends WM_SIZE,
    // g_current holds WM_COMMAND again once that call returns, so a later Default acts on the
    // right message.
    explicit CurrentMessageScope(CurrentMessage current) : m_outer(std::exchange(g_current, current)) {}
    ~CurrentMessageScope() { g_current = m_outer; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    CurrentMessage m_outer;
};

constexpr LPARAM PackSize(int cx, int cy)
{
    // Height goes in the upper 16 bits and width in the lower: 640 x 480 gives 0x01E00280. The
    // masks keep a large or negative width from spilling into the height.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(cy) & 0xFFFF) << 16 |
                               (static_cast<std::uint32_t>(cx) & 0xFFFF));
}
} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // A window still standing when its object goes: remove it quietly,
    // since no handler of a half-destroyed object may run.
    for (CWnd* child : m_children)
        child->m_pParentWnd = nullptr;
    if (m_pParentWnd)
        std::erase(m_pParentWnd->m_children, this);
    // The pointer is cleared before the call, so anything that looks at this window meanwhile sees
    // it as having none.
    if (WindowPeer* peer = std::exchange(m_pPeer, nullptr))
        peer->Destroy();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    if (!m_pPeer)
        return 0;
    m_pPeer->SetTimer(nIDEvent, nElapse);
    return nIDEvent;
}

void CWnd::Invalidate(BOOL)
{
    if (m_pPeer)
        m_pPeer->Invalidate();
}

bool CWnd::SameAsLastPaint(std::uint64_t nFrame)
{
    return m_pPeer && m_pPeer->SameAsLastPaint(nFrame);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pPeer)
        return FALSE;
    m_pPeer->Show(nCmdShow);
    return TRUE;
}

void CWnd::UpdateWindow()
{
    if (m_pPeer)
        m_pPeer->Update();
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    if (m_pPeer)
        m_pPeer->Move(x, y, nWidth, nHeight, bRepaint != FALSE);
}

BOOL CWnd::Create(CWnd* pParentWnd, void* lpCreateParams)
{
    Backend* backend = AfxGetBackend();
    // The parent needs a window of its own, and an object that already has one is refused rather
    // than given a second.
    if (!backend || !pParentWnd || !pParentWnd->m_pPeer || m_pPeer)
        return FALSE;
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    cs.lpCreateParams = lpCreateParams;
    // A refusal here needs no cleanup, as neither a peer nor a parent link exists yet.
    if (!PreCreateWindow(cs))
        return FALSE;
    m_pPeer = backend->CreateChildWindow(this, pParentWnd->m_pPeer);
    if (!m_pPeer)
        return FALSE;
    // Linked before WM_CREATE, so that a creation handler can already walk up through GetParent.
    m_pParentWnd = pParentWnd;
    pParentWnd->m_children.push_back(this);
    return FinishCreate(cs);
}

BOOL CWnd::FinishCreate(CREATESTRUCT& cs)
{
    // A refused creation undoes the link and the peer without calling PostNcDestroy, so the object
    // itself still exists and remains the creator's concern.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (m_pParentWnd)
            std::erase(m_pParentWnd->m_children, this);
        m_pParentWnd = nullptr;
        std::exchange(m_pPeer, nullptr)->Destroy();
        return FALSE;
    }
    ClientSize size = m_pPeer->GetClientSize();
    // Sent after WM_CREATE, so a size handler can rely on what the creation handler set up.
    SendMessage(WM_SIZE, SIZE_RESTORED, PackSize(size.cx, size.cy));
    return TRUE;
}

void CWnd::DestroyWindow()
{
    if (!m_pPeer)
        return;
    // Every peer in the tree is removed before an object may delete itself. This window may be
    // gone when the second pass returns, so callers must not use it afterwards.
    DestroyTree();
    PostNcDestroyTree();
}

void CWnd::DestroyTree()
{
    SendMessage(WM_DESTROY);
    // A copy is walked because a WM_DESTROY handler may change the list; a child whose window is
    // already gone is skipped.
    for (CWnd* child : std::vector<CWnd*>(m_children)) {
        if (child->m_pPeer)
            child->DestroyTree();
    }
    if (WindowPeer* peer = std::exchange(m_pPeer, nullptr))
        peer->Destroy();
}

void CWnd::PostNcDestroyTree()
{
    // Each child removes itself from m_children during its call, which would upset a loop over the
    // list itself.
    for (CWnd* child : std::vector<CWnd*>(m_children))
        child->PostNcDestroyTree();
    if (m_pParentWnd)
        std::erase(m_pParentWnd->m_children, this);
    m_pParentWnd = nullptr;
    // Must stay the last step, since an override may delete this object.
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return WindowProc(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // A window that cannot be made fails its creator, which decides.
        if (message == WM_CREATE)
            throw;
        // A command, tick or paint that ran out of memory is given up, and
        // the program carries on with what it has.
        AfxMessageBox(AfxOutOfMemoryText(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Saved and restored, also when a handler throws: a handler may send
    // further messages.
    const CurrentMessageScope scope(CurrentMessage{message, wParam, lParam});

    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            result = DefWindowProc(message, wParam, lParam);
    } else if (const MessageMapEntry* entry = FindEntry(MessageMapEntry::Kind::Message, message)) {
        result = entry->message(this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    // Nothing after the dispatch touches a member, because the handler may have deleted the
    // window.
    return result;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The command identifier is the low 16 bits; higher bits are dropped, so 0x10005 routes
    // command 5.
    return OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF), nullptr);
}

// Uses the recorded parameters, so a handler's changes to its own arguments have no effect here.
LRESULT CWnd::Default() { return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    // An unhandled close destroys the window and possibly this object, so only a constant is
    // returned afterwards.
    if (message == WM_CLOSE)
        DestroyWindow();
    return 0;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// For WM_CREATE the default result is 0, which FinishCreate takes as success.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }

CClientDC::CClientDC(CWnd* pWnd)
{
    CreateCompatibleDC(nullptr);
    // A null window or one without a peer leaves the context as CreateCompatibleDC made it.
    if (pWnd && pWnd->Peer())
        SelectObject(&pWnd->Peer()->ClientSurface());
}
