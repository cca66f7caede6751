// CCmdTarget and message maps: the tables that bind command ids and window messages to
// member functions, searched from the most derived class to its bases.
//
// Handlers are named by member pointer, as in ON_COMMAND(ID_FILE_OPEN, &CMainFrame::OnFileOpen).
// Each entry holds a small function generated for that exact member, so a handler with the
// wrong signature fails to compile instead of being called through a mismatched pointer.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class CCmdTarget;
class CCmdUI;

#define afx_msg

constexpr UINT WM_COMMAND = 0x0111;

// Notification codes for OnCmdMsg: a command, or the pass that asks for a command's state.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

namespace platform::msgmap {

// What one dispatch hands to a map entry.
struct Call
{
    UINT message = 0;
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CCmdUI* cmdUI = nullptr;
    LRESULT* result = nullptr;   // where a WM_NOTIFY handler leaves its result
};

using Thunk = LRESULT (*)(CCmdTarget* target, const Call& call);

// Marks entries whose message number is read from a variable at dispatch time.
constexpr UINT kRegisteredMessage = 0xFFFFFFFFu;

template <class Member>
struct ClassOf;
template <class C, class R, class... Args>
struct ClassOf<R (C::*)(Args...)>
{
    using type = C;
};

template <auto Fn>
auto* Self(CCmdTarget* target)
{
    return static_cast<typename ClassOf<decltype(Fn)>::type*>(target);
}

// Also serves window messages whose handler takes nothing (OnClose, OnDestroy).
template <auto Fn>
LRESULT Command(CCmdTarget* t, const Call&)
{
    (Self<Fn>(t)->*Fn)();
    return 0;
}

template <auto Fn>
LRESULT CommandRange(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(call.id);
    return 0;
}

template <auto Fn>
LRESULT UpdateUI(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(call.cmdUI);
    return 0;
}

template <auto Fn>
LRESULT Message(CCmdTarget* t, const Call& call)
{
    return (Self<Fn>(t)->*Fn)(call.wParam, call.lParam);
}

} // namespace platform::msgmap

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;                   // window message, or kRegisteredMessage
    int nCode;                       // CN_COMMAND or CN_UPDATE_COMMAND_UI for WM_COMMAND entries
    UINT nID;                        // first command id of the entry
    UINT nLastID;                    // last command id (same as nID for single commands)
    const UINT* pRegisteredMessage;  // the variable holding a registered message number
    platform::msgmap::Thunk pfn;     // null marks the end of a table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Who would handle a command, filled by OnCmdMsg instead of running the handler.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
    platform::msgmap::Thunk pfn = nullptr;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command or an update request. The base searches this object's own map;
    // windows, frames, views and documents override it to pass the command along their route.
    // With pHandlerInfo set, a CN_COMMAND request only reports whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Finds the first entry for a window message in this object's maps (most derived first).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Runs a handler found by FindMessageEntry on this object.
    LRESULT CallEntry(const AFX_MSGMAP_ENTRY& entry, const platform::msgmap::Call& call);
};

// The state a command's update handler sets: menus and tool bars derive from it to show the
// state; the base only records it.
class CCmdUI
{
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // The number of items of the menu being updated; a handler that inserts or removes items
    // (the recent-file list) moves it and m_nIndex so the pass goes on after them.
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
    BOOL m_bTextSet = FALSE;
    CString m_strText;

    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target for the command's state. When no update handler answers and
    // bDisableIfNoHandler is set, the command is enabled exactly when some handler exists.
    // Answers TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

namespace platform {

struct CommandState
{
    bool enabled = true;
    int check = 0;
    bool radio = false;
    bool textSet = false;
    CString text;
};

// The update pass for one command id, as menus and tool bars run it.
CommandState QueryCommandState(CCmdTarget& target, UINT nID, bool disableIfNoHandler = true);

} // namespace platform

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                            \
        {0, 0, 0, 0, nullptr, nullptr}};                                             \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,      \
                                              &messageEntries[0]};                   \
        return &messageMap;                                                          \
    }

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, &::platform::msgmap::Command<memberFxn>},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                      \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr,                    \
     &::platform::msgmap::CommandRange<memberFxn>},

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                          \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr,              \
     &::platform::msgmap::UpdateUI<memberFxn>},

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                            \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), nullptr,          \
     &::platform::msgmap::UpdateUI<memberFxn>},

#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, nullptr, &::platform::msgmap::Message<memberFxn>},

// The variable must have static storage; its value is read at each dispatch.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                           \
    {::platform::msgmap::kRegisteredMessage, 0, 0, 0, &(nMessageVariable),           \
     &::platform::msgmap::Message<memberFxn>},
