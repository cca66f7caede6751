// Declared column types onto ADO's type codes, cells onto VARIANTs, dates and connection strings.
#include "platform/src/ado_internal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace ado {

namespace {

// VT_CY holds an integer count of ten-thousandths, so an amount is scaled by four decimal places:
// 12.5 is stored as 125000.
constexpr int kCurrencyScale = 4;
// An OLE DECIMAL allows at most 28 digits after the point; MapDeclaredType clamps declared scales
// to this.
constexpr int kMaxDecimalScale = 28;
constexpr std::int64_t kCurrencyUnit = 10000;

// Only the ASCII letters a to z change, whatever the locale, so the bytes of UTF-8 characters pass
// through untouched.
std::string Upper(std::string text)
{
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

// The numbers in the parentheses of a declared type: "VARCHAR(50)", "DECIMAL(18,6)".
std::vector<long> TypeArguments(const std::string& declared)
{
    std::vector<long> numbers;
    const std::size_t open = declared.find('(');
    if (open == std::string::npos)
        return numbers;
    // The text from c_str() ends in a zero, which stops the loop when the closing parenthesis is
    // missing.
    const char* at = declared.c_str() + open + 1;
    while (*at && *at != ')') {
        char* end = nullptr;
        const long number = std::strtol(at, &end, 10);
        // strtol leaves end at the start when it finds no number, so "VARCHAR(MAX)" gives an empty
        // list instead of looping forever.
        if (end == at)
            break;
        numbers.push_back(number);
        at = end;
        while (*at == ' ' || *at == ',')
            ++at;
    }
    return numbers;
}

struct TypeRow
{
    const char* name;
    DataTypeEnum type;
};

// The names must stay in upper case, because MapDeclaredType compares them with the upper-cased
// declaration. A name must match as a whole: "INT" does not find "INTEGER".
constexpr TypeRow kDeclaredTypes[] = {
    {"INTEGER", adInteger}, {"SMALLINT", adSmallInt}, {"BYTE", adUnsignedTinyInt}, {"BIGINT", adBigInt},
    {"DOUBLE", adDouble},   {"SINGLE", adSingle},     {"DECIMAL", adNumeric},      {"CURRENCY", adCurrency},
    {"BIT", adBoolean},     {"DATETIME", adDate},     {"VARCHAR", adVarWChar},     {"TEXT", adLongVarWChar},
};

// The fallback for a cell that its column's type cannot hold: the stored kind alone picks the
// VARIANT type, so the caller still gets the value.
void SetByStorage(const Cell& cell, VARIANT& value)
{
    switch (cell.storage) {
    case Cell::Null:
        value.vt = VT_NULL;
        break;
    case Cell::Integer:
        // An integer takes the narrowest of two types: 3000000000 is above the 32-bit maximum and
        // becomes VT_I8, while 70000 becomes VT_I4.
        if (cell.integer >= std::numeric_limits<std::int32_t>::min() &&
            cell.integer <= std::numeric_limits<std::int32_t>::max()) {
            value.vt = VT_I4;
            value.lVal = static_cast<std::int32_t>(cell.integer);
        } else {
            value.vt = VT_I8;
            value.llVal = cell.integer;
        }
        break;
    case Cell::Real:
        value.vt = VT_R8;
        value.dblVal = cell.real;
        break;
    case Cell::Text:
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringUtf8(std::string(cell.Bytes()).c_str());
        break;
    // Bytes are not passed on; the VARIANT itself carries a type mismatch error as its value.
    case Cell::Blob:
        value.vt = VT_ERROR;
        value.scode = DISP_E_TYPEMISMATCH;
        break;
    }
}

// The cell's number as decimal text: exact for integers and texts, shortest for reals.
std::string NumberText(const Cell& cell)
{
    char buffer[64];
    if (cell.storage == Cell::Integer)
        return std::to_string(cell.integer);
    if (cell.storage == Cell::Real) {
        // The shortest form gives 0.1 as "0.1" and not its long binary expansion, so a decimal
        // column gets the digits one expects. It may use an exponent, as in "1e+20", which
        // ParseScaled reads; "inf" and "nan" are refused there.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, cell.real);
        return std::string(buffer, result.ptr);
    }
    return std::string(cell.Bytes());
}

// A decimal text ("-12345.678901", "1.5e3") as mantissa and sign at the given scale, rounded
// half away from zero; false for what is no number or does not fit 96 bits.
bool ParseScaled(const std::string& text, int scale, unsigned __int128& mantissa, bool& negative)
{
    const char* at = text.c_str();
    while (*at == ' ')
        ++at;
    negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    // The digits are collected without the point, and the point's place is kept as a count.
    // "-12345.678901" gives "12345678901" with 6 fraction digits; at scale 4 the shift is 4 + 0 -
    // 6 = -2, so two digits are dropped and the mantissa is 123456789.
    std::string digits;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; *at; ++at) {
        if (*at >= '0' && *at <= '9') {
            digits += *at;
            fractionDigits += inFraction ? 1 : 0;
        } else if (*at == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (*at == 'e' || *at == 'E') {
        char* end = nullptr;
        exponent = static_cast<int>(std::strtol(at + 1, &end, 10));
        at = end;
    }
    while (*at == ' ')
        ++at;
    // Text without a digit or with anything left over is no number. The exponent limit also bounds
    // how many zeros are added below.
    if (digits.empty() || *at || exponent > 40 || exponent < -40)
        return false;
    // Value = digits * 10^(exponent - fractionDigits); wanted: value * 10^scale.
    int shift = scale + exponent - fractionDigits;
    // When more digits must go than there are, zeros in front make up the length, or keep would
    // underflow. "5e-6" at scale 4 has shift -2, becomes "05", keeps nothing and yields 0.
    if (shift < 0 && -shift > static_cast<int>(digits.size())) {
        digits.insert(0, static_cast<std::size_t>(-shift) - digits.size(), '0');
    }
    bool roundUp = false;
    if (shift < 0) {
        const std::size_t keep = digits.size() - static_cast<std::size_t>(-shift);
        // The first dropped digit alone decides, since the sign is held apart: "0.00005" at scale
        // 4 drops a 5 and becomes 1, and "-0.00005" likewise becomes -1.
        roundUp = digits[keep] >= '5';
        digits.resize(keep);
        shift = 0;
    }
    digits.append(static_cast<std::size_t>(shift), '0');
    const unsigned __int128 limit = static_cast<unsigned __int128>(1) << 96;
    mantissa = 0;
    for (char digit : digits) {
        mantissa = mantissa * 10 + static_cast<unsigned>(digit - '0');
        // Checking after each digit keeps the mantissa below 2^96 before the next multiplication
        // by 10, so the 128-bit arithmetic cannot overflow however long the text is.
        if (mantissa >= limit)
            return false;
    }
    mantissa += roundUp ? 1 : 0;
    // Rounding up can itself reach 2^96, so the limit is tested once more.
    return mantissa < limit;
}

bool SetDecimal(const Cell& cell, int scale, VARIANT& value)
{
    unsigned __int128 mantissa = 0;
    bool negative = false;
    // Nothing is written to value on failure, which lets CellToVariant fall back to SetByStorage.
    if (!ParseScaled(NumberText(cell), scale, mantissa, negative))
        return false;
    value.vt = VT_DECIMAL;
    value.decVal.scale = static_cast<std::uint8_t>(scale);
    // A negative number that rounds to zero loses its sign: "-0.004" at scale 2 has mantissa 0 and
    // is stored as plain zero.
    value.decVal.sign = negative && mantissa != 0 ? DECIMAL_NEG : 0;
    // The 96-bit mantissa is split into its low 64 and high 32 bits; ParseScaled has made sure
    // that nothing lies above them.
    value.decVal.Lo64 = static_cast<std::uint64_t>(mantissa);
    value.decVal.Hi32 = static_cast<std::uint32_t>(mantissa >> 64);
    return true;
}

bool SetCurrency(const Cell& cell, VARIANT& value)
{
    unsigned __int128 mantissa = 0;
    bool negative = false;
    if (!ParseScaled(NumberText(cell), kCurrencyScale, mantissa, negative) ||
        mantissa > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()))
        return false;
    value.vt = VT_CY;
    // The mantissa is at most the 64-bit signed maximum here, so neither the cast nor the negation
    // can overflow.
    value.cyVal.int64 = negative ? -static_cast<std::int64_t>(mantissa) : static_cast<std::int64_t>(mantissa);
    return true;
}

bool IsNumberStorage(const Cell& cell)
{
    return cell.storage == Cell::Integer || cell.storage == Cell::Real;
}

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

// The value in the column's own type; false when the stored value does not fit it.
bool SetByColumnType(const ColumnInfo& column, const Cell& cell, VARIANT& value)
{
    // A case writes to value only after its checks have passed, so a false return leaves it as the
    // caller cleared it.
    switch (column.type) {
    case adInteger:
        if (cell.storage != Cell::Integer || !InRange(cell.integer, INT32_MIN, INT32_MAX))
            return false;
        value.vt = VT_I4;
        value.lVal = static_cast<std::int32_t>(cell.integer);
        return true;
    case adSmallInt:
        if (cell.storage != Cell::Integer || !InRange(cell.integer, INT16_MIN, INT16_MAX))
            return false;
        value.vt = VT_I2;
        value.iVal = static_cast<std::int16_t>(cell.integer);
        return true;
    case adUnsignedTinyInt:
        if (cell.storage != Cell::Integer || !InRange(cell.integer, 0, UINT8_MAX))
            return false;
        value.vt = VT_UI1;
        value.bVal = static_cast<std::uint8_t>(cell.integer);
        return true;
    case adBigInt:
        if (cell.storage != Cell::Integer)
            return false;
        value.vt = VT_I8;
        value.llVal = cell.integer;
        return true;
    case adDouble:
        if (!IsNumberStorage(cell))
            return false;
        value.vt = VT_R8;
        // Integers beyond 2^53 may be rounded here, as a double has 53 bits of precision.
        value.dblVal = cell.storage == Cell::Integer ? static_cast<double>(cell.integer) : cell.real;
        return true;
    case adSingle:
        if (!IsNumberStorage(cell))
            return false;
        value.vt = VT_R4;
        value.fltVal = static_cast<float>(cell.storage == Cell::Integer ? static_cast<double>(cell.integer) : cell.real);
        return true;
    case adNumeric:
        // Text is accepted as well as numbers, so "12.50" converts without passing through a
        // double. A blob is refused first, because NumberText would take its bytes for digits.
        return cell.storage != Cell::Blob && SetDecimal(cell, column.scale, value);
    case adCurrency:
        return cell.storage != Cell::Blob && SetCurrency(cell, value);
    case adBoolean:
        if (cell.storage != Cell::Integer)
            return false;
        value.vt = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so a non-zero integer is mapped to it and not copied.
        value.boolVal = cell.integer != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case adDate: {
        DATE date = 0;
        if (cell.storage != Cell::Text || !ParseDateText(std::string(cell.Bytes()).c_str(), date))
            return false;
        value.vt = VT_DATE;
        value.date = date;
        return true;
    }
    // The text types and adEmpty come here too; for them SetByStorage picks the type from the
    // cell.
    default:
        return false;
    }
}

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, which puts the leap day at its end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // An era is a block of 400 years, 146097 days long. The subtraction makes the division round
    // down for negative years, so yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: with March as month 0, (153 * month + 2) / 5 gives the days before a
    // month, 0 for March and 31 for April. The -3 wraps in unsigned arithmetic and still gives the
    // right month.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01 itself era is 4 and
    // doe is 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days so that 365 divides evenly into years. The last one
    // matters on the final day of an era: for doe 146096 the sum is 145999, giving year 399 and
    // not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months 0 to 9 are March to December, and 10 and 11 are January and February, for which the
    // next line moves the year on by one.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// The OLE date's day 0, 1899-12-30, in days from 1970-01-01.
constexpr std::int64_t kOleEpochDays = -25569;
constexpr int kSecondsPerDay = 86400;
// The dates MFC's date formatting accepts: years 100 to 9999.
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958465.99999999;

} // namespace

ColumnInfo MapDeclaredType(const char* declaredType)
{
    // A null or unknown declaration leaves the type adEmpty, so CellToVariant then follows the
    // storage of each cell. An unknown declaration is still kept in declaredType.
    ColumnInfo column;
    column.type = adEmpty;
    if (!declaredType)
        return column;
    column.declaredType = declaredType;
    const std::string upper = Upper(declaredType);
    // The name ends at the first parenthesis or space, so "DECIMAL(18,6)" and "DECIMAL (18,6)"
    // both give "DECIMAL".
    const std::string base = upper.substr(0, upper.find_first_of("( "));
    for (const TypeRow& row : kDeclaredTypes) {
        if (base != row.name)
            continue;
        column.type = row.type;
        const std::vector<long> arguments = TypeArguments(upper);
        if (row.type == adVarWChar && !arguments.empty())
            column.definedSize = arguments[0];
        // With a single argument, as in "DECIMAL(18)", the scale keeps its initial value. A
        // declared scale is forced into 0 to 28, so 35 becomes 28.
        if (row.type == adNumeric && arguments.size() >= 2)
            column.scale = static_cast<int>(std::min<long>(std::max<long>(arguments[1], 0), kMaxDecimalScale));
        break;
    }
    return column;
}

void CellToVariant(const ColumnInfo& column, const Cell& cell, VARIANT& value)
{
    // This releases what the VARIANT held, such as a string, so the caller must pass an
    // initialised one.
    VariantClear(&value);
    // Null is settled before the column's type is looked at, because the typed cases would refuse
    // it.
    if (cell.storage == Cell::Null) {
        value.vt = VT_NULL;
        return;
    }
    // A stored value need not fit its declaration: 70000 in a SMALLINT column arrives as VT_I4,
    // and the text "abc" in an INTEGER column as a string.
    if (!SetByColumnType(column, cell, value))
        SetByStorage(cell, value);
}

bool ParseDateText(const char* text, DATE& date)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int consumed = 0;
    // %n stores the characters read so far but is not counted in the result, so a full date gives
    // 3.
    if (!text || std::sscanf(text, "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3)
        return false;
    const char* rest = text + consumed;
    if (*rest == ' ' || *rest == 'T') {
        int more = 0;
        // Seconds are optional: for "10:30" two fields are read and more stays 5; with seconds the
        // second %n moves it on to 8.
        const int fields = std::sscanf(rest + 1, "%2d:%2d%n:%2d%n", &hour, &minute, &more, &second, &more);
        if (fields < 2)
            return false;
        rest += 1 + more;
    }
    // Text left after the parsed part, such as a fraction of a second or a zone letter, makes the
    // whole date invalid.
    if (*rest || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        year < 100 || year > 9999)
        return false;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    unsigned checkMonth = 0, checkDay = 0;
    std::int64_t checkYear = 0;
    CivilFromDays(days, checkYear, checkMonth, checkDay);
    // Day 31 passes the range test in every month, so the date is converted back: 2023-02-31
    // returns as 3 March, and the differing day exposes it.
    if (checkDay != static_cast<unsigned>(day))
        return false;
    const double fraction = (hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay);
    const double whole = static_cast<double>(days - kOleEpochDays);
    // Before day 0 the fraction counts away from zero, as OLE dates do.
    date = whole >= 0 ? whole + fraction : whole - fraction;
    return true;
}

bool FormatOleDate(DATE date, const char* format, CString& text)
{
    // NaN would pass both range comparisons, so it is ruled out first; the conversion to an
    // integer below needs a finite number.
    if (!std::isfinite(date) || date < kMinOleDate || date > kMaxOleDate)
        return false;
    // Cutting toward zero matches how ParseDateText builds dates before day 0: -1.25 is day -1
    // plus a quarter day, 1899-12-29 06:00.
    const double whole = std::trunc(date);
    // Most times of day are inexact as binary fractions, and cutting instead of rounding could
    // show them one second early.
    long long seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    std::int64_t days = static_cast<std::int64_t>(whole) + kOleEpochDays;
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += date >= 0 ? 1 : -1;
    }
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    std::tm parts{};
    parts.tm_year = static_cast<int>(year - 1900);
    parts.tm_mon = static_cast<int>(month) - 1;
    parts.tm_mday = static_cast<int>(day);
    parts.tm_hour = static_cast<int>(seconds / 3600);
    parts.tm_min = static_cast<int>(seconds / 60 % 60);
    parts.tm_sec = static_cast<int>(seconds % 60);
    // 1970-01-01 was a Thursday, day 4, and 11 % 7 is 4. Adding 11 also keeps the sum positive for
    // earlier days, where days % 7 can be as low as -6.
    parts.tm_wday = static_cast<int>(((days % 7) + 11) % 7);
    char buffer[256];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
    // strftime returns 0 when the text does not fit the buffer, but also for an empty format,
    // which is a valid request for empty text.
    if (length == 0 && format && *format)
        return false;
    text = CString(buffer, static_cast<int>(length));
    return true;
}

CString QuoteConnectionValue(const CString& value)
{
    const std::string& raw = value.str();
    // An empty value or one with a space at either end is quoted too, so that its exact extent
    // stays visible.
    const bool plain = raw.find_first_of(";\"'=") == std::string::npos && !raw.empty() && raw.front() != ' ' &&
                       raw.back() != ' ';
    if (plain)
        return value;
    std::string quoted = "\"";
    for (char ch : raw) {
        quoted += ch;
        // A quote inside the value is doubled, which DataSourceOf turns back into one: a"b is
        // written as "a""b".
        if (ch == '"')
            quoted += '"';
    }
    quoted += '"';
    return CString(quoted);
}

std::string DataSourceOf(const CString& connectionString)
{
    const std::string& text = connectionString.str();
    std::string dataSource;
    bool found = false;
    std::size_t at = 0;
    // It throws, so the code after a call to it can rely on the tested condition.
    auto fail = [] { throw _com_error(adErrInvalidConnection, "ADO", "The connection string is malformed."); };
    while (at < text.size()) {
        // A key runs to the next equals sign, so a part without one fails or spoils the key after
        // it. A single semicolon at the end is fine, but spaces after it are not.
        const std::size_t equals = text.find('=', at);
        if (equals == std::string::npos)
            fail();
        std::string key = text.substr(at, equals - at);
        while (!key.empty() && key.front() == ' ')
            key.erase(0, 1);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        at = equals + 1;
        std::string value;
        // Quoting counts only directly after the equals sign. Inside quotes a semicolon is
        // ordinary text, so Data Source="a;b" names a;b.
        if (at < text.size() && text[at] == '"') {
            ++at;
            for (;;) {
                if (at >= text.size())
                    fail();
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        value += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += text[at++];
            }
            // Only spaces may stand between the closing quote and the semicolon or the end.
            while (at < text.size() && text[at] == ' ')
                ++at;
            if (at < text.size() && text[at] != ';')
                fail();
        } else {
            const std::size_t end = text.find(';', at);
            // An unquoted value is taken as it stands, including spaces at its ends.
            value = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text.size() : end;
        }
        if (at < text.size())
            ++at;
        const std::string upperKey = Upper(key);
        if (upperKey == "DATA SOURCE") {
            if (found)
                fail();
            dataSource = value;
            found = true;
        } else if (upperKey != "PROVIDER" && upperKey != "PERSIST SECURITY INFO") {
            // Unknown keys are refused rather than ignored, so a misspelt key does not go
            // unnoticed.
            fail();
        }
    }
    if (!found || dataSource.empty())
        fail();
    return dataSource;
}

} // namespace ado
