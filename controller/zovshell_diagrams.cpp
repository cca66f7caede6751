// The life of the project's diagram documents and the block flow diagram's operations. A
// diagram is never reopened from an earlier file: each opening copies the empty template over
// the document file, fills the document from the project and saves it; the lasting geometry is
// in the diagram object files.
#include "controller/zovshell.h"

#include "app/itemhooks.h"
#include "controller/mainwindow.h"
#include "diagrams/pointtext.h"
#include "imports/block_layout/diagram.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "project/projectfiles.h"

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

int ZovShell::IsBlockDiagramOpen() const
{
    return m_blockDoc ? 1 : 0;
}

int ZovShell::IsPfdOpen() const
{
    return m_pfdDoc ? 1 : 0;
}

int ZovShell::IsPidDiagramOpen() const
{
    return m_pidDoc ? 1 : 0;
}

int ZovShell::IsPlotPlanOpen() const
{
    return m_plotPlanDoc ? 1 : 0;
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
    return CloseDiagramSlot(m_blockDoc);
}

int ZovShell::ClosePfd()
{
    return CloseDiagramSlot(m_pfdDoc);
}

int ZovShell::ClosePidDiagram()
{
    return CloseDiagramSlot(m_pidDoc);
}

int ZovShell::ClosePlotPlan()
{
    return CloseDiagramSlot(m_plotPlanDoc);
}

// ---------------------------------------------------------------- the block flow diagram

int ZovShell::OpenBlockDiagram()
{
    if (!m_mainWindow)
        return 0;
    // Its file is open: copying over it would draw every block a second time into it.
    if (m_blockDoc) {
        ActivateDocument(m_blockDoc);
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
    m_blockDoc = document;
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
