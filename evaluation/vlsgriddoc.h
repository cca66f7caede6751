// The result grid document, frame and view with their document template; their content comes
// with the evaluation results.
#pragma once

#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/framewnd.h"

// A result spreadsheet.
class CVlsGridDoc : public CDocument
{
    DECLARE_DYNCREATE(CVlsGridDoc)
};

// The frame of a result spreadsheet.
class CVlsChildFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CVlsChildFrame)
};

// The grid of a result spreadsheet.
class CVlsGridView : public CView
{
    DECLARE_DYNCREATE(CVlsGridView)
};

// The document template of the result grids.
class CVlsDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(CVlsDocTemplate)
public:
    using CMultiDocTemplate::CMultiDocTemplate;
};

// The result grids' document template for the resource id.
CVlsDocTemplate* CreateVlsDocTemplate(UINT nIDResource);
