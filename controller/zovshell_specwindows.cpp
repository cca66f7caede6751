// Requests of the specification and spreadsheet windows: a component's spec sheet saved, sized
// or evaluated, and the item edits of the multiple-component spreadsheets (add, delete, copy, cut,
// paste) and their save. Each finds its items through the object tree and leaves the trees shown
// up to date.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/evaluationops.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"

#include "imports/object_tree/objtree.h"
#include "imports/project_model/libraryobjects.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns requests that name items by source, area and component into work on object tree ids. A
// handler looks the names up in m_objTree, where id 0 means not found and usually ends the request
// quietly, then passes the ids to the item, tree or evaluation operations. Changes to the trees
// are queued first and shown by FlushTreeChanges, so the flush has to come last. Requests on
// several items carry parallel lists of lines, which ItemsOfSpreadsheet resolves for delete, copy
// and cut.
constexpr const char* kSheetDescriptionSlot = "CpItemDescription";
constexpr const char* kDeleteCaption = "Delete selected items?";
constexpr const char* kDeleteQuestion = "Are you sure you want to delete selected items?";
constexpr int kWithClassDialog = 1;
constexpr int kNoParameterScreen = 0;

// Null gives no lines. A newline at the end adds no entry, but an empty line in between does:
// "a\nb\n" gives 2 entries, "a\n\nb" gives 3. ItemsOfSpreadsheet relies on this when it compares
// the lengths.
std::vector<std::string> Lines(const char* text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text ? text : "");
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

void ZovShell::OnPostprocessSsmDocument(const char* source, const char* area, const char* component)
{
    // A sheet this program opened is taken back whole (its rename included); another sheet's
    // component shows its description.
    if (!BasisOps::TakeBackEditedSpecs(*this))
        BasisOps::ShowEditedDescription(*this, source, area, component);
}

void ZovShell::OnEditItemSmmDocument(const char* source, const char* area, const char* component)
{
    // An edited item gets the same treatment as a saved sheet, including the take-back of a
    // pending edit.
    OnPostprocessSsmDocument(source, area, component);
}

// The description the spec sheet may have changed is the component's name in the trees.
void ZovShell::BasisOps::ShowEditedDescription(ZovShell& shell, const char* source, const char* area, const char* component)
{
    if (!component || !*component || !shell.m_objTree)
        return;
    CString description;
    {
        // The block ends the lives of the project and the component object before the tree is
        // touched; just the description is carried out of it.
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
        if (!project.IsValid())
            return;
        CvlProjectObject object(component, VL_CLASS_COMPONENT, &project, 0);
        if (!object.IsValid())
            return;
        object.GetValue(kSheetDescriptionSlot, description);
    }
    const DWORD_PTR id = shell.m_objTree->GetVlCompId(source, area, component);
    if (!id)
        return;
    // The new name must be in the tree before the item is queued and flushed, or the trees would
    // be redrawn with the old one.
    shell.m_objTree->SetDisplayName(id, description.c_str());
    TreeOps::RefreshItemAttribute(shell, id);
    TreeOps::QueueUpdated(shell, id);
    shell.FlushTreeChanges();
}

void ZovShell::OnEvaluateSsmDocument(const char* source, const char* area, const char* component)
{
    // The result of the evaluation is not looked at, so the flush follows in either case.
    EvaluationOps::EvaluateItem(*this, source, area, component);
    FlushTreeChanges();
}

void ZovShell::OnSizingSsmDocument(const char* source, const char* area, const char* component)
{
    // A missing tree and an unknown component both end as id 0, so one test below covers them.
    const DWORD_PTR id = m_objTree ? m_objTree->GetVlCompId(source, area, component) : 0;
    if (!id)
        return;
    TreeOps::RefreshItemAttribute(*this, id);
    FlushTreeChanges();
}

void ZovShell::OnAddItemSmmDocument(const char* source, const char* area, const char* classLabel,
                                    const char* subClassLabel, const char* thirdLabel, const char* classCode)
{
    // The area must already be in the tree; otherwise the request is dropped. The labels and class
    // code are handed on unchecked.
    const DWORD_PTR areaId = m_objTree ? m_objTree->GetAreaId(source, area) : 0;
    if (areaId)
        ItemOps::AddComponentUnderNode(*this, areaId, kNoParameterScreen, classLabel, subClassLabel, thirdLabel, classCode,
                              kWithClassDialog);
}

