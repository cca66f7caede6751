// The process streams list: the stream list document "STREAMS.SLT" of the scenario folder,
// opened and closed as a toggle. A missing list file is copied from the installed one (or the
// empty list of the product's templates); the stream grid reads the label template installed
// beside it.
#include "controller/zovshell.h"
#include "controller/simulatorops.h"
#include "controller/viewops.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/registry/installpath.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "simulator/strgriddoc.h"

namespace {

constexpr const char* kStreamsList = "STREAMS.SLT";

std::string StreamsListPath()
{
    return platform::PathJoin(platform::CurrentFolder(), kStreamsList);
}

// The open stream list document of that path (compared without regard to case), or null.
CDocument* FindStreamsList(const std::string& path)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    const std::string wanted = lifecycle::LowerCase(path);
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
        if (!docTemplate || docTemplate->GetDocClass() != RUNTIME_CLASS(CStrGridDoc))
            continue;
        for (POSITION doc = docTemplate->GetFirstDocPosition(); doc;)
            if (CDocument* document = docTemplate->GetNextDoc(doc);
                document && lifecycle::LowerCase(platform::NativePath(document->GetPathName().str())) == wanted)
                return document;
    }
    return nullptr;
}

} // namespace

int ZovShell::SimulatorOps::CloseStreamGridDocuments()
{
    CWinApp* app = AfxGetApp();
    std::vector<CDocument*> documents;
    for (POSITION position = app ? app->GetFirstDocTemplatePosition() : nullptr; position;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
        if (!docTemplate || docTemplate->GetDocClass() != RUNTIME_CLASS(CStrGridDoc))
            continue;
        for (POSITION doc = docTemplate->GetFirstDocPosition(); doc;)
            documents.push_back(docTemplate->GetNextDoc(doc));
    }
    for (CDocument* document : documents)
        if (document)
            document->OnCloseDocument();
    return 1;
}

int ZovShell::IsProcessStreamsListOpen() const
{
    return FindStreamsList(StreamsListPath()) ? 1 : 0;
}

// Opens (1) "STREAMS.SLT" of the scenario folder as the stream list, or brings an open one
// to the front; closes (0) it. 1 when a list was opened, shown or closed.
int ZovShell::OpenProcessStreamsList(int open)
{
    const std::string list = StreamsListPath();
    CDocument* document = FindStreamsList(list);
    if (!open) {
        if (!document)
            return 0;
        document->OnCloseDocument();
        return 1;
    }
    if (document) {
        ViewOps::ActivateDocument(document);
        return 1;
    }
    const std::string reference = vlreg::InstallFolder("VLSRefDir");
    CStrGridDoc::SetDefaultFileName("proc");
    CStrGridDoc::SetProjectName(GetProjectName().c_str());
    CStrGridDoc::SetScenarioName(GetScenarioName().c_str());
    CStrGridDoc::SetStreamKindFlag(0);
    CStrGridDoc::SetLabelTemplateFile(platform::PathJoin(reference, "STRLIST.FIL").c_str());
    if (!platform::FileExists(list))
        CopyFile(platform::PathJoin(reference, kStreamsList).c_str(), list.c_str(), TRUE);
    if (!platform::FileExists(list))
        CopyFile(platform::PathJoin(GetSourceDir().str(), "template", "EMPTY.SLT").c_str(), list.c_str(), TRUE);
    CWinApp* app = AfxGetApp();
    document = app && platform::FileExists(list) ? app->OpenDocumentFile(list.c_str()) : nullptr;
    if (!document)
        return 0;
    document->SetTitle("Process Streams List");
    return 1;
}
