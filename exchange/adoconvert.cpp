// Conversions of the database classes. Every integer type reads exactly, so ids, line numbers
// and counts above 32767 come through whole.
#include "exchange/adoconvert.h"

#include "platform/ado.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Turns database field values into text, integers and doubles, and numbers into text. The three
// Variant functions share IntegerOf, which widens every integer type to 128 bits so that signed
// and unsigned 64-bit values both fit before any range test. Types outside that group are handled
// case by case, and an unsupported type answers false with the output untouched. Empty and null
// values count as successful conversions to empty text or zero.
constexpr const char* kDefaultDateFormat = "%Y-%m-%d %H:%M:%S";
constexpr int kFloatDigits = 10;
// Currency values are integers in ten-thousandths: 12500 stands for 1.25.
constexpr double kCurrencyUnit = 10000.0;

double DecimalValue(const DECIMAL& value)
{
    // The mantissa has 96 bits, with Hi32 above the 64 bits of Lo64. A mantissa of 12345 with
    // scale 2 gives 123.45; the sign is kept apart and applied last.
    const unsigned __int128 mantissa = (static_cast<unsigned __int128>(value.Hi32) << 64) | value.Lo64;
    // One division of two exact values rounds once.
    const double number = static_cast<double>(mantissa) / std::pow(10.0, value.scale);
    return value.sign == DECIMAL_NEG ? -number : number;
}

// The value of an integer-typed VARIANT; false for every other type.
bool IntegerOf(const VARIANT& value, __int128& number)
{
    switch (value.vt) {
    case VT_I1: number = value.cVal; return true;
    case VT_I2: number = value.iVal; return true;
    case VT_I4: number = value.lVal; return true;
    case VT_I8: number = value.llVal; return true;
    case VT_INT: number = value.intVal; return true;
    case VT_UI1: number = value.bVal; return true;
    case VT_UI2: number = value.uiVal; return true;
    case VT_UI4: number = value.ulVal; return true;
    case VT_UI8: number = value.ullVal; return true;
    case VT_UINT: number = value.uintVal; return true;
    default: return false;
    }
}

// printf has no 128-bit format, so values in the signed 64-bit range print as signed, and larger
// ones, such as 18446744073709551615 from VT_UI8, as unsigned.
CString IntegerText(__int128 number)
{
    char buffer[48];
    if (number >= std::numeric_limits<long long>::min() && number <= std::numeric_limits<long long>::max())
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(number));
    else
        std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(number));
    return buffer;
}

template <typename Real>
CString ShortestText(Real value, int significantDigits)
{
    char buffer[400];
    // Without a precision, to_chars writes the shortest text that reads back the same. It adds no
    // terminating zero, so the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    int digits = 0;
    // Counts the digits before the exponent, leaving out sign and point: "1.5e+300" counts as 2.
    for (char ch : text) {
        if (ch == 'e')
            break;
        digits += ch >= '0' && ch <= '9' ? 1 : 0;
    }
    if (digits > significantDigits) {
        // With 5 digits asked for, one third comes out as "0.33333"; with 3, 1234.5 becomes
        // "1.23e+03", since %g changes to an exponent when the digits do not reach the units.
        std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, static_cast<double>(value));
        return buffer;
    }
    return CString(text);
}

} // namespace

CString IntToStr(int value)
{
    return CString(std::to_string(value));
}

CString LongToStr(long value)
{
    return CString(std::to_string(value));
}

CString ULongToStr(unsigned long value)
{
    return CString(std::to_string(value));
}

CString DblToStr(double value, int significantDigits)
{
    return ShortestText(value, significantDigits);
}

CString DblToStr(float value)
{
    return ShortestText(value, kFloatDigits);
}

bool VariantToText(const VARIANT& value, const char* dateFormat, CString& text)
{
    __int128 integer = 0;
    // Integers are taken first and never pass through a double, which would lose digits above 2 to
    // the power 53.
    if (IntegerOf(value, integer)) {
        text = IntegerText(integer);
        return true;
    }
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        text.Empty();
        return true;
    case VT_R4:
        text = DblToStr(value.fltVal);
        return true;
    case VT_R8:
        text = DblToStr(value.dblVal);
        return true;
    case VT_DECIMAL:
        text = DblToStr(DecimalValue(value.decVal));
        return true;
    case VT_DATE:
        // A null or empty format falls back to the default one, and a failed formatting is passed
        // on as false.
        return ado::FormatOleDate(value.date, dateFormat && *dateFormat ? dateFormat : kDefaultDateFormat, text);
    case VT_BSTR:
        text = BstrToUtf8(value.bstrVal);
        return true;
    case VT_BOOL:
        // Only VARIANT_TRUE, which is -1, reads as "T"; any other stored value gives "F".
        text = value.boolVal == VARIANT_TRUE ? "T" : "F";
        return true;
    default:
        return false;
    }
}

// Real, decimal, date and text values are refused, not rounded or parsed, so a true answer means
// that no fraction was dropped.
bool VariantToInt(const VARIANT& value, int& number)
{
    __int128 integer = 0;
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
        number = 0;
        return true;
    }
    if (value.vt == VT_BOOL) {
        number = value.boolVal;
        return true;
    }
    // The range is tested in 128 bits before narrowing: 3000000000 from a VT_UI4 answers false and
    // leaves number alone.
    if (!IntegerOf(value, integer) || integer < std::numeric_limits<int>::min() ||
        integer > std::numeric_limits<int>::max())
        return false;
    number = static_cast<int>(integer);
    return true;
}

bool VariantToDouble(const VARIANT& value, double& number)
{
    __int128 integer = 0;
    if (IntegerOf(value, integer)) {
        // Exact up to 2 to the power 53; beyond that, 9007199254740993 becomes 9007199254740992.
        number = static_cast<double>(integer);
        return true;
    }
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        number = 0.0;
        return true;
    case VT_R4:
        number = value.fltVal;
        return true;
    case VT_R8:
        number = value.dblVal;
        return true;
    case VT_DECIMAL:
        number = DecimalValue(value.decVal);
        return true;
    case VT_CY:
        number = static_cast<double>(value.cyVal.int64) / kCurrencyUnit;
        return true;
    case VT_DATE:
        // The fraction is the time of day, so 2.25 is six in the morning of day 2.
        number = value.date;
        return true;
    case VT_BOOL:
        number = value.boolVal;
        return true;
    default:
        return false;
    }
}
