// The list-row records of the object tree's nodes: built when the tree tells of a new node,
// deleted when it tells of one going, refreshed after operations that change what they show.
// Each holds the texts of one row of the component list, read once from the object files.
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewrefresh.h"

#include "controller/componentrecord.h"
#include "controller/loadedfilehold.h"
#include "controller/projectitemnames.h"

#include "controller/itemlistinfo.h"
#include "imports/base_object/object.h"
#include "imports/base_object/private_records.h"
#include "imports/object_file/folder_listing.h"
#include "imports/object_file/number_text.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

void CutAtDecimalPoint(CString& text);

namespace {

constexpr const char* kProjectErrorsRecord = "Project Errors";
constexpr const char* kErrorsRecord = "Errors";
constexpr const char* kErrorKeysSlot = "CpErrors";
constexpr const char* kBulkSeparator = "  ";
// The whole digits of the largest double and its sign.
constexpr std::size_t kRoundedDigitsRoom = 320;

struct BulkCode
{
    int bulkClass;
    const char* code;
};

// Installation bulk classes in the order they are tested and written.
constexpr BulkCode kBulkCodes[] = {
    {7105, "%"}, {7305, "+"}, {7125, "P"}, {7315, "Ps"}, {7325, "D"}, {7155, "C"},
    {7165, "S"}, {7335, "I"}, {7185, "E"}, {7195, "In"}, {7205, "Pt"},
};

CZOVItemListInfo* RecordOf(const CZOVObjTreeNode* node)
{
    return node ? reinterpret_cast<CZOVItemListInfo*>(node->GetData()) : nullptr;
}

bool CarriesRecord(const CZOVObjTreeNode& node)
{
    return node.IsVelmarComp() || node.IsSimModel() || node.IsArea() || node.IsSource();
}

// The number as "%.0f" writes it. Three of these go into every component's row: a finite number
// is written by to_chars, which rounds as printf does, without the formatter's argument parsing.
CString RoundedNumberText(double number)
{
    CString text;
    char digits[kRoundedDigitsRoom];
    const auto written = std::isfinite(number)
                             ? std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 0)
                             : std::to_chars_result{digits, std::errc::value_too_large};
    if (written.ec == std::errc())
        text.str().assign(digits, written.ptr);
    else
        text.Format("%.0f", number);
    return text;
}

// The slots of a component's list row, taken from one visit of its record and one of its private
// record beside it, instead of two lookups by record name for each slot: a row reads a dozen of
// them, and an open fills a row for every component. A slot is found in the record first, then
// in the private record, as the single-slot readers look for it. The visit of the record also
// meets its card slots, which the row's status is read from.
class RowSlots
{
public:
    enum Slot
    {
        DirectCosts,
        UserTag,
        StructureTag,
        UserVerified,
        ScheduleDetails,
        QuotedCost,
        SummaryCosts,
        OrderNumber,
        ReferenceNumber,
        NumberItems,
        kSlotCount
    };

    explicit RowSlots(const ComponentRecord& component)
    {
        if (!component.IsReadable())
            return;
        m_ownFound = Take(component.File(), component.Record(), m_own, &m_cards);
        Take(component.File(), baseobj::PrivateRecord(component.Record()).c_str(), m_private, nullptr);
    }

    // Whether the component's own record is there: a row of a component without one has no status.
    bool OwnRecordFound() const { return m_ownFound; }
    // Whether the component has a reference number as the project's numbering test reads it.
    bool ReferenceNumbered() const
    {
        const auto view = [](const std::optional<std::string>& value) {
            return value ? std::optional<std::string_view>(*value) : std::nullopt;
        };
        return m_ownFound && vlReferenceNumberReads(view(m_private[ReferenceNumber]), view(m_own[ReferenceNumber]));
    }
    // The card slots of the own record, as views valid until the record changes.
    const ProjfileCardSlots& CardSlots() const { return m_cards; }

    // The slot's first value, with its unit after two blanks when it has one.
    CString Text(Slot slot) const
    {
        const std::optional<std::string>& value = m_own[slot] ? m_own[slot] : m_private[slot];
        return value ? SlotValueWithUnit(CString(*value)) : CString();
    }

