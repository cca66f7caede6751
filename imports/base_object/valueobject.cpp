/*
 * Reads and writes an object's named slots as text inside records of the loaded object file. The
 * value calls check validity and arguments, then go through the virtual hooks ReadSlot, WriteSlot,
 * VisitSlots and RemoveSlot, which deal with the object's own record and its private companion.
 * Numbers, units and facets are layered on the same text form, with entries separated by a line
 * break. Changes stay in the loaded file until Commit passes them on through the object's hold.
 */
#include "imports/base_object/valueobject.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"

#include <memory>

using namespace baseobj;

namespace {

constexpr const char* kReferenceNumber = "__vl__REFERENCE_NUMBER";
constexpr const char* kInternalNumber = "__vl__INTERNAL_NUMBER";

} // namespace

bool IsCardSlot(std::string_view slot)
{
    if (slot == "cards" || slot == "__$$__ALL_NB_CARDS_" || slot == "__CLASS_ID__")
        return true;
    // The size test rejects a bare "cards-", which the digit loop would otherwise let through.
    // "cards-12" is accepted and "cards-1a" is not.
    if (slot.substr(0, 6) != "cards-" || slot.size() == 6)
        return false;
    for (char c : slot.substr(6))
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool CvlValueObject::IsPrivateSlot(std::string_view slot) const
{
    return IsPrivateName(slot) || slot == kReferenceNumber || slot == kInternalNumber;
}

bool CvlValueObject::IsValueSlot(std::string_view slot, bool) const
{
    return !IsPrivateName(slot) && slot != kReferenceNumber && slot != kInternalNumber;
}

bool CvlValueObject::ReadSlot(const char* slot, CString& value) const
{
    const std::string& privateRecord = PrivateRecordName();
    const bool isPrivate = IsPrivateSlot(slot ? slot : "");
    // The expected record is tried first, so when both records hold the slot, the copy there wins.
    const char* home = isPrivate ? privateRecord.c_str() : RecordText();
    const char* other = isPrivate ? RecordText() : privateRecord.c_str();
    // A slot found where it does not belong (written there by another program) still counts.
    return _vl_ld_10(FileText(), home, slot, value) || _vl_ld_10(FileText(), other, slot, value);
}

bool CvlValueObject::WriteSlot(const char* slot, const char* kind, const char* value)
{
    if (IsPrivateSlot(slot)) {
        if (!PreparePrivateRecord())
            return false;
    } else if (!Hold().HoldForUpdate()) {
        return false;
    }
    const std::string& privateRecord = PrivateRecordName();
    const char* record = IsPrivateSlot(slot) ? privateRecord.c_str() : RecordText();
    // Kind "f" asks for a numeric store. Text that does not parse as a number falls through and is
    // stored as text.
    if (kind && kind[0] == 'f') {
        if (std::optional<double> number = ParseNumber(value ? value : ""))
            return _vl_ld_12(FileText(), record, slot, *number) != 0;
    }
    return _vl_ld_13(FileText(), record, slot, value ? value : "") != 0;
}

int CvlValueObject::GetValue(const char* slot, CString& value) const
{
    value.Empty();
    if (!IsValid() || !slot)
        return 0;
    if (!ReadSlot(slot, value)) {
        value.Empty();
        return 0;
    }
    return 1;
}

int CvlValueObject::GetValue(const char* slot, double& number) const
{
    CString unit;
    return GetValue(slot, number, unit);
}

int CvlValueObject::GetValue(const char* slot, double& number, CString& unit) const
{
    CString text;
    if (!GetValue(slot, text))
        return 0;
    // For "12.5\nkW" the first entry gives 12.5 and the second the unit kW. Both outputs are
    // assigned after the parse succeeds, so text without a number leaves the caller's values as
    // they were.
    std::optional<double> parsed = ParseNumber(FirstEntry(text.str()));
    if (!parsed)
        return 0;
    number = *parsed;
    unit = CString(SecondEntry(text.str()));
    return 1;
}

int CvlValueObject::GetValue(const char* slot, CvlSlot& value) const
{
    CString text;
    if (!GetValue(slot, text)) {
        value.Clear();
        return 0;
    }
    value = CvlSlot(slot, text);
    return 1;
}

int CvlValueObject::SetValue(const char* slot, const char* text, int /*flag*/)
{
    if (!IsValid() || !slot || !*slot)
        return 0;
    return WriteSlot(slot, "c", text) ? 1 : 0;
}

int CvlValueObject::SetValue(const char* slot, double number, const char* unit, int /*flag*/)
{
    if (!IsValid() || !slot || !*slot)
        return 0;
    // A unit forces the text form, because the pair has to be stored as one list text: 12.5 with
    // kW becomes "12.5\nkW". A bare number asks for the numeric store instead.
    if (unit && *unit)
        return WriteSlot(slot, "c", (FormatNumber(number) + '\n' + unit).c_str()) ? 1 : 0;
    return WriteSlot(slot, "f", FormatNumber(number).c_str()) ? 1 : 0;
}

int CvlValueObject::GetValueWithInheritance(const char* slot, CString& value, const char* defaultValue) const
{
    // An own slot that exists but is empty counts as not given, so the template still gets its
    // turn.
    if (GetValue(slot, value) && !value.IsEmpty())
        return 1;
    const CvlTemplate* classTemplate = IsValid() ? Template() : nullptr;
    if (classTemplate && classTemplate->GetDefault(slot, value) && !value.IsEmpty())
        return 1;
    value = defaultValue ? defaultValue : "";
    return 0;
}

int CvlValueObject::GetValueWithInheritance(const char* slot, CvlSlot& value) const
{
    CString text;
    if (!GetValueWithInheritance(slot, text)) {
        value.Clear();
        return 0;
    }
    value = CvlSlot(slot, text);
    return 1;
}

int CvlValueObject::GetSlots(CStrList& names) const
{
    CStrList values;
    return LoadAllSlots(names, values);
}

int CvlValueObject::LoadAllSlots(CStrList& names, CStrList& values) const
{
    return LoadSlotsWhere(names, values, [](std::string_view) { return true; });
}

int CvlValueObject::LoadSlotsWhere(CStrList& names, CStrList& values,
                                   const std::function<bool(std::string_view name)>& wanted) const
{
    if (!IsValid())
        return 0;
    // The name is tested before either string is copied, and both lists grow together, so the two
    // parts of a pair are added in step. A valid object without matching slots still answers 1.
    VisitSlots([&](std::string_view name, std::string_view value) {
        if (!wanted(name))
            return;
        names.AddTail(CString(name));
        values.AddTail(CString(value));
    });
    return 1;
}

void CvlValueObject::VisitSlots(const std::function<void(std::string_view name, std::string_view value)>& visit) const
{
    for (const bool inPrivateRecord : {false, true}) {
        const std::string record = inPrivateRecord ? PrivateRecordName() : std::string(RecordText());
        // Only the value slots are shown: the record's other slots are looked at in place.
        lo_visit_slots(FileText(), record.c_str(), [&](std::string_view name, std::string_view value) {
            if (IsValueSlot(name, inPrivateRecord))
                visit(name, value);
        });
    }
}

int CvlValueObject::UnLoadAllSlots(const CStrList& names, const CStrList& values)
{
    if (!IsValid() || names.GetCount() != values.GetCount())
        return 0;
    // Pairs are written in list order, so a repeated name ends with its last value. An empty name
    // or a failed write ends the loop, and the pairs before it stay written.
    for (int i = 0; i < names.GetCount(); ++i)
        if (names.GetAt(i).IsEmpty() || !WriteSlot(names.GetAt(i), "c", values.GetAt(i)))
            return 0;
    return 1;
}

int CvlValueObject::DeleteSlots(const char* slot)
{
    if (!IsValid() || !slot)
        return 0;
    return RemoveSlot(slot) ? 1 : 0;
}

bool CvlValueObject::RemoveSlot(const char* slot)
{
    if (!Hold().HoldForUpdate())
        return false;
    const std::string& privateRecord = PrivateRecordName();
    // The single | makes both removals run even when one succeeds; with || a copy in the private
    // record could survive and ReadSlot would find it again.
    const bool removed = _vl_ld_24(FileText(), RecordText(), slot) | _vl_ld_24(FileText(), privateRecord.c_str(), slot);
    RecordLists meta = LoadRecordLists(FileText(), privateRecord.c_str());
    const std::string facets = FacetPrefix(slot);
    // Facets are found by name prefix in the private record. Their removal does not affect the
    // answer, which speaks for the slot alone.
    for (int i = 0; meta.names && i < meta.names->GetCount(); ++i)
        if (meta.names->GetAt(i).str().compare(0, facets.size(), facets) == 0)
            _vl_ld_24(FileText(), privateRecord.c_str(), meta.names->GetAt(i));
    return removed;
}

int CvlValueObject::GetFacet(const char* slot, const char* facet, CvlFacet& value) const
{
    if (!IsValid() || !slot || !facet)
        return 0;
    CString text;
    if (!_vl_ld_10(FileText(), PrivateRecordName().c_str(), FacetSlot(slot, facet).c_str(), text))
        return 0;
    // The stored form is "kind\nvalue", as SetFacet builds it; a first entry that is no number
    // gives kind 0.
    const std::optional<double> kind = ParseNumber(FirstEntry(text.str()));
    value = CvlFacet(kind ? static_cast<int>(*kind) : 0, std::string(SecondEntry(text.str())).c_str());
    return 1;
}

int CvlValueObject::SetFacet(const char* slot, const char* facet, const CvlFacet& value, int /*flag*/)
{
    if (!IsValid() || !slot || !*slot || !facet || !*facet)
        return 0;
    const std::string text = std::to_string(value.Kind()) + '\n' + value.Value().str();
    return SetMeta(FacetSlot(slot, facet).c_str(), text.c_str());
}

int CvlValueObject::OpenFile()
{
    // The hold is bound to the object's file once; a later OpenFile reuses it and asks it to load
    // again.
    if (m_openHold.File().empty())
        m_openHold = FileHold(Hold().File());
    return m_openHold.Load() ? 1 : 0;
}

int CvlValueObject::CloseFile(int, int)
{
    m_openHold.ReleaseAll();
    return 1;
}

int CvlValueObject::Commit()
{
    return IsValid() && Hold().Commit() ? 1 : 0;
}
