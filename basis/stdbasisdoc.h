// The standard basis document, its frame and its left view; their content comes with the basis
// specs.
#pragma once

#include "platform/document.h"
#include "platform/framewnd.h"

// A standard basis file.
class CStdBasisDoc : public CDocument
{
    DECLARE_DYNCREATE(CStdBasisDoc)
public:
    CStdBasisDoc();
    ~CStdBasisDoc() override;
    // Whether any standard basis document is open.
    static int AnyOpen();
};

// The frame of a standard basis document.
class CStdBasisChildFrm : public CFrameWnd
{
    DECLARE_DYNCREATE(CStdBasisChildFrm)
};

// The tree of standard basis tables.
class CStdBasisLeftView : public CView
{
    DECLARE_DYNCREATE(CStdBasisLeftView)
};
