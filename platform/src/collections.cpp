// Class records of the named collections and the stored form of the serialisable ones: the
// count, then the items. Reading appends, one item at a time, so a count that claims more
// items than the stream holds ends in CArchiveException(endOfFile) instead of a huge allocation.
#include "platform/collections.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

namespace {

// One item. The object collections do not own their items, so objects are read as references.
template <class ITEM>
void ReadItem(CArchive& ar, ITEM& item)
{
    ar >> item;
}

template <>
void ReadItem(CArchive& ar, CObject*& item)
{
    item = ar.ReadReference(nullptr);
}

// Reads the count and then the items one by one, handing each to append.
template <class ITEM, class APPEND>
void ReadItems(CArchive& ar, APPEND append)
{
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        ITEM item{};
        ReadItem(ar, item);
        append(item);
    }
}

template <class ITEM, class LIST>
void SerializeList(CArchive& ar, LIST& list)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(list.GetCount()));
        for (POSITION pos = list.GetHeadPosition(); pos;)
            ar << list.GetNext(pos);
        return;
    }
    ReadItems<ITEM>(ar, [&list](const ITEM& item) { list.AddTail(item); });
}

template <class ITEM, class ARRAY>
void SerializeArray(CArchive& ar, ARRAY& array)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            ar << array.GetAt(i);
        return;
    }
    ReadItems<ITEM>(ar, [&array](const ITEM& item) { array.Add(item); });
}

} // namespace

void CObList::Serialize(CArchive& ar)
{
    SerializeList<CObject*>(ar, *this);
}

void CStringList::Serialize(CArchive& ar)
{
    SerializeList<CString>(ar, *this);
}

void CStringArray::Serialize(CArchive& ar)
{
    SerializeArray<CString>(ar, *this);
}

void CDWordArray::Serialize(CArchive& ar)
{
    SerializeArray<DWORD>(ar, *this);
}

void CWordArray::Serialize(CArchive& ar)
{
    SerializeArray<WORD>(ar, *this);
}

void CByteArray::Serialize(CArchive& ar)
{
    SerializeArray<BYTE>(ar, *this);
}

void CObArray::Serialize(CArchive& ar)
{
    SerializeArray<CObject*>(ar, *this);
}
