// The P&ID document library: the classes of its document template.
#pragma once

#include "platform/document.h"
#include "platform/framewnd.h"

class CPIDDoc : public CDocument
{
    DECLARE_DYNCREATE(CPIDDoc)
};

class CPIDChildFrm : public CFrameWnd
{
    DECLARE_DYNCREATE(CPIDChildFrm)
};

class CPIDView : public CView
{
    DECLARE_DYNCREATE(CPIDView)
};
