// Automation data types: length-prefixed UTF-16 strings (BSTR), tagged values (VARIANT) and
// one-dimensional safe arrays, with the allocation functions automation code calls. A null
// BSTR is a valid empty string; the program's narrow strings are UTF-8.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <vector>

using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using SCODE = std::int32_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE
{
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0fff,
};

constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// ---- BSTR ----
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Characters, without the terminator; 0 for null.
UINT SysStringLen(BSTR text);
// A new BSTR of the UTF-8 text; null for a null text.
BSTR SysAllocStringUtf8(const char* text);
// The UTF-8 text of a BSTR; a null BSTR gives an empty text.
CString BstrToUtf8(BSTR text);

struct SAFEARRAY;
class IDispatch;

// Currency: the amount times 10,000 in a 64-bit integer.
struct CY
{
    std::int64_t int64 = 0;
};

// A date: days since 30 December 1899, the time of day as the fraction (of its absolute value).
using DATE = double;

// A scaled decimal: (Hi32 * 2^64 + Lo64) / 10^scale, negative when sign is DECIMAL_NEG.
struct DECIMAL
{
    std::uint8_t scale = 0;
    std::uint8_t sign = 0;
    std::uint32_t Hi32 = 0;
    std::uint64_t Lo64 = 0;
};
constexpr std::uint8_t DECIMAL_NEG = 0x80;

struct VARIANT
{
    VARTYPE vt = VT_EMPTY;
    union {
        std::int16_t iVal;
        std::int32_t lVal;
        std::int8_t cVal;
        std::uint8_t bVal;
        std::uint16_t uiVal;
        std::uint32_t ulVal;
        std::int64_t llVal;
        std::uint64_t ullVal;
        int intVal;
        unsigned int uintVal;
        float fltVal;
        double dblVal;
        CY cyVal;
        DATE date;
        DECIMAL decVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        SAFEARRAY** pparray;
        BSTR* pbstrVal;
        VARIANT* pvarVal;
        VARIANT_BOOL* pboolVal;
        std::int16_t* piVal;
    };
    VARIANT() : decVal() {}
};

void VariantInit(VARIANT* value);
// Frees what the value owns (string, array, a reference on an object) and leaves it empty.
// By-reference values own nothing.
HRESULT VariantClear(VARIANT* value);
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);

// ---- SAFEARRAY: one dimension, elements of VT_BSTR or VT_VARIANT ----
struct SAFEARRAY
{
    VARTYPE elementType = VT_BSTR;
    LONG lowerBound = 0;
    std::vector<BSTR> strings;     // VT_BSTR elements, owned
    std::vector<VARIANT> variants; // VT_VARIANT elements, owned
    UINT cDims = 1;
};

// A vector of count empty elements from lowerBound; null for another element type.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* type);
// A copy of the element at index (a BSTR copy or a VARIANT copy) into value.
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* index, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, const void* value);
SAFEARRAY* SafeArrayCopy(const SAFEARRAY* array);

// The texts as a VT_ARRAY | VT_BSTR value with lower bound 0.
void VariantFromStrings(const std::vector<CString>& texts, VARIANT* value);
