/*
 * Opens, creates, reads, commits and deletes the areas and components of a project's object file.
 * The constructor takes the file from the parent, tries Open and turns to Create only when asked
 * and nothing opened. An item is spread over its own record and a private one, and the slot rules
 * decide which of the two is a value's home. Create enters an item in its owner's relations and
 * lists, and Delete takes it out of the same places. Create, Commit and Delete take the hold for
 * update before they change a record.
 */
#include "imports/project_model/projectobject.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/cards.h"
#include "imports/project_model/config.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace baseobj;
using namespace projmodel;

namespace {

// Classes that may be opened under each other's number: one family of areas, one of components.
int FamilyOf(int classId)
{
    if (IsAreaClass(classId))
        return 1;
    if (IsComponentClass(classId))
        return 2;
    // Any other class stands for itself: 155 and 165 both give 1, and 1705, 9001 and 9501 give 2.
    return classId;
}

const CvlProject* ProjectOf(const CvlObject* parent)
{
    if (const auto* project = dynamic_cast<const CvlProject*>(parent))
        return project;
    // An area as parent also ends here, which lets Create tell a component placed directly under
    // the project from one that is not.
    return nullptr;
}

// A writable handle on another object's records in the same file (the project, an area).
CvlGenericObject Owner(const CvlBaseObject& object)
{
    return CvlGenericObject(object.UserInstance(), object.FnWithPath(), object.ObjectName());
}

} // namespace

bool IsAreaClass(int classId) { return classId == VL_CLASS_AREA || classId == VL_CLASS_PIPELINE_AREA; }

bool IsComponentClass(int classId)
{
    return classId == VL_CLASS_COMPONENT || classId == VL_CLASS_UCL_COMPONENT || classId == VL_CLASS_EML_COMPONENT;
}

CvlProjectObject::CvlProjectObject(const char* name, int classId, const CvlObject* parent, int create)
    : CvlItemObject(parent ? parent->UserInstance() : 0, parent ? parent->FnWithPath().c_str() : "", name, classId)
{
    // An object refused here is never opened. Private names are turned away because such a record
    // is one half of an item, not an item of its own.
    if (!parent || !parent->IsValid() || !name || !*name || IsPrivateName(name))
        return;
    m_project = ProjectOf(parent);
    if (const auto* area = dynamic_cast<const CvlProjectObject*>(parent)) {
        // An area hands its project on, so a component opened under it still reaches the project.
        // The pointer is borrowed: the project must outlive this object, which uses it later for
        // the template, the card text and the relatives.
        m_project = area->m_project;
        if (area->IsArea())
            m_parentArea = area;
    }
    // An object to be made is held for update from the start: one hold instead of two.
    if (create)
        Hold().HoldForUpdate();
    // An existing item wins over creation. With create set, a name that is a number can therefore
    // open the item with that reference number instead of making a new one.
    if (Open(name, classId))
        return;
    if (create)
        Create(classId, parent);
}

bool CvlProjectObject::Open(const char* name, int classId)
{
    // The exact record name is tried first, so an item whose name happens to be a number is not
    // mistaken for a reference number.
    if (!LoadAndFindRecord() && !ResolveReferenceNumber(name, classId))
        return false;
    const int stored = static_cast<int>(ParseNumber(Meta(kClassSlot).str()).value_or(0));
    // A class of 0 on either side means unknown and passes. A stored 9001 opened as 1705 passes
    // too, both being components, while a stored 155 opened as 1705 is refused.
    if (stored != 0 && classId != 0 && FamilyOf(stored) != FamilyOf(classId))
        return false;
    // The stored class replaces the one asked for, so the 9001 opened as 1705 answers 9001 from
    // here on.
    if (stored != 0)
        SetClassId(stored);
    SetValid(true);
    return true;
}

