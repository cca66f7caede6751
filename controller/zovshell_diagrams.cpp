// The life of the project's diagram documents and the block flow diagram's operations. A
// diagram is never reopened from an earlier file: each opening copies the empty template over
// the document file, fills the document from the project and saves it; the lasting geometry is
// in the diagram object files.
#include "controller/zovshell.h"
#include "controller/diagramdocuments.h"
#include "controller/installsettings.h"

#include "controller/itemhooks.h"
#include "controller/mainwindow.h"
#include "controller/pfddiagramhooks.h"
#include "controller/pointtext.h"
#include "controller/projectfilerelease.h"
#include "imports/block_layout/diagram.h"
#include "imports/collision/collision.h"
#include "imports/drawing_generation/flowsheet.h"
#include "imports/project_model/apptasks.h"
#include "imports/registry/vlregistry.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/status_bar/statusbar.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "platform/atomicfile.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "project/projectfiles.h"

#include <memory>
#include <optional>
#include <string>

namespace blockflow {

constexpr const char* kBlockDocumentFile = "Serialized.BLK";
constexpr const char* kBlockTemplate = "EMPTY.BLK";
constexpr const char* kTemplateFolder = "template";
constexpr const char* kBlockTitleFormat = "%s Block Flow Diagram";
constexpr const char* kNoBlockDiagram = "Block Flow Diagram is not available in this project";
constexpr const char* kProjectSource = "PROJ";
constexpr const char* kInsertionPointSlot = "Insertion Point";
constexpr int kAnyStreamKind = 0;

} // namespace blockflow

namespace pfdflow {

constexpr const char* kPfdDocumentFile = "Serialized.PFD";
constexpr const char* kPidFileFormat = "%sPID%s";
constexpr const char* kPfdExtension = ".PFD";
constexpr const char* kPfdTemplate = "EMPTY.PFD";
constexpr const char* kPfdTitleFormat = "%s Process Flow Diagram";
constexpr const char* kPidTitleFormat = "%s Piping and Instrumentation Diagram";
constexpr const char* kPfdObjectFile = "PFDDIG";
constexpr const char* kPidObjectFile = "PIDDIG";
constexpr int kPfdMode = 1;
constexpr int kPidMode = 2;
constexpr int kPfdFactor = 3;
constexpr int kPidFactor = 4;
constexpr const char* kPfdDefaultPoint = "250,250,0";
constexpr const char* kPidDefaultPoint = "10,10,0";
constexpr const char* kCompdefRecord = "Compdef";
constexpr const char* kAnyTypeCode = "*";
constexpr const char* kVelmarModeSetting = "PFD VELMAR Mode";
constexpr const char* kNoReferenceFile = "Unable to open reference File: %s";
constexpr const char* kUnsafeProjectName = "The project name \"%s\" cannot name a diagram file.";
constexpr const char* kLoadingTitle = "Loading PFD...";
constexpr const char* kLoadingComponents = "Loading VELMAR project components.";
constexpr const char* kLoadingStreams = "Loading streams information.";
constexpr const char* kLoadingDone = "Completed loading PFD";
constexpr int kStatusStart = 1;
constexpr int kStatusDone = 100;
constexpr int kStatusMode = 3;

// A project name used in a file name must stay a name: no folder separators and no "..".
bool IsSafeFileNamePart(const char* name)
{
    const std::string text = name ? name : "";
    return text.find('/') == std::string::npos && text.find('\\') == std::string::npos &&
           text.find("..") == std::string::npos;
}

using ::ProjectFileRelease;

// The drawing reference file holds one line "Compdef<TAB>type code<TAB>symbol definition" per
// type; the code "*" gives the definition of every type without a line of its own.
std::string CompdefEntry(const std::string& text, const std::string& code)
{
    std::string fallback;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
        if (second == std::string::npos || line.compare(0, first, kCompdefRecord) != 0)
            continue;
        const std::string lineCode = line.substr(first + 1, second - first - 1);
        if (lineCode == code)
            return line.substr(second + 1);
        if (lineCode == kAnyTypeCode)
            fallback = line.substr(second + 1);
    }
    return fallback;
}

// A placement file that does not exist yet is made empty, so that the first placement written
// into it is kept; an existing one is left as it is.
void EnsurePlacementFile(const char* file)
{
    if (_vl_ld_57(file))
        return;   // loaded, so it is there
    if (_vl_ld_31(file)) {
        _vl_ld_33(file);
        return;
    }
    if (_vl_af3_11(file) == OBJF_OK)
        _vl_af3_4(file);
}

} // namespace pfdflow

int ZovShell::IsBlockDiagramOpen() const
{
    return m_documents->blockDoc ? 1 : 0;
}

