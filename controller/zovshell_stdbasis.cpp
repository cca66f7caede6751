// The standard-basis windows as the controller sees them: the libraries palette opens files in
// them, project creation and opening refuse while one is open, and the main window closes them
// before it closes.
#include "controller/zovshell.h"
#include "controller/basisops.h"

#include "controller/doctemplates.h"
#include "controller/stdbasishooks.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "resources/resource_ids.h"

#include <strings.h>

namespace {

// The application's template of the standard-basis documents; null without one.
CDocTemplate* StdBasisTemplate()
{
    return DocTemplateOf(resources::IDR_STANDARD_BASIS_TYPE);
}

// The first open standard-basis document of the path; null when there is none.
CDocument* StdBasisDocumentOf(const char* path)
{
    CDocTemplate* docTemplate = path ? StdBasisTemplate() : nullptr;
    if (!docTemplate)
        return nullptr;
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
        if (CDocument* document = docTemplate->GetNextDoc(position);
            ::strcasecmp(document->GetPathName().c_str(), path) == 0)
            return document;
    return nullptr;
}

// The frame that holds a standard-basis view (the splitter stands between them).
CFrameWnd* StdBasisFrameOf(CWnd* view)
{
    for (CWnd* parent = view ? view->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

} // namespace

// Opens the file in a standard-basis window, shown; the document, or null (no path, no
// template, or the window could not be made).
CDocument* ZovShell::OpenStdBasisDocument(const char* path)
{
    CDocTemplate* docTemplate = path ? StdBasisTemplate() : nullptr;
    return docTemplate ? docTemplate->OpenDocumentFile(path, TRUE) : nullptr;
}

bool ZovShell::IsStdBasisDocumentOpen(const char* path) const { return StdBasisDocumentOf(path) != nullptr; }

bool ZovShell::BasisOps::AnyStdBasisDocumentOpen()
{
    const CDocTemplate* docTemplate = StdBasisTemplate();
    return docTemplate && docTemplate->GetDocumentCount() > 0;
}

// Brings the window of the file to the front; false when it is not open.
bool ZovShell::ActivateStdBasisDocument(const char* path)
{
    CDocument* document = StdBasisDocumentOf(path);
    POSITION views = document ? document->GetFirstViewPosition() : nullptr;
    CView* view = views ? document->GetNextView(views) : nullptr;
    CFrameWnd* frame = StdBasisFrameOf(view);
    if (!frame)
        return false;
    frame->ActivateFrame();
    return true;
}

// Closes every standard-basis window, each asking its specification to close first; stops
// with 0 at the first that stays open, 1 when all closed.
int ZovShell::CloseStdBasisDocuments()
{
    CDocTemplate* docTemplate = StdBasisTemplate();
    if (!docTemplate)
        return 1;
    // Each close takes the document out of the template's list, so the first is taken each time.
    while (docTemplate->GetDocumentCount() > 0) {
        POSITION position = docTemplate->GetFirstDocPosition();
        auto* document = dynamic_cast<CStdBasisHooks*>(docTemplate->GetNextDoc(position));
        if (!document || !document->CloseGuarded())
            return 0;
    }
    return 1;
}
