// Adding and removing components: a component made under its area with a key unique in the area
// and an object name unique in the project, its record written, cached and given its node in the
// object tree; a component removed with its streams, report file, item-report and sizing records
// and its mapping names.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/areacache.h"
#include "controller/openprojectstate.h"

#include "controller/projectrecords.h"

#include "controller/itemnamerules.h"
#include "controller/loadedfilehold.h"
#include "controller/projectitemnames.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/list/list2.h"
#include "imports/model_mapping/modelmap.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projfile_names.h"

using namespace projectrecords;

namespace {

// Answers of the component dialog that SelectComponentClass acts on; any other answer ends the
// selection with 0.
constexpr int kSelectChosen = 1;
constexpr int kSelectClassify = 2;
constexpr const char* kBuildingsCode = "BCIVBUILDING";
constexpr const char* kReportFileSlot = "ITEM COSTS REPORT FILE";
constexpr const char* kReportsFolder = "REPORTS.$$$";
// DeleteComponentStreams deletes only streams of these classes. Connected streams of other classes
// stay in the project.
constexpr int kDeletedStreamClasses[] = {3105, 3205};

// A null name is shown as empty text, so the format's %s always has a string to read.
void Show(const char* format, const char* name)
{
    CString text;
    text.Format(format, name ? name : "");
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Gives a slot a value only where the lists have none, so what the caller supplied wins. With
// questionIsMissing, a lone "?" also counts as none: AddComponent replaces a description of "?"
// with the component's name, but leaves a user tag of "?" as it is.
void SetMissingSlot(CStrList& names, CStrList& values, const char* slot, const char* value, bool questionIsMissing)
{
    CString current;
    const bool present = list2_get_slot_value(&names, &values, slot, current);
    if (!present || current.IsEmpty() || (questionIsMissing && current == "?"))
        list2_add_slot_value(&names, &values, slot, value);
}

// Pairs a first-level class label from the dialog with the class code it stands for.
struct LabelCode
{
    const char* label;
    const char* code;
};
// SelectComponentClass looks here, ignoring case, before it asks CvlZOVLib::ConvertClassToCode.
// The two library codes are also the ones CreateComponentRecord sends to ItemOps.
constexpr LabelCode kLabelCodes[] = {
    {"Unit Cost Library", kUnitCostLibraryCode},
    {"Equipment Model Library", kModelLibraryCode},
    {"Buildings", kBuildingsCode},
};

} // namespace

// Returns the new tree node's id, or 0 when the name is refused, the area is unknown or the record
// can't be created. It is also 0 when there is no object tree, although the record has been
// written by then. The name and area are checked before anything is stored.
DWORD_PTR ZovShell::AddComponent(const char* file, const char* name, const char* source, CStrList* slotNames,
                                 CStrList* slotValues, const char* extraCards, const char* classCode, const char* area,
                                 int slotsGiven, DWORD_PTR modelId)
{
    status_write_simple("Adding an VELMAR Project Area Component. Please wait ...");
    if (!IsAcceptableItemName(name, "component"))
        return 0;
    CString modelSource, modelArea, block, blockModel;
    // When modelId leads to a simulator model, its block model becomes the new record's type, and
    // the node is later added with AddMappedVlComp to keep the link to the model. Otherwise the
    // type is passed as null.
    const bool mapped = m_objTree && m_objTree->GetInfoSimModel(modelId, modelSource, modelArea, block, nullptr,
                                                                &blockModel);
    if (FindArea(area, source) < 0) {
        Show("Unit Area %s not found", area);
        return 0;
    }
    // Null lists count as empty ones, so the steps below need no further null checks.
    CStrList names = slotNames ? *slotNames : CStrList();
    CStrList values = slotValues ? *slotValues : CStrList();
    // A caller that passes slotsGiven vouches for its lists, as CreateComponentUnderNode does
    // after filling both slots itself. Otherwise the user tag and the description fall back to the
    // component's name.
    if (!slotsGiven) {
        SetMissingSlot(names, values, kUserTagSlot, name, false);
        SetMissingSlot(names, values, kDescriptionSlot, name, true);
        status_write_simple("Completed creating all VELMAR fields.");
        status_write_simple("Saving the new VELMAR project component.");
        m_openProject->questionText.Empty();
        TreeOps::ConvertProcessEquipmentClass(*this, classCode);
        status_write_simple("Generated the new VELMAR project component.");
    }
    // The order matters: the display key is first made unique within the area, and the object name
    // then starts from that result and is made unique with no area given. The two are equal unless
    // the second step has to change the name, so later code must not swap them: records are found
    // by object name, while users see the display key.
    CString displayKey;
    TreeOps::MakePaddedKey(name, classCode, displayKey);
    MappingOps::MakeUniqueMapKey(*this, source, area, displayKey, 1);
    CString objectName = displayKey;
    MappingOps::MakeUniqueMapKey(*this, source, nullptr, objectName, 0);
    TreeOps::AppendProjectCards(*this, extraCards);
    if (!TreeOps::CreateComponentRecord(*this, file, source, area, objectName, displayKey, classCode, mapped ? blockModel.c_str() : nullptr))
        return 0;
    // The slots can be written only now, because WriteComponentSlots opens the existing record and
    // does nothing when there is none.
    TreeOps::WriteComponentSlots(*this, area, objectName, names, values);
    status_write_simple("Saved the new VELMAR project component.");
    // The area cache must list the same components as the records, so it is updated only once the
    // record exists.
    if (const int index = FindArea(area, source); index >= 0)
        m_areaCache->AddComponent(index, objectName);
    DWORD_PTR id = 0;
    if (m_objTree) {
        // The node shows only the name part of the display key; its code is the leading kKeyLength
        // characters of the object name.
        const CString shown = DescriptionNamePart(displayKey);
        const CString code = objectName.Left(kKeyLength);
        id = mapped ? m_objTree->AddMappedVlComp(source, area, objectName.c_str(), modelId, shown.c_str(), code.c_str())
                    : m_objTree->AddVlComp(source, area, objectName.c_str(), shown.c_str(), code.c_str());
    }
    ViewOps::PlaceComponentInPfd(*this, id);
    ViewOps::PlaceComponentInPidDiagram(*this, id);
    status_write_simple("Completed adding an VELMAR Project Area Component. Please wait ...");
    return id;
}

// Null or empty cards leave the project's cards untouched. Otherwise a line break is put in only
// where the present text lacks one at its end, so the first new card neither runs into the last
// old one nor follows a blank line.
void ZovShell::TreeOps::AppendProjectCards(ZovShell& shell, const char* extraCards)
{
    if (!extraCards || !*extraCards)
        return;
    CString cards = shell.GetProjectCards() ? shell.GetProjectCards() : "";
    if (!cards.IsEmpty() && cards[cards.GetLength() - 1] != '\n')
        cards += '\n';
    ProjectOps::SetProjectCards(shell, (cards + extraCards).c_str());
}

// Picks the way to create the record, and the order of the tests decides. The two library codes go
// to ItemOps whatever the source is; any other code goes straight into the object file when the
// source is not the project, and through the project model when it is. The result is nonzero on
// success.
int ZovShell::TreeOps::CreateComponentRecord(ZovShell& shell, const char* file, const char* source, const char* area, const CString& objectName,
                                    const CString& displayKey, const char* classCode, const char* modelName)
{
    const CString code(classCode ? classCode : "");
    if (code.CompareNoCase(kUnitCostLibraryCode) == 0)
        return ItemOps::CreateCostDatabaseComponent(shell, area, objectName.c_str(), displayKey.c_str(), modelName);
    if (code.CompareNoCase(kModelLibraryCode) == 0)
        return ItemOps::CreateLibraryComponent(shell, area, objectName.c_str(), displayKey.c_str(), modelName);
    if (CString(source).CompareNoCase(kProjectSource) != 0) {
        // One hold covers both writes. The display name is written only if _vl_ld_20 succeeded,
        // and the result is nonzero only if both did.
        const LoadedFileHold hold(file, true);
        return _vl_ld_20(file, objectName.c_str()) && _vl_ld_13(file, objectName.c_str(), kDisplayNameSlot, displayKey.c_str());
    }
    return TreeOps::CreateModelComponent(shell, area, objectName.c_str(), displayKey.c_str(), modelName);
}

// The lists run in parallel: the value at index i belongs to the name at index i, and the count is
// taken from the names, so values must be at least as long. A component that can't be opened is
// passed over without a message.
void ZovShell::TreeOps::WriteComponentSlots(ZovShell& shell, const char* area, const CString& objectName, const CStrList& names,
                                   const CStrList& values)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CvlProjectObject areaObject(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
    CvlProjectObject component(objectName.c_str(), VL_CLASS_COMPONENT, &areaObject);
    if (!component.IsValid())
        return;
    for (int i = 0; i < names.GetCount(); ++i)
        component.SetValue(names.GetAt(i).c_str(), values.GetAt(i).c_str());
    // All values are set first and committed together, once.
    component.Commit();
}

// The labels found are dropped; the caller learns only whether the code converts. Trailing blanks
// are trimmed first, so a padded code is treated like a bare one, and a null code like an empty
// one.
int ZovShell::TreeOps::ConvertProcessEquipmentClass(ZovShell& shell, const char* classCode)
{
    shell.m_openProject->questionText.Empty();
    CString code(classCode ? classCode : "");
    code.TrimRight();
    CString classLabel("Process equipment"), subClassLabel, thirdLabel;
    return CvlZOVLib::ConvertCodeToClass(code.c_str(), classLabel, subClassLabel, thirdLabel);
}

// Asks for a class and name until the name is free in the area, then adds the component. The
// labels and the code are passed by reference, so the caller gets the user's choice back, and
// after a duplicate name the dialog opens again with the last entries. Returns the new node's id,
// or 0 when the user cancels or the area rule refuses the item.
DWORD_PTR ZovShell::TreeOps::CreateComponentUnderNode(ZovShell& shell, DWORD_PTR areaId, CString& classLabel, CString& subClassLabel,
                                             CString& thirdLabel, CString& classCode, int dialogFlag)
{
    CString source, area;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoArea(areaId, source, area))
        return 0;
    CString name;
    for (;;) {
        if (!TreeOps::SelectComponentClass(shell, shell.GetProjectCards(), name, classCode, classLabel, subClassLabel, thirdLabel, dialogFlag))
            return 0;
        CString key;
        TreeOps::MakePaddedKey(name.c_str(), classCode.c_str(), key);
        // The rule reads the class code out of the padded key, so the key has to be built first. A
        // refusal ends the command, whereas a duplicate name below only asks again.
        if (!TreeOps::CheckPipelineAreaRule(shell, key.c_str(), area.c_str()))
            return 0;
        // There is no record yet, so the key stands both for the component's own name and for the
        // display key being tested. RenameComponent passes two different values here.
        if (MappingOps::IsNotInComponentMap(shell, source.c_str(), area.c_str(), key.c_str(), key.c_str()))
            break;
        Show("Project component %s already exists.", name.c_str());
    }
    // Both default slots are filled here, which is why AddComponent is called with slotsGiven as
    // 1. The model id of 0 goes with a component that was not made from a simulator model.
    CStrList names, values;
    list2_add_slot_value(&names, &values, kDescriptionSlot, name.c_str());
    list2_add_slot_value(&names, &values, kUserTagSlot, name.c_str());
    CString file;
    projfile_numbered_proj_name(source.c_str(), file);
    return shell.AddComponent(file.c_str(), name.c_str(), source.c_str(), &names, &values, nullptr, classCode.c_str(),
                        area.c_str(), 1, 0);
}

