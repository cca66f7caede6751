// Evaluation of a part of the project in place: one component, one area, a report group, several
// selected components or every area of a source. Components and areas are evaluated as project
// objects; everything else from a card text assembled here. Each run either opens the error list
// on the run's messages or shows the item report of what it evaluated.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/reportgrouptree.h"
#include "controller/resultlinks.h"

#include "controller/sourcefile.h"
#include "controller/evalfiles.h"
#include "controller/itemcards.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projfile_names.h"

#include <deque>
#include <memory>

namespace {

// The item runs here hand this one name to the run as the report file, and PrepareEvaluation
// deletes the old copy first, so a run replaces the report of the run before it.
constexpr const char* kItemReportFile = "TEMP.CCI";
constexpr const char* kProjectSource = "PROJ";
constexpr const char* kProjectFile = "proj";
constexpr const char* kItemReportChoice = "Item Report";
constexpr const char* kMessageTitle = "Message";
constexpr const char* kStructureTagSlot = "CpStructureTag";
constexpr const char* kUserTagSlot = "CpUserTag";
constexpr const char* kDisplayNameSlot = "Display Name";
constexpr int kItemSpecsType = 4;
// Names of this length or shorter hold no item description after the item code: nothing to price.
constexpr int kShortestEvaluatedName = 14;
constexpr int kAreaCheck = 0;
constexpr int kComponentCheck = 1;

// Outcome of checking a card run before it starts. CollectAreaCards stops at the first value other
// than InOrder; the two incomplete values choose between the caller's two messages.
enum class Finding
{
    InOrder,
    AreasIncomplete,
    ComponentsIncomplete,
    Invalid,   // an area or object that cannot be opened: the run ends without a message
};

// Message totals of one run, filled by the model. Infos are received but don't count as messages:
// 0 errors, 0 warnings and 5 infos still lead to the item report, while a single warning opens the
// error list instead.
struct ItemMessageCounts
{
    int errors = 0;
    int warnings = 0;
    int infos = 0;