int ZovShell::IsPfdOpen() const
{
    return m_documents->pfdDoc ? 1 : 0;
}

int ZovShell::IsPidDiagramOpen() const
{
    return m_documents->pidDoc ? 1 : 0;
}

int ZovShell::IsPlotPlanOpen() const
{
    return m_documents->plotPlanDoc ? 1 : 0;
}

// ---------------------------------------------------------------- closing

int ZovShell::CloseDiagramSlot(CDocument*& slot)
{
    CDocument* document = slot;
    if (!document)
        return 0;
    // The document is forgotten before it closes: closing deletes it, and the main window asks
    // for it to be unregistered while its contents go.
    slot = nullptr;
    if (CItemHooks* hooks = FindRegisteredDocument(document))
        UnregisterDocument(hooks);
    document->OnCloseDocument();
    return 1;
}

int ZovShell::CloseBlockDiagram()
{
    return CloseDiagramSlot(m_documents->blockDoc);
}

int ZovShell::ClosePfd()
{
    return CloseDiagramSlot(m_documents->pfdDoc);
}

int ZovShell::ClosePidDiagram()
{
    return CloseDiagramSlot(m_documents->pidDoc);
}

int ZovShell::ClosePlotPlan()
{
    return CloseDiagramSlot(m_documents->plotPlanDoc);
}

// ---------------------------------------------------------------- the block flow diagram

int ZovShell::OpenBlockDiagram()
{
    if (!m_mainWindow)
        return 0;
    // Its file is open: copying over it would draw every block a second time into it.
    if (m_documents->blockDoc) {
        ActivateDocument(m_documents->blockDoc);
        return 1;
    }
    const std::string folder = ProjectFolder(0).str();
    const std::string path = platform::PathJoin(folder, blockflow::kBlockDocumentFile);
    CString caption, title;
    GetProjectCaption(caption);
    title.Format(blockflow::kBlockTitleFormat, caption.c_str());
    DeleteFile(path.c_str());
    const std::string blocks = std::string(projectfiles::kBlockDiagramFile) + projectfiles::kObjectFileExtension;
    if (!platform::FileExists(platform::PathJoin(folder, blocks))) {
        AfxMessageBox(blockflow::kNoBlockDiagram, MB_OK);
        return 0;
    }
    CDocument* document = CreateBlockDiagramFromTemplate(path.c_str(), title.c_str());
    if (!document)
        return 0;
    if (auto* hooks = dynamic_cast<CItemHooks*>(document))
        RegisterDocument(hooks);
    m_documents->blockDoc = document;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
        frame->NotifyDiagramOpened();
    return 1;
}

CDocument* ZovShell::CreateBlockDiagramFromTemplate(const char* path, const char* title)
{
    CWinApp* app = AfxGetApp();
    if (!app || !path)
        return nullptr;
    // A failed copy shows as a failed open.
    CopyFile(platform::PathJoin(GetSourceDir().str(), blockflow::kTemplateFolder, blockflow::kBlockTemplate).c_str(), path, FALSE);
    CDocument* document = app->OpenDocumentFile(path);
    if (!document)
        return nullptr;
    document->SetPathName(path, TRUE);
    LoadBlockDiagramObjects(document);
    document->SetTitle(title ? title : "");
    return document;
}

int ZovShell::LoadBlockDiagramObjects(CDocument* document)
{
    auto* hooks = dynamic_cast<CItemHooks*>(document);
    CIdList ids;
    if (!hooks || !GetSimulatorModelIds(&ids))
        return 0;
    if (m_objTree)
        m_objTree->GetSourceStreamIds(blockflow::kProjectSource, ids, blockflow::kAnyStreamKind);
    hooks->OnObjectsAdded(&ids);
    document->OnSaveDocument(document->GetPathName().c_str());
    return 1;
}

int ZovShell::RegenerateBlockDiagram()
{
    if (!HasSimulator())
        return 0;
    // An open diagram holds the block-diagram file and writes it back when it goes: it goes
    // before the file is made anew, and comes back over the new file.
    const int reopen = CloseBlockDiagram();
    {
        CWaitCursor wait;
        const char* blocks = projectfiles::kBlockDiagramFile;
        if (_vl_ld_57(blocks))
            _vl_ld_33(blocks);
        _vl_ld_26(blocks);
        Diagram::SetUserInstance(m_userInstance);
        Diagram::SetProcFileName(projectfiles::kProcessFile);
        Diagram::SetBlkDigFileName(blocks);
        {
            Diagram generator;
            generator.GetDrawingData();
        }
        if (_vl_ld_57(blocks))
            _vl_ld_34(blocks);
    }
    if (reopen)
        ShowBlockDiagram(1);
    return 1;
}

