// CArchive: the object archive. It writes values, strings and whole object graphs to a CFile
// and reads them back, in a fixed byte form that does not depend on the host:
//
// - Numbers are little-endian with no padding: BYTE, char, bool (one byte, 0 or 1), WORD and
//   short (2 bytes), int/LONG, unsigned/DWORD/UINT and float (4 bytes), LONGLONG, ULONGLONG,
//   long long and double (8 bytes). LONG is 32 bits; a C++ `long` is 64 bits on this platform
//   and is written as 8 bytes, so use LONG or int for 4-byte fields.
// - CString: its length, then its bytes with no terminator. The length is a BYTE when below 255;
//   else 0xFF and a WORD when below 0xFFFE; else 0xFF, 0xFFFF and a DWORD. Reading also accepts
//   the UTF-16 form (0xFF 0xFFFE, then the length in characters) and converts it to UTF-8.
// - Counts (WriteCount / ReadCount): a WORD when below 0xFFFF, else 0xFFFF and a DWORD.
// - Object references (WriteObject / ReadObject, operators << and >> on CObject pointers):
//     null pointer                 WORD 0
//     first object of a class      WORD 0xFFFF, WORD schema, WORD name length n (< 64), n name
//                                  bytes, then the object's own record (its Serialize)
//     object of a class seen before WORD 0x8000 | class index, or when the index is 0x7FFF or
//                                  more WORD 0x7FFF and DWORD 0x80000000 | index; then its record
//     object written before        WORD index, or WORD 0x7FFF and DWORD index when the index is
//                                  0x7FFF or more; no record follows
//   Classes and objects share one index counter that starts at 1 and counts them in the order
//   they first appear. Reading answers the same object for each later reference to it.
//
// Reading is bounded by the file: every read past the end raises
// CArchiveException(endOfFile), and lengths are checked against the bytes left before anything
// is allocated for them. A class record names a class by its run-time class name; a name of 64
// characters or more, a class the program does not have or that is not persistent (no
// IMPLEMENT_SERIAL), an index that names nothing, a schema that differs from the class's
// (unless the class's schema carries VERSIONABLE_SCHEMA) and a class that is not the expected
// one raise CArchiveException.
//
// Nesting: an object's record holds the records of the objects it refers to first, so writing
// and reading recurse once per level of such nesting (a composite inside a composite, a list
// inside a list, a chain of objects each referring to the next one not yet written). Both stop
// at kMaxObjectDepth levels with CArchiveException(tooDeep), far above any real diagram and
// well inside the stack.
//
// Ownership of what is read: an object answered by ReadObject (and the >> operators) belongs to
// the code that read it; one answered by ReadReference is only referred to by its reader, as
// the items of the object lists (CObList, CObArray) are. When an object's Serialize raises,
// ReadObject frees what that read made and passes the exception on: it deletes the object
// (whose destructor frees what it owns) and every other object made while reading it that was
// only ever answered by ReadReference, so nothing leaks and nothing is freed twice. A class
// that deletes objects in its destructor therefore reads them with ReadObject or >>, and takes
// only objects whose records are complete (never one that contains it). A failed object read
// is final: any later object read on the archive raises genericException, since objects the
// stream may name have been freed.
//
// Read state: the readers of one stored form often share what an earlier record told them (the
// form's version, its flags). They keep it in a state of their own class that the archive
// holds for the length of the read (ReadState), rather than in globals, so that two reads never
// see each other's state.
//
// Buffering: the archive buffers its file. GetFile() first brings the file to the archive's
// own position (a storing archive writes out what it buffered; a loading archive drops what it
// read ahead and moves the file back), so a caller may use the file directly, e.g. note
// GetFile()->GetPosition() and later GetFile()->Seek(p, CFile::begin) to read a record again,
// or write raw bytes with GetFile()->Write, and then go on through the archive.
#pragma once

#include "platform/cexception.h"
#include "platform/cfile.h"
#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

class CDocument;

// The base of what the readers of one stored form share while they read an archive.
class CArchiveReadState
{
public:
    virtual ~CArchiveReadState() = default;
};

