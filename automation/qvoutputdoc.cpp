// Building the results document from the project model, the project summary sheet, the
// simulation case and the capital report's message file.
#include "automation/qvoutputdoc.h"

#include "automation/runmessages.h"

#include "imports/list/strlist.h"
#include "imports/model_mapping/modelmap.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/spreadsheet_file/cpcell.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <memory>

namespace {

constexpr int kAreaClass = 155;
constexpr int kComponentClass = 1705;
constexpr int kRelatives = 1000001;
// Indexed by group number in AddCostData, so the order must match the groups of the summary costs:
// group 1 is "Piping". The test for group < 8 there must change together with the number of names.
constexpr const char* const kCategories[] = {"EquipmentAndSetting", "Piping", "Civil", "StructuralSteel",
                                             "Instrumentation", "Electrical", "Insulation", "Paint"};

// Removes spaces and tabs inside the text as well as at its ends, so "Total Cost" becomes
// "TotalCost". Other white space stays. The text must not be null.
std::string WithoutBlanks(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c)
        if (*c != ' ' && *c != '\t')
            out += *c;
    return out;
}

} // namespace

// A null path is kept as an empty one, which Save refuses: Build then still fills the tree but
// answers false.
CQvOutputDoc::CQvOutputDoc(const CvlProject& project, const char* path) : m_project(project), m_path(path ? path : "")
{
}

// Appends as the last child, so the order of calls is the order of elements in the document. The
// tree owns the entry. The parent must be null or an entry of this tree: otherwise Insert answers
// null, and the callers use the node without testing it.
OutputEntry* CQvOutputDoc::AddElement(OutputEntry* parent, const char* name)
{
    auto node = std::make_unique<COutputNode>(name);
    return m_tree.Insert(node, parent);
}

// The order of steps fixes the element order and also carries data: AddEquipments walks the areas
// and looks up unit operations in the tree, so both sections must be filled before it. Build does
// not clear the tree, and Save writes only the first top-level entry, so rebuilding with the same
// object needs Clear first.
bool CQvOutputDoc::Build()
{
    OutputEntry* root = AddElement(nullptr, "ProjectScenario");
    OutputTree::NodeOf(root)->AddAttribute("ProjectName", m_project.ProjectName().c_str());
    OutputTree::NodeOf(root)->AddAttribute("ScenarioName", m_project.ScenarioName().c_str());
    AddProjectCosts(root);
    for (const char* empty : {"ProductSales", "OperatingCost", "RawMaterialsCost"})
        AddElement(root, empty);
    m_unitOperations = AddElement(root, "UnitOperations");
    AddUnitOperations();
    AddElement(root, "UtilityResources");
    AddElement(root, "Utilities");
    m_areas = AddElement(root, "Areas");
    AddAreas();
    m_equipments = AddElement(root, "Equipments");
    AddEquipments();
    AddErrors(root);
    return Save(m_path.c_str());
}

void CQvOutputDoc::AddProjectCosts(OutputEntry* root)
{
    // Added before the sheet is opened, so the element is present, without items, when the sheet
    // cannot be read.
    OutputEntry* costs = AddElement(root, "ProjectCosts");
    CPcell sheet;
    if (!sheet.sslib_open(platform::PathJoin(m_project.Path().str(), "PROJSUM.VLS").c_str()))
        return;
    // Zeroed so that the text is empty if no label is written. The one label serves every item
    // below.
    char units[50] = {};
    sheet.ssGetCellLabel(2, 36, units, sizeof units);
    // Both bounds are included: rows 152 to 157 give the six items with Index 0 to 5. The name
    // comes from column 1 and the value from column 3.
    for (short row = 152, index = 0; row <= 157; ++row, ++index) {
        GRIDCELL name{}, value{};
        sheet.sslib_get_data_from_SS(1, row, &name);
        sheet.sslib_get_data_from_SS(3, row, &value);
        const std::string label = WithoutBlanks(name.text);
        COutputNode* item = OutputTree::NodeOf(AddElement(costs, "ProjectCostsItem"));
        item->AddIntAttribute("Index", index);
        item->AddAttribute("_vl_Name", label.c_str());
        item->AddAttribute("Name", label.c_str());
        item->AddAttribute("Value", value.text);
        item->AddAttribute("Units", units);
    }
    sheet.sslib_close();
}

