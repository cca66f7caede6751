// The project document and its component list view; their content comes with the explorer.
#pragma once

#include "app/zovbasedoc.h"
#include "platform/document.h"

// The project document of an open project.
class CZovtestDoc : public CZOVBaseDoc
{
    DECLARE_DYNCREATE(CZovtestDoc)
public:
    // Which explorer tab the component list follows: 1 project basis, 2 process, 3 project.
    void SetViewMode(int mode) { m_viewMode = mode; }
    int GetViewMode() const { return m_viewMode; }

private:
    int m_viewMode = 3;
};

// The component list of the project document.
class CZovtestView : public CView
{
    DECLARE_DYNCREATE(CZovtestView)
};
