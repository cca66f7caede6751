// Adding to the open project: areas under a source, components from the area menu and the
// spreadsheets, and equipment dropped from the palette, which becomes a plain component or one
// filled from a unit-cost library, the cost database or an equipment-model library.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"

#include "controller/projectitemnames.h"
#include "controller/projectrecords.h"
#include "controller/workspaceviews.h"

#include "imports/dialogs/zov_dlgs.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/libraryobjects.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/libraryeditors.h"
#include "platform/paths.h"

#include <string>
#include <vector>

namespace {

// FillFromCostSource compares the last part of the chosen path with this name. A match opens the
// cost database with a null name instead of a user database's name.
constexpr const char* kCostDatabaseName = "Nembry";
constexpr const char* kTypeSlot = "type";
constexpr int kCreate = 1;

// A null code counts as an empty one, and letter case is ignored, so "abc" matches "ABC".
bool IsCode(const char* code, const char* wanted)
{
    return CString(code ? code : "").CompareNoCase(wanted) == 0;
}

// Only sets slots on the object in memory; the caller has to commit. A null or empty argument
// leaves its slots as they were.
void SetDescriptionSlots(CvlProjectObject& component, const char* description, const char* type)
{
    if (description && *description) {
        // The display name slot takes the whole description, while the description slot takes only
        // the part that DescriptionNamePart returns.
        component.SetValue(projectrecords::kDisplayNameSlot, description);
        component.SetValue(projectrecords::kDescriptionSlot, projectrecords::DescriptionNamePart(description).c_str());
    }
    if (type && *type)
        component.SetValue(kTypeSlot, type);
}

// What the creators open: the project and the area the component goes under.
struct CreationPlace
{
    // The area's class id is looked up in the project file, so the project has to be constructed
    // before the area object that also points to it.
    CreationPlace(unsigned user, const CString& projectName, const CString& scenario, const char* area)
        : project(user, projectName.c_str(), scenario.c_str()),
          areaObject(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project)
    {
    }
    bool IsValid() const { return project.IsValid() && areaObject.IsValid(); }
    // The inch-pound flag the library choices take: 1 for a project that is not metric.
    int InchPound() const { return CvlZOVLib::GetProjFileUnits(project.ProjectFile().c_str()) ? 0 : 1; }

    // Keep this declared before areaObject: members are initialised in declaration order, whatever
    // the initialiser list says, and areaObject's initialiser uses project.
    CvlProject project;
    CvlProjectObject areaObject;
};

// Removes a component that was made and then not filled, so no half-made object is left in the
// project's loaded file for a later write to keep.
int Abandon(CvlProjectObject& component)
{
    component.Delete();
    // The 0 lets a creator return this call directly as its own failure result.
    return 0;
}

// Makes a library component of the class under the area with its description slots, has fill
// choose and take what goes into it (given the inch-pound flag), and commits it; 1 when made.
// A choice cancelled or failed leaves nothing behind.
template <class Component, class Fill>
int CreateChosenComponent(unsigned user, const CString& projectName, const CString& scenario, const char* area,
                          const char* objectName, const char* description, const char* type, Fill fill)
{
    // Missing names are turned away before the project is opened, so such a call touches nothing.
    if (!area || !*area || !objectName || !*objectName)
        return 0;
    CreationPlace place(user, projectName, scenario, area);
    if (!place.IsValid())
        return 0;
    // The component is given a pointer to the area inside place, so place has to stay alive until
    // the component is committed or abandoned.
    Component component(objectName, &place.areaObject, kCreate);
    if (!component.IsValid())
        return 0;
    SetDescriptionSlots(component, description, type);
    // From here on the component exists, so each failure has to go through Abandon; a plain return
    // would leave the unfilled object behind.
    if (!fill(component, place.InchPound()))
        return Abandon(component);
    // A failed commit is cleaned up like a cancelled choice, so 1 is returned only for a component
    // that was committed.
    return component.Commit() ? 1 : Abandon(component);
}

} // namespace