// Added to a class's schema in IMPLEMENT_SERIAL: objects of any stored schema are read, and the
// class's Serialize asks GetObjectSchema which one it meets.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
        none,
        genericException,
        readOnly,    // writing to an archive that loads
        endOfFile,
        writeOnly,   // reading from an archive that stores
        badIndex,
        badClass,
        badSchema,
        tooDeep,     // objects nested more than CArchive::kMaxObjectDepth levels
    };

    explicit CArchiveException(int cause = none, LPCTSTR archiveName = nullptr);
    CString GetMessageText() const override;

    int m_cause = none;
    CString m_strFileName;
};

// Decodes the fixed-size fields of a record that CArchive::ReadFixed took, in order and in
// the archive's byte form (little-endian numbers, float as its 4 bytes). Taking more than the
// record holds raises CArchiveException(genericException): a reader that disagrees with the
// size it asked for fails instead of reading past its record.
class CArchiveFields
{
public:
    CArchiveFields(const BYTE* fields, std::size_t count) : m_next(fields), m_end(fields + count) {}

    template <class T>
    T Take()
    {
        static_assert(std::is_arithmetic_v<T>);
        using Stored = std::conditional_t<std::is_floating_point_v<T>,
                                          std::conditional_t<sizeof(T) == 4, DWORD, ULONGLONG>, T>;
        RequireLeft(sizeof(T));
        Stored stored;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&stored, m_next, sizeof(T));
        } else {
            ULONGLONG v = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i)
                v |= static_cast<ULONGLONG>(m_next[i]) << (8 * i);
            stored = static_cast<Stored>(v);
        }
        m_next += sizeof(T);
        return std::bit_cast<T>(stored);
    }
    void TakeBytes(void* out, std::size_t count)
    {
        RequireLeft(count);
        std::memcpy(out, m_next, count);
        m_next += count;
    }
    // How many bytes of the record are left to take.
    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_next); }
    // The next count bytes as fields of their own, checked once here: a record inside a run of
    // records, whose fields then need no check of their own where their sizes are known.
    CArchiveFields Split(std::size_t count)
    {
        RequireLeft(count);
        const CArchiveFields part(m_next, count);
        m_next += count;
        return part;
    }

