// The grid-spec library's frame classes: the workbook main frame, the docking window
// that shows the current selection's properties, and the workspace manager that keeps the
// frame's layout.
#pragma once

#include "platform/controlbar.h"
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

    // The docking window "Properties" on the frame, docked right.
    BOOL Create(CWnd* frame);
    // Shows the page at a local path; recordId "Ignore record ID" shows it whatever record it
    // describes.
    void ShowPage(const char* path, const char* recordId);
    const CString& GetShownPage() const { return m_shownPage; }
    int GetShowCount() const { return m_showCount; }

private:
    CString m_shownPage;
    int m_showCount = 0;
};

class CvlGXGridSpecWorkSpaceMgr : public SECWorkspaceManagerEx
{
    DECLARE_DYNCREATE(CvlGXGridSpecWorkSpaceMgr)
};
