// The block flow diagram document and view with their document template; their content comes
// with the diagrams.
#pragma once

#include "diagrams/vlgrafxdoc.h"
#include "diagrams/vlview.h"

#include "platform/doctemplate.h"

// A block flow diagram.
class CZOVBlockDoc : public CVLGrafxDoc
{
    DECLARE_DYNCREATE(CZOVBlockDoc)
};

// The view of a block flow diagram.
class CZOVBlockView : public VL_View
{
    DECLARE_DYNCREATE(CZOVBlockView)
};

// The block flow diagram's template (resource 130, container resources 131, server resources
// 132 and 133). Its documents open in diagram frames.
CMultiDocTemplate* CreateBlockDocTemplate();