int ZovShell::GetSimBlockInsertionPoint(DWORD_PTR modelId, int* x, int* y, int* z) const
{
    CString source, area, block;
    if (!m_objTree || !x || !y || !z || !m_objTree->GetInfoSimModel(modelId, source, area, block))
        return 0;
    const char* blocks = projectfiles::kBlockDiagramFile;
    if (!_vl_ld_31(blocks))
        return 0;
    CString point;
    const int read = _vl_ld_10(blocks, block.c_str(), blockflow::kInsertionPointSlot, point, "");
    _vl_ld_33(blocks);
    return read && !point.IsEmpty() && ParsePointTriplet(point.c_str(), x, y, z) ? 1 : 0;
}

// ---------------------------------------------------------------- the process flow diagram and P&ID

int ZovShell::ShowProcessFlowDiagram(int open)
{
    if (!open)
        return ClosePfd();
    if (m_documents->pfdDoc)
        return ActivateDocument(m_documents->pfdDoc);
    return OpenPfd();
}

int ZovShell::ShowPidDiagram(int open)
{
    if (!open)
        return ClosePidDiagram();
    if (m_documents->pidDoc)
        return ActivateDocument(m_documents->pidDoc);
    return OpenPidDiagram(GetProjectName().c_str());
}

int ZovShell::OpenPfd()
{
    return OpenProcessFlowDocument(pfdflow::kPfdDocumentFile, pfdflow::kPfdTitleFormat, pfdflow::kPfdObjectFile,
                                   pfdflow::kPfdMode, m_documents->pfdDoc);
}

int ZovShell::OpenPidDiagram(const char* projectName)
{
    if (!m_mainWindow)
        return 0;
    // The file is named from the project name: a name that would reach another folder is
    // refused before anything is deleted.
    if (!pfdflow::IsSafeFileNamePart(projectName)) {
        CString message;
        message.Format(pfdflow::kUnsafeProjectName, projectName ? projectName : "");
        AfxMessageBox(message.c_str(), MB_OK);
        return 0;
    }
    CString fileName;
    fileName.Format(pfdflow::kPidFileFormat, projectName ? projectName : "", pfdflow::kPfdExtension);
    return OpenProcessFlowDocument(fileName.c_str(), pfdflow::kPidTitleFormat, pfdflow::kPidObjectFile, pfdflow::kPidMode,
                                   m_documents->pidDoc);
}

int ZovShell::OpenProcessFlowDocument(const char* fileName, const char* titleFormat, const char* objectFile, int mode,
                                      CDocument*& slot)
{
    // Without a project there is no scenario folder to hold the document file, and a path
    // without a folder would write into whatever folder the program runs in.
    if (!m_mainWindow || !IsProjectOpen())
        return 0;
    if (slot) {
        ActivateDocument(slot);
        return 1;
    }
    const std::string path = platform::PathJoin(ProjectFolder(0).str(), fileName);
    CString caption, title;
    GetProjectCaption(caption);
    title.Format(titleFormat, caption.c_str());
    DeleteFile(path.c_str());
    CDocument* document = nullptr;
    {
        // The process flow diagram keeps the project file released while it is made; the
        // template's copy releases it for the generators in either case.
        std::unique_ptr<pfdflow::ProjectFileRelease> released;
        if (mode == pfdflow::kPfdMode)
            released = std::make_unique<pfdflow::ProjectFileRelease>();
        document = CreatePfdFromTemplate(path.c_str(), title.c_str());
        if (!document)
            return 0;
        LoadDiagramDocument(document, objectFile, mode);
    }
    if (auto* hooks = dynamic_cast<CItemHooks*>(document))
        RegisterDocument(hooks);
    slot = document;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
        frame->NotifyDiagramOpened();
    return 1;
}

CDocument* ZovShell::CreatePfdFromTemplate(const char* path, const char* title)
{
    CWinApp* app = AfxGetApp();
    if (!app || !path)
        return nullptr;
    CopyFile(platform::PathJoin(GetSourceDir().str(), blockflow::kTemplateFolder, pfdflow::kPfdTemplate).c_str(), path, FALSE);
    {
        pfdflow::ProjectFileRelease released;
        const char* blocks = projectfiles::kBlockDiagramFile;
        if (_vl_ld_57(blocks))
            _vl_ld_33(blocks);
        if (DwgInitGenerateInfo(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), m_objTree, 0, 1))
            ResolveCollisions(GetProjectName().c_str(), GetScenarioName().c_str(), m_userInstance);
    }
    CDocument* document = app->OpenDocumentFile(path);
    if (!document)
        return nullptr;
    document->SetPathName(path, TRUE);
    document->SetTitle(title ? title : "");
    return document;
}