bool CvlProjectObject::ResolveReferenceNumber(const char* text, int classId)
{
    if (!m_project || !ParseNumber(text ? text : ""))
        return false;
    const double wanted = *ParseNumber(text);
    CStrList names;
    // A class of 0 searches the components, so an area is found by its number only when the caller
    // names an area class.
    if (IsAreaClass(classId))
        m_project->GetAreas(names);
    else
        m_project->GetEquipment(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        CvlGenericObject candidate(UserInstance(), FnWithPath(), names.GetAt(i));
        double number = 0;
        // When two items share a number, the first in list order is taken.
        if (candidate.GetValue(kReferenceNumberSlot, number) && number == wanted) {
            // Open reads the stored class right after this, so the object must already stand on
            // the found record and no longer on the number text.
            Rename(names.GetAt(i));
            return true;
        }
    }
    return false;
}

bool CvlProjectObject::Create(int classId, const CvlObject* parent)
{
    const bool area = IsAreaClass(classId);
    // A class outside both families makes no record, nor does an area without a project. These
    // tests and the hold come before the first write.
    if ((!area && !IsComponentClass(classId)) || (area && !m_project) || !Hold().HoldForUpdate())
        return false;
    if (!_vl_ld_20(FileText(), RecordText()))
        return false;
    SetClassId(classId);
    SetValid(true);
    SetMeta(kClassSlot, std::to_string(classId).c_str());

    // The internal number: the project's counter, kept in its private record, only ever grows.
    CString last;
    static const std::string projectPrivateRecord = PrivateRecord(kProjectRecord);
    _vl_ld_10(FileText(), projectPrivateRecord.c_str(), kLastInternalNumberSlot, last);
    // A missing or unreadable counter counts as 0, so the first item gets 1; a stored 41 gives 42.
    const std::string internal = std::to_string(static_cast<long>(ParseNumber(last.str()).value_or(0)) + 1);
    // The counter is written before the item's own number. If the second write fails, a number is
    // skipped rather than given out twice.
    if (!SetMetaOf(kProjectRecord, kLastInternalNumberSlot, internal.c_str()) ||
        !SetMeta(kInternalNumberSlot, internal.c_str()))
        return false;

    // Both sides of the relation, written straight into the two private records.
    auto target = [&](int targetClass) { return std::to_string(targetClass) + '\n' + Fn().str(); };
    if (area) {
        // The project's slot is named after the new area and holds the area's class and the file,
        // so a class of 155 is stored as 155 with the file name on the next line.
        SetMetaOf(kProjectRecord, RelationSlot(VL_RELATION_CHILDREN, RecordText()).c_str(), target(classId).c_str());
        _vl_ld_20(FileText(), kAreaListRecord);
        _vl_ld_21(FileText(), kAreaListRecord, RecordText());
        _vl_ld_20(FileText(), kAreaDisplayNamesRecord);
        CString shown;
        // The object name is entered as display name only where the list has none for this area;
        // an entry already there is kept.
        if (!_vl_ld_10(FileText(), kAreaDisplayNamesRecord, RecordText(), shown))
            _vl_ld_13(FileText(), kAreaDisplayNamesRecord, RecordText(), RecordText());
    } else if (m_parentArea) {
        // Each side stores the class of the other: a 9001 component under a 155 area keeps 155
        // here, and the area keeps 9001 below. GetParentAreaObjectName depends on the first and
        // GetEquipment on the second.
        SetMeta(RelationSlot(VL_RELATION_PARENT_AREA, m_parentArea->RecordText()).c_str(),
                target(m_parentArea->ClassId()).c_str());
        SetMetaOf(m_parentArea->RecordText(), RelationSlot(VL_RELATION_CHILDREN, RecordText()).c_str(),
                  target(classId).c_str());
        // The area's record lists the component besides the relation, so Delete has to remove
        // both. RemoveAreaSlots also tells component names by this entry.
        _vl_ld_21(FileText(), m_parentArea->RecordText(), RecordText());
    } else if (!ProjectOf(parent)) {
        return false;
    }
    // The notice comes after the records and relations are written, so whatever it sets off can
    // already find them.
    if (m_project)
        m_project->NotifyCreated(RecordText(), area ? VL_CALLBACK_AREA : VL_CALLBACK_COMPONENT);
    return true;
}