    // A number slot as a whole number when it reads as one, else its text cut at the decimal point.
    CString WholeNumberText(Slot slot, bool trimRight) const
    {
        for (const auto* values : {&m_own, &m_private})
            if (const std::optional<std::string>& value = (*values)[slot])
                if (const std::optional<double> number = objfile::ParseNumber(*value))
                    return RoundedNumberText(*number);
        CString text = Text(slot);
        if (trimRight)
            text.TrimRight();
        CutAtDecimalPoint(text);
        return text;
    }

private:
    using Values = std::array<std::optional<std::string>, kSlotCount>;

    static constexpr std::array<std::string_view, kSlotCount> kNames = {
        "DIRECT COSTS",       "CpUserTag",     "CpStructureTag",     "ZOV User Verified",      "CpScheduleDetails",
        "CpQuotedCost",       "SUMMARY COSTS", "__vl__ORDER_NUMBER", "__vl__REFERENCE_NUMBER", "CpNumberItems",
    };

    // The first slot of each wanted name, as a lookup by name finds it; whether the record is there.
    static bool Take(const char* file, const char* record, Values& values, ProjfileCardSlots* cards)
    {
        return lo_visit_slots(file, record, [&values, cards](std::string_view name, std::string_view value) {
            for (std::size_t i = 0; i < kNames.size(); ++i)
                if (!values[i] && name == kNames[i])
                    values[i].emplace(value);
            if (cards)
                projfile_note_card_slot(*cards, name, value);
        }) != 0;
    }

    Values m_own;
    Values m_private;
    bool m_ownFound = false;
    ProjfileCardSlots m_cards;
};

// The codes of the component's installation bulks, each followed by two blanks, the last without.
CString InstallationBulksText(const RowSlots& slots, const char* name, const ListRowFacts& facts)
{
    CString text;
    if (!slots.Text(RowSlots::QuotedCost).IsEmpty())
        text += CString("Q") + kBulkSeparator;
    if (facts.HasBulkFile()) {
        const std::string folder = facts.ScenarioFolder() + "/";
        for (const BulkCode& bulk : kBulkCodes)
            if (CvlZOVLib::GetBulkEditStatus(bulk.bulkClass, name, folder.c_str()))
                text += CString(bulk.code) + kBulkSeparator;
    }
    text.TrimRight();
    return text;
}

CString YesNo(bool yes)
{
    return yes ? "Yes" : "No";
}

CString TitleOfAreaObject(const CvlObject& area)
{
    CString title;
    area.GetValue(kReportGroupTitleSlot, title);
    return title;
}

// Texts are split at runs of two blanks; the first piece.
CString FirstPiece(const CString& text)
{
    const int separator = text.Find(kBulkSeparator);
    return separator < 0 ? text : text.Left(separator);
}

} // namespace

void CutAtDecimalPoint(CString& text)
{
    const int point = text.Find('.');
    if (point >= 0)
        text = text.Left(point);
}

void ObjectTreeCallback(DWORD_PTR id, int reason)
{
    ZovShell* shell = ZovShell::FromMainWindow();
    if (!shell)
        return;
    switch (reason) {
    case ZOV_TREE_COMPONENT_ADDED:
    case ZOV_TREE_AREA_ADDED:
    case ZOV_TREE_SIMMODEL_ADDED:
    case ZOV_TREE_SOURCE_ADDED:
        shell->RebuildItemListInfo(id);
        break;
    case ZOV_TREE_COMPONENT_REMOVED:
    case ZOV_TREE_AREA_REMOVED:
    case ZOV_TREE_SIMMODEL_REMOVED:
    case ZOV_TREE_SOURCE_REMOVED:
        shell->ReleaseItemListInfo(id);
        break;
    default:
        break;
    }
}

// The node's record, or null.
CZOVItemListInfo* ZovShell::GetItemListInfo(DWORD_PTR id) const
{
    return m_objTree ? RecordOf(m_objTree->GetNode(id)) : nullptr;
}

