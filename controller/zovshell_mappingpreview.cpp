// The mapping preview and the reconciliation: the proposed targets of every block go to the
// estimator through the preview file "MAPPREVW" and the map editor; afterwards each block's
// edited targets are compared with its last mapping, so that a dropped target loses its
// component and a renamed one renames it, while new targets are left to the apply step.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"

#include "controller/listtext.h"
#include "controller/mapnode.h"
#include "controller/projectfileaside.h"
#include "controller/projectrecords.h"
#include "project/projectfiles.h"

#include "imports/display_name/displaymapper.h"
#include "imports/model_mapping/mapping.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/premap/premap.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/spec_mapping/mapeditspecs.h"

#include <array>

using namespace projectrecords;

namespace {

// Carries proposed mapping targets out to an editor and back, then applies what was removed or
// renamed there to the project. On the way out, block ids become block names, the keys of the
// preview file; on the way back, the gathered list supplies the ids again. Targets and display
// names travel as newline-separated texts in which line k of one belongs to line k of the other.
// Reconciling is a separate call that needs the edited list and the last mapping, and it works
// through the links of the object tree.
constexpr const char* kPreviewFilePreview = "MAPPREVW";
constexpr const char* kBlocksRecordPreview = "Simulation Models";
constexpr const char* kModelsRecordPreview = "Mapped Models (Source-VELMAR)";
constexpr const char* kConfigurationsRecordPreview = "Mapped Configurations";
constexpr const char* kAreasRecordPreview = "Mapped Areas";
constexpr const char* kDisplaysRecordPreview = "Mapped Display Names";
constexpr std::array<const char*, 5> kPreviewRecordsPreview = {kBlocksRecordPreview, kModelsRecordPreview, kConfigurationsRecordPreview,
                                                        kAreasRecordPreview, kDisplaysRecordPreview};
constexpr int kPreviewModePreview = 1;

// The texts joined by "\n", either alone when the other is empty.
CString JoinTwoForPreview(const CString& first, const CString& second)
{
    // With "A" and "B\nC" the result is "A\nB\nC"; an empty part adds no blank line, which would
    // shift the lines that follow.
    if (first.IsEmpty())
        return second;
    return second.IsEmpty() ? first : first + "\n" + second;
}

std::vector<CString> LinesForPreview(const CString& text)
{
    CStrList list;
    list.AddTextList(text.c_str(), '\n');
    std::vector<CString> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetAt(i));
    return lines;
}

// A display list shorter than its target list gives an empty string here, which the reconciliation
// takes as no new name.
CString LineAtForPreview(const std::vector<CString>& lines, std::size_t index)
{
    return index < lines.size() ? lines[index] : CString();
}

// The text a display name shows: from its fifteenth character when longer than the key.
CString ShownTextForPreview(const CString& display)
{
    // With a key of fourteen characters, a text of twenty shows its last six, while one of exactly
    // fourteen is shown whole and not as an empty name.
    return display.GetLength() > kKeyLength ? display.Mid(kKeyLength) : display;
}

// The name a display name shows for its entry: the part after the entry's model key when it
// begins with that key, else all of it, as the estimator may type it in the preview.
CString NamePartForPreview(const CString& display, const CString& entry)
{
    // A display name that is just the key passes this test and leaves an empty name, which later
    // means no rename. A text shorter than the key is taken whole.
    CString name = display.GetLength() >= kKeyLength && display.Left(kKeyLength) == entry.Left(kKeyLength)
                       ? display.Mid(kKeyLength)
                       : display;
    name.Trim();
    return name;
}

} // namespace

// The result list is emptied first, so a failed or cancelled preview leaves the caller without
// stale targets. The current lists are saved before the editor opens, and the file must be written
// before it is edited and read.
int ZovShell::MappingOps::PreviewMappingTargets(ZovShell& shell, const MapNodeList& gathered, MapNodeList& edited)
{
    edited.RemoveAll();
    MappingOps::SaveMappedAreas(shell, projectfiles::kMappingFile);
    if (!MappingOps::WritePreviewFile(shell, gathered) || !MappingOps::EditPreviewFile(shell))
        return 0;
    return MappingOps::ReadPreviewFile(shell, gathered, edited);
}

