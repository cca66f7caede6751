/*
 * Turns an object-file name into one joined path, keeps it with the object's record name, and
 * reads or changes that record's meta slots through the object-file store. LoadAndFindRecord takes
 * a read hold to look for the record; the methods that change something take the update hold first
 * and give up when they can't get it. SetMeta also needs the private record, which
 * PreparePrivateRecord makes and remembers.
 */
#include "imports/base_object/baseobject.h"

#include "imports/base_object/private_records.h"
#include "imports/object_file/object_file.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <string_view>

namespace baseobj {

namespace {

// A path the object-file layer would answer as it is: absolute, '/' only, no separator doubled.
// Objects made from another object's file (every project object) pass such a path.
bool IsNativeAbsolute(std::string_view path)
{
    // One backslash or doubled separator is enough to send a name the longer way through
    // ObjectFilePath; "." and ".." parts are not looked for.
    return !path.empty() && path.front() == '/' && path.find('\\') == std::string_view::npos &&
           path.find("//") == std::string_view::npos;
}

// Where the file name starts in a joined path (after the last separator).
std::size_t FileNameStart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    // For "/a/b" the name starts at 3; a text without a separator is all name and starts at 0.
    return slash == std::string_view::npos ? 0 : slash + 1;
}

} // namespace

std::string ObjectFilePath(const char* file, std::string* folder, std::string* fileName)
{
    const std::string_view given = file ? file : "";
    // A trailing separator leaves no file name to split off, so such a path takes the general way
    // below. back() is reached only after IsNativeAbsolute has ruled out an empty text.
    if (IsNativeAbsolute(given) && given.back() != '/') {
        const std::size_t nameStart = FileNameStart(given);
        // "/a/b" gives the folder "/a". For "/b" the name starts at 1, and max keeps the "/"
        // instead of an empty folder.
        if (folder)
            folder->assign(given.substr(0, std::max<std::size_t>(1, nameStart - 1)));
        if (fileName)
            fileName->assign(given.substr(nameStart));
        return std::string(given);
    }
    const std::string native = platform::NativePath(file ? file : "");
    std::string base = platform::FileNameOf(native);
    std::string where = platform::FolderOf(native);
    // Without a file name the folder, the name and the answer all come out empty;
    // LoadAndFindRecord relies on that to refuse the object.
    if (native.empty() || base.empty()) {
        where.clear();
        base.clear();
    } else if (where.empty()) {
        where = platform::CurrentFolder();
    } else if (where.front() != '/') {
        where = platform::PathJoin(platform::CurrentFolder(), where);
    }
    if (folder)
        *folder = where;
    if (fileName)
        *fileName = base;
    return base.empty() ? std::string() : platform::PathJoin(where, base);
}

} // namespace baseobj

// The private record's name is built from m_record, and members are initialised in the order they
// are declared, so m_record must stay declared before m_privateRecord.
CvlBaseObject::CvlBaseObject(unsigned userInstance, const char* file, const char* record, int classId)
    : CvlBase(userInstance), m_hold(baseobj::ObjectFilePath(file)), m_record(record ? record : ""),
      m_privateRecord(baseobj::PrivateRecord(m_record.str())), m_classId(classId)
{
}

CString CvlBaseObject::Path() const
{
    // The file is held with its folder joined in front (baseobj::ObjectFilePath), or empty.
    const std::string& file = m_hold.File();
    if (file.empty())
        return CString();
    const std::size_t nameStart = baseobj::FileNameStart(file);
    return CString(file.substr(0, std::max<std::size_t>(1, nameStart - 1)));
}

CString CvlBaseObject::Fn() const
{
    const std::string& file = m_hold.File();
    return CString(file.substr(baseobj::FileNameStart(file)));
}

// Points into m_privateRecord, so the answer holds only until UseRecord or Rename gives that
// string a new value.
const char* CvlBaseObject::RecordText() const { return m_privateRecord.c_str() + baseobj::kPrivatePrefix.size(); }

// m_record stays as it is: ObjectName keeps answering the object's own name while the file calls
// use the other record.
void CvlBaseObject::UseRecord(const std::string& record) { m_privateRecord = baseobj::PrivateRecord(record); }

// Changes the names held in this object only; the records in the file are not touched here.
void CvlBaseObject::Rename(const char* record)
{
    m_record = record ? record : "";
    m_privateRecord = baseobj::PrivateRecord(m_record.str());
}

CString CvlBaseObject::BaseDisplayName() const
{
    CString name;
    // An empty "Display Name" counts as a missing one, so the object name is shown for both.
    if (IsValid() && _vl_ld_10(FileText(), RecordText(), "Display Name", name) && !name.IsEmpty())
        return name;
    return m_record;
}

bool CvlBaseObject::LoadAndFindRecord()
{
    // Empty names are refused before the store is asked. When the record turns out to be missing,
    // the read hold stays until m_hold lets go.
    if (m_hold.File().empty() || !*RecordText() || !m_hold.Load())
        return false;
    return _vl_ld_27(FileText(), RecordText()) != 0;
}

CString CvlBaseObject::Meta(const char* slot) const
{
    CString value;
    _vl_ld_10(FileText(), PrivateRecordName().c_str(), slot, value);
    return value;
}

bool CvlBaseObject::PreparePrivateRecord()
{
    if (m_privateRecordReady)
        return true;
    if (!m_hold.HoldForUpdate())
        return false;
    // Making a record keeps an existing one as it is.
    m_privateRecordReady = _vl_ld_20(FileText(), PrivateRecordName().c_str()) != 0;
    return m_privateRecordReady;
}

int CvlBaseObject::SetMeta(const char* slot, const char* value)
{
    if (!PreparePrivateRecord())
        return 0;
    if (_vl_ld_13(FileText(), PrivateRecordName().c_str(), slot, value))
        return 1;
    m_privateRecordReady = false;   // removed meanwhile: make it again once
    // One retry only: a second failure is answered as 0.
    return PreparePrivateRecord() ? _vl_ld_13(FileText(), PrivateRecordName().c_str(), slot, value) : 0;
}

int CvlBaseObject::SetMetaOf(std::string_view record, const char* slot, const char* value)
{
    if (!m_hold.HoldForUpdate())
        return 0;
    // Made in a buffer kept from call to call: every object made writes to its owners' records.
    thread_local std::string privateRecord;
    privateRecord.assign(baseobj::kPrivatePrefix).append(record);
    // Nothing remembers that another object's private record is present, so it is made sure of on
    // each call, unlike in SetMeta.
    return _vl_ld_20(FileText(), privateRecord.c_str()) && _vl_ld_13(FileText(), privateRecord.c_str(), slot, value) ? 1 : 0;
}

int CvlBaseObject::RemoveMeta(const char* slot)
{
    if (!m_hold.HoldForUpdate())
        return 0;
    return _vl_ld_24(FileText(), PrivateRecordName().c_str(), slot);
}

int CvlBaseObject::RemoveRecords()
{
    if (!IsValid() || !m_hold.HoldForUpdate())
        return 0;
    // The private record goes first and its result is dropped; the answer speaks for the object's
    // own record alone.
    _vl_ld_25(FileText(), PrivateRecordName().c_str());
    const int removed = _vl_ld_25(FileText(), RecordText());
    // A later SetMeta must make the private record again instead of relying on the removed one.
    m_privateRecordReady = false;
    SetValid(false);
    return removed;
}