// Equipment dropped with its item code on an area (0: none preselected): the new component's
// id, 0 when nothing was added.
DWORD_PTR ZovShell::AddNewComponent(const char* itemCode, DWORD_PTR areaId)
{
    if (!itemCode || !*itemCode || !m_objTree)
        return 0;
    // The two lists run in parallel: shown[i] is the display name of areas[i]. The dialog works
    // with display names, and the index leads back to the area's object name.
    std::vector<CString> areas, shown;
    CString choices;
    {
        // This project object lives only inside the block, so it is gone before the dialog opens
        // and before a creator opens the project for itself.
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        if (!project.IsValid())
            return 0;
        CStrList names;
        project.GetAreas(names);
        for (int i = 0; i < names.GetCount(); ++i) {
            const CZOVObjTreeNode* node = m_objTree->GetAreaNode(kProjectSource, names.GetAt(i).c_str());
            areas.push_back(names.GetAt(i));
            // An area without a tree node or display name still adds an empty entry, because
            // skipping it would shift the indexes of the two lists.
            shown.emplace_back(node && node->DisplayName() ? node->DisplayName() : "");
            // Choices are joined by line breaks with none in front: areas shown as "North" and
            // "South" give "North\nSouth".
            choices += (i ? "\n" : "") + shown.back();
        }
    }
    CString source, area, preselected;
    m_objTree->GetInfoArea(areaId, source, area, &preselected);
    char name[ZOV_DLGS_DROP_NAME_SIZE] = {};
    char userTag[ZOV_DLGS_USER_TAG_LENGTH + 1] = {};
    char chosen[ZOV_DLGS_DROP_NAME_SIZE] = {};
    // A cancelled dialog and an empty name both end here, before anything has been created.
    if (!zov_dlgs_drop_comp(m_mainWindow, itemCode, choices.c_str(), preselected.c_str(), name, userTag, chosen) ||
        !*name)
        return 0;
    // GetInfoArea may have put the drop target's area here. It is cleared because the user may
    // choose another one, and because the loop below runs only while area is empty.
    area.Empty();
    for (std::size_t i = 0; i < shown.size() && area.IsEmpty(); ++i)
        if (shown[i] == chosen)
            area = areas[i];
    if (area.IsEmpty())
        return 0;
    CString description;
    TreeOps::MakePaddedKey(name, itemCode, description);
    if (!TreeOps::CheckPipelineAreaRule(*this, description.c_str(), area.c_str()))
        return 0;
    // This has to come before the object name is generated and the component made, since both take
    // the description as it stands after this call.
    MappingOps::MakeUniqueMapKey(*this, kProjectSource, area.c_str(), description, 1);
    CString objectName;
    {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        if (!CvlZOVLib::NamesGenerateNewCompName(project, kProjectSource, description.c_str(), objectName))
            return 0;
    }
    // The item code picks the creator, ignoring case, and any code other than the two library ones
    // gives a plain component. StoreUserTag repeats this choice to find the class id, so a new
    // kind has to be added in both places.
    const int created = IsCode(itemCode, projectrecords::kUnitCostLibraryCode)
                            ? ItemOps::CreateCostDatabaseComponent(*this, area.c_str(), objectName.c_str(), description.c_str(), nullptr)
                        : IsCode(itemCode, projectrecords::kModelLibraryCode)
                            ? ItemOps::CreateLibraryComponent(*this, area.c_str(), objectName.c_str(), description.c_str(), nullptr)
                            : TreeOps::CreateModelComponent(*this, area.c_str(), objectName.c_str(), description.c_str(), nullptr);
    // A component whose library choice was cancelled or failed was never made: nothing to show.
    if (!created)
        return 0;
    // The tag is stored before the node comes: the node's list row is filled as it is added.
    ItemOps::StoreUserTag(*this, area, objectName, itemCode, userTag);
    const DWORD_PTR id =
        m_objTree->AddVlComp(kProjectSource, area.c_str(), objectName.c_str(), projectrecords::DescriptionNamePart(description).c_str(), itemCode);
    // A negative index means the area was not found, and the cache is then left alone.
    if (const int index = FindArea(area.c_str(), kProjectSource); index >= 0)
        m_areaCache->AddComponent(index, objectName);
    TreeOps::SizeAndPlacePlotPlanComponent(*this, id);
    TreeOps::QueueAdded(*this, id);
    FlushTreeChanges();
    ShowComponentParameters(id);
    return id;
}

// Opens the component that a creator has just made and commits the tag to it in a second write. It
// therefore works only after the creator has succeeded.
void ZovShell::ItemOps::StoreUserTag(ZovShell& shell, const CString& area, const CString& objectName, const char* itemCode, const char* userTag)
{
    CreationPlace place(shell.m_userInstance, shell.GetProjectName(), shell.GetScenarioName(), area.c_str());
    const int classId = IsCode(itemCode, projectrecords::kUnitCostLibraryCode) ? VL_CLASS_UCL_COMPONENT
                        : IsCode(itemCode, projectrecords::kModelLibraryCode)  ? VL_CLASS_EML_COMPONENT
                                                               : VL_CLASS_COMPONENT;
    // No create flag is passed here, unlike in CreateChosenComponent: the object is looked up by
    // name, class and area.
    CvlProjectObject component(objectName.c_str(), classId, &place.areaObject);
    if (component.IsValid() && component.SetValue(projectrecords::kUserTagSlot, userTag ? userTag : ""))
        component.Commit();
}

// The fill step asks for a library file first and then for an item in it. Cancelling either one
// makes the step return false, and CreateChosenComponent then deletes the new component.
int ZovShell::ItemOps::CreateLibraryComponent(ZovShell& shell, const char* area, const char* objectName, const char* description, const char* type)
{
    return CreateChosenComponent<CvlEMLObject>(
        shell.m_userInstance, shell.GetProjectName(), shell.GetScenarioName(), area, objectName, description, type,
        [&shell](CvlEMLObject& component, int inchPound) {
            CString file, item;
            if (!CvlEMLLibraryUI::SelectFile(inchPound, shell.m_mainWindow, file))
                return false;
            const CvlEMLLibraryUI library(shell.m_userInstance, file.c_str(), inchPound);
            return library.IsValid() && library.SelectItem(shell.m_mainWindow, item) &&
                   component.GetDataFromLib(file.c_str(), item.c_str());
        });
}

