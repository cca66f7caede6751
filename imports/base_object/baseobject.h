// The roots of every model object: CvlBase (validity and the user instance it was made with)
// and CvlBaseObject (a named record of one object file, with its class id). An object is built
// by the operation that needs it and destroyed before that operation returns; its destructor
// lets go of the files it loaded.
#pragma once

#include "imports/base_object/filehold.h"
#include "platform/cstring.h"

#include <string>
#include <string_view>

class CvlBase
{
public:
    explicit CvlBase(unsigned userInstance = 0) : m_userInstance(userInstance) {}
    virtual ~CvlBase() = default;
    CvlBase(const CvlBase&) = default;
    CvlBase& operator=(const CvlBase&) = default;

    // Nonzero when the object opened (it exists) or was created.
    virtual int IsValid() const { return m_valid ? 1 : 0; }
    unsigned UserInstance() const { return m_userInstance; }

protected:
    void SetValid(bool valid) { m_valid = valid; }

private:
    unsigned m_userInstance = 0;
    bool m_valid = false;
};

class CvlBaseObject : public CvlBase
{
public:
    // The object named record in the object file file (bare: the current folder; "\" and "/"
    // both separate folders). Nothing is loaded yet: subclasses open and validate.
    CvlBaseObject(unsigned userInstance, const char* file, const char* record, int classId = 0);

    const CString& ObjectName() const { return m_record; }
    int ClassId() const { return m_classId; }
    // The folder of the object's file (the scenario's working folder for project objects).
    CString Path() const;
    // The object file's name without folder, as given.
    CString Fn() const;
    // The object file with its folder.
    CString FnWithPath() const { return CString(m_hold.File()); }
    // The name shown for the object: its "Display Name", else its object name.
    virtual CString BaseDisplayName() const;

protected:
    const char* FileText() const { return m_hold.c_str(); }
    // The record that holds the object; its object name unless the object's kind keeps its
    // records apart (streams).
    const char* RecordText() const;
    void UseRecord(const std::string& record);
    // The record's private companion record (baseobj::PrivateRecord), made once per record.
    const std::string& PrivateRecordName() const { return m_privateRecord; }
    baseobj::FileHold& Hold() { return m_hold; }
    const baseobj::FileHold& Hold() const { return m_hold; }
    void SetClassId(int classId) { m_classId = classId; }
    void Rename(const char* record);
    // Loads the file for reading (once) and tells whether the record exists.
    bool LoadAndFindRecord();

    // The model's meta slot of this object's private record; empty when missing.
    CString Meta(const char* slot) const;
    int SetMeta(const char* slot, const char* value);
    int RemoveMeta(const char* slot);
    // Sets a meta slot of another record's private record in the same file (the project's or an
    // area's, when an object is related to it).
    int SetMetaOf(std::string_view record, const char* slot, const char* value);
    // Makes the file held for update and the private record present.
    bool PreparePrivateRecord();
    // Removes the object's record and its private record; the object is invalid afterwards.
    // Answers whether the record was removed.
    int RemoveRecords();

private:
    mutable baseobj::FileHold m_hold;
    CString m_record;
    // "#vl#" and the record that holds the object: the record's name is this without the prefix.
    std::string m_privateRecord;
    int m_classId = 0;
    bool m_privateRecordReady = false;   // made sure of once, while the object holds the file
};

namespace baseobj {
// Splits an object-file name into its folder (absolute; the current folder for a bare name) and
// its name, and answers the joined path the object uses for every call.
std::string ObjectFilePath(const char* file, std::string* folder = nullptr, std::string* fileName = nullptr);
} // namespace baseobj
