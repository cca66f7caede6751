// The plot plan document and view with their document template; their content comes with the
// plot plan.
#pragma once

#include "diagrams/vlgrafxdoc.h"
#include "diagrams/vlview.h"

#include "platform/doctemplate.h"

// A plot plan.
class CZOVPPDoc : public CVLGrafxDoc
{
    DECLARE_DYNCREATE(CZOVPPDoc)
};

// The view of a plot plan.
class CZOVPPView : public VL_View
{
    DECLARE_DYNCREATE(CZOVPPView)
};

// The plot plan's template (resource 139). Its documents open in diagram frames.
CMultiDocTemplate* CreatePlotPlanDocTemplate();