int ZovShell::MappingOps::WritePreviewFile(ZovShell& shell, const MapNodeList& list)
{
    // Lives until the function returns, so it covers the creation, the writing and the closing of
    // the preview file.
    const ProjectFileAside aside(shell.ProjectObjectFile());
    _vl_ld_26(kPreviewFilePreview);
    if (_vl_af3_11(kPreviewFilePreview) != OBJF_OK)
        return 0;
    // The records are created up front, whether or not a block has something to put in them.
    for (const char* record : kPreviewRecordsPreview)
        _vl_af3_12(kPreviewFilePreview, record);
    // The result for a single block is not checked: one that is no longer in the tree is skipped
    // and the others are still written.
    list.ForEach([&shell](const CMapNode& node) {
        MappingOps::WritePreviewBlock(shell, node.blockId, node.configuration.c_str(), node.targets.c_str(), node.displayNames.c_str());
    });
    return _vl_af3_4(kPreviewFilePreview) == OBJF_OK ? 1 : 0;
}

int ZovShell::MappingOps::WritePreviewBlock(ZovShell& shell, DWORD_PTR blockId, const char* configuration, const char* targets,
                                const char* displayNames)
{
    CString source, area, block;
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(blockId) : nullptr;
    if (!node || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block))
        return 0;
    const char* name = block.c_str();
    _vl_ld_13(kPreviewFilePreview, kBlocksRecordPreview, name, "");
    // The configuration goes in as the first line, before the targets. Reading relies on this
    // position to take it off again for a configuration model.
    _vl_ld_13(kPreviewFilePreview, kModelsRecordPreview, name, JoinTwoForPreview(configuration, targets).c_str());
    _vl_ld_13(kPreviewFilePreview, kDisplaysRecordPreview, name, displayNames ? displayNames : "");
    CString mapped;
    // A block gets this record just when its model takes a configuration and it already has
    // components, since the text pairs the stored configuration with their names.
    if (IsConfigModel2(node->Model()) && MappingOps::GetMappedComponentNames(shell, blockId, mapped))
        _vl_ld_13(kPreviewFilePreview, kConfigurationsRecordPreview, name,
                  JoinTwoForPreview(premap_stored_configuration(name), mapped).c_str());
    return 1;
}

int ZovShell::MappingOps::EditPreviewFile(ZovShell& shell)
{
    return MapEditSpecs(shell.m_mainWindow, shell.m_userInstance, kPreviewFilePreview, kPreviewModePreview) ? 1 : 0;
}

int ZovShell::MappingOps::ReadPreviewFile(ZovShell& shell, const MapNodeList& gathered, MapNodeList& edited)
{
    const ProjectFileAside aside(shell.ProjectObjectFile());
    if (!_vl_ld_31(kPreviewFilePreview))
        return 0;
    // Walks the gathered list and not the file, because the file knows blocks by name only. A
    // block that cannot be read is left out, and the reconciliation then leaves its components
    // alone.
    gathered.ForEach([&shell, &edited](const CMapNode& node) {
        CMapNode read;
        read.blockId = node.blockId;
        if (MappingOps::ReadPreviewBlock(shell, node.blockId, read.configuration, read.targets, read.displayNames))
            edited.Append(read);
    });
    _vl_ld_33(kPreviewFilePreview);
    return 1;
}

int ZovShell::MappingOps::ReadPreviewBlock(ZovShell& shell, DWORD_PTR blockId, CString& configuration, CString& targets, CString& displayNames)
{
    CString source, area, block;
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(blockId) : nullptr;
    if (!node || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block))
        return 0;
    CString models;
    _vl_ld_10(kPreviewFilePreview, kModelsRecordPreview, block.c_str(), models);
    configuration.Empty();
    targets = models;
    if (IsConfigModel2(node->Model()) && !models.IsEmpty()) {
        // For "A\nB\nC" the break is at 1, so the configuration is "A" and the targets are "B\nC".
        // Without a break the whole text is the configuration and no targets remain.
        const int end = models.Find('\n');
        configuration = end < 0 ? models : models.Left(end);
        targets = end < 0 ? CString() : models.Mid(end + 1);
    }
    // The display names decide the result, so the other two texts may already be filled when 0 is
    // returned.
    return _vl_ld_10(kPreviewFilePreview, kDisplaysRecordPreview, block.c_str(), displayNames) ? 1 : 0;
}

