/*
 * Keeps a table from class name to class record and answers questions about class identity from
 * it. Registration objects fill the table as they are constructed, and FromName and CreateObject
 * read it. IsKindOf and IsSerializable start from the record that GetRuntimeClass returns, and
 * IsDerivedFrom climbs the base links until they run out.
 */
#include "platform/cobject.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// The table is a function-local static, so it exists by the time the first registration needs it,
// whichever source file is initialised first.
std::map<std::string, CRuntimeClass*, std::less<>>& classTable()
{
    static std::map<std::string, CRuntimeClass*, std::less<>> table;
    return table;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};
static const CRuntimeClassRegistration velmarRegisterCObject(&CObject::classCObject);

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* record)
{
    classTable()[record->m_lpszClassName] = record;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    const auto& table = classTable();
    const auto it = table.find(std::string_view(className));
    return it == table.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* record = FromName(className);
    return record ? record->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

bool CObject::IsKindOf(const CRuntimeClass* record) const
{
    return GetRuntimeClass()->IsDerivedFrom(record);
}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

void CObject::Serialize(CArchive&)
{
}