int ZovShell::LoadDiagramDocument(CDocument* document, const char* objectFile, int mode)
{
    auto* hooks = dynamic_cast<CItemHooks*>(document);
    if (!hooks)
        return 0;
    CWaitCursor wait;
    pfdflow::EnsurePlacementFile(objectFile);
    if (auto* diagram = dynamic_cast<CPfdDiagramHooks*>(document)) {
        diagram->SetDiagramDrawingType(mode);
        diagram->SetDiagramObjectFile(objectFile);
    }
    CIdList components;
    if (!GetComponentIds(&components))
        return 0;
    CIdList streams;
    {
        pfdflow::ProjectFileRelease released;
        GetStreamIds(&streams, blockflow::kAnyStreamKind);
        status_init(pfdflow::kLoadingTitle);
        status_write(pfdflow::kLoadingComponents, pfdflow::kStatusStart, pfdflow::kStatusMode);
        wait.Restore();
        hooks->OnObjectsAdded(&components);
        status_write(pfdflow::kLoadingStreams, pfdflow::kStatusStart, pfdflow::kStatusMode);
        wait.Restore();
        hooks->OnObjectsAdded(&streams);
        status_write(pfdflow::kLoadingDone, pfdflow::kStatusDone, pfdflow::kStatusMode);
        status_close();
        wait.Restore();
        document->OnSaveDocument(document->GetPathName().c_str());
    }
    if (auto* diagram = dynamic_cast<CPfdDiagramHooks*>(document))
        diagram->OnDiagramFilled();
    return 1;
}

void ZovShell::ReopenPfd()
{
    if (ClosePfd())
        OpenPfd();
}

int ZovShell::GeneratePfdPositions()
{
    int result = 0;
    {
        CWaitCursor wait;
        if (ProjectHasComponents()) {
            pfdflow::ProjectFileRelease released;
            result = DwgInitGenerateInfo(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), m_objTree, 1, 1);
        }
    }
    ReopenPfd();
    return result;
}

bool ZovShell::ProjectHasComponents() const
{
    CIdList ids;
    return IsProjectOpen() && m_objTree && m_objTree->GetTreeVlCompIds(ids) && ids.GetCount() > 0;
}

int ZovShell::OpenReferenceFile(const char* typeCode, CString& symbolDefinition)
{
    symbolDefinition.Empty();
    CString file;
    CvlAppFiles::GetDrawingRefFile(pfdflow::kPfdMode, file);
    const std::optional<std::string> text = file.IsEmpty() ? std::nullopt : platform::ReadWholeFile(file.str());
    if (!text) {
        CString message;
        message.Format(pfdflow::kNoReferenceFile, file.c_str());
        AfxMessageBox(message.c_str(), MB_OK);
        return 0;
    }
    std::string code = typeCode ? typeCode : "";
    code.erase(code.find_last_not_of(' ') + 1);
    symbolDefinition = pfdflow::CompdefEntry(*text, code).c_str();
    return 1;
}

int ZovShell::PlaceComponentInDiagram(DWORD_PTR id, int factor, const char* defaultPoint, const char* objectFile)
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
    CString source, area, record, display, code;
    if (!m_objTree->GetInfoVlComp(id, source, area, record, &display, &code))
        return 0;
    std::string insertion = defaultPoint;
    if (const CZOVObjTreeNode* creator = node->Creator()) {
        int x = 0, y = 0, z = 0;
        if (!GetSimBlockInsertionPoint(creator->Id(), &x, &y, &z))
            x = y = z = 0;
        char text[kPointTripletTextSize] = {};
        FormatPointTriplet(x * factor, y, z, text);
        insertion = text;
    }
    CString symbol;
    if (!OpenReferenceFile(code.c_str(), symbol))
        return 0;
    pfdflow::EnsurePlacementFile(objectFile);
    // The symbol definition is always given, so "Compdef File" is written, empty for a type the
    // reference file does not know.
    return WriteDiagramPlacement(objectFile, record.c_str(), insertion.c_str(), symbol.c_str());
}

int ZovShell::PlaceComponentInPfd(DWORD_PTR id)
{
    return PlaceComponentInDiagram(id, pfdflow::kPfdFactor, pfdflow::kPfdDefaultPoint, pfdflow::kPfdObjectFile);
}

int ZovShell::PlaceComponentInPidDiagram(DWORD_PTR id)
{
    return PlaceComponentInDiagram(id, pfdflow::kPidFactor, pfdflow::kPidDefaultPoint, pfdflow::kPidObjectFile);
}

void ZovShell::SetPfdVelmarMode(int flag)
{
    m_install->pfdProductMode = flag ? 1 : 0;
    VlRegSetInstallSetting(pfdflow::kVelmarModeSetting, flag ? "On" : "Off");
    CWaitCursor wait;
    if (ClosePfd()) {
        wait.Restore();
        OpenPfd();
    }
}