private:
    void RequireLeft(std::size_t count) const
    {
        if (Left() < count) [[unlikely]]
            ThrowPastEnd();
    }
    [[noreturn]] static void ThrowPastEnd();

    const BYTE* m_next;
    const BYTE* m_end;
};

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4,
    };

    // How many object records may lie inside one another (see the top of this file).
    static constexpr int kMaxObjectDepth = 1000;

    // The file stays the caller's. bufferSize is the read-ahead / write-behind size (at least
    // 64 KiB, so a file is read and written in few calls); buffer is not needed and ignored.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // A storing archive writes out what it buffered (unless bNoFlushOnDelete); a loading one
    // moves the file back to the archive's position. Errors are swallowed here; call Close to
    // see them.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_mode & load) != 0; }
    BOOL IsStoring() const { return (m_mode & load) == 0; }
    // Loading: no bytes read ahead are waiting. Storing: nothing waits to be written.
    BOOL IsBufferEmpty() const { return IsLoading() ? m_readNext == m_readEnd : m_writeNext == m_buffer.data(); }
    // The file, brought to the archive's position first (see the top of this file).
    CFile* GetFile();

    // Raw bytes. Read answers how many were read: fewer than count only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Storing: writes out the buffer. Loading: drops the read-ahead, moving the file back.
    void Flush();
    // Flush, then let go of the file; the archive cannot be used afterwards.
    void Close();
    // Let go of the file without writing what is buffered.
    void Abort();

    // Text lines: WriteString writes the text as it is (add "\n" for a line end); ReadString
    // reads up to and without the next "\n" (a "\r" before it is dropped too) and answers FALSE
    // at the end of the file when nothing was left to read.
    void WriteString(LPCTSTR text);
    BOOL ReadString(CString& text);

    // Loading: raises endOfFile unless count more bytes are left to read. Readers of outside
    // data call it before allocating for a length or count they read.
    void RequireAvailable(ULONGLONG count);

    // Loading: the next count bytes, taken with one bounds check for all of them, so a record
    // of fixed-size fields is checked once rather than field by field. The fields answered end
    // where the count does, and stay valid until the next read; count is at most 4,096. Raises
    // endOfFile, as reading the fields one by one would, when fewer bytes are left.
    CArchiveFields ReadFixed(UINT count)
    {
        if (static_cast<std::size_t>(m_readEnd - m_readNext) >= count) [[likely]] {
            const BYTE* fields = m_readNext;
            m_readNext += count;
            return CArchiveFields(fields, count);
        }
        return CArchiveFields(ReadFixedAcrossBuffer(count), count);
    }
    static constexpr UINT kMaxFixedRead = 4096;
    // Loading: a presence byte and, unless it is zero, the count bytes of the value it
    // announces, as ReadFixed takes them; answers nothing for a zero byte. A record of an
    // optional fixed-size value is checked once rather than byte and value apart.
    std::optional<CArchiveFields> ReadPresentFixed(UINT count)
    {
        if (static_cast<std::size_t>(m_readEnd - m_readNext) > count) [[likely]] {
            const BYTE* presence = m_readNext;
            if (*presence == 0) {
                ++m_readNext;
                return std::nullopt;
            }
            m_readNext += 1 + static_cast<std::size_t>(count);
            return CArchiveFields(presence + 1, count);
        }
        return ReadPresentFixedAcrossBuffer(count);
    }

    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    // Object references, see the top of this file.
    void WriteObject(const CObject* object);
    // The object the reader owns.
    CObject* ReadObject(const CRuntimeClass* expectedClass)
    {
        return TakeNullObjectTag() ? nullptr : ReadObjectRecord(expectedClass, Ownership::Shared);
    }
    // The same record, for a reader that only refers to the object (see the top of this file).
    CObject* ReadReference(const CRuntimeClass* expectedClass)
    {
        return TakeNullObjectTag() ? nullptr : ReadObjectRecord(expectedClass, Ownership::None);
    }
    // The object the reader owns, for readers of outside data that must never own an object
    // twice: an object that an earlier reader owns, or whose record is still being read (it
    // contains this reader), raises badIndex instead of being answered again. When accept is
    // given, a class it refuses raises badClass before any object of it is made.
    CObject* ReadOwnedObject(const CRuntimeClass* expectedClass, bool (*accept)(const CRuntimeClass*) = nullptr)
    {
        return TakeNullObjectTag() ? nullptr : ReadObjectRecord(expectedClass, Ownership::Sole, accept);
    }
    void WriteClass(const CRuntimeClass* classRecord);
    // Reads a class record. When objectTag is given, a record that is an object reference
    // (or null) answers null and sets *objectTag to the object's index; without it such a
    // record raises badIndex. schema, when given, receives the stored schema.
    CRuntimeClass* ReadClass(const CRuntimeClass* expectedClass = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    // WriteClass when storing; ReadClass(classRecord) when loading.
    void SerializeClass(const CRuntimeClass* classRecord);
    // Counts an object as written or read without a record, so later references find it.
    void MapObject(const CObject* object);
    // How many classes and objects the archive has counted, written, read or mapped, so far
    // (starting at 1): reading a reference to an object read before leaves it as it is, reading
    // a new object raises it.
    DWORD GetMapCount() const { return m_mapCount; }
    // The schema of the object being read; answers it once, then (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_objectSchema = schema; }

    CArchive& operator<<(BYTE value) { return WriteValue(value); }
    CArchive& operator<<(char value) { return WriteValue(static_cast<BYTE>(value)); }
    CArchive& operator<<(signed char value) { return WriteValue(static_cast<BYTE>(value)); }
    CArchive& operator<<(bool value) { return WriteValue(static_cast<BYTE>(value ? 1 : 0)); }
    CArchive& operator<<(WORD value) { return WriteValue(value); }
    CArchive& operator<<(short value) { return WriteValue(static_cast<WORD>(value)); }
    CArchive& operator<<(int value) { return WriteValue(static_cast<DWORD>(value)); }
    CArchive& operator<<(unsigned value) { return WriteValue(static_cast<DWORD>(value)); }
    CArchive& operator<<(long value) { return WriteValue(static_cast<ULONGLONG>(value)); }
    CArchive& operator<<(unsigned long value) { return WriteValue(static_cast<ULONGLONG>(value)); }
    CArchive& operator<<(long long value) { return WriteValue(static_cast<ULONGLONG>(value)); }
    CArchive& operator<<(unsigned long long value) { return WriteValue(static_cast<ULONGLONG>(value)); }
    CArchive& operator<<(float value) { return WriteValue(std::bit_cast<DWORD>(value)); }
    CArchive& operator<<(double value) { return WriteValue(std::bit_cast<ULONGLONG>(value)); }
    CArchive& operator<<(const CString& text);
    CArchive& operator<<(const char* text) { return *this << CString(text); }
    // A pointer to anything but a CObject has no stored form (it would otherwise turn into bool).
    template <class T>
        requires(!std::is_base_of_v<CObject, T> && !std::is_same_v<std::remove_cv_t<T>, char>)
    CArchive& operator<<(T*) = delete;

    CArchive& operator>>(BYTE& value) { return ReadValue(value); }
    CArchive& operator>>(char& value) { return ReadAs<BYTE>(value); }
    CArchive& operator>>(signed char& value) { return ReadAs<BYTE>(value); }
    CArchive& operator>>(bool& value)
    {
        BYTE stored = 0;
        ReadValue(stored);
        value = stored != 0;
        return *this;
    }
    CArchive& operator>>(WORD& value) { return ReadValue(value); }
    CArchive& operator>>(short& value) { return ReadAs<WORD>(value); }
    CArchive& operator>>(int& value) { return ReadAs<DWORD>(value); }
    CArchive& operator>>(unsigned& value) { return ReadValue(value); }
    CArchive& operator>>(long& value) { return ReadAs<ULONGLONG>(value); }
    CArchive& operator>>(unsigned long& value) { return ReadAs<ULONGLONG>(value); }
    CArchive& operator>>(long long& value) { return ReadAs<ULONGLONG>(value); }
    CArchive& operator>>(unsigned long long& value) { return ReadAs<ULONGLONG>(value); }
    CArchive& operator>>(float& value) { return ReadBits<DWORD>(value); }
    CArchive& operator>>(double& value) { return ReadBits<ULONGLONG>(value); }
    CArchive& operator>>(CString& text);

    // The state the readers of the form being read share: made with its defaults when first
    // asked for, then kept until the archive ends, so that the records read inside a record see
    // what the outer ones set. Asking for a state of another class replaces it.
    template <class State>
    State& ReadState()
    {
        static_assert(std::is_base_of_v<CArchiveReadState, State> && std::is_final_v<State>);
        if (!m_readState || typeid(*m_readState) != typeid(State)) [[unlikely]]
            m_readState = std::make_unique<State>();
        return static_cast<State&>(*m_readState);
    }

    // The document being read or written, for the Serialize functions that need it.
    CDocument* m_pDocument = nullptr;
    // The file's path, named in the exceptions.
    CString m_strFileName;

private:
    struct ObjectTables;
    class DepthGuard;

    // Values go through the buffer with one bounds check each; only a value that straddles the
    // buffer's end (or an archive of the other direction) takes the slow path.
    template <class T>
    CArchive& WriteValue(T value)
    {
        if (static_cast<std::size_t>(m_writeEnd - m_writeNext) >= sizeof(T)) [[likely]] {
            StoreLittleEndian(m_writeNext, value);
            m_writeNext += sizeof(T);
        } else {
            BYTE bytes[sizeof(T)];
            StoreLittleEndian(bytes, value);
            Write(bytes, sizeof(T));
        }
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value)
    {
        if (static_cast<std::size_t>(m_readEnd - m_readNext) >= sizeof(T)) [[likely]] {
            value = LoadLittleEndian<T>(m_readNext);
            m_readNext += sizeof(T);
        } else {
            BYTE bytes[sizeof(T)];
            ReadExact(bytes, sizeof(T));
            value = LoadLittleEndian<T>(bytes);
        }
        return *this;
    }
    template <class STORED, class T>
    CArchive& ReadAs(T& value)
    {
        STORED stored{};
        ReadValue(stored);
        value = static_cast<T>(stored);
        return *this;
    }
    template <class STORED, class T>
    CArchive& ReadBits(T& value)
    {
        STORED stored{};
        ReadValue(stored);
        value = std::bit_cast<T>(stored);
        return *this;
    }
    template <class T>
    static void StoreLittleEndian(BYTE* out, T value)
    {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &value, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i)
                out[i] = static_cast<BYTE>(static_cast<ULONGLONG>(value) >> (8 * i));
        }
    }
    template <class T>
    static T LoadLittleEndian(const BYTE* in)
    {
        if constexpr (std::endian::native == std::endian::little) {
            T value;
            std::memcpy(&value, in, sizeof(T));
            return value;
        } else {
            ULONGLONG v = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i)
                v |= static_cast<ULONGLONG>(in[i]) << (8 * i);
            return static_cast<T>(v);
        }
    }

    [[noreturn]] void Throw(int cause) const;
    void RequireLoading() const;
    void RequireStoring() const;
    CFile* RequireFile() const;
    void ReadExact(void* buffer, std::size_t count);
    const BYTE* ReadFixedAcrossBuffer(UINT count);
    std::optional<CArchiveFields> ReadPresentFixedAcrossBuffer(UINT count);
    void FillBuffer();
    void WriteOutBuffer();
    void SyncFile();
    ULONGLONG ReadStringLength(bool& utf16);
    void WriteIndexTag(DWORD index, DWORD bigFlag);
    DWORD NextMapIndex();
    ObjectTables& Tables();
    void MakeTables();
    // ReadClass once the record's first WORD is read.
    CRuntimeClass* ReadClassFromTag(WORD tag, const CRuntimeClass* expectedClass, UINT* schema, DWORD* objectTag);
    enum class Ownership { None, Shared, Sole };
    // Takes the null reference, the most frequent object record (a component without a user
    // object), when it is next in the buffer and a read may answer it; false, taking nothing,
    // for any other record or when the full read must decide (a failed read before, an archive
    // that stores, a tag across the buffer's end).
    bool TakeNullObjectTag()
    {
        if (m_objectReadFailed || m_readEnd - m_readNext < 2 || (m_readNext[0] | m_readNext[1]) != 0)
            return false;
        m_readNext += 2;
        return true;
    }
    CObject* ReadObjectRecord(const CRuntimeClass* expectedClass, Ownership ownership,
                              bool (*accept)(const CRuntimeClass*) = nullptr);
    CRuntimeClass* LoadedClass(DWORD index, const CRuntimeClass* expectedClass, UINT& schema);
    CObject* ReadObjectReference(DWORD objectIndex, const CRuntimeClass* expectedClass, Ownership ownership,
                                 bool (*accept)(const CRuntimeClass*));
    CObject* ReadNewObject(CRuntimeClass* classRecord, UINT schema, bool owning);
    void DiscardObjectsFrom(std::size_t firstIndex);

    CFile* m_file = nullptr;
    UINT m_mode = store;
    std::vector<BYTE> m_buffer;
    // Loading: the bytes read ahead and not yet used. Both null while storing.
    const BYTE* m_readNext = nullptr;
    const BYTE* m_readEnd = nullptr;
    // Storing: the free part of the buffer. Both null while loading.
    BYTE* m_writeNext = nullptr;
    BYTE* m_writeEnd = nullptr;
    UINT m_objectSchema = static_cast<UINT>(-1);
    std::unique_ptr<CArchiveReadState> m_readState;   // see ReadState
    int m_depth = 0;   // object records being written or read, one inside the other
    DWORD m_mapCount = 1;   // the next class or object index (classes and objects share them)
    bool m_objectReadFailed = false;   // a failed read freed objects that later records may name
    std::unique_ptr<ObjectTables> m_tables;
};

// Object references (WriteObject / ReadObject without an expected class).
CArchive& operator<<(CArchive& ar, const CObject* object);
CArchive& operator>>(CArchive& ar, CObject*& object);
CArchive& operator>>(CArchive& ar, const CObject*& object);
