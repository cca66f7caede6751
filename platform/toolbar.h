// Tool bars: a row of command buttons made from a tool-bar resource (a list of command ids with
// separators). A click sends the command to the frame; the frame's update pass enables and checks
// the buttons; a separator can be widened to make room for a control laid over it.
#pragma once

#include "platform/controlbar.h"

#include <vector>

// Tool-bar control styles (accepted; the buttons are always flat with tool tips here).
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;

// Button styles of SetButtonInfo / GetButtonStyle.
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_DISABLED = 0x0400;

namespace platform {

// Registers (or replaces) the tool-bar resource nID: command ids in order, ID_SEPARATOR (0) for
// a separator.
void RegisterToolBarResource(UINT nID, std::vector<UINT> buttons);

} // namespace platform

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    // Replaces the buttons with those of the registered resource; FALSE when none is registered.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const;
    UINT GetItemID(int nIndex) const;          // ID_SEPARATOR for a plain separator
    int CommandToIndex(UINT nIDFind) const;    // -1 when no button has the id
    // The item's rectangle in the tool bar's client coordinates (empty for a bad index).
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // With TBBS_SEPARATOR, iImage is the separator's width in pixels; the id is kept.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    UINT GetButtonStyle(int nIndex) const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    struct Impl;

private:
    std::unique_ptr<Impl> m_toolImpl;
};

class SECToolBar : public CToolBar
{
    DECLARE_DYNAMIC(SECToolBar)
};
