/*
 * Opens a record as a model object, making it on request, and offers a second kind of object whose
 * slots live in a vector instead of the file. The in-memory kind replaces the slot calls of
 * CvlObject, so reads and writes through them stay in m_slots.
 */
#include "imports/base_object/genericobject.h"

#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"

#include <algorithm>

using namespace baseobj;

CvlGenericObject::CvlGenericObject(unsigned userInstance, const char* file, const char* object, int create,
                                   const char*, int)
    : CvlObject(userInstance, file, object)
{
    if (ObjectName().IsEmpty() || Hold().File().empty())
        return;
    bool exists = LoadAndFindRecord();
    // Reached only when the record was not found. LoadOrCreate refuses when the file is on disk
    // but can't be held, so no existing file is emptied.
    if (!exists && create && Hold().LoadOrCreate())
        exists = _vl_ld_20(FileText(), RecordText()) != 0;
    SetValid(exists);
    // A record without a stored class gets class id 0.
    if (exists)
        SetClassId(static_cast<int>(ParseNumber(Meta(kClassSlot).str()).value_or(0)));
}

int CvlGenericObject::Delete() { return RemoveRecords(); }

CvlGenericObjectInMemory::CvlGenericObjectInMemory(unsigned userInstance, const char* file, const char* object)
    : CvlObject(userInstance, file, object)
{
    // Valid at once: neither the file nor the record is looked for.
    SetValid(true);
}

bool CvlGenericObjectInMemory::ReadSlot(const char* slot, CString& value) const
{
    auto found = std::find_if(m_slots.begin(), m_slots.end(), [&](const auto& pair) { return pair.first == slot; });
    if (found == m_slots.end())
        return false;
    value = found->second;
    return true;
}

bool CvlGenericObjectInMemory::WriteSlot(const char* slot, const char*, const char* value)
{
    auto found = std::find_if(m_slots.begin(), m_slots.end(), [&](const auto& pair) { return pair.first == slot; });
    // The kind is dropped and a null value is kept as an empty text, so the slot still exists for
    // ReadSlot.
    if (found == m_slots.end())
        m_slots.emplace_back(slot, value ? value : "");
    else
        found->second = value ? value : "";
    return true;
}

void CvlGenericObjectInMemory::VisitSlots(
    const std::function<void(std::string_view name, std::string_view value)>& visit) const
{
    // The views point into m_slots; visit must not add or remove slots while this loop runs.
    for (const auto& [name, value] : m_slots)
        visit(name, value);
}

bool CvlGenericObjectInMemory::RemoveSlot(const char* slot)
{
    auto found = std::find_if(m_slots.begin(), m_slots.end(), [&](const auto& pair) { return pair.first == slot; });
    if (found == m_slots.end())
        return false;
    m_slots.erase(found);
    return true;
}