    bool HasMessages() const { return errors > 0 || warnings > 0; }
};

void ShowMessage(const CString& text)
{
    MessageBox(nullptr, text.c_str(), kMessageTitle, MB_OK);
}

// The project model evaluates through the project file: the source's file is closed meanwhile
// and opened again afterwards, as it was.
class ProjectFileForEvaluation
{
public:
    explicit ProjectFileForEvaluation(const CString& sourceFile) : m_sourceFile(sourceFile)
    {
        // The open state is read before anything is closed, because the destructor restores from
        // it. Closing the source first also matters when the source's file is the project file
        // itself: it is then closed and opened again under the same name.
        m_sourceWasOpen = _vl_ld_57(m_sourceFile.c_str()) != 0;
        if (m_sourceWasOpen)
            _vl_af3_5(m_sourceFile.c_str());
        // Remembered so that the destructor closes the project file only if this open succeeded. A
        // failure isn't reported to the caller, who goes on with the run.
        m_projectOpened = _vl_af3_2(kProjectFile) == OBJF_OK;
    }
    ~ProjectFileForEvaluation()
    {
        // Undoes the constructor in reverse order: the project file is closed before the source's
        // file is opened again. A source that wasn't open at the start stays closed.
        if (m_projectOpened)
            _vl_af3_5(kProjectFile);
        if (m_sourceWasOpen)
            _vl_af3_2(m_sourceFile.c_str());
    }
    // A copy would close and reopen the same files a second time when it is destroyed.
    ProjectFileForEvaluation(const ProjectFileForEvaluation&) = delete;
    ProjectFileForEvaluation& operator=(const ProjectFileForEvaluation&) = delete;

private:
    CString m_sourceFile;
    bool m_sourceWasOpen = false;
    bool m_projectOpened = false;
};

bool IsValid(const CvlObject* object)
{
    return object && object->IsValid();
}

// The run's messages are looked up under the report's base name, so "TEMP.CCI" leads to
// "TEMP.mg1".
CString MessagesFileOf(const char* reportFile)
{
    return CString(platform::BaseNameOf(reportFile)) + ".mg1";
}

// Both conditions are needed: the error list reads the file, so counts without a file give it
// nothing to show, and a file without errors or warnings is no reason to hold back the item
// report.
bool HasMessagesToShow(const ItemMessageCounts& counts, const CString& messagesFile)
{
    return counts.HasMessages() && platform::FileExists(messagesFile.str());
}

// An object of an area's equipment list, opened in the project; null when it cannot be.
std::unique_ptr<CvlProjectObject> Instantiate(const CvlObjectInfoList& list, int position, const CvlProject& project)
{
    const CvlObjectInfoNode* node = list.At(position);
    if (!node)
        return nullptr;
    // The new object is owned at once through its base type, so it is freed when the cast below
    // finds that it is no project object.
    std::unique_ptr<CvlObject> object(node->Instantiate(&project));
    auto* component = dynamic_cast<CvlProjectObject*>(object.get());
    if (!component)
        return nullptr;
    // Ownership moves to the derived pointer only after the cast has succeeded; without the
    // release both pointers would delete the same object.
    object.release();
    return std::unique_ptr<CvlProjectObject>(component);
}

// Takes ownership of the list the model hands out. The result can be null, which callers treat as
// an area without equipment.
std::unique_ptr<CvlObjectInfoList> EquipmentOf(const CvlProjectObject& area)
{
    return std::unique_ptr<CvlObjectInfoList>(area.GetEquipment(1));
}

CString CardsOf(const CvlProjectObject& object)
{
    return CvlZOVLib::GetObjectCards(object.FnWithPath(), object.ObjectName().c_str());
}

// The cards of a component evaluated with others: its opening mark, its drawing mark, then its
// second card set.
CString ComponentCards(const CvlProjectObject& component, bool markRemoved)
{
    // A component without first cards gives an empty text, even if it has a second card set;
    // AppendSelectedComponents relies on that to skip it.
    std::string cards = CardsOf(component).str();
    if (cards.empty())
        return CString();
    if (markRemoved)
        itemcards::MarkRemoved(cards);
    // At most one drawing mark is set, and an attached PID takes precedence over a volumetric
    // model.
    if (CvlZOVLib::IsPIDAttached(component))
        itemcards::MarkDrawing(cards, itemcards::kPidAttached);
    else if (CvlZOVLib::IsVolModAttached(component))
        itemcards::MarkDrawing(cards, itemcards::kVolumetricModelAttached);
    // The marks above are written before the second card set is added, so they touch the first set
    // only.
    CString text = cards.c_str();
    const CString secondSet = CvlZOVLib::GetObjectNBCards(component);
    if (!secondSet.IsEmpty())
        text += "\n" + secondSet;
    return text;
}

// Puts a line break between card blocks but none before the first: "A" and then "B" give "A\nB".
void AppendCards(CString& text, const CString& cards)
{
    if (!text.IsEmpty())
        text += "\n";
    text += cards;
}

CString SourcesText(const std::vector<CString>& sources)
{
    CString text;
    // The separator depends on the text built so far, so two sources named S1 and S2 read "S1, S2"
    // with no leading comma.
    for (const CString& source : sources)
        text += (text.IsEmpty() ? "" : ", ") + source;
    return text;
}

} // namespace

// ---- Evaluating one component or one area as a project object ----

