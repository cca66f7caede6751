// The controller record's deferred tree update and its registered documents. Operations that add,
// change or delete project items only queue the ids; one flush then tells the explorer trees, the
// registered documents and the object tree in a fixed order and redraws once.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"
#include "controller/diagramdocuments.h"
#include "controller/openprojectstate.h"
#include "controller/viewrefresh.h"

#include "controller/itemhooks.h"
#include "controller/workspaceviews.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kMaxPathLength = 260;
constexpr int kCutPathLength = 256;
constexpr int kProductNameSize = 260;
constexpr const char* kProjectDocumentExtension = ".YQW";
constexpr int kExtensionLength = 4;

CItemHooks* DocumentAt(const CIdList& documents, int index)
{
    return reinterpret_cast<CItemHooks*>(documents.GetAt(index));
}

DWORD_PTR DocumentKey(const CItemHooks* document)
{
    return reinterpret_cast<DWORD_PTR>(document);
}

std::string CurrentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

} // namespace

// ---- Queueing ----

void ZovShell::TreeOps::QueueAdded(ZovShell& shell, DWORD_PTR id) { shell.m_viewRefresh->addedItems.Add(id); }
void ZovShell::TreeOps::QueueUpdated(ZovShell& shell, DWORD_PTR id) { shell.m_viewRefresh->updatedItems.Add(id); }
void ZovShell::TreeOps::QueueDeleted(ZovShell& shell, DWORD_PTR id) { shell.m_viewRefresh->deletedItems.Add(id); }
void ZovShell::TreeOps::QueueAddedStream(ZovShell& shell, DWORD_PTR id) { shell.m_viewRefresh->addedStreams.Add(id); }
void ZovShell::TreeOps::QueueUpdatedStream(ZovShell& shell, DWORD_PTR id) { shell.m_viewRefresh->updatedStreams.Add(id); }
void ZovShell::TreeOps::QueueDeletedStream(ZovShell& shell, DWORD_PTR id) { shell.m_viewRefresh->deletedStreams.Add(id); }

void ZovShell::TreeOps::QueueAddedList(ZovShell& shell, const CIdList* ids) { shell.m_viewRefresh->addedItems.AddEach(ids); }
void ZovShell::TreeOps::QueueUpdatedList(ZovShell& shell, const CIdList* ids) { shell.m_viewRefresh->updatedItems.AddEach(ids); }
void ZovShell::TreeOps::QueueDeletedList(ZovShell& shell, const CIdList* ids) { shell.m_viewRefresh->deletedItems.AddEach(ids); }
void ZovShell::TreeOps::QueueAddedStreamList(ZovShell& shell, const CIdList* ids) { shell.m_viewRefresh->addedStreams.AddEach(ids); }
void ZovShell::TreeOps::QueueUpdatedStreamList(ZovShell& shell, const CIdList* ids) { shell.m_viewRefresh->updatedStreams.AddEach(ids); }
void ZovShell::TreeOps::QueueDeletedStreamList(ZovShell& shell, const CIdList* ids) { shell.m_viewRefresh->deletedStreams.AddEach(ids); }

// ---- Flushing ----

// Applies the queues (deleted, updated, added items, then the same for streams) to the
// explorer trees, the registered documents and the object tree, writes the component order
// and redraws the project document's views once. 0 (queues kept) without a main window.
int ZovShell::FlushTreeChanges()
{
    if (!m_mainWindow)
        return 0;
    SetUpdating(1);
    // The object file is given up for the time of the flush, so that the trees and documents
    // read what is on disk, and taken again for update afterwards.
    const CString projectFile = m_openProject->projectFiles.projectObjectFile.IsEmpty() ? CString("proj")
                                                                            : m_openProject->projectFiles.projectObjectFile;
    const bool released = _vl_ld_57(projectFile.c_str()) && _vl_ld_33(projectFile.c_str());
    for (int selector : {0, 1}) {
        TreeOps::FlushDeleted(*this, selector);
        TreeOps::FlushUpdated(*this, selector);
        TreeOps::FlushAdded(*this, selector);
    }
    if (WorkspaceViews* trees = Views())
        trees->WriteOrderNumbers();
    if (released)
        _vl_ld_32(projectFile.c_str());
    SetUpdating(0);
    if (m_documents->projectDoc)
        m_documents->projectDoc->UpdateAllViews(nullptr, 0);
    return 1;
}

