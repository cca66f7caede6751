// An object file seen as a database of objects: each record an object, opened by name.
#pragma once

#include "imports/base_object/object.h"

class CvlODB : public CvlBase
{
public:
    // The object file at path (bare: the current folder). Valid when it exists.
    CvlODB(unsigned userInstance, const char* path, int flag = 0);
    explicit CvlODB(const char* path, int flag = 0) : CvlODB(0, path, flag) {}

    // Keeps the file loaded (for update with 1) until Close; nonzero when loaded.
    int Open(int forUpdate = 0);
    // Lets the file go; with 1 it is written first.
    int Close(int writeBack = 0);

    // The database: the file with its folder.
    CString DB() const { return CString(m_file); }
    int ObjectExists(const char* object) const;
    // A new object for the record (the caller deletes it), or null when there is none.
    CvlObject* InstantiateObject(const char* object) const;

    int GetValue(const char* object, const char* slot, CString& value) const;
    int GetValue(const char* object, const char* slot, CvlSlot& value) const;
    int GetValueWithInheritance(const char* object, const char* slot, CString& value,
                                const char* defaultValue = nullptr) const;
    int SetValue(const char* object, const char* slot, const char* value);
    int LoadAllSlots(const char* object, CStrList& names, CStrList& values) const;
    // Copies the whole file to target (an object-file name); nonzero when done.
    int CopyDB(const char* target) const;

private:
    std::string m_file;
    baseobj::FileHold m_hold;
    baseobj::FileHold m_openHold;
};