void CQvOutputDoc::AddUnitOperations()
{
    // Declared before the lists and objects made from it, so it is destroyed after them.
    CvlSimCase simCase(0, "proc", m_project.ProjectName().c_str(), m_project.ScenarioName().c_str(), 0, 4);
    if (!simCase.IsValid())
        return;
    std::unique_ptr<CvlObjectInfoList> flowsheets(simCase.GetRelatives(kRelatives, VL_CLASS_FLOWSHEET));
    // Runs on across flowsheets and advances only when an item is written: two blocks in the first
    // flowsheet and three in the second get 0 to 1 and 2 to 4. Equipment refers to these numbers
    // through UnitOperationIndex.
    int index = 0;
    for (int f = 0; flowsheets && f < flowsheets->GetCount(); ++f) {
        CvlObjectInfoNode flowsheetNode;
        dllist_copy_item_at(flowsheets.get(), f, flowsheetNode);
        std::unique_ptr<CvlObject> flowsheet(flowsheetNode.Instantiate(&simCase));
        if (!flowsheet || !flowsheet->IsValid())
            continue;
        std::unique_ptr<CvlObjectInfoList> blocks(flowsheet->GetRelatives(kRelatives, VL_CLASS_BLOCK));
        for (int b = 0; blocks && b < blocks->GetCount(); ++b) {
            CvlObjectInfoNode blockNode;
            dllist_copy_item_at(blocks.get(), b, blockNode);
            std::unique_ptr<CvlObject> block(blockNode.Instantiate(&simCase));
            if (!block || !block->IsValid())
                continue;
            COutputNode* item = OutputTree::NodeOf(AddElement(m_unitOperations, "UnitOperationItem"));
            item->AddIntAttribute("Index", index++);
            item->AddAttribute("_vl_Name", block->ObjectName().c_str());
            item->AddAttribute("Name", block->ObjectName().c_str());
            item->AddAttribute("FlowSheet", flowsheet->ObjectName().c_str());
            item->AddAttribute("Mapped", IsMapped2(block->ObjectName().c_str()) ? "YES" : "NO");
        }
    }
}

void CQvOutputDoc::AddAreas()
{
    CStrList names;
    m_project.GetAreas(names, 1);
    // Separate from i, so an area skipped as invalid leaves no gap in the numbers that AreaIndex
    // refers to.
    int index = 0;
    for (int i = 0; i < names.GetCount(); ++i) {
        CvlProjectObject area(names.GetAt(i).c_str(), kAreaClass, &m_project, 0);
        if (!area.IsValid())
            continue;
        CString display;
        area.GetValue("Display Name", display);
        COutputNode* item = OutputTree::NodeOf(AddElement(m_areas, "Area"));
        item->AddIntAttribute("Index", index++);
        // The object name is what AddEquipments later reads back to find the area's components;
        // the display name in "Name" cannot replace it.
        item->AddAttribute("_vl_Name", names.GetAt(i).c_str());
        item->AddAttribute("Name", display.c_str());
    }
}

// Takes the areas from the finished tree instead of asking the project again, so each AreaIndex
// matches an Area element already there. The equipment's own index runs on through all areas and
// skips invalid components.
void CQvOutputDoc::AddEquipments()
{
    int index = 0;
    for (const OutputEntry* area = OutputTree::FirstChild(m_areas); area; area = OutputTree::Next(area)) {
        const COutputNode* areaNode = OutputTree::NodeOf(area);
        const int areaIndex = std::atoi(areaNode->FindAttribute("Index").m_value.c_str());
        const CStrList names = ComponentsOfArea(areaNode->FindAttribute("_vl_Name").m_value.c_str());
        for (int i = 0; i < names.GetCount(); ++i) {
            CvlProjectObject component(names.GetAt(i).c_str(), kComponentClass, &m_project, 0);
            if (!component.IsValid())
                continue;
            CString description, reference;
            component.GetValue("CpItemDescription", description);
            component.GetValue("__vl__REFERENCE_NUMBER", reference);
            OutputEntry* equipment = AddElement(m_equipments, "Equipment");
            COutputNode* item = OutputTree::NodeOf(equipment);
            item->AddIntAttribute("Index", index++);
            item->AddAttribute("_vl_Name", names.GetAt(i).c_str());
            item->AddAttribute("Name", description.c_str());
            item->AddAttribute("_vl_Reference_Number", reference.c_str());
            item->AddAttribute("Model", component.Model().c_str());
            item->AddIntAttribute("AreaIndex", areaIndex);
            // The attribute is left out, not written empty, when no unit operation matches.
            const std::string unitOperation = FindUnitOperation(names.GetAt(i).c_str());
            if (!unitOperation.empty())
                item->AddAttribute("UnitOperationIndex", unitOperation.c_str());
            AddCostData(equipment, component);
            AddElement(equipment, "SizingData");
            AddElement(equipment, "DesignData");
        }
    }
}

