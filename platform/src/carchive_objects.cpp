// CArchive: the object and class records (see carchive.h for the byte form).
#include "platform/carchive.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kBigTag = 0x7FFF;          // a DWORD index follows
constexpr WORD kClassTag = 0x8000;        // a class index in the low 15 bits
constexpr WORD kNewClassTag = 0xFFFF;     // a class record follows
constexpr DWORD kBigClassFlag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x7FFFFFFEu;
constexpr WORD kNotPersistent = 0xFFFF;   // the schema of classes without IMPLEMENT_SERIAL
constexpr std::size_t kMaxClassNameLength = 63;

bool IsPersistent(const CRuntimeClass* classRecord)
{
    return classRecord && (classRecord->m_wSchema & 0xFFFFu) != kNotPersistent;
}

WORD StoredSchema(const CRuntimeClass* classRecord)
{
    return static_cast<WORD>(classRecord->m_wSchema & ~VERSIONABLE_SCHEMA);
}

} // namespace

// What the indices stand for: when storing, the index of every class and object written; when
// loading, every class and object read, by index (index 0 is the null object).
struct CArchive::ObjectTables
{
    enum class Kind { Object, Class, Lost };
    struct Loaded
    {
        Kind kind = Kind::Object;
        CObject* object = nullptr;
        CRuntimeClass* classRecord = nullptr;
        UINT schema = 0;
    };

    DWORD mapCount = 1;
    std::unordered_map<const CRuntimeClass*, DWORD> storedClasses;
    std::unordered_map<const CObject*, DWORD> storedObjects;
    std::vector<Loaded> loaded{Loaded{}};
};

// Construction and destruction live here, where the tables are a complete type.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* /*buffer*/)
    : m_file(file), m_mode(mode)
{
    if (!file)
        throw CInvalidArgException();
    m_strFileName = file->GetFilePath();
    m_buffer.resize(static_cast<std::size_t>(std::clamp(bufferSize, 16, 1 << 20)));
}

CArchive::~CArchive()
{
    if (!m_file)
        return;
    try {
        if (IsLoading() || !(m_mode & bNoFlushOnDelete))
            SyncFile();
    } catch (...) {
        // A destructor cannot report; Close is the way to see write errors.
    }
}

CArchive::ObjectTables& CArchive::Tables()
{
    if (!m_tables)
        m_tables = std::make_unique<ObjectTables>();
    return *m_tables;
}

DWORD CArchive::NextMapIndex()
{
    ObjectTables& tables = Tables();
    if (tables.mapCount > kMaxMapCount)
        Throw(CArchiveException::genericException);
    return tables.mapCount++;
}

UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_objectSchema;
    m_objectSchema = static_cast<UINT>(-1);
    return schema;
}

// ---------------------------------------------------------------------------------------------
// Writing

void CArchive::WriteIndexTag(DWORD index, DWORD bigFlag)
{
    if (index < kBigTag)
        *this << static_cast<WORD>(bigFlag ? (kClassTag | index) : index);
    else
        *this << kBigTag << static_cast<DWORD>(bigFlag | index);
}

