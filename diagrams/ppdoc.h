// The plot plan document and view with their document template; their content comes with the
// plot plan.
#pragma once

#include "platform/doctemplate.h"
#include "app/zovbasedoc.h"
#include "platform/document.h"
#include "platform/framewnd.h"

// A plot plan.
class CZOVPPDoc : public CZOVBaseDoc
{
    DECLARE_DYNCREATE(CZOVPPDoc)
};

// The view of a plot plan.
class CZOVPPView : public CView
{
    DECLARE_DYNCREATE(CZOVPPView)
};

// The plot plan's template (resource 139). Its frame is a plain frame until the diagram frame
// exists.
CMultiDocTemplate* CreatePlotPlanDocTemplate();