// By the area's object name: display names need not differ between areas, and an empty one
// would name every area.
CStrList CQvOutputDoc::ComponentsOfArea(const char* areaName) const
{
    CStrList names;
    CvlProjectObject area(areaName, kAreaClass, &m_project, 0);
    if (!area.IsValid())
        return names;
    std::unique_ptr<CvlObjectInfoList> components(area.GetEquipment());
    for (int i = 0; components && i < components->GetCount(); ++i)
        names.AddTail(components->At(i)->ObjectName());
    return names;
}

// Depends on the items AddUnitOperations has put in the tree. Before Build m_unitOperations is
// null, FirstChild then answers null, and the result is empty. A block that has no item in the
// tree gives the same empty result.
std::string CQvOutputDoc::FindUnitOperation(const char* componentName) const
{
    char block[512] = {};
    if (!GetSimBlockName(componentName, block, sizeof block))
        return std::string();
    for (const OutputEntry* item = OutputTree::FirstChild(m_unitOperations); item; item = OutputTree::Next(item))
        if (platform::EqualNoCase(OutputTree::NodeOf(item)->FindAttribute("Name").m_value, block))
            return OutputTree::NodeOf(item)->FindAttribute("Index").m_value;
    return std::string();
}

void CQvOutputDoc::AddCostData(OutputEntry* equipment, const CvlProjectObject& component)
{
    CString direct;
    component.GetValue("DIRECT COSTS", direct);
    // The first line is the total and the second its units, each cut to 19 characters.
    CStrList directList;
    directList.AddTextList(direct.c_str(), '\n');
    const std::string total = directList.GetAt(0).Left(19).str();
    const std::string units = directList.GetAt(1).Left(19).str();
    OutputEntry* costData = AddElement(equipment, "CostData");
    OutputTree::NodeOf(costData)->AddAttribute("Total", total.c_str());
    OutputTree::NodeOf(costData)->AddAttribute("Units", units.c_str());

    CString summary;
    component.GetValue("SUMMARY COSTS", summary);
    CStrList entries;
    entries.AddTextList(summary.c_str(), '\n');
    // The last entry never starts a group, though a group may still read it. With five entries n
    // is 4, so groups start at 0 and 3, and the second lacks its Manhour because entry 5 does not
    // exist. With no entries n is -1 and no item is written.
    const int n = entries.GetCount() - 1;
    for (int k = 0, group = 0; k < n; k += 3, ++group) {
        COutputNode* item = OutputTree::NodeOf(AddElement(costData, "CostDataItem"));
        item->AddIntAttribute("Index", group);
        // From the ninth group on, an item has its index and figures but no name, which keeps the
        // lookup within kCategories.
        if (group < 8) {
            item->AddAttribute("_vl_Name", kCategories[group]);
            item->AddAttribute("Name", kCategories[group]);
        }
        // An entry past the end of the list leaves its attribute out.
        const auto entry = [&](int at) { return at < entries.GetCount() ? entries.GetAt(at).c_str() : nullptr; };
        item->AddAttribute("Material", entry(k));
        // Material and manpower take the units of the direct costs; the summary list is read for
        // figures only.
        item->AddAttribute("UnitsOfMaterial", units.c_str());
        item->AddAttribute("Manpower", entry(k + 1));
        item->AddAttribute("UnitsOfManpower", units.c_str());
        item->AddAttribute("Manhour", entry(k + 2));
        item->AddAttribute("UnitsOfManhours", "hour");
    }
}

void CQvOutputDoc::AddErrors(OutputEntry* root)
{
    // The element is added even when there are no messages, and then has no text.
    COutputNode* errors = OutputTree::NodeOf(AddElement(root, "Errors"));
    const std::string messages = RunMessages(m_project);
    if (!messages.empty())
        errors->SetText(messages.c_str());
}
