// The grid-spec library's frame classes: the workbook main frame, the docking window
// that shows the current selection's properties, and the workspace manager that keeps the
// frame's layout.
#pragma once

#include "platform/controlbar.h"
#include "platform/pageview.h"
#include "platform/workbook.h"

class CvlGXGridSpecWorkbook : public SECWorkbookWnd
{
    DECLARE_DYNAMIC(CvlGXGridSpecWorkbook)
};

class CvlGXGridSpecPropWnd : public SECControlBar
{
    DECLARE_DYNAMIC(CvlGXGridSpecPropWnd)
public:
    static constexpr UINT kControlId = 0xE820;

    // A window that goes stops being the one the views show their pages in.
    ~CvlGXGridSpecPropWnd() override;

    // The docking window "Properties" on the frame, docked right.
    BOOL Create(CWnd* frame);
    // Shows the page at a local path in the window's page view (once the window exists);
    // recordId "Ignore record ID" shows it whatever record it describes.
    void ShowPage(const char* path, const char* recordId);
    const CString& GetShownPage() const { return m_shownPage; }
    int GetShowCount() const { return m_showCount; }
    CPageView& GetPageView() { return m_page; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    static constexpr UINT kPageViewId = 1;

    CPageView m_page;
    CString m_shownPage;
    int m_showCount = 0;

    DECLARE_MESSAGE_MAP()
};

class CvlGXGridSpecWorkSpaceMgr : public SECWorkspaceManagerEx
{
    DECLARE_DYNCREATE(CvlGXGridSpecWorkSpaceMgr)
};