// Works like CreateLibraryComponent, but only the file is chosen here; FillFromCostSource decides
// what the choice refers to and asks for the entry.
int ZovShell::ItemOps::CreateCostDatabaseComponent(ZovShell& shell, const char* area, const char* objectName, const char* description,
                                          const char* type)
{
    return CreateChosenComponent<CvlUCLObject>(
        shell.m_userInstance, shell.GetProjectName(), shell.GetScenarioName(), area, objectName, description, type,
        [&shell](CvlUCLObject& component, int inchPound) {
            CString file;
            return CvlUCLLibraryUI::SelectFile(inchPound, shell.m_mainWindow, file) &&
                   ItemOps::FillFromCostSource(shell, component, file, inchPound);
        });
}

// The chosen "file" may be a library file or the name of a cost database. Returns 0 when a choice
// is cancelled or a step fails, which makes the caller drop the component.
int ZovShell::ItemOps::FillFromCostSource(ZovShell& shell, CvlUCLObject& component, const CString& file, int inchPound)
{
    const CString chosen(platform::FileNameOf(file));
    bool database = false;
    // Without the link no name is treated as a database, not even kCostDatabaseName, and the
    // choice is opened as a library file.
    if (CvlQuilletLink::Exists()) {
        CStrList userDatabases;
        CvlQuilletLink::GetListUserDB(userDatabases, "");
        database = chosen == kCostDatabaseName || userDatabases.Find(chosen.c_str()) >= 0;
    }
    if (database) {
        CvlNembryDBUI costDatabase(shell.m_userInstance, chosen == kCostDatabaseName ? nullptr : chosen.c_str());
        int number = 0;
        CStrList names, values, units;
        // The order matters: SelectItem lets the user pick, GetEntryValues fills the number and
        // the three lists, and AddEntry then passes them to the component.
        return costDatabase.IsValid() && costDatabase.SelectItem(shell.m_mainWindow) &&
                       costDatabase.GetEntryValues(number, names, values, units) &&
                       component.AddEntry(number, names, values, units)
                   ? 1
                   : 0;
    }
    const CvlUCLLibraryUI library(shell.m_userInstance, file.c_str(), inchPound);
    CString item;
    if (!library.IsValid() || !library.SelectItem(shell.m_mainWindow, item) || !component.GetDataFromLib(file.c_str(), item.c_str()))
        return 0;
    const CStrList none;
    // After the library data is in, one entry with empty lists is added, and its result decides
    // whether the component is kept.
    return component.AddEntry(none, none, none);
}

// Follows the same order as a new component: create the node, place it on the plot plan, queue it,
// then flush. No parameters are opened for an area.
int ZovShell::ItemOps::AddAreaToSource(ZovShell& shell, DWORD_PTR sourceId)
{
    const DWORD_PTR id = TreeOps::AddNewArea(shell, sourceId);
    if (!id)
        return 0;
    TreeOps::PlacePlotPlanItem(shell, id);
    TreeOps::QueueAdded(shell, id);
    shell.FlushTreeChanges();
    if (WorkspaceViews* trees = shell.Views())
        trees->RenumberAreaReportGroups();
    return 1;
}

// Does nothing while a class or area spreadsheet is open. Otherwise it adds a component with no
// preset labels or class code and opens its parameters.
int ZovShell::ItemOps::AddProjectComponent(ZovShell& shell, DWORD_PTR areaId)
{
    if (shell.IsAnyClassSpreadsheetOpen() || shell.IsAreaSpreadsheetOpen())
        return 0;
    return ItemOps::AddComponentUnderNode(shell, areaId, 1, "", "", "", "", 0);
}

int ZovShell::ItemOps::AddComponentUnderNode(ZovShell& shell, DWORD_PTR areaId, int openParameters, const char* classLabel,
                                    const char* subClassLabel, const char* thirdLabel, const char* classCode,
                                    int dialogFlag)
{
    // Null labels become empty strings, so callers may pass null for whatever they do not preset.
    CString labels[3] = {classLabel ? classLabel : "", subClassLabel ? subClassLabel : "", thirdLabel ? thirdLabel : ""};
    CString code(classCode ? classCode : "");
    const DWORD_PTR id = TreeOps::CreateComponentUnderNode(shell, areaId, labels[0], labels[1], labels[2], code, dialogFlag);
    if (!id)
        return 0;
    TreeOps::SizeAndPlacePlotPlanComponent(shell, id);
    TreeOps::QueueAdded(shell, id);
    shell.FlushTreeChanges();
    // The parameters open only after the queued tree change has been flushed. Leaving them closed
    // does not change the result, which is 1 once the node exists.
    if (openParameters)
        shell.ShowComponentParameters(id);
    return 1;
}