int CvlProjectObject::GetDisplayName(CString& name) const
{
    name.Empty();
    if (!IsValid())
        return 0;
    // An area's name is looked for in the project-wide list first, then in its own slots, with the
    // object name as last resort. An empty entry in the list does not stop the search.
    if (IsArea()) {
        if (_vl_ld_10(FileText(), kAreaDisplayNamesRecord, RecordText(), name) && !name.IsEmpty())
            return 1;
        if ((GetValue(kDisplayNameSlot, name) || GetValue("ArAreaSubAreaTitle", name)) && !name.IsEmpty())
            return 1;
        name = ObjectName();
        return 1;
    }
    if (!GetValue(kDisplayNameSlot, name) || name.IsEmpty())
        name = ObjectName();
    return 1;
}

CvlProjectObject* CvlProjectObject::GetParentAreaObject() const
{
    CString name;
    if (!GetParentAreaObjectName(name))
        return nullptr;
    // The project is the natural parent of an area. Without one this object stands in, since the
    // constructor needs a valid parent to take the file from.
    const CvlObject* context = m_project ? static_cast<const CvlObject*>(m_project) : this;
    auto area = std::make_unique<CvlProjectObject>(name, 0, context);
    // The caller gets ownership only of a relative that opened as an area; anything else is
    // deleted here.
    return area->IsValid() && area->IsArea() ? area.release() : nullptr;
}

int CvlProjectObject::GetParentAreaObjectName(CString& name) const
{
    name.Empty();
    if (!IsValid() || IsArea())
        return 0;
    std::unique_ptr<CvlObjectInfoList> parents(GetRelatives(VL_RELATION_PARENT_AREA));
    if (!parents)
        return 0;
    // Only the first parent relation is read, as Create relates a component to a single area.
    name = parents->At(0)->ObjectName();
    return 1;
}

CString CvlProjectObject::Model() const
{
    if (!IsValid())
        return CString();
    CString model = Meta(kModelSlot);
    // An area without a model answers an empty text. Only a component goes on to the item code of
    // its display name, or of its object name when that is empty.
    if (!model.IsEmpty() || IsArea())
        return model;
    CString key;
    if (!GetValue(kDisplayNameSlot, key) || key.IsEmpty())
        key = ObjectName();
    return CString(ItemCodeOf(key.str()));
}