int ZovShell::EvaluationOps::EvaluateItem(ZovShell& shell, const char* source, const char* area, const char* component)
{
    // A null source becomes an empty key, and SourceObjectFile decides which object file that
    // stands for. An empty file name from it ends the evaluation.
    const CString sourceKey = source ? source : "";
    const CString file = SourceObjectFile(sourceKey, kProjectFile);
    if (file.IsEmpty() || !shell.m_objTree || !area || !component)
        return 0;
    const DWORD_PTR componentId = shell.m_objTree->GetVlCompId(source, area, component);

    CString tag;
    TreeOps::GetComponentSlotText(shell, componentId, kStructureTagSlot, tag);
    if (!tag.IsEmpty()) {
        // A component whose structure tag leads to an opening is evaluated together with it, as a
        // run of two items. This comes before the completeness check below because
        // AppendSelectedComponents does its own status check. If no opening carries the tag, the
        // component is evaluated alone further down.
        if (const DWORD_PTR opening = EvaluationOps::FindStructureOpening(shell, area, tag.c_str())) {
            CIdList ids;
            ids.AddTail(opening);
            ids.AddTail(componentId);
            // Tells AppendSelectedComponents that the opening is already in the list: it then
            // looks up no further openings and marks this one's cards for removal. It has to be
            // set before EvaluateItems, which collects the cards.
            shell.m_results->includeOpenings = 1;
            shell.EvaluateItems(&ids);
            return 1;
        }
    }

    if (!TreeOps::IsComponentCardComplete(file.c_str(), component, 1)) {
        CString displayName;
        {
            // The display name for the message is read from the object file. The file is loaded
            // only if it wasn't already, and only then unloaded again, so a file that others are
            // using stays loaded.
            const bool loaded = _vl_ld_57(file.c_str()) != 0;
            if (loaded || _vl_ld_31(file.c_str())) {
                _vl_ld_10(file.c_str(), component, kDisplayNameSlot, displayName);
                if (!loaded)
                    _vl_ld_33(file.c_str());
            }
        }
        CString text;
        text.Format("Can't evaluate item \"%s\", because the specification is incomplete.", displayName.c_str());
        ShowMessage(text);
        return 0;
    }
    // A name that is no longer than an item code names no item to price.
    if (CString(component).GetLength() <= kShortestEvaluatedName)
        return 0;
    // Must stay alive until the evaluation below has returned, since its destructor puts the
    // source's file back. The 1 returned afterwards says that the run was started; messages or the
    // item report are shown from within it.
    const ProjectFileForEvaluation projectFile(file);
    EvaluationOps::EvaluateComponentObject(shell, source, area, component, kItemReportFile);
    return 1;
}

// Checks the area and then its components, and starts the run only if they are in order. The check
// has its own scope, so its project and area objects are gone before ProjectFileForEvaluation
// switches the files and EvaluateProjectObject opens the project anew.
int ZovShell::EvaluationOps::EvaluateArea(ZovShell& shell, const char* source, const char* area)
{
    const CString file = SourceObjectFile(source ? source : "", kProjectFile);
    if (file.IsEmpty() || !area)
        return 0;
    bool areaInOrder = false;
    bool componentsInOrder = true;
    {
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
        if (!project.IsValid())
            return 0;
        CvlProjectObject areaObject(area, VL_CLASS_AREA, &project, 0);
        if (!areaObject.IsValid())
            return 0;
        // Components are looked at only when the area itself is in order, so an incomplete area is
        // reported ahead of incomplete components. The loop ends at the first incomplete
        // component; ones that can't be opened are passed over, and an area without equipment
        // passes.
        areaInOrder = areaObject.IsStatusOK(kAreaCheck) != 0;
        if (areaInOrder)
            if (const auto equipment = EquipmentOf(areaObject))
                for (int i = 0; componentsInOrder && i < equipment->GetCount(); ++i)
                    if (const auto component = Instantiate(*equipment, i, project); IsValid(component.get()))
                        componentsInOrder = component->IsStatusOK(kComponentCheck) != 0;
    }
    if (!areaInOrder || !componentsInOrder) {
        ShowMessage(!areaInOrder ? "Can't evaluate area, because area specifications are incomplete."
                                 : "Can't evaluate area, because one or more components' specifications are incomplete.");
        return 0;
    }
    const ProjectFileForEvaluation projectFile(file);
    EvaluationOps::EvaluateAreaObject(shell, source, area, kItemReportFile);
    return 1;
}

