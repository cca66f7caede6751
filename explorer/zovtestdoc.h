// The project document and its component list view; their content comes with the explorer.
#pragma once

#include "platform/document.h"

// The project document of an open project.
class CZovtestDoc : public CDocument
{
    DECLARE_DYNCREATE(CZovtestDoc)
};

// The component list of the project document.
class CZovtestView : public CView
{
    DECLARE_DYNCREATE(CZovtestView)
};
