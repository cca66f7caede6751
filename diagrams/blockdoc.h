// The block flow diagram document and view with their document template; their content comes
// with the diagrams.
#pragma once

#include "platform/doctemplate.h"
#include "app/zovbasedoc.h"
#include "platform/document.h"
#include "platform/framewnd.h"

// A block flow diagram.
class CZOVBlockDoc : public CZOVBaseDoc
{
    DECLARE_DYNCREATE(CZOVBlockDoc)
};

// The view of a block flow diagram.
class CZOVBlockView : public CView
{
    DECLARE_DYNCREATE(CZOVBlockView)
};

// The block flow diagram's template (resource 130, container resources 131, server resources
// 132 and 133). Its frame is a plain frame until the diagram frame exists.
CMultiDocTemplate* CreateBlockDocTemplate();