int ZovShell::EvaluationOps::EvaluateComponentObject(ZovShell& shell, const char* source, const char* area, const char* component,
                                      const char* reportFile)
{
    // EvaluateProjectObject takes a null component to mean the whole area, so a missing component
    // name has to be refused here or the area would be evaluated in its place.
    if (!component || !*component)
        return 0;
    return EvaluationOps::EvaluateProjectObject(shell, source, area, component, reportFile);
}

int ZovShell::EvaluationOps::EvaluateAreaObject(ZovShell& shell, const char* source, const char* area, const char* reportFile)
{
    return EvaluationOps::EvaluateProjectObject(shell, source, area, nullptr, reportFile);
}

// Common path for a component and, when component is null, an area: open the object, evaluate it
// into the report, reload the project files, merge the report records, then show either the error
// list or the item report. Returns 0 when errors or warnings are shown, otherwise what the item
// report command answers.
int ZovShell::EvaluationOps::EvaluateProjectObject(ZovShell& shell, const char* source, const char* area, const char* component,
                                    const char* reportFile)
{
    if (!area || !*area || !reportFile || !*reportFile)
        return 0;
    const char* evaluated = component ? component : area;
    ItemMessageCounts counts;
    {
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
        if (!project.IsValid())
            return 0;
        CvlProjectObject object(evaluated, component ? VL_CLASS_COMPONENT : VL_CLASS_AREA, &project, 0);
        if (!object.IsValid())
            return 0;
        // Comes after the validity checks, so an object that can't be opened leaves the previous
        // report in place. The 0 marks an item run: the report is deleted, the error list closed
        // and the log written, but the whole-project files are left alone.
        EvaluationOps::PrepareEvaluation(shell, reportFile, 0);
        // Paired with ReloadProjectFiles below. The early returns lie before this line, so none of
        // them skips a reload that is due. The braces end the project's life before the files are
        // read back.
        ProjectOps::CommitProjectFiles(shell);
        object.Evaluate(reportFile, kItemSpecsType, &counts.errors, &counts.warnings, &counts.infos);
    }
    ProjectOps::ReloadProjectFiles(shell);
    EvaluationOps::MergeEvaluatedRecords(source, evaluated);

    // The id is looked up after the reload, and is 0 when there is no object tree.
    const DWORD_PTR id = !shell.m_objTree ? 0
                         : component ? shell.m_objTree->GetVlCompId(source, area, component)
                                     : shell.m_objTree->GetAreaId(source, area);
    const CString messagesFile = MessagesFileOf(reportFile);
    const bool showErrors = HasMessagesToShow(counts, messagesFile);
    if (showErrors)
        dlgbridge_show_errors(messagesFile.c_str());
    TreeOps::RefreshItemAttribute(shell, id);
    // The project's own source node is refreshed as well as the item, whether or not the run had
    // errors.
    TreeOps::RefreshItemAttribute(shell, shell.m_objTree ? shell.m_objTree->GetSourceId(kProjectSource) : 0);
    if (showErrors)
        return 0;
    return component ? ItemOps::DoComponentCommand(shell, id, kItemReportChoice) : ItemOps::DoAreaCommand(shell, id, kItemReportChoice);
}

// The report data of the evaluated object that the model left in an object file of the object's
// name joins the source's report-generator file. The model writes its own report data straight
// into that file: without such an object file the record stays as the model wrote it.
void ZovShell::EvaluationOps::MergeEvaluatedRecords(const char* source, const char* objectName)
{
    if (!objectName || !ffile_exists(objectName))
        return;
    CString reportGenerator;
    projfile_numbered_rgen_name(source, reportGenerator);
    // Nothing is merged unless the report-generator file opens.
    if (_vl_af3_2(reportGenerator.c_str()) != OBJF_OK)
        return;
    _vl_af3_16(reportGenerator.c_str(), objectName);
    _vl_af3_4(reportGenerator.c_str());
}

// ---- Evaluating a card text over areas and components ----