void ZovShell::MappingOps::ReconcileMappingTargets(ZovShell& shell, const MapNodeList& lastMapping, const MapNodeList& edited)
{
    // Pairs the lists by block id, so their order does not matter. A block found in just one of
    // them is not touched.
    lastMapping.ForEach([&](const CMapNode& last) {
        edited.ForEach([&](const CMapNode& now) {
            if (now.blockId == last.blockId)
                MappingOps::ReconcileBlock(shell, last, now);
        });
    });
}

void ZovShell::MappingOps::ReconcileBlock(ZovShell& shell, const CMapNode& last, const CMapNode& edited)
{
    const std::vector<CString> lastTargets = LinesForPreview(last.targets);
    const std::vector<CString> lastDisplays = LinesForPreview(last.displayNames);
    const std::vector<CString> editedTargets = LinesForPreview(edited.targets);
    const std::vector<CString> editedDisplays = LinesForPreview(edited.displayNames);
    for (std::size_t k = 0; k < lastTargets.size(); ++k) {
        const CString& entry = lastTargets[k];
        // Fetched again for each target, because a deletion in an earlier round has changed the
        // tree.
        const CZOVObjTreeNode* block = shell.m_objTree ? shell.m_objTree->GetNode(last.blockId) : nullptr;
        // Zero when the block has left the tree, the line is empty or no component is linked; both
        // the deletion and the rename are then skipped.
        const DWORD_PTR linked = block && !entry.IsEmpty() ? block->FindLink(entry.c_str()) : 0;
        std::size_t j = 0;
        while (j < editedTargets.size() && editedTargets[j] != entry)
            ++j;
        if (j == editedTargets.size()) {
            if (linked) {
                ItemOps::DeleteComponent(shell, linked);
                // The node leaves the object tree, and with it the block's link, also when no
                // window shows the trees to take the deletion.
                TreeOps::FlushDeleted(shell, 0);
            }
            continue;
        }
        // The new name is taken at line j and the old one at line k, as the editor may have moved
        // the target. They are compared without regard to letter case, so a change of case alone
        // renames nothing.
        const CString newTail = NamePartForPreview(LineAtForPreview(editedDisplays, j), entry);
        // A display name without a name part names nothing to show: no rename.
        if (linked && !newTail.IsEmpty() &&
            newTail.CompareNoCase(NamePartForPreview(LineAtForPreview(lastDisplays, k), entry)) != 0)
            MappingOps::RenameMappedComponent(shell, linked, entry, newTail);
    }
}

void ZovShell::MappingOps::RenameMappedComponent(ZovShell& shell, DWORD_PTR componentId, const CString& entry, const CString& newTail)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    // Both objects must be valid before anything is changed, so the project, the display map and
    // the tree keep the old name together when the component cannot be opened.
    CvlProjectObject component(entry.c_str(), VL_CLASS_COMPONENT, &project);
    if (!project.IsValid() || !component.IsValid())
        return;
    const CString key = entry.Left(kKeyLength);
    // The key is put in front unless the name already begins with it, so it is not doubled. The
    // display slot and the display map get this full text, the other slots and the tree the shown
    // part.
    const CString display = newTail.Left(kKeyLength) == key ? newTail : key + newTail;
    const CString shown = ShownTextForPreview(display);
    component.SetValue(kDisplayNameSlot, display.c_str());
    component.SetValue(kDescriptionSlot, shown.c_str());
    component.SetValue(kUserTagSlot, shown.c_str());
    component.Commit();
    DisplayMapper::AddNode(entry.c_str(), display.c_str());
    // The tree is used without a check: the component id came from a link found in it. The update
    // is queued before the flush so that the flush includes it.
    shell.m_objTree->SetDisplayName(componentId, shown.c_str());
    TreeOps::RefreshItemAttribute(shell, componentId);
    TreeOps::QueueUpdated(shell, componentId);
    shell.FlushTreeChanges();
}
