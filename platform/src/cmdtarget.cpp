/*
 * Finds the handler for a message or command in tables chained from the most derived class to its
 * bases, and calls it with the details packed in a Call. The search stops at the first match, so a
 * derived class's entry hides a matching one in a base. The same tables answer how a command
 * should look: DoUpdate sends a CCmdUI through OnCmdMsg, handlers set its state, and
 * QueryCommandState copies that state out.
 */
#include "platform/cmdtarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// The null handler ends the walk in FindEntry, so each table needs such a last entry. The root map
// has no base function, which ends the chain.
const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
const AFX_MSGMAP kRootMap = {nullptr, &kNoEntries[0]};

bool MatchesMessage(const AFX_MSGMAP_ENTRY& entry, UINT message)
{
    // Registered messages get their number at run time, so the entry points to a variable; 0 there
    // means not registered yet and matches nothing.
    if (entry.nMessage == platform::msgmap::kRegisteredMessage)
        return entry.pRegisteredMessage && *entry.pRegisteredMessage != 0 &&
               *entry.pRegisteredMessage == message;
    return entry.nMessage == message;
}

bool MatchesCommand(const AFX_MSGMAP_ENTRY& entry, UINT nID, int nCode)
{
    return entry.nMessage == WM_COMMAND && entry.nCode == nCode && nID >= entry.nID &&
           nID <= entry.nLastID;
}

// Walks the map chain from the most derived class and answers the first entry that matches.
template <typename Predicate>
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, Predicate matches)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
            if (matches(*entry))
                return entry;
    return nullptr;
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    return &kRootMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    // Command entries are matched by id and code in OnCmdMsg, not by message number alone.
    if (message == WM_COMMAND)
        return nullptr;
    return FindEntry(GetMessageMap(), [message](const AFX_MSGMAP_ENTRY& e) { return MatchesMessage(e, message); });
}

LRESULT CCmdTarget::CallEntry(const AFX_MSGMAP_ENTRY& entry, const platform::msgmap::Call& call)
{
    return entry.pfn(this, call);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* entry =
        FindEntry(GetMessageMap(), [nID, nCode](const AFX_MSGMAP_ENTRY& e) { return MatchesCommand(e, nID, nCode); });
    if (!entry)
        return FALSE;
    // With pHandlerInfo the caller just asks whether a handler exists; nothing is called.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pfn = entry->pfn;
        return TRUE;
    }
    platform::msgmap::Call call;
    call.message = WM_COMMAND;
    call.id = nID;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        if (!cmdUI)
            return FALSE;
        // An update handler may pass the request on to the next target on the route.
        cmdUI->m_bContinueRouting = FALSE;
        call.cmdUI = cmdUI;
        CallEntry(*entry, call);
        // A handler that set the flag makes this FALSE, so the caller can go on to the next
        // target.
        return !cmdUI->m_bContinueRouting;
    }
    CallEntry(*entry, call);
    return TRUE;
}

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_bRadio = bOn ? TRUE : FALSE;
    m_nCheck = bOn ? 1 : 0;
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText;
    m_bTextSet = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    // Tracks whether a handler calls Enable during this update; its choice then stands even if it
    // passes the request on and DoUpdate returns FALSE.
    m_bEnableChanged = FALSE;
    if (!pTarget)
        return FALSE;
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr))
        return TRUE;
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        // Passing info turns the call into a question, so the command itself does not run. A
        // command without a handler ends up disabled.
        AFX_CMDHANDLERINFO info;
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return FALSE;
}

namespace platform {

CommandState QueryCommandState(CCmdTarget& target, UINT nID, bool disableIfNoHandler)
{
    CCmdUI probe;
    probe.m_nID = nID;
    probe.DoUpdate(&target, disableIfNoHandler ? TRUE : FALSE);
    CommandState state;
    state.enabled = probe.m_bEnabled != FALSE;
    state.check = probe.m_nCheck;
    state.radio = probe.m_bRadio != FALSE;
    state.textSet = probe.m_bTextSet != FALSE;
    state.text = probe.m_strText;
    return state;
}

} // namespace platform
