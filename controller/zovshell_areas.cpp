// Adding and deleting areas: an area or a pipeline area made in the project model, listed in the
// project file under its display name, cached and given its node in the object tree; an area
// deleted with everything in it.
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/areacache.h"

#include "controller/projectrecords.h"

#include "controller/itemnamerules.h"
#include "controller/loadedfilehold.h"
#include "controller/projfile_areadefaults.h"
#include "controller/projectitemnames.h"
#include "controller/zovshell_lifecycle.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/templates.h"
#include "imports/display_name/displaymapper.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projfile.h"

using namespace lifecycle;
using namespace projectrecords;

namespace {

// Class of the template that AddNewArea asks, in the project's units, for the unit of the area
// length.
constexpr int kAreaSpecsClass = 2298;
constexpr int kOriginProject = 2;
// Value of an area's entry in the area list when it was added from the project view; for other
// callers FinishArea writes an empty value there.
constexpr const char* kFromProjectView = "PROJVIEW";
constexpr const char* kAreaLengthSlot = "ArAreaLength";
constexpr const char* kPipelineTitleSlot = "ArPipelineTitle";
constexpr const char* kPipelineTemplate = "Pipeline Area";
constexpr const char* kTemporaryPipeline = "TmpPipeline";
// The one result of the pipeline dialog that lets AddPipelineArea go on to make an area; with a
// different result only the temporary object is cleared away and the id stays 0.
constexpr int kPipelineTitleConfirmed = 1;

// Ties the class of the object to be made to its two status texts. The first is shown before the
// checks, the second only once the area is finished, so a refused addition leaves the first as the
// last text written here.
struct AreaKind
{
    int classId;
    const char* adding;
    const char* added;
};
constexpr AreaKind kPlainArea{VL_CLASS_AREA, "Adding an VELMAR Project Area.", "Completed adding an VELMAR Project Area."};
constexpr AreaKind kPipelineArea{VL_CLASS_PIPELINE_AREA, "Adding an VELMAR Pipeline Area.",
                                 "Completed adding an VELMAR Pipeline Area."};

bool IsNameFree(const char* file, const char* areaName)
{
    const LoadedFileHold hold(file, false);
    return projfile_area_name_free(file, "", areaName) != 0;
}

} // namespace

// An area name that cannot be kept whole or that an area shows already is refused before the
// project is opened: from the project view the user is told, other callers are given the object
// name of the area shown so. True when refused.
bool ZovShell::TreeOps::RefuseAreaName(ZovShell& shell, const char* file, const char* areaName, int fromProjectView, CString& objectName)
{
    // Cleared first, so that on a refusal it stays empty unless an existing area is looked up
    // below: a caller cannot take a name left from an earlier call for the area that stands in the
    // way.
    objectName.Empty();
    if (!IsAcceptableItemName(areaName, "area"))
        return true;
    if (IsNameFree(file, areaName))
        return false;
    if (fromProjectView) {
        CString text;
        text.Format("Unit Area %s already exists", areaName);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    } else {
        // Whether the name is taken was read from the file, but the object name comes from the
        // cached lists, which FinishArea reloads after an addition.
        objectName = shell.m_areaCache->AreaShownAs(areaName);
    }
    return true;
}

// The area's object under a name new to the project; null when it cannot be made.
std::unique_ptr<CvlProjectObject> ZovShell::TreeOps::MakeAreaObject(const CvlProject& project, const char* areaName, int classId)
{
    // The generator is given the project, so the object name can differ from the name the user
    // typed; that one is kept apart, as the display name. Nothing is committed here: when the name
    // is empty or the object invalid, the object is simply destroyed, and otherwise the caller
    // owns it and hands it to FinishArea.
    const CString name = CvlZOVLib::NamesGenerateNewAreaName(project, areaName);
    auto area = std::make_unique<CvlProjectObject>(name.c_str(), classId, &project, 1);
    if (name.IsEmpty() || !area->IsValid())
        return nullptr;
    return area;
}

// The shared end of both ways of adding an area. The order matters: the object is committed, then
// entered in the two records of the file, then the cached lists are read back from that file, and
// last the tree gets its node. The result is the id of that node, so it is 0 without an object
// tree.
DWORD_PTR ZovShell::TreeOps::FinishArea(ZovShell& shell, CvlProjectObject& area, const char* areaName, const char* source, int fromProjectView,
                               const char* treeName, CString& objectName)
{
    area.Commit();
    objectName = area.ObjectName();
    const CString file = area.FnWithPath();
    {
        const LoadedFileHold hold(file.str(), true);
        // Both records are keyed by the object name. The first lists the area, the second gives
        // the name it is shown under, which LoadAreaLists reads back by the same key.
        _vl_ld_13(file.c_str(), kAreaList, objectName.c_str(), fromProjectView ? kFromProjectView : "");
        _vl_ld_13(file.c_str(), kAreaDisplayNames, objectName.c_str(), areaName);
    }
    // Replaces the cached areas of this source with what the file now lists, so it must come after
    // the two entries above or the new area would be absent from the cache. The block above has
    // ended by then, and LoadAreaLists takes a hold of its own.
    shell.LoadAreaLists(file.c_str(), area.Fn().c_str());
    return shell.m_objTree ? shell.m_objTree->AddArea(source, objectName.c_str(), treeName, kOriginProject) : 0;
}

