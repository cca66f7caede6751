// The P&ID document library: the classes of its document template, and which of its documents
// are open.
#pragma once

#include "platform/document.h"
#include "platform/framewnd.h"

class CPIDDoc : public CDocument
{
    DECLARE_DYNCREATE(CPIDDoc)
public:
    CPIDDoc();
    ~CPIDDoc() override;
    // The earliest made of the P&ID documents that exist, or null.
    static CPIDDoc* FirstOpen();
};

class CPIDChildFrm : public CFrameWnd
{
    DECLARE_DYNCREATE(CPIDChildFrm)
};

class CPIDView : public CView
{
    DECLARE_DYNCREATE(CPIDView)
};
