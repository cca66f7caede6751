// The collection classes: position-based lists, index-based arrays and keyed maps, as
// templates (CList, CArray, CMap) and as the named classes built on them (CObList, CPtrList,
// CStringList, CStringArray, CDWordArray ..., CMapStringToPtr ...), plus the typed pointer
// wrappers CTypedPtrList, CTypedPtrArray and CTypedPtrMap.
//
// Ownership: pointer collections (CObList, CPtrList, CObArray, CPtrArray, the pointer maps)
// never own what they hold; removing an entry or destroying the collection leaves the pointed-to
// objects alone. The owner deletes them.
//
// Positions: a POSITION names one list node or map entry. It stays valid until that entry is
// removed, whatever else is added or removed. A null POSITION handed to GetNext, GetPrev, GetAt,
// SetAt or RemoveAt raises CInvalidArgException, as does an array index outside the array.
//
// Map iteration order: GetStartPosition / GetNextAssoc visit entries in the order their keys
// were first added (SetAt or operator[] of a new key); replacing a value keeps the key's place,
// removing a key and adding it again moves it to the end. Lookup is by hash.
//
// Serialising (through CArchive): CObList, CObArray, CStringList, CStringArray, CDWordArray,
// CWordArray and CByteArray write their count (CArchive::WriteCount) and then their items;
// object items are written as object references. Reading appends to the collection.
#pragma once

#include "platform/cexception.h"
#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Lists

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    struct Node
    {
        TYPE data;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

public:
    // Each node is an allocation of its own; the block size callers may pass is not used.
    explicit CList(INT_PTR /*blockSize*/ = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    TYPE RemoveHead() { return Take(NonEmpty(m_head)); }
    TYPE RemoveTail() { return Take(NonEmpty(m_tail)); }

    POSITION AddHead(ARG_TYPE value) { return ToPosition(Link(NewNode(value), nullptr, m_head)); }
    POSITION AddTail(ARG_TYPE value) { return ToPosition(Link(NewNode(value), m_tail, nullptr)); }
    // Adds copies of the other list's elements, keeping their order.
    void AddHead(const CList* other)
    {
        if (!other)
            return;
        POSITION pos = other->GetTailPosition();
        while (pos)
            AddHead(other->GetPrev(pos));
    }
    void AddTail(const CList* other)
    {
        if (!other)
            return;
        POSITION pos = other->GetHeadPosition();
        while (pos)
            AddTail(other->GetNext(pos));
    }

    void RemoveAll()
    {
        while (m_head) {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }

    // Answer the element at pos and move pos to the next (previous) one, null after the last.
    TYPE& GetNext(POSITION& pos)
    {
        Node* node = FromPosition(pos);
        pos = ToPosition(node->next);
        return node->data;
    }
    const TYPE& GetNext(POSITION& pos) const { return const_cast<CList*>(this)->GetNext(pos); }
    TYPE& GetPrev(POSITION& pos)
    {
        Node* node = FromPosition(pos);
        pos = ToPosition(node->prev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& pos) const { return const_cast<CList*>(this)->GetPrev(pos); }

    TYPE& GetAt(POSITION pos) { return FromPosition(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return FromPosition(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE value) { FromPosition(pos)->data = value; }
    void RemoveAt(POSITION pos) { Take(FromPosition(pos)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE value)
    {
        if (!pos)
            return AddHead(value);
        Node* at = FromPosition(pos);
        return ToPosition(Link(NewNode(value), at->prev, at));
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE value)
    {
        if (!pos)
            return AddTail(value);
        Node* at = FromPosition(pos);
        return ToPosition(Link(NewNode(value), at, at->next));
    }

    // The first element equal to value after startAfter (from the head when null), or null.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        for (Node* n = startAfter ? FromPosition(startAfter)->next : m_head; n; n = n->next) {
            if (n->data == value)
                return ToPosition(n);
        }
        return nullptr;
    }
    // The position of the index-th element from the head, or null when out of range.
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return ToPosition(n);
    }

private:
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPosition(POSITION pos)
    {
        if (!pos)
            throw CInvalidArgException();
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* end)
    {
        if (!end)
            throw CInvalidArgException();
        return end;
    }

    Node* Link(Node* node, Node* prev, Node* next)
    {
        node->prev = prev;
        node->next = next;
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return node;
    }
    TYPE Take(Node* node)
    {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        TYPE value = std::move(node->data);
        FreeNode(node);
        return value;
    }

    static Node* NewNode(ARG_TYPE value) { return new Node{value}; }
    static void FreeNode(Node* node) { delete node; }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class CArchive;

// A list of object pointers; it does not own the objects.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    using CList::CList;
    void Serialize(CArchive& ar) override;
};

// A list of untyped pointers; it does not own what they point to.
class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    using CList::CList;
};

class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    using CList::CList;
    void Serialize(CArchive& ar) override;
};

// ---------------------------------------------------------------------------------------------
// Arrays

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (0 for numbers and pointers); growBy is not needed.
    void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1)
    {
        if (newSize < 0)
            throw CInvalidArgException();
        m_data.resize(static_cast<std::size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE value) { m_data[Checked(index)] = value; }
    TYPE& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_data[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }

    // Null when the array is empty.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets the element, growing the array first when index is past its end.
    void SetAtGrow(INT_PTR index, ARG_TYPE value)
    {
        if (index < 0)
            throw CInvalidArgException();
        if (index >= GetSize()) {
            TYPE copy = value;   // value may refer into m_data, which resize moves
            m_data.resize(static_cast<std::size_t>(index) + 1);
            m_data[static_cast<std::size_t>(index)] = std::move(copy);
            return;
        }
        m_data[static_cast<std::size_t>(index)] = value;
    }
    INT_PTR Add(ARG_TYPE value)
    {
        m_data.push_back(value);
        return GetUpperBound();
    }
    // Appends copies of src's elements and answers the index of the first one added.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR first = GetSize();
        if (&src == this) {
            const std::vector<TYPE> copy = m_data;
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return first;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // Inserts count copies of value at index; an index past the end grows the array first.
    void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1)
    {
        if (index < 0 || count < 0)
            throw CInvalidArgException();
        TYPE copy = value;
        if (index > GetSize())
            m_data.resize(static_cast<std::size_t>(index));
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), copy);
    }
    void InsertAt(INT_PTR startIndex, const CArray* newArray)
    {
        if (!newArray || startIndex < 0)
            throw CInvalidArgException();
        const std::vector<TYPE> copy = newArray->m_data;
        if (startIndex > GetSize())
            m_data.resize(static_cast<std::size_t>(startIndex));
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (count < 0 || index < 0 || index > GetSize() - count)
            throw CInvalidArgException();
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

private:
    std::size_t Checked(INT_PTR index) const
    {
        if (index < 0 || index >= GetSize())
            throw CInvalidArgException();
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override;
};

class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};