namespace {

// The card text of a run, the ids it evaluates and the source of the last area visited.
struct CardRun
{
    // The cards and the ids are filled side by side by CollectAreaCards and the function it calls
    // for components. Because IsOfOneSource has already refused mixed lists, the last source is
    // also the only one and can stand for the whole run.
    CString cards;
    CString lastSource;
    CIdList evaluated;
};

// Visits the areas in order, appending each area's cards and then what components(area object,
// source, area, position) appends, while everything is in order. An area without cards is left
// out with its components.
template <typename Components>
Finding CollectAreaCards(const CZOVObjTree& tree, const CvlProject& project, const CIdList& areas, CardRun& run,
                         Components components)
{
    // On any result but InOrder the run is left partly filled, and callers must not use it. Ids
    // that name no area are skipped.
    for (int i = 0; i < areas.GetCount(); ++i) {
        CString source, area;
        if (!tree.GetInfoArea(areas.GetAt(i), source, area))
            continue;
        run.lastSource = source;
        CvlProjectObject areaObject(area.c_str(), VL_CLASS_AREA, &project, 0);
        if (!areaObject.IsValid())
            return Finding::Invalid;
        if (!areaObject.IsStatusOK(kAreaCheck))
            return Finding::AreasIncomplete;
        const CString areaCards = CardsOf(areaObject);
        if (areaCards.IsEmpty())
            continue;
        // The area's cards go in ahead of those of its components, which the call below appends.
        AppendCards(run.cards, areaCards);
        run.evaluated.AddTail(areas.GetAt(i));
        // The position passed is the index in the list of areas, not a count of the areas visited.
        // CollectItemCards uses it to find the components belonging to that area, so it has to
        // stay in step even when areas are skipped.
        if (const Finding finding = components(areaObject, source, area, i); finding != Finding::InOrder)
            return finding;
    }
    return Finding::InOrder;
}

// Every component of the area in the model's order: those in order with their cards.
Finding AppendAllComponents(const CZOVObjTree& tree, const CvlProject& project, const CvlProjectObject& area,
                            const CString& source, CardRun& run)
{
    const auto equipment = EquipmentOf(area);
    // A missing equipment list counts as an area without components and gives InOrder. Components
    // that can't be opened are skipped, while the first incomplete one ends the run.
    for (int j = 0; equipment && j < equipment->GetCount(); ++j) {
        const auto component = Instantiate(*equipment, j, project);
        if (!IsValid(component.get()))
            continue;
        if (!component->IsStatusOK(kAreaCheck))
            return Finding::ComponentsIncomplete;
        if (const CString componentCards = CardsOf(*component); !componentCards.IsEmpty())
            AppendCards(run.cards, componentCards);
        // A component without cards adds no text but still joins the evaluated ids, so it is
        // refreshed and passed to the item report with the others.
        run.evaluated.AddTail(
            tree.GetVlCompId(source.c_str(), area.ObjectName().c_str(), component->ObjectName().c_str()));
    }
    return Finding::InOrder;
}

// The code may stand anywhere in the name, including at its start, where Find answers 0; hence the
// comparison with 0 and not a test for nonzero.
bool IsStructureOpening(const CString& objectName)
{
    return objectName.Find("BSTLOPN") >= 0 || objectName.Find("BCIVOPN") >= 0;
}

// A component of the area opened from its tree node; null when it cannot be.
std::unique_ptr<CvlProjectObject> OpenTreeComponent(const CZOVObjTreeNode& node, const CvlProjectObject& area)
{
    // A node without a class id is opened as a plain component.
    const int classId = node.GetClassId() ? node.GetClassId() : VL_CLASS_COMPONENT;
    auto object = std::make_unique<CvlProjectObject>(node.Name(), classId, &area, 0);
    return object->IsValid() ? std::move(object) : nullptr;
}

} // namespace

