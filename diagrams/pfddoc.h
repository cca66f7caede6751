// The process flow diagram document and view with their document template; their content comes
// with the diagrams.
#pragma once

#include "platform/doctemplate.h"
#include "app/zovbasedoc.h"
#include "platform/document.h"
#include "platform/framewnd.h"

// A process flow diagram.
class CZOVPFDDoc : public CZOVBaseDoc
{
    DECLARE_DYNCREATE(CZOVPFDDoc)
};

// The view of a process flow diagram.
class CZOVPFDView : public CView
{
    DECLARE_DYNCREATE(CZOVPFDView)
};

// The process flow diagram's template (resource 137). Its frame is a plain frame until the
// diagram frame exists.
CMultiDocTemplate* CreatePfdDocTemplate();
