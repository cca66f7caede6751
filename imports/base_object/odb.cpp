/*
 * Gives access by name to the records of one object file, doing its work through short-lived
 * generic objects. The constructor resolves the path and loads the file under m_hold, and the
 * database is valid only if that load succeeded. Calls on a record first go through ObjectExists,
 * so an invalid database, a null or empty name and a missing record end the same way. Open and
 * Close work on a second hold, m_openHold, and leave m_hold alone.
 */
#include "imports/base_object/odb.h"

#include "imports/base_object/genericobject.h"
#include "imports/object_file/object_file.h"

#include <memory>

CvlODB::CvlODB(unsigned userInstance, const char* path, int)
    : CvlBase(userInstance), m_file(baseobj::ObjectFilePath(path)), m_hold(m_file)
{
    SetValid(!m_file.empty() && m_hold.Load());
}

int CvlODB::Open(int forUpdate)
{
    if (!IsValid())
        return 0;
    // The second hold gets its file at the first Open; later calls reuse it.
    if (m_openHold.File().empty())
        m_openHold = baseobj::FileHold(m_file);
    return (forUpdate ? m_openHold.HoldForUpdate() : m_openHold.Load()) ? 1 : 0;
}

int CvlODB::Close(int writeBack)
{
    // Stays 1 when no write is asked for, so Close(0) reports success.
    int written = 1;
    // The write comes before the release, while the file is still held.
    if (writeBack && IsValid())
        written = baseobj::WriteLoadedFile(m_file) ? 1 : 0;
    m_openHold.ReleaseAll();
    return written;
}

int CvlODB::ObjectExists(const char* object) const
{
    return IsValid() && object && *object && _vl_ld_27(m_file.c_str(), object) ? 1 : 0;
}

CvlObject* CvlODB::InstantiateObject(const char* object) const
{
    if (!ObjectExists(object))
        return nullptr;
    return new CvlGenericObject(UserInstance(), m_file.c_str(), object);
}

int CvlODB::GetValue(const char* object, const char* slot, CString& value) const
{
    // Emptied first, so a failed read cannot leave the caller's earlier text behind.
    value.Empty();
    if (!ObjectExists(object))
        return 0;
    return CvlGenericObject(UserInstance(), m_file.c_str(), object).GetValue(slot, value);
}

int CvlODB::GetValue(const char* object, const char* slot, CvlSlot& value) const
{
    value.Clear();
    if (!ObjectExists(object))
        return 0;
    return CvlGenericObject(UserInstance(), m_file.c_str(), object).GetValue(slot, value);
}

int CvlODB::GetValueWithInheritance(const char* object, const char* slot, CString& value,
                                    const char* defaultValue) const
{
    // A missing record still yields the default, but the 0 tells the caller that nothing was read.
    if (!ObjectExists(object)) {
        value = defaultValue ? defaultValue : "";
        return 0;
    }
    return CvlGenericObject(UserInstance(), m_file.c_str(), object).GetValueWithInheritance(slot, value, defaultValue);
}

int CvlODB::SetValue(const char* object, const char* slot, const char* value)
{
    if (!ObjectExists(object))
        return 0;
    return CvlGenericObject(UserInstance(), m_file.c_str(), object).SetValue(slot, value);
}

int CvlODB::LoadAllSlots(const char* object, CStrList& names, CStrList& values) const
{
    if (!ObjectExists(object))
        return 0;
    return CvlGenericObject(UserInstance(), m_file.c_str(), object).LoadAllSlots(names, values);
}

int CvlODB::CopyDB(const char* target) const
{
    return IsValid() && target && *target && _vl_ld_36(m_file.c_str(), target) ? 1 : 0;
}
