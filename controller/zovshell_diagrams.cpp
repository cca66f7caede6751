// The life of the project's diagram documents and the block flow diagram's operations. A
// diagram is never reopened from an earlier file: each opening copies the empty template over
// the document file, fills the document from the project and saves it; the lasting geometry is
// in the diagram object files.
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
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

int ZovShell::ViewOps::CloseDiagramSlot(ZovShell& shell, CDocument*& slot)
{
    CDocument* document = slot;
    if (!document)
        return 0;
    // The document is forgotten before it closes: closing deletes it, and the main window asks
    // for it to be unregistered while its contents go.
    slot = nullptr;
    if (CItemHooks* hooks = shell.FindRegisteredDocument(document))
        shell.UnregisterDocument(hooks);
    document->OnCloseDocument();
    return 1;
}

int ZovShell::ViewOps::CloseBlockDiagram(ZovShell& shell)
{
    return ViewOps::CloseDiagramSlot(shell, shell.m_documents->blockDoc);
}

int ZovShell::ViewOps::ClosePfd(ZovShell& shell)
{
    return ViewOps::CloseDiagramSlot(shell, shell.m_documents->pfdDoc);
}

int ZovShell::ViewOps::ClosePidDiagram(ZovShell& shell)
{
    return ViewOps::CloseDiagramSlot(shell, shell.m_documents->pidDoc);
}

int ZovShell::ViewOps::ClosePlotPlan(ZovShell& shell)
{
    return ViewOps::CloseDiagramSlot(shell, shell.m_documents->plotPlanDoc);
}

// ---------------------------------------------------------------- the block flow diagram