// The components entry i of the three lists names; false unless every list holds count entries.
bool ZovShell::BasisOps::ItemsOfSpreadsheet(const ZovShell& shell, const char* sources, const char* areas, const char* components, int count,
                                  CIdList& ids)
{
    const std::vector<std::string> sourceList = Lines(sources);
    const std::vector<std::string> areaList = Lines(areas);
    const std::vector<std::string> componentList = Lines(components);
    // A negative count would become a huge number in the cast, so it is taken as 0 and then
    // matches empty lists only.
    const auto expected = static_cast<std::size_t>(count < 0 ? 0 : count);
    // The lists are read by a common index below, so lists of unequal length are refused before
    // any id is added.
    if (!shell.m_objTree || sourceList.size() != expected || areaList.size() != expected || componentList.size() != expected)
        return false;
    // A component that the tree does not know is skipped, and the result is still true. With a
    // count of 3 and one unknown name, ids gets 2 entries; callers that need all of them compare
    // GetCount with count.
    for (std::size_t i = 0; i < expected; ++i)
        if (const DWORD_PTR id =
                shell.m_objTree->GetVlCompId(sourceList[i].c_str(), areaList[i].c_str(), componentList[i].c_str()))
            ids.AddTail(id);
    return true;
}

// Unlike copy and cut, this does not ask for a complete list: the items that were found are
// deleted after the user agrees.
void ZovShell::OnDeleteItemsSmmDocument(const char* sources, const char* areas, const char* components, int count)
{
    CIdList ids;
    if (!BasisOps::ItemsOfSpreadsheet(*this, sources, areas, components, count, ids))
        return;
    // AskYesNo is given no text of its own, so the caption and question have to be set before it.
    ProjectOps::SetQuestion(*this, kDeleteCaption, kDeleteQuestion);
    if (ProjectOps::AskYesNo(*this))
        ItemOps::DeleteComponents(*this, &ids);
}

void ZovShell::OnCopyItemsSmmDocument(const char* sources, const char* areas, const char* components, int count)
{
    CIdList ids;
    // All or nothing: with 3 items requested and 2 found, nothing is copied.
    if (BasisOps::ItemsOfSpreadsheet(*this, sources, areas, components, count, ids) && ids.GetCount() == count)
        ItemOps::CopyComponents(*this, &ids);
}

void ZovShell::OnCutItemsSmmDocument(const char* sources, const char* areas, const char* components, int count)
{
    CIdList ids;
    // The same full match as for a copy, so a selection is not cut in part.
    if (BasisOps::ItemsOfSpreadsheet(*this, sources, areas, components, count, ids) && ids.GetCount() == count)
        ItemOps::CutComponents(*this, &ids);
}

void ZovShell::OnPasteItemsSmmDocument(const char* source, const char* area)
{
    const DWORD_PTR areaId = m_objTree ? m_objTree->GetAreaId(source, area) : 0;
    if (!areaId)
        return;
    CIdList added;
    // Fills the list of new components, which the next step queues for the trees. The area is
    // queued too, as its contents have changed, and one flush shows both.
    ItemOps::PasteComponents(*this, areaId, &added);
    TreeOps::QueueAddedList(*this, &added);
    TreeOps::QueueUpdated(*this, areaId);
    FlushTreeChanges();
}

void ZovShell::OnPostprocessSmmDocument(const CvlMultipleComponent* spreadsheet, int classCode)
{
    CStrList names;
    // The names serve only as a test that the spreadsheet can list its objects; the loop below
    // reads the objects themselves.
    if (!spreadsheet || !m_objTree || !spreadsheet->GetContainedObjectNames(names))
        return;
    // Decides how each row is looked up and named. A class that is neither components nor areas is
    // left alone.
    const bool components = CvlZOVLib::IsMultipleComponentUICompClass(classCode) != 0;
    if (!components && !CvlZOVLib::IsMultipleComponentUIAreaClass(classCode))
        return;
    for (int i = 0; i < spreadsheet->GetCount(); ++i) {
        // A row that is null, invalid or unknown to the tree is passed over, and the rows after it
        // are still handled.
        const CvlProjectObject* object = spreadsheet->GetObjAt(i);
        if (!object || !object->IsValid())
            continue;
        DWORD_PTR id = 0;
        CString name;
        if (components) {
            // The parent area object belongs to this code, and the unique_ptr frees it at the end
            // of the row. It is needed because a component is found by its area's name too.
            std::unique_ptr<CvlProjectObject> area(object->GetParentAreaObject());
            if (!area || !area->IsValid())
                continue;
            id = m_objTree->GetVlCompId(object->Fn().c_str(), area->ObjectName().c_str(), object->ObjectName().c_str());
            // A component is shown by its description, an area by its display name, so the two
            // branches fill name from different places.
            object->GetValue(kSheetDescriptionSlot, name);
        } else {
            id = m_objTree->GetAreaId(object->Fn().c_str(), object->ObjectName().c_str());
            object->GetDisplayName(name);
        }
        if (!id)
            continue;
        // An empty name is not written, so the item keeps the one it has in the tree; its
        // attributes are refreshed all the same.
        if (!name.IsEmpty())
            m_objTree->SetDisplayName(id, name.c_str());
        TreeOps::RefreshItemAttribute(*this, id);
        TreeOps::QueueUpdated(*this, id);
    }
    // One flush for the whole spreadsheet.
    FlushTreeChanges();
}
