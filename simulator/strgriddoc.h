// The stream grid document and view; their content comes with the simulator data.
#pragma once

#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/framewnd.h"

// A stream list.
class CStrGridDoc : public CDocument
{
    DECLARE_DYNCREATE(CStrGridDoc)
};

// The grid of a stream list.
class CStrGridView : public CView
{
    DECLARE_DYNCREATE(CStrGridView)
};

// The stream grid's document template for the resource id. Its frame is a plain frame until
// the worksheet frame exists.
CMultiDocTemplate* CreateStrGridDocTemplate(UINT nIDResource);