// An array of untyped pointers; it does not own what they point to.
class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

// An array of object pointers; it does not own the objects.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

// ---------------------------------------------------------------------------------------------
// Maps

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
    struct Assoc
    {
        KEY key;
        VALUE value;
        Assoc* prev = nullptr;
        Assoc* next = nullptr;
    };

public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    // The block size of the original allocator is accepted and not needed.
    explicit CMap(INT_PTR /*blockSize*/ = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        const auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        value = it->second->value;
        return TRUE;
    }
    // The value stored under key; a new key gets a value-initialised entry (0 for pointers).
    VALUE& operator[](ARG_KEY key)
    {
        KEY k(key);
        const auto it = m_index.find(k);
        if (it != m_index.end())
            return it->second->value;
        Assoc* assoc = new Assoc{k, VALUE()};
        assoc->prev = m_tail;
        (m_tail ? m_tail->next : m_head) = assoc;
        m_tail = assoc;
        try {
            m_index.emplace(std::move(k), assoc);
        } catch (...) {
            Unlink(assoc);
            delete assoc;
            throw;
        }
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key)
    {
        const auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        Assoc* assoc = it->second;
        m_index.erase(it);
        Unlink(assoc);
        delete assoc;
        return TRUE;
    }
    void RemoveAll()
    {
        m_index.clear();
        while (m_head) {
            Assoc* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
    }

    // Entries in the order their keys were first added (see the top of this file).
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_head); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        if (!pos)
            throw CInvalidArgException();
        const Assoc* assoc = reinterpret_cast<const Assoc*>(pos);
        key = assoc->key;
        value = assoc->value;
        pos = reinterpret_cast<POSITION>(assoc->next);
    }

    // Sizes the hash table for about size entries; entries already held are kept.
    void InitHashTable(UINT size, BOOL /*allocNow*/ = TRUE) { m_index.reserve(size); }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }

private:
    void Unlink(Assoc* assoc)
    {
        (assoc->prev ? assoc->prev->next : m_head) = assoc->next;
        (assoc->next ? assoc->next->prev : m_tail) = assoc->prev;
    }

    std::unordered_map<KEY, Assoc*> m_index;
    Assoc* m_head = nullptr;
    Assoc* m_tail = nullptr;
};

class CMapStringToPtr : public CMap<CString, const CString&, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    using CMap::CMap;
};

class CMapStringToString : public CMap<CString, const CString&, CString, const CString&>
{
    DECLARE_DYNAMIC(CMapStringToString)
public:
    using CMap::CMap;
};

// Values are object pointers; the map does not own the objects.
class CMapStringToOb : public CMap<CString, const CString&, CObject*, CObject*>
{
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    using CMap::CMap;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    using CMap::CMap;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    using CMap::CMap;
};

// ---------------------------------------------------------------------------------------------
// Typed pointer wrappers: the same collections, answering TYPE instead of the base's pointer.

// Stands for an element slot of a base collection so that `typed[i] = p` and `typed[i]->F()`
// work with the typed pointer.
template <class SLOT, class TYPE>
class CTypedPtrSlot
{
public:
    explicit CTypedPtrSlot(SLOT& slot) : m_slot(slot) {}
    operator TYPE() const { return static_cast<TYPE>(m_slot); }
    TYPE operator->() const { return static_cast<TYPE>(m_slot); }
    CTypedPtrSlot& operator=(TYPE value)
    {
        m_slot = value;
        return *this;
    }

private:
    SLOT& m_slot;
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    using BASE_CLASS::BASE_CLASS;

    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(BASE_CLASS::GetNext(pos)); }
    TYPE GetPrev(POSITION& pos) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(pos)); }
    TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(BASE_CLASS::GetAt(pos)); }
    void SetAt(POSITION pos, TYPE value) { BASE_CLASS::SetAt(pos, value); }
    POSITION AddHead(TYPE value) { return BASE_CLASS::AddHead(value); }
    POSITION AddTail(TYPE value) { return BASE_CLASS::AddTail(value); }
    void AddHead(const CTypedPtrList* other) { BASE_CLASS::AddHead(other); }
    void AddTail(const CTypedPtrList* other) { BASE_CLASS::AddTail(other); }
    POSITION InsertBefore(POSITION pos, TYPE value) { return BASE_CLASS::InsertBefore(pos, value); }
    POSITION InsertAfter(POSITION pos, TYPE value) { return BASE_CLASS::InsertAfter(pos, value); }
    POSITION Find(TYPE value, POSITION startAfter = nullptr) const
    {
        return BASE_CLASS::Find(value, startAfter);
    }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
    using Slot = CTypedPtrSlot<typename std::remove_reference_t<
                                   decltype(std::declval<BASE_CLASS&>().ElementAt(0))>,
                               TYPE>;

public:
    TYPE GetAt(INT_PTR index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
    void SetAt(INT_PTR index, TYPE value) { BASE_CLASS::SetAt(index, value); }
    Slot ElementAt(INT_PTR index) { return Slot(BASE_CLASS::ElementAt(index)); }
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    Slot operator[](INT_PTR index) { return ElementAt(index); }
    void SetAtGrow(INT_PTR index, TYPE value) { BASE_CLASS::SetAtGrow(index, value); }
    INT_PTR Add(TYPE value) { return BASE_CLASS::Add(value); }
    void InsertAt(INT_PTR index, TYPE value, INT_PTR count = 1) { BASE_CLASS::InsertAt(index, value, count); }
    void InsertAt(INT_PTR startIndex, const CTypedPtrArray* other) { BASE_CLASS::InsertAt(startIndex, other); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
    using Slot = CTypedPtrSlot<typename BASE_CLASS::BASE_VALUE, VALUE>;

public:
    using BASE_CLASS::BASE_CLASS;

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& value) const
    {
        typename BASE_CLASS::BASE_VALUE stored{};
        if (!BASE_CLASS::Lookup(key, stored))
            return FALSE;
        value = static_cast<VALUE>(stored);
        return TRUE;
    }
    Slot operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return Slot(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE value) { BASE_CLASS::SetAt(key, value); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        typename BASE_CLASS::BASE_KEY baseKey{};
        typename BASE_CLASS::BASE_VALUE baseValue{};
        BASE_CLASS::GetNextAssoc(pos, baseKey, baseValue);
        key = static_cast<KEY>(baseKey);
        value = static_cast<VALUE>(baseValue);
    }
};
