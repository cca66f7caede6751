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
};

class CvlGXGridSpecWorkSpaceMgr : public SECWorkspaceManagerEx
{
    DECLARE_DYNCREATE(CvlGXGridSpecWorkSpaceMgr)
};
