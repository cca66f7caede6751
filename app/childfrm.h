// The child frame of the project list and basis tree documents: a worksheet of the main
// workbook that always shows maximised.
#pragma once

#include "platform/workbook.h"

class CChildFrame : public SECWorksheetWnd
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Every activation shows the frame maximised, whatever state was asked for.
    void ActivateFrame(int nCmdShow = -1) override;
};
