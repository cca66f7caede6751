// Automation strings, values and arrays. A BSTR points at its first character; its length in
// bytes sits in the four bytes before it, as callers that read SysStringLen expect.
#include "platform/oleauto.h"

#include "platform/dispatch.h"

#include <QtCore/QString>

#include <cstring>
#include <new>

// Copies exactly length characters without looking for a terminator, so embedded nulls are kept. A
// null text gives a string of that length filled with zeros. The caller owns the result and frees
// it with SysFreeString.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Room for the length prefix, the characters and a terminator that the prefix doesn't count.
    // Three characters take 4 + 4 * 2 = 12 bytes, the prefix holds 6, and the returned pointer is
    // 4 bytes into the block.
    auto* block = static_cast<std::uint32_t*>(::operator new(sizeof(std::uint32_t) + (length + 1) * sizeof(OLECHAR)));
    *block = length * static_cast<std::uint32_t>(sizeof(OLECHAR));
    auto* chars = reinterpret_cast<OLECHAR*>(block + 1);
    if (text)
        std::memcpy(chars, text, length * sizeof(OLECHAR));
    else
        std::memset(chars, 0, length * sizeof(OLECHAR));
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    UINT length = 0;
    while (text[length])
        ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text)
{
    // Steps back over the prefix to the address operator new returned, so only pointers made by
    // the SysAlloc functions may come here.
    if (text)
        ::operator delete(reinterpret_cast<std::uint32_t*>(text) - 1);
}

UINT SysStringLen(BSTR text)
{
    // The prefix counts bytes: 6 there means 3 characters. A null string has length 0.
    return text ? reinterpret_cast<const std::uint32_t*>(text)[-1] / sizeof(OLECHAR) : 0;
}

BSTR SysAllocStringUtf8(const char* text)
{
    if (!text)
        return nullptr;
    const QString wide = QString::fromUtf8(text);
    // The size is in UTF-16 units, so a character outside the basic plane counts as two.
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.utf16()), static_cast<UINT>(wide.size()));
}

CString BstrToUtf8(BSTR text)
{
    if (!text)
        return CString();
    const QString wide = QString::fromUtf16(text, static_cast<qsizetype>(SysStringLen(text)));
    return CString(wide.toUtf8().toStdString().c_str());
}

// Overwrites without releasing anything, so it suits raw memory; a variant that already holds a
// value goes through VariantClear.
void VariantInit(VARIANT* value)
{
    value->vt = VT_EMPTY;
    value->decVal = DECIMAL{};
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value)
        return E_INVALIDARG;
    // A by-reference variant doesn't own what it points at, so it is only reset. The array flag is
    // tested before the plain types because it is combined with the element type: VT_ARRAY |
    // VT_BSTR is not equal to VT_BSTR.
    if (!(value->vt & VT_BYREF)) {
        if (value->vt & VT_ARRAY)
            SafeArrayDestroy(value->parray);
        else if (value->vt == VT_BSTR)
            SysFreeString(value->bstrVal);
        else if (value->vt == VT_DISPATCH && value->pdispVal)
            value->pdispVal->Release();
    }
    // Leaves the variant empty, so clearing it a second time releases nothing.
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (!target || !source)
        return E_INVALIDARG;
    // The old content is released before the assignment overwrites its pointer. The assignment
    // itself is shallow, so the branches below give the target its own share of whatever the
    // source owns.
    VariantClear(target);
    *target = *source;
    // Both variants may refer to the same storage, since VariantClear frees nothing for a
    // by-reference value.
    if (source->vt & VT_BYREF)
        return S_OK;
    // Arrays and strings are duplicated, while an object is shared and gains a reference that the
    // target's VariantClear gives back.
    if (source->vt & VT_ARRAY)
        target->parray = SafeArrayCopy(source->parray);
    else if (source->vt == VT_BSTR)
        target->bstrVal = source->bstrVal ? SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal)) : nullptr;
    else if (source->vt == VT_DISPATCH && source->pdispVal)
        source->pdispVal->AddRef();
    return S_OK;
}