// Deletes "Serialized.BLK", copies the empty template over it, opens, fills and saves it;
// 1 opened. Without "BLKDIG" it says so and opens nothing.
int ZovShell::OpenBlockDiagram()
{
    if (!m_mainWindow)
        return 0;
    // Its file is open: copying over it would draw every block a second time into it.
    if (m_documents->blockDoc) {
        ViewOps::ActivateDocument(m_documents->blockDoc);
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
    CDocument* document = ViewOps::CreateBlockDiagramFromTemplate(*this, path.c_str(), title.c_str());
    if (!document)
        return 0;
    if (auto* hooks = dynamic_cast<CItemHooks*>(document))
        RegisterDocument(hooks);
    m_documents->blockDoc = document;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
        frame->NotifyDiagramOpened();
    return 1;
}

CDocument* ZovShell::ViewOps::CreateBlockDiagramFromTemplate(ZovShell& shell, const char* path, const char* title)
{
    CWinApp* app = AfxGetApp();
    if (!app || !path)
        return nullptr;
    // A failed copy shows as a failed open.
    CopyFile(platform::PathJoin(shell.GetSourceDir().str(), blockflow::kTemplateFolder, blockflow::kBlockTemplate).c_str(), path, FALSE);
    CDocument* document = app->OpenDocumentFile(path);
    if (!document)
        return nullptr;
    document->SetPathName(path, TRUE);
    ViewOps::LoadBlockDiagramObjects(shell, document);
    document->SetTitle(title ? title : "");
    return document;
}

int ZovShell::ViewOps::LoadBlockDiagramObjects(ZovShell& shell, CDocument* document)
{
    auto* hooks = dynamic_cast<CItemHooks*>(document);
    CIdList ids;
    if (!hooks || !TreeOps::GetSimulatorModelIds(shell, &ids))
        return 0;
    if (shell.m_objTree)
        shell.m_objTree->GetSourceStreamIds(blockflow::kProjectSource, ids, blockflow::kAnyStreamKind);
    hooks->OnObjectsAdded(&ids);
    document->OnSaveDocument(document->GetPathName().c_str());
    return 1;
}

// Lays the block flow diagram out anew into "BLKDIG" (an open diagram is reopened over it);
// 0 without a simulator.
int ZovShell::RegenerateBlockDiagram()
{
    if (!HasSimulator())
        return 0;
    // An open diagram holds the block-diagram file and writes it back when it goes: it goes
    // before the file is made anew, and comes back over the new file.
    const int reopen = ViewOps::CloseBlockDiagram(*this);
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

int ZovShell::ViewOps::GetSimBlockInsertionPoint(const ZovShell& shell, DWORD_PTR modelId, int* x, int* y, int* z)
{
    CString source, area, block;
    if (!shell.m_objTree || !x || !y || !z || !shell.m_objTree->GetInfoSimModel(modelId, source, area, block))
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
        return ViewOps::ClosePfd(*this);
    if (m_documents->pfdDoc)
        return ViewOps::ActivateDocument(m_documents->pfdDoc);
    return ViewOps::OpenPfd(*this);
}

// With open set: activates the open P&ID, or opens it; with open 0: closes it.
int ZovShell::ShowPidDiagram(int open)
{
    if (!open)
        return ViewOps::ClosePidDiagram(*this);
    if (m_documents->pidDoc)
        return ViewOps::ActivateDocument(m_documents->pidDoc);
    return ViewOps::OpenPidDiagram(*this, GetProjectName().c_str());
}

int ZovShell::ViewOps::OpenPfd(ZovShell& shell)
{
    return ViewOps::OpenProcessFlowDocument(shell, pfdflow::kPfdDocumentFile, pfdflow::kPfdTitleFormat, pfdflow::kPfdObjectFile,
                                   pfdflow::kPfdMode, shell.m_documents->pfdDoc);
}

int ZovShell::ViewOps::OpenPidDiagram(ZovShell& shell, const char* projectName)
{
    if (!shell.m_mainWindow)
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
    return ViewOps::OpenProcessFlowDocument(shell, fileName.c_str(), pfdflow::kPidTitleFormat, pfdflow::kPidObjectFile, pfdflow::kPidMode,
                                   shell.m_documents->pidDoc);
}

int ZovShell::ViewOps::OpenProcessFlowDocument(ZovShell& shell, const char* fileName, const char* titleFormat, const char* objectFile, int mode,
                                      CDocument*& slot)
{
    // Without a project there is no scenario folder to hold the document file, and a path
    // without a folder would write into whatever folder the program runs in.
    if (!shell.m_mainWindow || !shell.IsProjectOpen())
        return 0;
    if (slot) {
        ViewOps::ActivateDocument(slot);
        return 1;
    }
    const std::string path = platform::PathJoin(shell.ProjectFolder(0).str(), fileName);
    CString caption, title;
    shell.GetProjectCaption(caption);
    title.Format(titleFormat, caption.c_str());
    DeleteFile(path.c_str());
    CDocument* document = nullptr;
    {
        // The process flow diagram keeps the project file released while it is made; the
        // template's copy releases it for the generators in either case.
        std::unique_ptr<pfdflow::ProjectFileRelease> released;
        if (mode == pfdflow::kPfdMode)
            released = std::make_unique<pfdflow::ProjectFileRelease>();
        document = ViewOps::CreatePfdFromTemplate(shell, path.c_str(), title.c_str());
        if (!document)
            return 0;
        ViewOps::LoadDiagramDocument(shell, document, objectFile, mode);
    }
    if (auto* hooks = dynamic_cast<CItemHooks*>(document))
        shell.RegisterDocument(hooks);
    slot = document;
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
        frame->NotifyDiagramOpened();
    return 1;
}

CDocument* ZovShell::ViewOps::CreatePfdFromTemplate(ZovShell& shell, const char* path, const char* title)
{
    CWinApp* app = AfxGetApp();
    if (!app || !path)
        return nullptr;
    CopyFile(platform::PathJoin(shell.GetSourceDir().str(), blockflow::kTemplateFolder, pfdflow::kPfdTemplate).c_str(), path, FALSE);
    {
        pfdflow::ProjectFileRelease released;
        const char* blocks = projectfiles::kBlockDiagramFile;
        if (_vl_ld_57(blocks))
            _vl_ld_33(blocks);
        if (DwgInitGenerateInfo(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), shell.m_objTree, 0, 1))
            ResolveCollisions(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), shell.m_userInstance);
    }
    CDocument* document = app->OpenDocumentFile(path);
    if (!document)
        return nullptr;
    document->SetPathName(path, TRUE);
    document->SetTitle(title ? title : "");
    return document;
}

