// The project document of the open project: the ".YQW" document of template 129 in the working
// folder, made when the project is loaded and closed with it.
#include "controller/zovshell.h"

#include "controller/zovshell_lifecycle.h"

#include "app/zovbasedoc.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include <memory>

using namespace lifecycle;

namespace {

constexpr UINT kProjectDocumentTemplate = 129;

CDocTemplate* ProjectDocumentTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
            docTemplate && docTemplate->GetResourceID() == kProjectDocumentTemplate)
            return docTemplate;
    return nullptr;
}


} // namespace

CDocument* ZovShell::FindOpenDocument(const char* path) const
{
    if (!m_projectDoc || !path || !*path)
        return nullptr;
    return LowerCase(m_projectDoc->GetPathName().str()) == LowerCase(platform::NativePath(path)) ? m_projectDoc : nullptr;
}

int ZovShell::OpenZOVDocument(const char* projectName)
{
    if (!projectName || !*projectName)
        return 0;
    const std::string path =
        platform::PathJoin(ProjectFolder(0).str(), std::string(projectName) + "." + "YQW");
    if (FindOpenDocument(path.c_str()))
        return 1;
    if (!WriteProjectHeaderFile(path.c_str()))
        return 0;
    CDocTemplate* docTemplate = ProjectDocumentTemplate();
    if (!docTemplate || !docTemplate->GetDocClass())
        return 1;   // no program window to show it in (automation without windows, tests)
    std::unique_ptr<CObject> made(docTemplate->GetDocClass()->CreateObject());
    auto* document = dynamic_cast<CDocument*>(made.get());
    if (!document)
        return 0;
    made.release();
    document->SetPathName(path.c_str(), FALSE);
    m_projectDoc = document;
    if (auto* base = dynamic_cast<CZOVBaseDoc*>(document))
        RegisterDocument(base);
    return 1;
}

int ZovShell::CloseZOVDocument()
{
    CDocument* document = m_projectDoc;
    if (!document)
        return 1;
    m_projectDoc = nullptr;
    if (auto* base = dynamic_cast<CZOVBaseDoc*>(document))
        UnregisterDocument(base);
    delete document;
    return 1;
}
