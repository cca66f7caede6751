// CArchive: the object and class records (see carchive.h for the byte form).
#include "platform/carchive.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

// The numbers of the objects and classes written, by address, in one open-addressed array: a
// diagram stores tens of thousands of objects, and a table with a node per entry spent a
// quarter of the writing on allocating and chasing those nodes.
class AddressNumbers
{
public:
    // 0 when the address has no number.
    DWORD Find(const void* address) const
    {
        if (m_slots.empty())
            return 0;
        for (std::size_t i = Home(address);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.address == address)
                return slot.number;
            if (!slot.address)
                return 0;
        }
    }
    // The address (not null, not numbered yet) takes number.
    void Add(const void* address, DWORD number)
    {
        if ((m_count + 1) * kLoadDenominator > m_slots.size() * kLoadNumerator)
            Grow();
        Place(address, number);
        ++m_count;
    }
    std::size_t Size() const { return m_count; }

private:
    struct Slot
    {
        const void* address = nullptr;
        DWORD number = 0;
    };
    // At most half the slots in use, so that a search ends after a probe or two.
    static constexpr std::size_t kLoadNumerator = 1;
    static constexpr std::size_t kLoadDenominator = 2;
    static constexpr std::size_t kFirstSlots = 256;

    std::size_t Home(const void* address) const
    {
        // Fibonacci hashing: addresses differ in their middle bits, which the product spreads to the top.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void Place(const void* address, DWORD number)
    {
        std::size_t i = Home(address);
        while (m_slots[i].address)
            i = (i + 1) & m_mask;
        m_slots[i] = Slot{address, number};
    }
    void Grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        const std::size_t size = old.empty() ? kFirstSlots : old.size() * 2;
        m_slots.assign(size, Slot{});
        m_mask = size - 1;
        m_shift = 64 - std::countr_zero(size);
        for (const Slot& slot : old)
            if (slot.address)
                Place(slot.address, slot.number);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    std::size_t m_mask = 0;
    int m_shift = 64;
};

} // namespace

// What the indices stand for: when storing, the index of every class and object written, by
// address; when loading, every class and object read, by index (index 0 is the null object).
struct CArchive::ObjectTables
{
    enum class Kind : BYTE { Object, Class, Lost };
    struct Loaded
    {
        void* pointer = nullptr;   // the CObject, or the CRuntimeClass of a class entry
        UINT schema = 0;
        Kind kind = Kind::Object;
        bool created = false;      // made by this archive (not given to MapObject)
        bool reading = false;      // its record is being read
        bool owned = false;        // answered by an owning read after its record was read
        CObject* Object() const { return static_cast<CObject*>(pointer); }
        CRuntimeClass* Class() const { return static_cast<CRuntimeClass*>(pointer); }
    };

    ObjectTables()
    {
        loaded.reserve(256);
        loaded.push_back(Loaded{});
    }

    // The number of an object or class stored, 0 when it was not; they share the numbering (their
    // addresses never coincide), which counts 1, 2, 3 ... in the order they were stored.
    DWORD StoredNumber(const void* address) const { return stored.Find(address); }
    void Store(const void* address) { stored.Add(address, static_cast<DWORD>(stored.Size() + 1)); }

    AddressNumbers stored;
    std::vector<Loaded> loaded;
};

