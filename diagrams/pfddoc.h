// The process flow diagram document and view with their document template; their content comes
// with the diagrams.
#pragma once

#include "diagrams/vlgrafxdoc.h"
#include "diagrams/vlview.h"

#include "platform/doctemplate.h"

// A process flow diagram.
class CZOVPFDDoc : public CVLGrafxDoc
{
    DECLARE_DYNCREATE(CZOVPFDDoc)
};

// The view of a process flow diagram.
class CZOVPFDView : public VL_View
{
    DECLARE_DYNCREATE(CZOVPFDView)
};

// The process flow diagram's template (resource 137). Its documents open in diagram frames.
CMultiDocTemplate* CreatePfdDocTemplate();