bool CvlProjectObject::ReadComponentValues(const char* name, std::span<const std::string_view> slots,
                                           std::span<CString> values, CString& model) const
{
    // The outputs are emptied before any test, so a refused read leaves nothing from the previous
    // component in the caller's buffers.
    for (CString& value : values)
        value.Empty();
    model.Empty();
    if (!IsValid() || !name || !*name || IsPrivateName(name) || values.size() < slots.size())
        return false;
    // Both records are asked for the slots and the display name the model falls back on, the
    // private record also for the class and the model: a slot missing from its home record
    // counts where it is found in the other, as ReadSlot reads it. A few slots take no
    // allocation: this runs once for every component of a selection.
    constexpr std::size_t kFewSlots = 8;
    const std::size_t count = slots.size();
    // The three extra names are the display name, the class and the model. With 5 slots this makes
    // 8 and the fixed arrays serve; with 6 it makes 9 and the vectors are sized instead.
    const std::size_t asked = count + 3;
    std::array<std::string_view, kFewSlots> fewNames;
    std::array<std::optional<std::string_view>, 2 * kFewSlots> fewViews;
    std::vector<std::string_view> manyNames;
    std::vector<std::optional<std::string_view>> manyViews;
    if (asked > kFewSlots) {
        manyNames.resize(asked);
        manyViews.resize(2 * asked);
    }
    const std::span<std::string_view> wanted = asked > kFewSlots ? std::span(manyNames) : std::span(fewNames).first(asked);
    const std::span<std::optional<std::string_view>> views =
        asked > kFewSlots ? std::span(manyViews) : std::span(fewViews).first(2 * asked);
    std::copy(slots.begin(), slots.end(), wanted.begin());
    wanted[count] = kDisplayNameSlot;
    wanted[count + 1] = kClassSlot;
    wanted[count + 2] = kModelSlot;
    // The first half of the views is for the item's own record and the second for the private one.
    // With 2 slots, asked is 5: own takes views 0 to 2, meta takes 5 to 9, and 3 and 4 stay
    // unused.
    const std::span<std::optional<std::string_view>> own = views.first(count + 1);
    const std::span<std::optional<std::string_view>> meta = views.subspan(asked, asked);
    if (!lo_view_slots(FileText(), name, wanted.first(count + 1), own))
        return false;
    // One string per thread keeps its storage from call to call, and threads do not share it.
    thread_local std::string privateRecord;
    privateRecord.assign(kPrivatePrefix).append(name);
    // The answer is not tested: without a private record the item's own slots still count.
    lo_view_slots(FileText(), privateRecord.c_str(), wanted, meta);
    const std::optional<std::string_view>& storedClass = meta[count + 1];
    const int stored = storedClass ? static_cast<int>(ParseNumber(*storedClass).value_or(0)) : 0;
    // A component with no stored class passes, as it does in Open, while the record of an area
    // ends the read before any value is filled in.
    if (stored != 0 && FamilyOf(stored) != FamilyOf(VL_CLASS_COMPONENT))
        return false;
    const auto read = [&](std::size_t i, bool privateSlot) {
        const std::optional<std::string_view>& home = privateSlot ? meta[i] : own[i];
        const std::optional<std::string_view>& other = privateSlot ? own[i] : meta[i];
        return home ? *home : other.value_or(std::string_view());
    };
    // The base class's rule is named outright to pass over this class's override. On an area that
    // override makes nearly every slot private, but the slots read here belong to a component.
    for (std::size_t i = 0; i < count; ++i)
        values[i].str().assign(read(i, CvlValueObject::IsPrivateSlot(slots[i])));
    if (const std::optional<std::string_view>& ownModel = meta[count + 2]; ownModel && !ownModel->empty()) {
        model.str().assign(*ownModel);
        return true;
    }
    // A component without a model of its own is its key's item code.
    const std::string_view key = read(count, false);
    model = CString(ItemCodeOf(std::string(key.empty() ? std::string_view(name) : key)));
    return true;
}

int CvlProjectObject::SetModel(const char* model)
{
    // A null or empty model unsets it: Model then falls back on the item code for a component.
    return IsValid() && SetMeta(kModelSlot, model ? model : "") ? 1 : 0;
}

bool CvlProjectObject::IsPrivateSlot(std::string_view slot) const
{
    if (CvlValueObject::IsPrivateSlot(slot))
        return true;
    // An area's own record serves as the list of its components, so its specification values have
    // their home in the private record.
    return IsArea() && slot != kDisplayNameSlot && !IsCardSlot(slot);
}

bool CvlProjectObject::IsValueSlot(std::string_view slot, bool inPrivateRecord) const
{
    // Commit makes the card text anew from the values, so card slots must not count as values
    // themselves.
    if (!CvlValueObject::IsValueSlot(slot, inPrivateRecord) || IsCardSlot(slot))
        return false;
    // The public record of an area lists its components; only its display name is a value.
    return !IsArea() || inPrivateRecord || slot == kDisplayNameSlot;
}

const CvlTemplate* CvlProjectObject::Template() const
{
    if (!IsValid())
        return nullptr;
    // Without a project the unit system is taken from the folder of the file.
    const int metric = m_project ? m_project->IsMetric() : FolderIsMetric(Path().str());
    // An area's template goes by its class number, a component's by its model text.
    if (IsArea())
        return CvlTemplateList::GetATemplate(ClassId(), metric);
    return CvlTemplateList::GetATemplate(Model(), metric);
}

