#pragma once

#include "platform/framework/Object.h"

#include <cstdint>

class CCmdTarget;
class CCmdUI;

using LRESULT = std::intptr_t;
using LPARAM = std::intptr_t;
using WPARAM = std::uintptr_t;

// The window messages the framework delivers to handlers.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;

// Mouse points travel in the low and high 16 bits of lParam, signed.
constexpr LPARAM MAKELPARAM_POINT(int x, int y)
{
    return static_cast<LPARAM>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
                               static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
}
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(lp & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<std::int16_t>((lp >> 16) & 0xFFFF); }

// One row of a class's handler table. Exactly one of the thunks is set,
// according to the kind.
struct MessageMapEntry {
    enum class Kind { Command, UpdateCommandUI, Message, End };
    Kind kind;
    UINT id; // command identifier, or window message
    void (*command)(CCmdTarget*);
    void (*update)(CCmdTarget*, CCmdUI*);
    LRESULT (*message)(CCmdTarget*, WPARAM, LPARAM);
};

struct MessageMap {
    const MessageMap* pBaseMap;
    const MessageMapEntry* pEntries; // ends with a Kind::End entry
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Runs the handler (or, with pCmdUI, the update handler) for nID from
    // this object's table or its bases'; false when there is none.
    virtual BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

    const MessageMapEntry* FindEntry(MessageMapEntry::Kind kind, UINT id) const;

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};

// The identifier of the command whose handler is running, 0 outside one;
// lets one handler serve several commands.
UINT AfxGetCurrentCommandId();

// Command update: the item a command's update handler is asked about.
class CCmdUI {
public:
    UINT m_nID = 0;
    virtual ~CCmdUI() = default;
    virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
    virtual void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn; }

    int m_nCheck = 0;
    BOOL m_bEnabled = TRUE;
};

namespace afx {
template <class T, auto F>
void CommandThunk(CCmdTarget* target) { (static_cast<T*>(target)->*F)(); }
template <class T, auto F>
void UpdateThunk(CCmdTarget* target, CCmdUI* pCmdUI) { (static_cast<T*>(target)->*F)(pCmdUI); }
} // namespace afx

#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const MessageMap* GetThisMessageMap();              \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                          \
    {                                                                        \
        using ThisClass = theClass;                                          \
        using TheBaseClass = baseClass;                                      \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                    \
            {MessageMapEntry::Kind::End, 0, nullptr, nullptr, nullptr}};     \
        static const MessageMap map = {TheBaseClass::GetThisMessageMap(), entries}; \
        return &map;                                                         \
    }

#define ON_COMMAND(id, memberFxn) \
    {MessageMapEntry::Kind::Command, (id), &afx::CommandThunk<ThisClass, memberFxn>, nullptr, nullptr},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {MessageMapEntry::Kind::UpdateCommandUI, (id), nullptr, &afx::UpdateThunk<ThisClass, memberFxn>, nullptr},

#define AFX_ON_MESSAGE(msg, ...) \
    {MessageMapEntry::Kind::Message, (msg), nullptr, nullptr, [](CCmdTarget* t, WPARAM wParam, LPARAM lParam) -> LRESULT { auto* self = static_cast<ThisClass*>(t); (void)wParam; (void)lParam; __VA_ARGS__ }},

#define ON_WM_CREATE() AFX_ON_MESSAGE(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() AFX_ON_MESSAGE(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_SIZE() AFX_ON_MESSAGE(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)); return 0;)
#define ON_WM_TIMER() AFX_ON_MESSAGE(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_ON_MESSAGE(WM_LBUTTONDOWN, self->OnLButtonDown(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;)
#define ON_WM_LBUTTONUP() AFX_ON_MESSAGE(WM_LBUTTONUP, self->OnLButtonUp(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;)