int ZovShell::RebuildItemListInfo(DWORD_PTR id)
{
    CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node || !CarriesRecord(*node))
        return 0;
    // The node's data word owns the record; the old one is deleted once the new one is in place.
    auto fresh = std::make_unique<CZOVItemListInfo>();
    if (node->IsVelmarComp() || node->IsSimModel())
        TreeOps::FillComponentListInfo(*this, id, fresh.get());
    else if (node->IsArea())
        TreeOps::FillAreaListInfo(*this, id, fresh.get());
    else
        TreeOps::FillSourceListInfo(*this, id, fresh.get());
    std::unique_ptr<CZOVItemListInfo> old(RecordOf(node));
    node->SetData(reinterpret_cast<DWORD_PTR>(fresh.release()));
    return 1;
}

int ZovShell::ReleaseItemListInfo(DWORD_PTR id)
{
    CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
    delete RecordOf(node);
    node->SetData(0);
    return 1;
}

int ZovShell::TreeOps::RefreshItemAttributes(ZovShell& shell, const CIdList* ids)
{
    if (!ids || ids->IsEmpty())
        return 1;
    // The project file stays loaded for the whole run instead of once per item, and each row's
    // test for files that are mostly missing reads the folder once for all rows.
    const objfile::FolderListingScope listing;
    const ListRowFactsScope facts(shell);
    const LoadedFileHold project(platform::PathJoin(facts->ScenarioFolder(), "proj"), false);
    for (int i = 0; i < ids->GetCount(); ++i)
        TreeOps::RefreshItemAttribute(shell, ids->GetAt(i));
    return 1;
}

int ZovShell::TreeOps::RefreshItemAttribute(ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    CZOVItemListInfo* info = RecordOf(node);
    if (!info)
        return 0;
    if (node->IsVelmarComp() || node->IsSimModel())
        TreeOps::FillComponentListInfo(shell, id, info);
    else if (node->IsArea())
        TreeOps::FillAreaListInfo(shell, id, info);
    else if (node->IsSource())
        TreeOps::FillSourceListInfo(shell, id, info);
    return 1;
}

int ZovShell::TreeOps::RefreshAllItemAttributes(ZovShell& shell)
{
    CIdList ids;
    TreeOps::GetAreaIds(shell, ids);
    shell.GetComponentIds(&ids);
    if (const DWORD_PTR source = shell.m_objTree ? shell.m_objTree->GetSourceId(kProjectSource) : 0)
        ids.AddTail(source);
    return TreeOps::RefreshItemAttributes(shell, &ids);
}

int ZovShell::TreeOps::RefreshComponentAttributes(ZovShell& shell)
{
    CIdList ids;
    shell.GetComponentIds(&ids);
    return TreeOps::RefreshItemAttributes(shell, &ids);
}

int ZovShell::TreeOps::RefreshAreaAttributes(ZovShell& shell)
{
    CIdList ids;
    TreeOps::GetAreaIds(shell, ids);
    return TreeOps::RefreshItemAttributes(shell, &ids);
}

void ZovShell::TreeOps::FillComponentListInfo(ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info)
{
    if (!info)
        return;
    const ListRowFactsScope facts(shell);
    // One reading of the component's file and record for all the row's slots.
    const ComponentRecord component(shell.m_objTree, id, facts->ScenarioFolder().c_str());
    const RowSlots slots(component);
    CString status;
    if (slots.OwnRecordFound())
        ReadComponentStatusFromSlots(component, slots.CardSlots(), status);
    info->SetStatus(status);
    if (facts->WatchesNumbering())
        facts->NoteRowNumbered(id, slots.ReferenceNumbered());
    info->SetDirectCost(slots.Text(RowSlots::DirectCosts));
    info->SetUserTag(slots.Text(RowSlots::UserTag));
    info->SetStructureTag(slots.Text(RowSlots::StructureTag));
    info->SetVerified(YesNo(slots.Text(RowSlots::UserVerified).CompareNoCase("yes") == 0));
    info->SetScheduleDetails(YesNo(slots.Text(RowSlots::ScheduleDetails) == "1"));
    info->SetOrderNumber(slots.WholeNumberText(RowSlots::OrderNumber, false));
    info->SetReferenceNumber(slots.WholeNumberText(RowSlots::ReferenceNumber, false));
    if (const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr)
        info->SetInstallationBulks(InstallationBulksText(slots, node->Name(), *facts));
    info->SetEquipmentCost(FirstPiece(slots.Text(RowSlots::SummaryCosts)));
    info->SetReportGroupTitle(TreeOps::GetComponentReportGroupTitle(shell, id));
    TreeOps::LoadItemErrors(shell, id, info);
    info->SetNumberItems(slots.WholeNumberText(RowSlots::NumberItems, true));
}