// Evaluates the areas in the report group's view. Both refusal texts are prepared here because
// only EvaluateAreaList finds out which is needed, and it doesn't know the group's name.
int ZovShell::EvaluationOps::EvaluateReportGroup(ZovShell& shell, DWORD_PTR reportGroupId)
{
    CIdList areas;
    if (!shell.GetReportGroupViewIds(reportGroupId, areas))
        return 0;
    const ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    const CString title = view ? view->GetReportGroupName(reportGroupId) : CString();
    CString text;
    text.Format("Can't evaluate report group %s because one or more areas' specifications are incomplete.",
                title.c_str());
    CString componentsText;
    componentsText.Format(
        "Can't evaluate report group %s because one or more components' specifications are incomplete.",
        title.c_str());
    return EvaluationOps::EvaluateAreaList(shell, areas, text.c_str(), componentsText.c_str());
}

int ZovShell::EvaluationOps::EvaluateProjectInPlace(ZovShell& shell, DWORD_PTR sourceId)
{
    CString source;
    CIdList areas;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSource(sourceId, source) || !shell.m_objTree->GetSourceAreas(source.c_str(), areas))
        return 0;
    return EvaluationOps::EvaluateAreaList(shell, areas, "Can't evaluate project because one or more areas' specifications are incomplete.",
                            "Can't evaluate project because one or more components' specifications are incomplete.");
}

// Collects the cards of the areas with their components and evaluates them in one run. An empty
// list passes the source check but yields no source and no cards, and EvaluateItemCards then
// answers 0 without a message.
int ZovShell::EvaluationOps::EvaluateAreaList(ZovShell& shell, const CIdList& areas, const char* areasIncomplete, const char* componentsIncomplete)
{
    if (!shell.m_objTree || !EvaluationOps::IsOfOneSource(shell, areas))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    CardRun run;
    const CZOVObjTree& tree = *shell.m_objTree;
    const Finding finding = CollectAreaCards(
        tree, project, areas, run, [&](const CvlProjectObject& area, const CString& source, const CString&, int) {
            return AppendAllComponents(tree, project, area, source, run);
        });
    switch (finding) {
    case Finding::InOrder:
        return EvaluationOps::EvaluateItemCards(shell, run.lastSource.c_str(), run.cards.c_str(), kItemReportFile, &run.evaluated);
    case Finding::Invalid:
        return 0;
    default:
        ShowMessage(finding == Finding::AreasIncomplete ? areasIncomplete : componentsIncomplete);
        return 0;
    }
}

// The model evaluates a card text in the terms of one source: areas of several sources are
// refused together, naming the sources, before anything is evaluated.
int ZovShell::EvaluationOps::IsOfOneSource(const ZovShell& shell, const CIdList& areas)
{
    std::vector<CString> sources;
    for (int i = 0; shell.m_objTree && i < areas.GetCount(); ++i) {
        CString source, area;
        if (!shell.m_objTree->GetInfoArea(areas.GetAt(i), source, area))
            continue;
        bool known = false;
        // Sources are compared without regard to case, so "PROJ" and "proj" count as one. New ones
        // are added at the end, which keeps the message in the order in which the areas came.
        for (const CString& seen : sources)
            known = known || seen.CompareNoCase(source.c_str()) == 0;
        if (!known)
            sources.push_back(source);
    }
    // A list in which no area was recognised passes too; the callers deal with having nothing to
    // evaluate.
    if (sources.size() <= 1)
        return 1;
    ShowMessage("Can't evaluate items of more than one source together: " + SourcesText(sources) + ".");
    return 0;
}

int ZovShell::EvaluateItems(const CIdList* ids)
{
    CString source, cards;
    CIdList evaluated;
    // No message is needed here, since CollectItemCards has already shown one for incomplete
    // specifications or mixed sources.
    if (!EvaluationOps::CollectItemCards(*this, ids, source, cards, evaluated))
        return 0;
    return EvaluationOps::EvaluateItemCards(*this, source.c_str(), cards.c_str(), kItemReportFile, &evaluated);
}