// Counts one object record inside the ones being written or read, and refuses one more than
// kMaxObjectDepth, so a deep stream or graph cannot exhaust the stack.
class CArchive::DepthGuard
{
public:
    explicit DepthGuard(CArchive& ar) : m_ar(ar)
    {
        if (m_ar.m_depth >= kMaxObjectDepth)
            m_ar.Throw(CArchiveException::tooDeep);
        ++m_ar.m_depth;
    }
    ~DepthGuard() { --m_ar.m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    CArchive& m_ar;
};

// Construction and destruction live here, where the tables are a complete type.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* /*buffer*/)
    : m_file(file), m_mode(mode)
{
    if (!file)
        throw CInvalidArgException();
    m_strFileName = file->GetFilePath();
    constexpr int kLeastBuffer = 64 * 1024;
    m_buffer.resize(static_cast<std::size_t>(std::clamp(bufferSize, kLeastBuffer, 1 << 20)));
    if (IsLoading()) {
        m_readNext = m_readEnd = m_buffer.data();
    } else {
        m_writeNext = m_buffer.data();
        m_writeEnd = m_buffer.data() + m_buffer.size();
    }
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

// Asked for on every record: the tables exist after the first one, and making them stays out
// of line so that the answer is a test and a load.
CArchive::ObjectTables& CArchive::Tables()
{
    if (!m_tables) [[unlikely]]
        MakeTables();
    return *m_tables;
}

void CArchive::MakeTables()
{
    m_tables = std::make_unique<ObjectTables>();
}

DWORD CArchive::NextMapIndex()
{
    if (m_mapCount > kMaxMapCount)
        Throw(CArchiveException::genericException);
    return m_mapCount++;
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
    if (const DWORD index = tables.StoredNumber(classRecord)) {
        WriteIndexTag(index, kBigClassFlag);
        return;
    }
    const std::size_t nameLength = std::strlen(classRecord->m_lpszClassName);
    if (nameLength == 0 || nameLength > kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    *this << kNewClassTag << StoredSchema(classRecord) << static_cast<WORD>(nameLength);
    Write(classRecord->m_lpszClassName, static_cast<UINT>(nameLength));
    NextMapIndex();
    tables.Store(classRecord);
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    ObjectTables& tables = Tables();
    if (const DWORD index = tables.StoredNumber(object)) {
        WriteIndexTag(index, 0);
        return;
    }
    DepthGuard nested(*this);
    WriteClass(object->GetRuntimeClass());
    NextMapIndex();
    tables.Store(object);
    // Serialize is not const, but storing only reads the object.
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::MapObject(const CObject* object)
{
    ObjectTables& tables = Tables();
    if (IsStoring()) {
        if (object && !tables.StoredNumber(object)) {
            NextMapIndex();
            tables.Store(object);
        }
        return;
    }
    NextMapIndex();
    ObjectTables::Loaded entry;
    entry.pointer = const_cast<CObject*>(object);
    tables.loaded.push_back(entry);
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
    return ReadClassFromTag(tag, expectedClass, schema, objectTag);
}

CRuntimeClass* CArchive::ReadClassFromTag(WORD tag, const CRuntimeClass* expectedClass, UINT* schema, DWORD* objectTag)
{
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

    UINT storedSchema = 0;
    if (tag != kNewClassTag) {
        CRuntimeClass* classRecord = LoadedClass(fullTag & ~kBigClassFlag, expectedClass, storedSchema);
        if (schema)
            *schema = storedSchema;
        return classRecord;
    }

    ObjectTables& tables = Tables();
    WORD schemaWord = 0;
    WORD nameLength = 0;
    *this >> schemaWord >> nameLength;
    if (nameLength == 0 || nameLength > kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    char name[kMaxClassNameLength + 1] = {};
    ReadExact(name, nameLength);
    CRuntimeClass* classRecord = CRuntimeClass::FromName(name);
    if (!IsPersistent(classRecord))
        Throw(CArchiveException::badClass);
    if (schemaWord != StoredSchema(classRecord) && !(classRecord->m_wSchema & VERSIONABLE_SCHEMA))
        Throw(CArchiveException::badSchema);
    storedSchema = schemaWord;
    NextMapIndex();
    ObjectTables::Loaded entry;
    entry.pointer = classRecord;
    entry.schema = storedSchema;
    entry.kind = ObjectTables::Kind::Class;
    tables.loaded.push_back(entry);

    if (expectedClass && !classRecord->IsDerivedFrom(expectedClass))
        Throw(CArchiveException::badClass);
    if (schema)
        *schema = storedSchema;
    return classRecord;
}

CObject* CArchive::ReadObjectRecord(const CRuntimeClass* expectedClass, Ownership ownership,
                                    bool (*accept)(const CRuntimeClass*))
{
    if (m_objectReadFailed)
        Throw(CArchiveException::genericException);
    RequireLoading();
    WORD tag = 0;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;
    UINT schema = 0;
    CRuntimeClass* classRecord = nullptr;
    if ((tag & kClassTag) && tag != kNewClassTag) {
        // An object of a class read before, the usual record: the class index is in the tag.
        classRecord = LoadedClass(tag & ~kClassTag, expectedClass, schema);
    } else {
        DWORD objectIndex = 0;
        classRecord = ReadClassFromTag(tag, expectedClass, &schema, &objectIndex);
        if (!classRecord)
            return ReadObjectReference(objectIndex, expectedClass, ownership, accept);
    }
    if (accept && !accept(classRecord))
        Throw(CArchiveException::badClass);
    return ReadNewObject(classRecord, schema, ownership != Ownership::None);
}

// The class at a class index read before; raises badIndex for an index that names no class and
// badClass for a class that is not the expected one.
CRuntimeClass* CArchive::LoadedClass(DWORD index, const CRuntimeClass* expectedClass, UINT& schema)
{
    // Without tables nothing was read yet, so no index names a class.
    if (!m_tables || index == 0 || index >= m_tables->loaded.size() ||
        m_tables->loaded[index].kind != ObjectTables::Kind::Class)
        Throw(CArchiveException::badIndex);
    const ObjectTables::Loaded& entry = m_tables->loaded[index];
    CRuntimeClass* classRecord = entry.Class();
    if (expectedClass && !classRecord->IsDerivedFrom(expectedClass))
        Throw(CArchiveException::badClass);
    schema = entry.schema;
    return classRecord;
}

// A reference to the object at objectIndex, read before or still being read.
CObject* CArchive::ReadObjectReference(DWORD objectIndex, const CRuntimeClass* expectedClass, Ownership ownership,
                                       bool (*accept)(const CRuntimeClass*))
{
    ObjectTables& tables = Tables();
    if (objectIndex >= tables.loaded.size() || tables.loaded[objectIndex].kind != ObjectTables::Kind::Object)
        Throw(CArchiveException::badIndex);
    ObjectTables::Loaded& entry = tables.loaded[objectIndex];
    CObject* object = entry.Object();
    if (object && expectedClass && !object->IsKindOf(expectedClass))
        Throw(CArchiveException::badClass);
    if (object && accept && !accept(object->GetRuntimeClass()))
        Throw(CArchiveException::badClass);
    if (object && ownership == Ownership::Sole && (entry.owned || entry.reading))
        Throw(CArchiveException::badIndex);
    // An object whose record is still being read contains its reader; no reader can own it.
    entry.owned = entry.owned || (ownership != Ownership::None && !entry.reading);
    return object;
}

// Makes the object, counts it and reads its record; when the record fails, frees what the read
// made (see the top of carchive.h). An owning read marks the object owned once it is read.
CObject* CArchive::ReadNewObject(CRuntimeClass* classRecord, UINT schema, bool owning)
{
    DepthGuard nested(*this);
    ObjectTables& tables = Tables();
    NextMapIndex();
    const std::size_t index = tables.loaded.size();
    CObject* object = classRecord->CreateObject();
    if (!object)
        Throw(CArchiveException::badClass);
    {
        ObjectTables::Loaded entry;
        entry.pointer = object;
        entry.created = true;
        entry.reading = true;
        try {
            tables.loaded.push_back(entry);
        } catch (...) {
            delete object;
            throw;
        }
    }
    try {
        SetObjectSchema(schema);
        object->Serialize(*this);
    } catch (...) {
        m_objectReadFailed = true;
        DiscardObjectsFrom(index);
        throw;
    }
    ObjectTables::Loaded& entry = tables.loaded[index];   // the table may have moved meanwhile
    entry.reading = false;
    entry.owned = entry.owned || owning;
    return object;
}

// The object at firstIndex failed to read. Deletes it (its destructor frees what it owns) and
// every later-made object that no read took as its own, and marks all of them lost, so that the
// enclosing reads, failing in turn, pass over them.
void CArchive::DiscardObjectsFrom(std::size_t firstIndex)
{
    std::vector<ObjectTables::Loaded>& loaded = Tables().loaded;
    std::vector<CObject*> unowned{loaded[firstIndex].Object()};
    for (std::size_t i = firstIndex; i < loaded.size(); ++i) {
        ObjectTables::Loaded& entry = loaded[i];
        if (entry.kind != ObjectTables::Kind::Object || !entry.created)
            continue;
        if (i > firstIndex && !entry.owned)
            unowned.push_back(entry.Object());
        entry = ObjectTables::Loaded{};
        entry.kind = ObjectTables::Kind::Lost;
    }
    for (CObject* object : unowned)
        delete object;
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