// Adds an area; its id, or 0 when refused (a name already shown: from the project view the
// user is told; from elsewhere objectName names the existing area).
DWORD_PTR ZovShell::AddArea(const char* file, const char* areaName, const char* source, const char* type,
                            const char* length, const char* width, const char* height, int fromProjectView,
                            CString& objectName, int defaultSlots)
{
    CWaitCursor wait;
    status_write_simple(kPlainArea.adding);
    if (TreeOps::RefuseAreaName(*this, file, areaName, fromProjectView, objectName))
        return 0;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    auto area = TreeOps::MakeAreaObject(project, areaName, kPlainArea.classId);
    if (!area)
        return 0;
    const std::pair<const char*, const char*> values[] = {
        {"ArAreaType", type}, {"ArAreaLength", length}, {"ArAreaWidth", width}, {"ArAreaHeight", height}};
    // A null or empty value leaves its slot untouched instead of writing an empty one; pasting
    // relies on this, as it passes null for the type and all three dimensions.
    for (const auto& [slot, value] : values)
        if (value && *value)
            area->SetValue(slot, value);
    CString title;
    // When the mapper has no node data for the name, the name itself becomes the title. This title
    // goes into the object and onto the tree node, while the file's display name record gets
    // areaName.
    if (!DisplayMapper::GetNodeData(areaName, title))
        title = areaName;
    area->SetValue("ArAreaSubAreaTitle", title.c_str());
    area->SetValue("CsContractorSetNumber", "1");
    // Asked for by AddNewArea and by a paste onto a source; a paste onto a report group passes 0
    // and links the new area instead.
    if (defaultSlots)
        area->SetDefaultAreaSlots();
    const DWORD_PTR id = TreeOps::FinishArea(*this, *area, areaName, source, fromProjectView, title.c_str(), objectName);
    status_write_simple(kPlainArea.added);
    return id;
}

// Like AddArea but for a pipeline area, which takes its values from the slots of another object
// rather than from single arguments. The template object is optional and is only read; without it
// the area gets just its title.
DWORD_PTR ZovShell::TreeOps::CreatePipelineArea(ZovShell& shell, const char* file, const char* areaName, const char* source, int fromProjectView,
                                       CString& objectName, const CvlObject* templateObject)
{
    CWaitCursor wait;
    status_write_simple(kPipelineArea.adding);
    if (TreeOps::RefuseAreaName(shell, file, areaName, fromProjectView, objectName))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    auto area = TreeOps::MakeAreaObject(project, areaName, kPipelineArea.classId);
    if (!area)
        return 0;
    if (templateObject) {
        CStrList names, values;
        templateObject->LoadAllSlots(names, values);
        area->UnLoadAllSlots(names, values);
    }
    // Set after the slots are copied, so that areaName stands even when the template object
    // carries a title of its own.
    area->SetValue(kPipelineTitleSlot, areaName);
    const DWORD_PTR id = TreeOps::FinishArea(shell, *area, areaName, source, fromProjectView, areaName, objectName);
    status_write_simple(kPipelineArea.added);
    return id;
}

// Adds an area under a source node from the main area defaults. Gives 0 when the id is no source,
// the project cannot be opened, the defaults give no positive result or AddArea refuses the name.
DWORD_PTR ZovShell::TreeOps::AddNewArea(ZovShell& shell, DWORD_PTR sourceId)
{
    CString source;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSource(sourceId, source))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const int metric = CvlZOVLib::GetProjFileUnits(project.ProjectFile().c_str());
    CString lengthUnit;
    const CvlTemplate* areaSpecs = CvlTemplateList::GetATemplate(kAreaSpecsClass, metric);
    // The unit comes from the template when it exists and has one for the length slot. Otherwise
    // it follows the project's units: a non-zero metric gives "M", zero gives "FEET".
    if (!areaSpecs || !areaSpecs->GetSlotUnits(kAreaLengthSlot, lengthUnit))
        lengthUnit = metric ? "M" : "FEET";
    CString name, type, length, width, height;
    if (projfile_main_area_defaults(name, type, length, width, height, lengthUnit.c_str()) <= 0)
        return 0;
    // Only the project's own source is in the object tree, so its areas go into its own file.
    CString objectName;
    // The first 1 marks the call as coming from the project view, so a name already in use is
    // reported in a message box; the last 1 asks for the default slots.
    return shell.AddArea(project.ProjectFile().c_str(), name.c_str(), source.c_str(), type.c_str(), length.c_str(),
                   width.c_str(), height.c_str(), 1, objectName, 1);
}

