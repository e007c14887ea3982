/*
 * Dispatches commands through tables of handlers chained from derived class to base. OnCmdMsg
 * looks up an entry with FindEntry and calls its thunk on this object.
 */
#include "platform/framework/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
UINT g_nCurrentCommand = 0;
}

UINT AfxGetCurrentCommandId() { return g_nCurrentCommand; }

// The root of each chain: an empty table whose null base ends FindEntry's walk.
const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {{MessageMapEntry::Kind::End, 0, nullptr, nullptr, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Starts at the object's most derived table, so a derived entry hides a base's with the same kind
// and id.
const MessageMapEntry* CCmdTarget::FindEntry(MessageMapEntry::Kind kind, UINT id) const
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->pBaseMap) {
        for (const MessageMapEntry* e = map->pEntries; e->kind != MessageMapEntry::Kind::End; ++e) {
            if (e->kind == kind && e->id == id)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (pCmdUI) {
        const MessageMapEntry* entry = FindEntry(MessageMapEntry::Kind::UpdateCommandUI, nID);
        if (!entry)
            return FALSE;
        pCmdUI->m_nID = nID;
        entry->update(this, pCmdUI);
        return TRUE;
    }
    const MessageMapEntry* entry = FindEntry(MessageMapEntry::Kind::Command, nID);
    if (!entry)
        return FALSE;
    // Saved and put back because a handler may dispatch another command; resetting to 0 would lose
    // the outer identifier.
    UINT outer = g_nCurrentCommand;
    g_nCurrentCommand = nID;
    entry->command(this);
    g_nCurrentCommand = outer;
    return TRUE;
}