int ZovShell::TreeOps::FlushDeleted(ZovShell& shell, int selector)
{
    CIdQueue& queue = selector ? shell.m_viewRefresh->deletedStreams : shell.m_viewRefresh->deletedItems;
    if (queue.IsEmpty())
        return 1;
    if (WorkspaceViews* trees = shell.Views())
        trees->TakeChanges(ItemChange::Deleted, queue.Ids());
    TreeOps::NotifyDeleted(shell, &queue.IdsForHooks());
    // The nodes leave the object tree only after everybody was told, so the trees and
    // documents could still look them up.
    if (shell.m_objTree) {
        CIdList removed;
        shell.m_objTree->Delete(&queue.Ids(), &removed);
    }
    queue.RemoveAll();
    return 1;
}

int ZovShell::TreeOps::FlushUpdated(ZovShell& shell, int selector)
{
    CIdQueue& queue = selector ? shell.m_viewRefresh->updatedStreams : shell.m_viewRefresh->updatedItems;
    if (queue.IsEmpty())
        return 1;
    if (WorkspaceViews* trees = shell.Views())
        trees->TakeChanges(ItemChange::Updated, queue.Ids());
    TreeOps::NotifyUpdated(shell, &queue.IdsForHooks());
    queue.RemoveAll();
    return 1;
}

int ZovShell::TreeOps::FlushAdded(ZovShell& shell, int selector)
{
    CIdQueue& queue = selector ? shell.m_viewRefresh->addedStreams : shell.m_viewRefresh->addedItems;
    if (queue.IsEmpty())
        return 1;
    if (WorkspaceViews* trees = shell.Views())
        trees->TakeChanges(ItemChange::Added, queue.Ids());
    TreeOps::NotifyAdded(shell, &queue.IdsForHooks());
    queue.RemoveAll();
    return 1;
}

int ZovShell::TreeOps::RefreshSimulatorItems(ZovShell& shell)
{
    TreeOps::LoadSimulatorItemsIntoTree(shell);
    shell.FlushTreeChanges();
    return 1;
}

int ZovShell::TreeOps::RefreshMappedItems(ZovShell& shell, int reload)
{
    static constexpr int kSimulatorStreamClasses[] = {3005, 3205};
    CIdList ids;
    TreeOps::GetSimulatorImpactIds(shell, &ids);
    for (int classId : kSimulatorStreamClasses)
        TreeOps::GetStreamIds(shell, &ids, classId);
    const std::vector<CString> componentAreas = TreeOps::GetComponentAreas(shell, ids);
    TreeOps::QueueDeletedList(shell, &ids);
    shell.FlushTreeChanges();
    if (!reload)
        return 1;
    // The save let the sections and the area lists go, and the flush took the mapped items off the
    // trees: both come back from what the save wrote, so the user works on with the saved mapping.
    MappingOps::ReloadFlowsheetData(shell);
    TreeOps::ReloadMappedItemsIntoTree(shell, componentAreas);
    return 1;
}

// ---- Registered documents ----

// Documents that take the item hooks (the project document and the diagram documents).
// 0 when the document is registered already / not registered; else 1.
int ZovShell::RegisterDocument(CItemHooks* document)
{
    if (!document || IsDocumentRegistered(document))
        return 0;
    m_viewRefresh->registeredDocs.AddTail(DocumentKey(document));
    return 1;
}

int ZovShell::IsDocumentRegistered(CItemHooks* document) const
{
    return m_viewRefresh->registeredDocs.Contains(DocumentKey(document)) ? 1 : 0;
}

int ZovShell::UnregisterDocument(CItemHooks* document)
{
    if (!m_viewRefresh->registeredDocs.Remove(DocumentKey(document)))
        return 0;
    const CDocument* hooked = document->GetHookedDocument();
    for (CDocument** slot : {&m_documents->projectDoc, &m_documents->blockDoc, &m_documents->pfdDoc, &m_documents->pidDoc, &m_documents->plotPlanDoc})
        if (*slot && *slot == hooked)
            *slot = nullptr;
    return 1;
}