// Returns 1 with classCode set from the user's choice, or 0 when the dialog is left another way.
// The labels are both the dialog's starting values and its results.
int ZovShell::TreeOps::SelectComponentClass(ZovShell& shell, const char* cards, CString& name, CString& classCode, CString& classLabel,
                                   CString& subClassLabel, CString& thirdLabel, int dialogFlag)
{
    // The conversion goes into separate strings so that a code that fails to convert, or gives no
    // first label, leaves the caller's labels as the starting choice.
    CString fromCode[3];
    if (CvlZOVLib::ConvertCodeToClass(classCode.c_str(), fromCode[0], fromCode[1], fromCode[2]) && !fromCode[0].IsEmpty()) {
        classLabel = fromCode[0];
        subClassLabel = fromCode[1];
        thirdLabel = fromCode[2];
    }
    for (;;) {
        CString fourthLabel;
        // Three ways on: a chosen class leaves the loop and gets its code from the labels below; a
        // request to classify takes the code from ClassifyEquipment and returns at once; anything
        // else cancels. When classification fails, the dialog returns with the labels as the user
        // left them.
        const int answer = dlgbridge_component_select(name, classLabel, subClassLabel, thirdLabel, fourthLabel, dialogFlag);
        if (answer == kSelectChosen)
            break;
        if (answer != kSelectClassify)
            return 0;
        CString code;
        if (TreeOps::ClassifyEquipment(shell, classLabel.c_str(), subClassLabel.c_str(), thirdLabel.c_str(), fourthLabel.c_str(),
                              classCode.c_str(), code)) {
            classCode = code;
            return 1;
        }
        AfxMessageBox("The Select function is not available for this item in this version.", MB_OK | MB_ICONINFORMATION);
    }
    // These labels get fixed codes without a lookup in the cards: "buildings" in any letter case
    // gives BCIVBUILDING.
    for (const LabelCode& known : kLabelCodes) {
        if (classLabel.CompareNoCase(known.label) == 0) {
            classCode = known.code;
            return 1;
        }
    }
    // If the labels don't convert, classCode keeps the value it came in with, and the result is
    // still 1.
    CString code;
    if (CvlZOVLib::ConvertClassToCode(cards, classLabel.c_str(), subClassLabel.c_str(), thirdLabel.c_str(), code))
        classCode = code;
    return 1;
}