// Supports strings and variants only and answers null for other types. Elements start as null
// strings or empty variants, in the one vector that matches the type.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count)
{
    if (type != VT_BSTR && type != VT_VARIANT)
        return nullptr;
    auto* array = new SAFEARRAY;
    array->elementType = type;
    array->lowerBound = lowerBound;
    if (type == VT_BSTR)
        array->strings.assign(count, nullptr);
    else
        array->variants.resize(count);
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    // The vector that doesn't match the element type is empty, so both loops can run without a
    // type check.
    for (BSTR text : array->strings)
        SysFreeString(text);
    for (VARIANT& value : array->variants)
        VariantClear(&value);
    delete array;
    return S_OK;
}

namespace {

LONG Count(const SAFEARRAY* array)
{
    return static_cast<LONG>(array->elementType == VT_BSTR ? array->strings.size() : array->variants.size());
}

// The element's position, or -1 outside the bounds.
LONG Slot(const SAFEARRAY* array, const LONG* index)
{
    if (!array || !index)
        return -1;
    // With lower bound 1 and three elements, indexes 1 to 3 give slots 0 to 2; index 0 gives -1
    // and index 4 gives slot 3, which is refused.
    const LONG slot = *index - array->lowerBound;
    return slot >= 0 && slot < Count(array) ? slot : -1;
}

} // namespace

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!array || !bound || dim != 1)
        return E_INVALIDARG;
    *bound = array->lowerBound;
    return S_OK;
}

// The bound is inclusive, so an empty array answers one less than its lower bound: -1 for lower
// bound 0. Arrays have a single dimension, numbered 1.
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!array || !bound || dim != 1)
        return E_INVALIDARG;
    *bound = array->lowerBound + Count(array) - 1;
    return S_OK;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* type)
{
    if (!array || !type)
        return E_INVALIDARG;
    *type = array->elementType;
    return S_OK;
}

// Hands out a copy that the caller must free. Value points at a BSTR or at a VARIANT, according to
// the element type.
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* index, void* value)
{
    const LONG slot = Slot(array, index);
    if (slot < 0 || !value)
        return E_INVALIDARG;
    if (array->elementType == VT_BSTR) {
        const BSTR text = array->strings[slot];
        *static_cast<BSTR*>(value) = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        return S_OK;
    }
    auto* target = static_cast<VARIANT*>(value);
    // The caller's variant may be uninitialised, and VariantCopy begins by clearing its target,
    // which would release garbage.
    VariantInit(target);
    return VariantCopy(target, &array->variants[slot]);
}

// Stores a copy, so the caller keeps its own value. For a string array, value is the BSTR itself,
// not its address as in SafeArrayGetElement, and it needs the length prefix because SysStringLen
// reads it.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, const void* value)
{
    const LONG slot = Slot(array, index);
    if (slot < 0)
        return E_INVALIDARG;
    if (array->elementType == VT_BSTR) {
        const auto text = static_cast<const OLECHAR*>(value);
        SysFreeString(array->strings[slot]);
        array->strings[slot] = text ? SysAllocStringLen(text, SysStringLen(const_cast<BSTR>(text))) : nullptr;
        return S_OK;
    }
    return VariantCopy(&array->variants[slot], static_cast<const VARIANT*>(value));
}

SAFEARRAY* SafeArrayCopy(const SAFEARRAY* array)
{
    if (!array)
        return nullptr;
    SAFEARRAY* copy = SafeArrayCreateVector(array->elementType, array->lowerBound, static_cast<ULONG>(Count(array)));
    for (LONG i = 0; i < Count(array); ++i) {
        // Turns the position back into a caller's index, which Slot reduces to i again. Going
        // through SafeArrayPutElement duplicates each element, so either array can be destroyed
        // without touching the other.
        const LONG index = array->lowerBound + i;
        if (array->elementType == VT_BSTR)
            SafeArrayPutElement(copy, &index, array->strings[i]);
        else
            SafeArrayPutElement(copy, &index, &array->variants[i]);
    }
    return copy;
}

// The array starts at index 0 and passes into the variant's ownership. The variant must be
// initialised beforehand, because its old content is cleared.
void VariantFromStrings(const std::vector<CString>& texts, VARIANT* value)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        array->strings[i] = SysAllocStringUtf8(texts[i].c_str());
    VariantClear(value);
    value->vt = VT_ARRAY | VT_BSTR;
    value->parray = array;
}