// The registered hooks of the document, or null; the document is only compared, so any
// pointer may be asked about.
CItemHooks* ZovShell::FindRegisteredDocument(const CDocument* document) const
{
    if (!document)
        return nullptr;
    for (int index = 0; index < m_viewRefresh->registeredDocs.GetCount(); ++index) {
        CItemHooks* hooks = DocumentAt(m_viewRefresh->registeredDocs, index);
        if (hooks && hooks->GetHookedDocument() == document)
            return hooks;
    }
    return nullptr;
}

int ZovShell::TreeOps::ClearDocuments(ZovShell& shell)
{
    shell.m_viewRefresh->registeredDocs.RemoveAll();
    shell.m_documents->projectDoc = shell.m_documents->blockDoc = shell.m_documents->pfdDoc = shell.m_documents->pidDoc = shell.m_documents->plotPlanDoc = shell.m_documents->spareDoc = nullptr;
    return 1;
}

namespace {

// Calls the hook on every registered document in list order, skipping null entries. A copy of
// the list: a document may unregister itself while it is told. A document that a hook closed
// (it left the list, and may be deleted) is not told any more.
template <typename Hook>
int TellDocuments(const CIdList& documents, Hook hook)
{
    const CIdList snapshot = documents;
    for (int index = 0; index < snapshot.GetCount(); ++index) {
        CItemHooks* document = DocumentAt(snapshot, index);
        if (document && documents.Contains(DocumentKey(document)))
            hook(*document);
    }
    return 1;
}

} // namespace

int ZovShell::TreeOps::NotifyAdded(ZovShell& shell, CIdList* ids)
{
    return TellDocuments(shell.m_viewRefresh->registeredDocs, [ids](CItemHooks& document) { document.OnObjectsAdded(ids); });
}

int ZovShell::TreeOps::NotifyUpdated(ZovShell& shell, CIdList* ids)
{
    return TellDocuments(shell.m_viewRefresh->registeredDocs, [ids](CItemHooks& document) { document.OnObjectsUpdated(ids); });
}

int ZovShell::TreeOps::NotifyDeleted(ZovShell& shell, CIdList* ids)
{
    return TellDocuments(shell.m_viewRefresh->registeredDocs, [ids](CItemHooks& document) { document.OnObjectsDeleted(ids); });
}

int ZovShell::TreeOps::NotifyRenamed(ZovShell& shell, const char* replacement, const char* searched)
{
    return TellDocuments(shell.m_viewRefresh->registeredDocs, [&](CItemHooks& document) {
        document.RenameInPathAndTitle(replacement, searched);
    });
}

// ---- The project document file ----

int ZovShell::TreeOps::MakeYqwFileName(char* buffer, int capacity)
{
    if (!buffer || !*buffer || capacity <= 0)
        return 0;
    std::string name(buffer, strnlen(buffer, static_cast<std::size_t>(capacity)));
    const int folderLength = static_cast<int>(CurrentFolder().size());
    // The folder, the name and the extension must fit a path of 260 characters: a name that
    // would overflow is cut so that the three make 256.
    if (folderLength + static_cast<int>(name.size()) + kExtensionLength > kMaxPathLength)
        name.resize(static_cast<std::size_t>(std::max(0, kCutPathLength - folderLength - kExtensionLength)));
    name += kProjectDocumentExtension;
    if (static_cast<int>(name.size()) >= capacity)
        name.resize(static_cast<std::size_t>(capacity - 1));
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = '\0';
    return 1;
}

int ZovShell::TreeOps::WriteProjectHeaderFile(const char* path)
{
    if (!path || !*path)
        return 0;
    std::array<char, kProductNameSize> product{};
    VlRegGetProductName(product.data(), kProductNameSize);
    CString line;
    line.Format("%s Project: %s\n", product.data(), path);
    return platform::WriteFileAtomically(path, line.str()) ? 1 : 0;
}