// Lets the user fill in a temporary object kept in the clipboard folder and makes the pipeline
// area from it. The temporary object must outlive CreatePipelineArea, which copies its slots, and
// is deleted only afterwards.
DWORD_PTR ZovShell::TreeOps::AddPipelineArea(ZovShell& shell, DWORD_PTR sourceId)
{
    CString source;
    const CString clipboard = CString(vlreg::InstallFolder("ClipboardDir"));
    // The folder is needed as well as the source, because the path of the temporary object is
    // built from it.
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSource(sourceId, source) || clipboard.IsEmpty())
        return 0;
    const std::string path = platform::PathJoin(clipboard.str(), kTemporaryPipeline);
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const int metric = CvlZOVLib::GetProjFileUnits(project.ProjectFile().c_str());
    CvlGenericObjectUI editor(shell.m_userInstance, path.c_str(), 1);
    const CvlTemplate* pipeline = CvlTemplateList::GetATemplate(kPipelineTemplate, metric);
    if (!editor.IsValid() || !pipeline)
        return 0;
    // The dialog shows the template's values for the user to fill in.
    for (const CvlTemplate::Slot& slot : pipeline->Slots())
        editor.Object()->SetValue(slot.name.c_str(), slot.defaultValue.c_str());
    DWORD_PTR id = 0;
    CString title;
    // Three things must hold: the dialog was confirmed, the title slot can be read, and it is not
    // empty. The title becomes the name of the area, so without it there is nothing to add.
    if (editor.EditWithDlg() == kPipelineTitleConfirmed && editor.Object()->GetValue(kPipelineTitleSlot, title) && !title.IsEmpty()) {
        CString objectName;
        id = TreeOps::CreatePipelineArea(shell, project.ProjectFile().c_str(), title.c_str(), source.c_str(), 1, objectName,
                                editor.Object());
    }
    // Reached whether or not the dialog was confirmed and whether or not the area was made, so the
    // temporary object does not stay for the next use.
    CvlGenericObject(shell.m_userInstance, path.c_str(), kTemporaryPipeline).Delete();
    _vl_ld_26(path.c_str());
    return id;
}

// Removes the components first, then the area's object, and only when that succeeded its display
// name and cached entry. The optional list receives the ids that the caller has to treat as gone,
// on success and on failure alike.
int ZovShell::TreeOps::DeleteArea(ZovShell& shell, DWORD_PTR areaId, CIdList* deleted)
{
    CWaitCursor wait;
    CString source, area, shown;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoArea(areaId, source, area, &shown))
        return 0;
    // The components go as each one deleted on its own goes: with their streams, report files
    // and mapping names, so nothing of the area is left behind in the project's files.
    CIdList components;
    // The ids are collected before the first removal, so the loop runs over a fixed list and not
    // over the tree while components are being removed.
    shell.m_objTree->GetAreaVlCompIds(areaId, components);
    CIdList removed;
    for (int i = 0; i < components.GetCount(); ++i)
        shell.RemoveComponent(components.GetAt(i), &removed);
    // The class is looked up because the node may be a plain or a pipeline area, and the object
    // has to be opened with the right one.
    if (!TreeOps::DeleteObjectByName(shell, area.c_str(), 1)) {
        // The area stays, emptied: only its removed components leave the trees.
        if (deleted)
            for (int i = 0; i < removed.GetCount(); ++i)
                deleted->AddTail(removed.GetAt(i));
        return 0;
    }
    {
        const LoadedFileHold hold(shell.ProjectObjectFile(), true);
        _vl_ld_24(shell.ProjectObjectFile(), kAreaDisplayNames, area.c_str());
    }
    // The area need not be cached: Find then gives -1 and there is nothing to remove. This is so,
    // for example, after SaveProjectFileInfo has cleared the lists.
    if (const int index = shell.m_areaCache->Find(area, source); index >= 0)
        shell.m_areaCache->RemoveArea(index);
    if (deleted) {
        // On success the tree supplies the affected ids and the area's own id is added last; the
        // list of removed components serves only the failing path above.
        shell.m_objTree->GetAreaImpactIds(areaId, *deleted);
        deleted->AddTail(areaId);
    }
    return 1;
}

// Deletes one object of the project by its object name. With lookUpClass 0 the object is taken to
// be a component and the file is not asked for its class, so a caller with some other object must
// pass non-zero. A null or empty name gives 0 before the project is opened.
int ZovShell::TreeOps::DeleteObjectByName(ZovShell& shell, const char* name, int lookUpClass)
{
    CWaitCursor wait;
    if (!name || !*name)
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const int classId = lookUpClass ? CvlZOVLib::GetClassId(project.ProjectFile().c_str(), name) : VL_CLASS_COMPONENT;
    CvlProjectObject object(name, classId, &project);
    return object.IsValid() ? object.Delete() : 0;
}
