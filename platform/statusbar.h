// Status bars: a row of panes along the bottom of a frame. Pane 0 stretches and shows the
// message text (its window text); the other panes show indicators by id. The idle text is the
// string AFX_IDS_IDLEMESSAGE, "Ready" when the string table has none.
#pragma once

#include "platform/controlbar.h"

constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
constexpr UINT ID_INDICATOR_CAPS = 0xE101;
constexpr UINT ID_INDICATOR_NUM = 0xE102;
constexpr UINT ID_INDICATOR_SCRL = 0xE103;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_STRETCH = 0x0800;

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; ID_SEPARATOR panes start empty, the others show their id's string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;

    // The text shown while nothing else is: AFX_IDS_IDLEMESSAGE or "Ready".
    static CString IdleText();

    struct Impl;

private:
    std::unique_ptr<Impl> m_statusImpl;
};

class SECStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(SECStatusBar)
};
