// Automation strings, values and arrays. A BSTR points at its first character; its length in
// bytes sits in the four bytes before it, as callers that read SysStringLen expect.
#include "platform/oleauto.h"

#include "platform/dispatch.h"

#include <cstring>
#include <new>
#include <string>

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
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
    if (text)
        ::operator delete(reinterpret_cast<std::uint32_t*>(text) - 1);
}

UINT SysStringLen(BSTR text)
{
    return text ? reinterpret_cast<const std::uint32_t*>(text)[-1] / sizeof(OLECHAR) : 0;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next code point of UTF-8 text; an ill-formed sequence gives the replacement character
// and moves one byte on.
char32_t NextCodePoint(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char lead = *at++;
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || end - at < extra)
        return kReplacement;
    char32_t point = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return kReplacement;
        point = (point << 6) | (at[i] & 0x3F);
    }
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000))
        return kReplacement;
    at += extra;
    return point;
}

void AppendUtf8(std::string& text, char32_t point)
{
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

// The conversions run for every text that crosses a data-object or automation call, so they
// work on the bytes directly.
BSTR SysAllocStringUtf8(const char* text)
{
    if (!text)
        return nullptr;
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    const auto* end = at + std::strlen(text);
    std::u16string wide;
    wide.reserve(static_cast<std::size_t>(end - at));
    while (at < end) {
        const char32_t point = NextCodePoint(at, end);
        if (point >= 0x10000) {
            wide += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<char16_t>(point);
        }
    }
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

CString BstrToUtf8(BSTR text)
{
    if (!text)
        return CString();
    const UINT length = SysStringLen(text);
    std::string narrow;
    narrow.reserve(length);
    for (UINT i = 0; i < length; ++i) {
        char32_t point = text[i];
        if (point == 0)
            break;  // the text ends at its first NUL, as C strings do
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (point >= 0xD800 && point < 0xE000)
            point = kReplacement;
        AppendUtf8(narrow, point);
    }
    return CString(std::move(narrow));
}

void VariantInit(VARIANT* value)
{
    value->vt = VT_EMPTY;
    value->decVal = DECIMAL{};
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value)
        return E_INVALIDARG;
    if (!(value->vt & VT_BYREF)) {
        if (value->vt & VT_ARRAY)
            SafeArrayDestroy(value->parray);
        else if (value->vt == VT_BSTR)
            SysFreeString(value->bstrVal);
        else if (value->vt == VT_DISPATCH && value->pdispVal)
            value->pdispVal->Release();
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (!target || !source)
        return E_INVALIDARG;
    VariantClear(target);
    *target = *source;
    if (source->vt & VT_BYREF)
        return S_OK;
    if (source->vt & VT_ARRAY)
        target->parray = SafeArrayCopy(source->parray);
    else if (source->vt == VT_BSTR)
        target->bstrVal = source->bstrVal ? SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal)) : nullptr;
    else if (source->vt == VT_DISPATCH && source->pdispVal)
        source->pdispVal->AddRef();
    return S_OK;
}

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
    VariantInit(target);
    return VariantCopy(target, &array->variants[slot]);
}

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
        const LONG index = array->lowerBound + i;
        if (array->elementType == VT_BSTR)
            SafeArrayPutElement(copy, &index, array->strings[i]);
        else
            SafeArrayPutElement(copy, &index, &array->variants[i]);
    }
    return copy;
}

void VariantFromStrings(const std::vector<CString>& texts, VARIANT* value)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        array->strings[i] = SysAllocStringUtf8(texts[i].c_str());
    VariantClear(value);
    value->vt = VT_ARRAY | VT_BSTR;
    value->parray = array;
}