int ZovShell::ViewOps::LoadDiagramDocument(ZovShell& shell, CDocument* document, const char* objectFile, int mode)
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
    if (!shell.GetComponentIds(&components))
        return 0;
    CIdList streams;
    {
        pfdflow::ProjectFileRelease released;
        TreeOps::GetStreamIds(shell, &streams, blockflow::kAnyStreamKind);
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

void ZovShell::ViewOps::ReopenPfd(ZovShell& shell)
{
    if (ViewOps::ClosePfd(shell))
        ViewOps::OpenPfd(shell);
}

// Places every component anew; an open process flow diagram is reopened over the result.
int ZovShell::GeneratePfdPositions()
{
    int result = 0;
    {
        CWaitCursor wait;
        if (ViewOps::ProjectHasComponents(*this)) {
            pfdflow::ProjectFileRelease released;
            result = DwgInitGenerateInfo(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), m_objTree, 1, 1);
        }
    }
    ViewOps::ReopenPfd(*this);
    return result;
}

bool ZovShell::ViewOps::ProjectHasComponents(const ZovShell& shell)
{
    CIdList ids;
    return shell.IsProjectOpen() && shell.m_objTree && shell.m_objTree->GetTreeVlCompIds(ids) && ids.GetCount() > 0;
}

int ZovShell::ViewOps::OpenReferenceFile(const char* typeCode, CString& symbolDefinition)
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

int ZovShell::ViewOps::PlaceComponentInDiagram(ZovShell& shell, DWORD_PTR id, int factor, const char* defaultPoint, const char* objectFile)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
    CString source, area, record, display, code;
    if (!shell.m_objTree->GetInfoVlComp(id, source, area, record, &display, &code))
        return 0;
    std::string insertion = defaultPoint;
    if (const CZOVObjTreeNode* creator = node->Creator()) {
        int x = 0, y = 0, z = 0;
        if (!ViewOps::GetSimBlockInsertionPoint(shell, creator->Id(), &x, &y, &z))
            x = y = z = 0;
        char text[kPointTripletTextSize] = {};
        FormatPointTriplet(x * factor, y, z, text);
        insertion = text;
    }
    CString symbol;
    if (!ViewOps::OpenReferenceFile(code.c_str(), symbol))
        return 0;
    pfdflow::EnsurePlacementFile(objectFile);
    // The symbol definition is always given, so "Compdef File" is written, empty for a type the
    // reference file does not know.
    return WriteDiagramPlacement(objectFile, record.c_str(), insertion.c_str(), symbol.c_str());
}

int ZovShell::ViewOps::PlaceComponentInPfd(ZovShell& shell, DWORD_PTR id)
{
    return ViewOps::PlaceComponentInDiagram(shell, id, pfdflow::kPfdFactor, pfdflow::kPfdDefaultPoint, pfdflow::kPfdObjectFile);
}

int ZovShell::ViewOps::PlaceComponentInPidDiagram(ZovShell& shell, DWORD_PTR id)
{
    return ViewOps::PlaceComponentInDiagram(shell, id, pfdflow::kPidFactor, pfdflow::kPidDefaultPoint, pfdflow::kPidObjectFile);
}

// Stores the flag and its install setting; an open process flow diagram is reopened in it.
void ZovShell::SetPfdVelmarMode(int flag)
{
    m_install->pfdProductMode = flag ? 1 : 0;
    VlRegSetInstallSetting(pfdflow::kVelmarModeSetting, flag ? "On" : "Off");
    CWaitCursor wait;
    if (ViewOps::ClosePfd(*this)) {
        wait.Restore();
        ViewOps::OpenPfd(*this);
    }
}