std::string CvlProjectObject::CardText() const
{
    // The values are views of the records, the template and the lists below, all of which
    // outlive the building of the text.
    std::vector<CardValue> values;
    CStrList names, texts;
    if (const CvlTemplate* classTemplate = Template()) {
        // Both records read once, as views: the slot's home record wins over the other.
        std::vector<std::pair<std::string_view, std::string_view>> stored;
        const auto keep = [&stored](std::string_view name, std::string_view value) { stored.emplace_back(name, value); };
        const std::string& privateRecord = PrivateRecordName();
        // The home record must be visited first: the stable sort keeps that order among equal
        // names, and the search below takes the first entry it meets.
        const char* home = IsArea() ? privateRecord.c_str() : RecordText();
        const char* other = IsArea() ? RecordText() : privateRecord.c_str();
        lo_visit_slots(FileText(), home, keep);
        lo_visit_slots(FileText(), other, keep);
        // By name, each home slot before the other record's slot of the same name.
        std::stable_sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        values.reserve(classTemplate->Slots().size());
        for (const CvlTemplate::Slot& slot : classTemplate->Slots()) {
            const auto found = std::lower_bound(stored.begin(), stored.end(), std::string_view(slot.name),
                                                [](const auto& entry, std::string_view name) { return entry.first < name; });
            const std::string_view own = found != stored.end() && found->first == slot.name ? found->second : std::string_view();
            CardValue value{slot.name, FirstEntry(own), slot.unit, slot.required};
            // A slot that is stored but empty takes the template's default, just like one that is
            // not stored.
            if (value.value.empty())
                value.value = slot.defaultValue;
            // A stored unit replaces the template's even where the value itself came from the
            // default.
            if (!SecondEntry(own).empty())
                value.unit = SecondEntry(own);
            values.push_back(value);
        }
    } else {
        // With no template the object's stored values make up the card, and none is marked as
        // required.
        LoadSlotsWhere(names, texts, [](std::string_view name) { return name != kDisplayNameSlot; });
        for (int i = 0; i < names.GetCount(); ++i)
            values.push_back({names.GetAt(i).str(), FirstEntry(texts.GetAt(i).str()), SecondEntry(texts.GetAt(i).str()), false});
    }
    const std::string project = m_project ? m_project->ProjectName().str() : std::string();
    const std::string scenario = m_project ? m_project->ScenarioName().str() : std::string();
    return BuildCardText(project, scenario, ClassId(), Model().str(), ObjectName().str(), values);
}

int CvlProjectObject::Commit()
{
    // The card text is written under the hold and before the base class's commit, so the file goes
    // out with text that matches its values. A failed card write stops the commit.
    if (!IsValid() || !Hold().HoldForUpdate() || !WriteCardText(FileText(), RecordText(), CardText()))
        return 0;
    return CvlItemObject::Commit();
}

int CvlProjectObject::Delete()
{
    if (!IsValid() || !Hold().HoldForUpdate())
        return 0;
    if (IsArea()) {
        std::unique_ptr<CvlObjectInfoList> components(GetEquipment());
        // The components go while the area's records still exist, because each one's Delete looks
        // up this area to remove itself from it. The loop runs over a list taken beforehand.
        for (int i = 0; components && i < components->GetCount(); ++i) {
            CvlProjectObject component(components->At(i)->ObjectName(), 0, this);
            component.Delete();
        }
        if (m_project)
            Owner(*m_project).DeleteRelation(VL_RELATION_CHILDREN, *this);
        // These are the two lists Create enters an area in.
        _vl_ld_24(FileText(), kAreaListRecord, RecordText());
        _vl_ld_24(FileText(), kAreaDisplayNamesRecord, RecordText());
    } else {
        CString area;
        // A component directly under the project has no parent area and skips this step.
        if (GetParentAreaObjectName(area)) {
            CvlGenericObject areaRecord(UserInstance(), FnWithPath(), area);
            if (areaRecord.IsValid())
                areaRecord.DeleteRelation(VL_RELATION_CHILDREN, RecordText());
            _vl_ld_24(FileText(), area, RecordText());
        }
        DeleteComponentBulkSets(*this);
    }
    // The item's records go last, since the steps above still need its name and relations.
    return RemoveRecords();
}