void CArchive::WriteClass(const CRuntimeClass* classRecord)
{
    RequireStoring();
    if (!IsPersistent(classRecord))
        Throw(CArchiveException::badClass);
    ObjectTables& tables = Tables();
    if (const auto it = tables.storedClasses.find(classRecord); it != tables.storedClasses.end()) {
        WriteIndexTag(it->second, kBigClassFlag);
        return;
    }
    const std::size_t nameLength = std::strlen(classRecord->m_lpszClassName);
    if (nameLength == 0 || nameLength > kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    *this << kNewClassTag << StoredSchema(classRecord) << static_cast<WORD>(nameLength);
    Write(classRecord->m_lpszClassName, static_cast<UINT>(nameLength));
    tables.storedClasses.emplace(classRecord, NextMapIndex());
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    ObjectTables& tables = Tables();
    if (const auto it = tables.storedObjects.find(object); it != tables.storedObjects.end()) {
        WriteIndexTag(it->second, 0);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    tables.storedObjects.emplace(object, NextMapIndex());
    // Serialize is not const, but storing only reads the object.
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::MapObject(const CObject* object)
{
    ObjectTables& tables = Tables();
    if (IsStoring()) {
        if (object && !tables.storedObjects.contains(object))
            tables.storedObjects.emplace(object, NextMapIndex());
        return;
    }
    NextMapIndex();
    tables.loaded.push_back({ObjectTables::Kind::Object, const_cast<CObject*>(object), nullptr, 0});
}

void CArchive::SerializeClass(const CRuntimeClass* classRecord)
{
    if (IsStoring())
        WriteClass(classRecord);
    else
        ReadClass(classRecord);
}

// ---------------------------------------------------------------------------------------------
// Reading

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expectedClass, UINT* schema, DWORD* objectTag)
{
    RequireLoading();
    WORD tag = 0;
    *this >> tag;
    DWORD fullTag = 0;
    if (tag == kBigTag)
        *this >> fullTag;
    else
        fullTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);

    if (!(fullTag & kBigClassFlag)) {   // an object reference, not a class
        if (!objectTag)
            Throw(CArchiveException::badIndex);
        *objectTag = fullTag;
        return nullptr;
    }

    ObjectTables& tables = Tables();
    CRuntimeClass* classRecord = nullptr;
    UINT storedSchema = 0;
    if (tag == kNewClassTag) {
        WORD schemaWord = 0;
        WORD nameLength = 0;
        *this >> schemaWord >> nameLength;
        if (nameLength == 0 || nameLength > kMaxClassNameLength)
            Throw(CArchiveException::badClass);
        char name[kMaxClassNameLength + 1] = {};
        ReadExact(name, nameLength);
        classRecord = CRuntimeClass::FromName(name);
        if (!IsPersistent(classRecord))
            Throw(CArchiveException::badClass);
        if (schemaWord != StoredSchema(classRecord) && !(classRecord->m_wSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        storedSchema = schemaWord;
        NextMapIndex();
        tables.loaded.push_back({ObjectTables::Kind::Class, nullptr, classRecord, storedSchema});
    } else {
        const DWORD index = fullTag & ~kBigClassFlag;
        if (index == 0 || index >= tables.loaded.size() || tables.loaded[index].kind != ObjectTables::Kind::Class)
            Throw(CArchiveException::badIndex);
        classRecord = tables.loaded[index].classRecord;
        storedSchema = tables.loaded[index].schema;
    }

    if (expectedClass && !classRecord->IsDerivedFrom(expectedClass))
        Throw(CArchiveException::badClass);
    if (schema)
        *schema = storedSchema;
    return classRecord;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expectedClass)
{
    UINT schema = 0;
    DWORD objectIndex = 0;
    CRuntimeClass* classRecord = ReadClass(expectedClass, &schema, &objectIndex);
    ObjectTables& tables = Tables();

    if (!classRecord) {   // null, or an object read before
        if (objectIndex >= tables.loaded.size() || tables.loaded[objectIndex].kind != ObjectTables::Kind::Object)
            Throw(CArchiveException::badIndex);
        CObject* object = tables.loaded[objectIndex].object;
        if (object && expectedClass && !object->IsKindOf(expectedClass))
            Throw(CArchiveException::badClass);
        return object;
    }

    std::unique_ptr<CObject> object(classRecord->CreateObject());
    if (!object)
        Throw(CArchiveException::badClass);
    NextMapIndex();
    const std::size_t index = tables.loaded.size();
    tables.loaded.push_back({ObjectTables::Kind::Object, object.get(), nullptr, 0});
    try {
        SetObjectSchema(schema);
        object->Serialize(*this);
    } catch (...) {
        // The object is deleted below; later references to it must not find it.
        tables.loaded[index] = {ObjectTables::Kind::Lost, nullptr, nullptr, 0};
        throw;
    }
    return object.release();
}

// ---------------------------------------------------------------------------------------------
// Object reference operators

CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}
