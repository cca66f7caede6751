// The basis tree documents and their views (contractors, panel boards, process control,
// power distribution, contracts scope); their content comes with the basis tree.
#pragma once

#include "platform/document.h"

// The contractors and workforces tree document.
class CZOVTreeDoc : public CDocument
{
    DECLARE_DYNCREATE(CZOVTreeDoc)
};

// The contractors and workforces tree.
class CZOVTreeView : public CView
{
    DECLARE_DYNCREATE(CZOVTreeView)
};

// The panel-boards tree document.
class CZOVSpbTreeDoc : public CDocument
{
    DECLARE_DYNCREATE(CZOVSpbTreeDoc)
};

// The panel-boards tree.
class CZOVSpbTreeView : public CView
{
    DECLARE_DYNCREATE(CZOVSpbTreeView)
};

// The process-control tree document.
class CZOVSpcTreeDoc : public CDocument
{
    DECLARE_DYNCREATE(CZOVSpcTreeDoc)
};

// The process-control tree.
class CZOVSpcTreeView : public CView
{
    DECLARE_DYNCREATE(CZOVSpcTreeView)
};

// The power-distribution tree document.
class CZOVSpdTreeDoc : public CDocument
{
    DECLARE_DYNCREATE(CZOVSpdTreeDoc)
};

// The power-distribution tree.
class CZOVSpdTreeView : public CView
{
    DECLARE_DYNCREATE(CZOVSpdTreeView)
};

// The contracts-scope tree document.
class CZOVScsTreeDoc : public CDocument
{
    DECLARE_DYNCREATE(CZOVScsTreeDoc)
};

// The contracts-scope tree.
class CZOVScsTreeView : public CView
{
    DECLARE_DYNCREATE(CZOVScsTreeView)
};
