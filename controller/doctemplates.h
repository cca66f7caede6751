// The application's document templates by the resource ids they were registered under, so the
// controller finds a document kind without naming the document's class.
#pragma once

#include "platform/doctemplate.h"
#include "platform/winapp.h"

// The application's template registered under the id; null without an application or template.
inline CDocTemplate* DocTemplateOf(UINT resourceId)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
            docTemplate && docTemplate->GetResourceID() == resourceId)
            return docTemplate;
    return nullptr;
}