void ZovShell::TreeOps::FillAreaListInfo(ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info)
{
    CString source, name;
    if (!info || !shell.m_objTree || !shell.m_objTree->GetInfoArea(id, source, name))
        return;
    const ListRowFactsScope facts(shell);
    const CvlProject* project = facts->Project();
    if (!project)
        return;
    const CvlProjectObject area(name.c_str(), CvlZOVLib::GetClassId(project->ProjectFile().c_str(), name.c_str()),
                                project);
    if (!area.IsValid())
        return;
    double number = 0;
    CString text;
    if (area.GetValue("__vl__REFERENCE_NUMBER", number))
        text = RoundedNumberText(number);
    else
        area.GetValue("__vl__REFERENCE_NUMBER", text);
    info->SetReferenceNumber(text);
    if (CString value; area.GetValue(kReportGroupTitleSlot, value))
        info->SetReportGroupTitle(value);
    if (CString value; area.GetValue("ArReportGroupNumber", value))
        info->SetReportGroupNumber(value);
    if (CString value; area.GetValue("ArBatteryLimitLocation", value))
        info->SetBatteryLimitLocation(value);
    TreeOps::LoadItemErrors(shell, id, info);
}

void ZovShell::TreeOps::FillSourceListInfo(ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info)
{
    if (info)
        TreeOps::LoadItemErrors(shell, id, info);
}

CString ZovShell::TreeOps::GetInstallationBulksText(const ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    if (!node)
        return CString();
    const ListRowFactsScope facts(shell);
    const ComponentRecord component(shell.m_objTree, id, facts->ScenarioFolder().c_str());
    return InstallationBulksText(RowSlots(component), node->Name(), *facts);
}

CString ZovShell::TreeOps::GetComponentReportGroupTitle(const ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    const CZOVObjTreeNode* holder = node ? node->Parent() : nullptr;
    const CZOVObjTreeNode* area = holder ? holder->Parent() : nullptr;
    // While the areas load, each sits in the object cache: no project needs opening.
    if (area) {
        if (const CvlObject* cached = cvlObjectCache::Find(area->SourceName(), area->Name()))
            return shell.m_viewRefresh->listRowFacts ? shell.m_viewRefresh->listRowFacts->TitleOfCachedArea(*area, *cached) : TitleOfAreaObject(*cached);
        if (area->IsArea())
            return ListRowFactsScope(shell)->TitleOfArea(area->Name());
    }
    if (!node)
        return CString();
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CvlProjectObject component(node->Name(), VL_CLASS_COMPONENT, &project);
    if (!project.IsValid() || !component.IsValid())
        return CString();
    std::unique_ptr<CvlProjectObject> parentArea(component.GetParentAreaObject());
    CString title;
    if (parentArea && parentArea->IsValid())
        parentArea->GetValue(kReportGroupTitleSlot, title);
    return title;
}

void ZovShell::TreeOps::LoadItemErrors(const ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    if (!node || !info)
        return;
    const ListRowFactsScope facts(shell);
    if (!facts->ErrorsReadable())
        return;
    const char* file = facts->ErrorsFile().c_str();
    // The key list is read whole, however long it is.
    CString keys;
    _vl_ld_10(file, node->IsSource() ? kProjectErrorsRecord : node->Name(), kErrorKeysSlot, keys);
    CZOVCompErrInfo& errInfo = info->GetErrInfo();
    errInfo.RemoveAll();
    CString key;
    while (_vl_af3_24(keys, key)) {
        CString message;
        _vl_ld_10(file, kErrorsRecord, key.c_str(), message);
        errInfo.AddMessage(message);
    }
}