int ZovShell::EvaluationOps::CollectItemCards(ZovShell& shell, const CIdList* ids, CString& source, CString& cards, CIdList& evaluated)
{
    if (!ids || ids->GetCount() == 0 || !shell.m_objTree)
        return 0;
    // The components by area, the areas in the order they first appear; a component whose parent
    // is no area is left out.
    CIdList areas;
    // Runs parallel to the list of areas: entry i holds the selected components of area i. For c1
    // in A, c2 in B and c3 in A, the areas are A, B and the entries are {c1, c3} and {c2}.
    std::vector<CIdList> componentsOfArea;
    for (int i = 0; i < ids->GetCount(); ++i) {
        const CZOVObjTreeNode* node = shell.m_objTree->GetNode(ids->GetAt(i));
        const CZOVObjTreeNode* parent = node ? node->ZOVParent() : nullptr;
        if (!parent || !parent->IsArea())
            continue;
        int index = areas.Find(parent->Id());
        if (index < 0) {
            areas.AddTail(parent->Id());
            componentsOfArea.emplace_back();
            index = areas.GetCount() - 1;
        }
        componentsOfArea[static_cast<std::size_t>(index)].AddTail(ids->GetAt(i));
    }
    if (!EvaluationOps::IsOfOneSource(shell, areas))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    CardRun run;
    const Finding finding = CollectAreaCards(
        *shell.m_objTree, project, areas, run, [&](const CvlProjectObject& area, const CString&, const CString& areaName, int i) {
            return EvaluationOps::AppendSelectedComponents(shell, area, areaName, componentsOfArea[static_cast<std::size_t>(i)], run.evaluated,
                                            run.cards)
                       ? Finding::InOrder
                       : Finding::ComponentsIncomplete;
        });
    switch (finding) {
    case Finding::InOrder:
        // The caller's source, cards and ids are set only here, so a refused run leaves them as
        // they were.
        source = run.lastSource;
        cards = run.cards;
        evaluated = run.evaluated;
        return 1;
    case Finding::Invalid:
        return 0;
    default:
        ShowMessage(finding == Finding::AreasIncomplete
                        ? "Can't evaluate multiple items because one or more areas' specifications are incomplete."
                        : "Can't evaluate multiple items because one or more components' specifications are incomplete.");
        return 0;
    }
}

// The selected components of one area, each structure opening before the other components: the
// openings their tags name join them (unless a single item brought its opening along), and the
// opening evaluated only for a component's sake is marked for the model to take out again.
int ZovShell::EvaluationOps::AppendSelectedComponents(ZovShell& shell, const CvlProjectObject& area, const CString& areaName, const CIdList& ids,
                                       CIdList& evaluated, CString& cards)
{
    // One component waiting for its cards. The flag tells an opening added here for another
    // component's sake from one that was selected.
    struct Entry
    {
        std::unique_ptr<CvlProjectObject> object;
        bool addedOpening = false;
    };
    // A double-ended queue lets openings go to the front and other components to the back in a
    // single pass. Selecting c1, opening o1 and c2 gives o1, c1, c2; two openings come out in
    // reverse order of selection.
    std::deque<Entry> collection;
    for (int i = 0; i < ids.GetCount(); ++i) {
        const DWORD_PTR id = ids.GetAt(i);
        const CZOVObjTreeNode* node = shell.m_objTree->GetNode(id);
        if (!node)
            continue;
        CString tag;
        if (!shell.m_results->includeOpenings && TreeOps::GetComponentSlotText(shell, id, kStructureTagSlot, tag) && !tag.IsEmpty()) {
            const DWORD_PTR opening = EvaluationOps::FindStructureOpening(shell, areaName.c_str(), tag.c_str());
            // An opening that is itself selected is left to its own turn in the loop, and one
            // already in the evaluated ids isn't added twice.
            if (opening && ids.Find(opening) < 0 && evaluated.Find(opening) < 0) {
                // Recording the id at once is what makes the next component with the same tag pass
                // over this opening.
                evaluated.AddTail(opening);
                if (const CZOVObjTreeNode* openingNode = shell.m_objTree->GetNode(opening))
                    if (auto object = OpenTreeComponent(*openingNode, area))
                        collection.push_front({std::move(object), true});
            }
        }
        auto object = OpenTreeComponent(*node, area);
        if (!object)
            continue;
        // Ends the collection for the whole run: the caller turns the 0 into ComponentsIncomplete
        // and discards the ids gathered so far. The opened objects are freed with the queue.
        if (!object->IsStatusOK(kComponentCheck))
            return 0;
        evaluated.AddTail(id);
        if (IsStructureOpening(object->ObjectName()))
            collection.push_front({std::move(object), false});
        else
            collection.push_back({std::move(object), false});
    }
    for (const Entry& entry : collection) {
        const bool opening = IsStructureOpening(entry.object->ObjectName());
        // An opening that was merely selected keeps its cards unmarked. It is marked when it was
        // added above or when EvaluateItem brought it along, and only if it has cards to carry the
        // mark.
        const bool markRemoved = opening && (shell.m_results->includeOpenings || entry.addedOpening) && !CardsOf(*entry.object).IsEmpty();
        const CString componentCards = ComponentCards(*entry.object, markRemoved);
        if (componentCards.IsEmpty())
            continue;
        // The request of EvaluateItem is used up once an opening has been marked, so later
        // selections look up their openings by tag again.
        if (markRemoved)
            shell.m_results->includeOpenings = 0;
        AppendCards(cards, componentCards);
    }
    return 1;
}