// Returns 1 when the item may stand in the area. Codes starting with D or E are refused in a
// pipeline area, codes starting with P anywhere else, and other codes may go in either. A
// description without a readable code is allowed, while an empty description or area gives 0.
int ZovShell::TreeOps::CheckPipelineAreaRule(ZovShell& shell, const char* description, const char* area)
{
    if (!description || !*description || !area || !*area)
        return 0;
    CString code, name;
    if (!CvlZOVLib::ExtractCodesAndName(description, code, name) || code.IsEmpty())
        return 1;
    const char first = code[0];
    const bool keptOutOfPipelines = first == 'D' || first == 'E';
    const bool onlyInPipelines = first == 'P';
    // Codes the rule does not concern return here, before the project is opened.
    if (!keptOutOfPipelines && !onlyInPipelines)
        return 1;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    // What makes a pipeline area is the class id stored for it in the project file, not its name.
    const bool pipelineArea = CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area) == VL_CLASS_PIPELINE_AREA;
    if (keptOutOfPipelines && pipelineArea) {
        AfxMessageBox("Item not allowed in a pipeline area.  Item not created.", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (onlyInPipelines && !pipelineArea) {
        AfxMessageBox("Item not allowed in anything other than a pipeline area.  Item not created.",
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

// Creates the component through the project model. Each object depends on the one before it: the
// area needs a valid project, the component a valid area, so each is checked before the next is
// built.
int ZovShell::TreeOps::CreateModelComponent(ZovShell& shell, const char* area, const char* objectName, const char* description, const char* type)
{
    if (!area || !*area || !objectName || !*objectName)
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const CvlProjectObject areaObject(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
    if (!areaObject.IsValid())
        return 0;
    // The trailing 1 asks for a new component; WriteComponentSlots leaves it out to open an
    // existing one.
    CvlProjectObject component(objectName, VL_CLASS_COMPONENT, &areaObject, 1);
    if (!component.IsValid())
        return 0;
    // The description passed in is the whole display key. It is stored complete as the display
    // name, and only its name part as the description, which WriteComponentSlots may later replace
    // with the caller's text.
    if (description && *description) {
        component.SetValue(kDisplayNameSlot, description);
        component.SetValue(kDescriptionSlot, DescriptionNamePart(description).c_str());
    }
    if (type && *type)
        component.SetValue("type", type);
    return component.Commit() ? 1 : 0;
}

// Removes the component's data but not its tree node: the id is added to deleted, when a list is
// given, for the caller to deal with. Returns 0 only when the tree doesn't know the component.
int ZovShell::RemoveComponent(DWORD_PTR componentId, CIdList* deleted)
{
    CString source, area, name, shown;
    if (!m_objTree || !m_objTree->GetInfoVlComp(componentId, source, area, name, &shown))
        return 0;
    status_write_simple("Deleting an VELMAR Project Area Component. Please wait ...");
    // Streams go first, while the component is still there for its connections to be collected.
    TreeOps::DeleteComponentStreams(*this, componentId);
    CString file, reportFile;
    projfile_numbered_proj_name(source.c_str(), file);
    {
        // The report file's name is kept in the component's own record, so it must be read before
        // that record is deleted. The block ends the hold before cco_delete_component3 works on
        // the same file.
        const LoadedFileHold hold(file.str(), false);
        _vl_ld_10(file.c_str(), name.c_str(), kReportFileSlot, reportFile);
    }
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    // The mapping names are forgotten only when the deletion reports success.
    if (cco_delete_component3(project, file.c_str(), name.c_str(), area.c_str(), source.c_str()))
        MappingOps::ForgetMappedComponent(*this, name);
    if (!reportFile.IsEmpty())
        DeleteFile(platform::PathJoin(projmodel::WorkingFolder(GetProjectName().c_str(), GetScenarioName().c_str()),
                                      kReportsFolder, reportFile.str()).c_str());
    CString itemReports, sizing;
    projfile_numbered_rgen_name(source.c_str(), itemReports);
    projfile_numbered_size_name(source.c_str(), sizing);
    // A file for which _vl_ld_32 returns 0 is skipped and the other is still handled. _vl_ld_34 is
    // called only after _vl_ld_32 has succeeded.
    for (const CString& records : {itemReports, sizing}) {
        if (!_vl_ld_32(records.c_str()))
            continue;
        _vl_ld_25(records.c_str(), name.c_str());
        _vl_ld_34(records.c_str());
    }
    if (const int index = FindArea(area.c_str(), source.c_str()); index >= 0)
        m_areaCache->RemoveComponent(index, name);
    if (deleted)
        deleted->AddTail(componentId);
    status_write_simple("Completed deleting an VELMAR Project Area Component. Please wait ...");
    return 1;
}

// The object tree is used here without a test, so a caller must have checked it, as
// RemoveComponent does.
void ZovShell::TreeOps::DeleteComponentStreams(ZovShell& shell, DWORD_PTR componentId)
{
    CIdList streams;
    if (!SimulatorOps::CollectStreamConnections(shell, componentId, &streams, 0, 1))
        return;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    // The whole list is queued as updated before the loop, including streams whose class keeps
    // them in the project.
    TreeOps::QueueUpdatedStreamList(shell, &streams);
    for (int i = 0; i < streams.GetCount(); ++i) {
        CString streamSource, stream;
        int classId = 0;
        if (!shell.m_objTree->GetInfoStream(streams.GetAt(i), streamSource, stream, &classId))
            continue;
        // A stream of class 3205 goes on to be deleted; one whose class is not in the table is
        // left in place.
        if (std::find(std::begin(kDeletedStreamClasses), std::end(kDeletedStreamClasses), classId) ==
            std::end(kDeletedStreamClasses))
            continue;
        CvlStream line(stream.c_str(), classId, &project);
        // A stream the project no longer has leaves the trees too.
        if (line.IsValid() && line.Delete())
            TreeOps::QueueDeletedStream(shell, streams.GetAt(i));
    }
}