int CvlProjectObject::IsStatusOK(int skipRLines) const
{
    if (!IsValid())
        return 0;
    // The text judged is the one stored in the file, not a fresh CardText, so values set since the
    // last Commit do not show in the answer.
    return CardTextComplete(ReadCardText(FileText(), RecordText()), skipRLines != 0) ? 1 : 0;
}

CvlObjectInfoList* CvlProjectObject::GetEquipment(int) const
{
    return IsArea() ? GetRelatives(VL_RELATION_CHILDREN) : nullptr;
}

int CvlProjectObject::RemoveAreaSlots(CStrList& names) const
{
    if (!IsValid())
        return 0;
    // The names to keep are gathered apart, so dropping one does not shift the index and the order
    // stays.
    CStrList kept;
    for (int i = 0; i < names.GetCount(); ++i) {
        const CString& name = names.GetAt(i);
        CString ignored;
        // A name found in the area's public record is a listed component or the display name, not
        // a specification value.
        const bool listedInRecord = _vl_ld_10(FileText(), RecordText(), name, ignored) != 0;
        if (listedInRecord || IsCardSlot(name.str()) || !CvlValueObject::IsValueSlot(name.str(), true))
            continue;
        kept.AddTail(name);
    }
    names = kept;
    return 1;
}

int CvlProjectObject::CopyComponentInfo(const CvlValueObject& source, const CvlProject*)
{
    if (!IsValid() || !source.IsValid())
        return 0;
    // The copy keeps its own display name and makes its own card text at its commit.
    CStrList names, values;
    source.LoadSlotsWhere(names, values,
                          [](std::string_view name) { return name != kDisplayNameSlot && !IsCardSlot(name); });
    return UnLoadAllSlots(names, values);
}

int CvlProjectObject::CopyComponentBulkInfo(const CvlProjectObject& source, const CvlProject*)
{
    return IsValid() && source.IsValid() ? CopyComponentBulkSets(source, *this) : 0;
}

int CvlProjectObject::SetDefaultAreaSlots()
{
    const CvlTemplate* areaTemplate = IsArea() ? Template() : nullptr;
    if (!areaTemplate)
        return 0;
    for (const CvlTemplate::Slot& slot : areaTemplate->Slots()) {
        CString own;
        // A slot that already has text is left alone, so a repeated call does not overwrite
        // values. An empty default is not written at all.
        if ((!GetValue(slot.name.c_str(), own) || own.IsEmpty()) && !slot.defaultValue.empty())
            SetValue(slot.name.c_str(), slot.defaultValue.c_str());
    }
    return 1;
}

int CvlProjectObject::SetDefaultAreaLinks()
{
    return IsValid() && IsArea() ? LinkAreaToFirstConset(*this) : 0;
}

int CvlProjectObject::DoConnectedPIDProcessing(int query)
{
    if (!IsValid())
        return 0;
    // A query of 0 looks nothing up and succeeds for any valid object.
    return query ? HasPipingLines(*this) : 1;
}

CvlObject* CvlProjectObject::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    // An area's relatives open under the area and so know it as their parent. A component's open
    // under the project, or under the component itself just to reach the same file.
    const CvlObject* context = IsArea() ? static_cast<const CvlObject*>(this)
                                        : (m_project ? static_cast<const CvlObject*>(m_project) : this);
    auto object = std::make_unique<CvlProjectObject>(node.ObjectName(), node.ClassId(), context);
    // The node's class is checked by Open, so a relative whose record belongs to the other family
    // gives null. The caller owns what is returned.
    return object->IsValid() ? object.release() : nullptr;
}