// Evaluates the collected text as one run into one report, with the same sequence of prepare,
// commit, evaluate and reload as EvaluateProjectObject. The source is only checked for being
// present; the evaluated ids are used afterwards for the refresh and the item report.
int ZovShell::EvaluationOps::EvaluateItemCards(ZovShell& shell, const char* source, const char* cards, const char* reportFile, const CIdList* evaluated)
{
    if (!source || !*source || !cards || !*cards || !reportFile || !*reportFile || !evaluated ||
        evaluated->GetCount() == 0)
        return 0;
    ItemMessageCounts counts;
    {
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
        if (!project.IsValid())
            return 0;
        EvaluationOps::PrepareEvaluation(shell, reportFile, 0);
        ProjectOps::CommitProjectFiles(shell);
        project.EvaluateItems(cards, reportFile, kItemSpecsType, &counts.errors, &counts.warnings, &counts.infos);
    }
    ProjectOps::ReloadProjectFiles(shell);
    const CString messagesFile = MessagesFileOf(reportFile);
    const bool showErrors = HasMessagesToShow(counts, messagesFile);
    if (showErrors)
        dlgbridge_show_errors(messagesFile.c_str());
    TreeOps::RefreshItemAttributes(shell, evaluated);
    TreeOps::RefreshItemAttribute(shell, shell.m_objTree ? shell.m_objTree->GetSourceId(kProjectSource) : 0);
    // The item report is shown for the evaluated ids together, and only when no error list was
    // opened.
    return showErrors ? 0 : ItemOps::DoMultiComponentCommand(shell, evaluated, kItemReportChoice);
}

// Returns the tree id of the first opening in the area, in equipment order, whose user tag equals
// the given tag regardless of case, or 0 if there is none. Callers pass a tag that isn't empty; an
// empty one would also match openings that have no user tag.
DWORD_PTR ZovShell::EvaluationOps::FindStructureOpening(ZovShell& shell, const char* area, const char* tag)
{
    if (!area || !tag)
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    // Declared after the project it points to, so it is destroyed first.
    CvlProjectObject areaObject(area, VL_CLASS_AREA, &project, 0);
    const auto equipment = areaObject.IsValid() ? EquipmentOf(areaObject) : nullptr;
    for (int i = 0; equipment && i < equipment->GetCount(); ++i) {
        const auto component = Instantiate(*equipment, i, project);
        if (!IsValid(component.get()))
            continue;
        CString userTag;
        component->GetValue(kUserTagSlot, userTag);
        // A component that carries the tag but is no opening is passed over.
        if (userTag.CompareNoCase(tag) == 0 && IsStructureOpening(component->ObjectName()))
            return shell.FindComponentId(component->ObjectName().c_str());
    }
    return 0;
}
