// A workspace bar that adds, removes and shows nothing: tests derive from it and answer only
// what the code under test reads.
#pragma once

#include "controller/mainwindow.h"

class IdleWorkspaceTabs : public ZovWorkspaceTabs
{
public:
    int AddProcessTab(CWnd*, LPCTSTR) override { return 0; }
    int AddProjectTab(CWnd*, LPCTSTR) override { return 0; }
    int AddBasisTab(CProjBasisView*, LPCTSTR) override { return 0; }
    int RemoveProcessTab() override { return 0; }
    int RemoveProjectTab() override { return 0; }
    int RemoveBasisTab() override { return 0; }
    int ActivateViewTab(CWnd*) override { return 0; }
    CWnd* GetProcessTree() const override { return nullptr; }
    CWnd* GetProjectTree() const override { return nullptr; }
    CProjBasisView* GetBasisTree() const override { return nullptr; }
    SEC3DTabWnd* GetTabWindow() override { return nullptr; }
    void SetBasisFocus(BYTE) override {}
};