// ---- What the list rows of one operation read alike ----
namespace {

std::string ScenarioFolderOf(const std::string& project, const std::string& scenario)
{
    CString folder;
    vlGetProjectDir(project.c_str(), scenario.c_str(), folder);
    return folder.str();
}

} // namespace

ListRowFacts::ListRowFacts(unsigned userInstance, std::string project, std::string scenario)
    : m_userInstance(userInstance), m_project(std::move(project)), m_scenario(std::move(scenario)),
      m_folder(ScenarioFolderOf(m_project, m_scenario)), m_errorsFile(platform::PathJoin(m_folder, kErrorsFile)),
      m_errors(m_errorsFile, false), m_bulks(platform::PathJoin(m_folder, projmodel::kBulkFile), false),
      m_errorsReadable(m_errors.Readable()), m_hasBulkFile(m_bulks.Readable())
{
}

ListRowFacts::~ListRowFacts() = default;

void ListRowFacts::StartNumberingWatch()
{
    m_watchingNumbering = true;
    m_allKnownNumbered = true;
    m_lastRowId = 0;
}

void ListRowFacts::NoteRowNumbered(DWORD_PTR componentId, bool numbered)
{
    m_lastRowId = componentId;
    m_lastRowNumbered = numbered;
}

bool ListRowFacts::RowFoundNumbered(DWORD_PTR componentId) const
{
    return componentId != 0 && m_lastRowId == componentId && m_lastRowNumbered;
}

bool ListRowFacts::EndNumberingWatch()
{
    const bool numbered = m_watchingNumbering && m_allKnownNumbered;
    m_watchingNumbering = false;
    m_lastRowId = 0;
    return numbered;
}

const CvlProject* ListRowFacts::Project()
{
    if (!m_openProject)
        m_openProject = std::make_unique<CvlProject>(m_userInstance, m_project.c_str(), m_scenario.c_str());
    return m_openProject->IsValid() ? m_openProject.get() : nullptr;
}

const CString& ListRowFacts::TitleOfArea(const CString& areaName)
{
    auto it = m_titles.find(areaName.str());
    if (it == m_titles.end())
        it = m_titles.emplace(areaName.str(), ReadTitle(areaName)).first;
    return it->second;
}

const CString& ListRowFacts::TitleOfCachedArea(const CZOVObjTreeNode& areaNode, const CvlObject& area)
{
    std::string key = std::string(areaNode.SourceName()) + '\n' + areaNode.Name();
    auto it = m_cachedAreaTitles.find(key);
    if (it == m_cachedAreaTitles.end())
        it = m_cachedAreaTitles.emplace(std::move(key), TitleOfAreaObject(area)).first;
    return it->second;
}

// Read as a component's parent area is read: the area object of that name in the project.
CString ListRowFacts::ReadTitle(const CString& areaName)
{
    CString title;
    const CvlProject* project = Project();
    if (!project)
        return title;
    const CvlProjectObject area(areaName.c_str(), 0, project);
    if (area.IsValid() && IsAreaClass(area.ClassId()))
        area.GetValue(kReportGroupTitleSlot, title);
    return title;
}

ListRowFactsScope::ListRowFactsScope(const ZovShell& shell)
    : m_shell(shell), m_facts(shell.m_viewRefresh->listRowFacts.get()), m_owns(m_facts == nullptr)
{
    if (m_owns) {
        shell.m_viewRefresh->listRowFacts = std::make_unique<ListRowFacts>(shell.m_userInstance, shell.GetProjectName().str(),
                                                              shell.GetScenarioName().str());
        m_facts = shell.m_viewRefresh->listRowFacts.get();
    }
}

ListRowFactsScope::~ListRowFactsScope()
{
    if (m_owns)
        m_shell.m_viewRefresh->listRowFacts.reset();
}
