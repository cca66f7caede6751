/*
 * Turns plot-plan values into their stored text and back. Reading is layered: TakeToken cuts out
 * one token, ParseRealToken and ParseIntToken convert it and report where to go on, and the pair
 * and vertex-list readers chain these calls, checking the separators their form needs. The token
 * and pair readers leave their outputs alone on failure, while both list functions clear theirs
 * first. Nothing is kept between calls, and from_chars and to_chars keep the user's locale out of
 * it.
 */
#include "diagrams/plotplantext.h"

#include "platform/textrules.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t kLongestToken = 63;
// An integer token at the end of the text may be at most this long.
constexpr std::size_t kLongestLastIntToken = 10;
constexpr int kDecimals = 6;
// A stored flag is compared with this exact text, so a changed spelling would make flags already
// stored as on read as off.
constexpr const char* kTrueText = "True";
constexpr const char* kFalseText = "False";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The token at `at`: up to the nearer ',' or ';', or the rest of the text.
struct RawToken
{
    std::string_view text;
    PlotPlanToken end;
};

// Needs `at` no greater than the length of the text, because substr throws beyond it. In "12;34" a
// cut at 0 gives "12", ';' and next 3; a cut at 3 gives "34", separator 0 and next 5, the length
// of the text.
RawToken CutToken(std::string_view all, std::size_t at)
{
    RawToken token;
    const std::size_t stop = all.find_first_of(",;", at);
    if (stop == std::string_view::npos) {
        token.text = all.substr(at);
        token.end = PlotPlanToken{0, all.size()};
    } else {
        token.text = all.substr(at, stop - at);
        token.end = PlotPlanToken{all[stop], stop + 1};
    }
    return token;
}

// The token at `at`; none past the end of the text, for an empty or an over-long token.
std::optional<RawToken> TakeToken(const char* text, std::size_t at)
{
    if (!text)
        return std::nullopt;
    const std::string_view all(text);
    if (at > all.size())
        return std::nullopt;
    const RawToken raw = CutToken(all, at);
    if (raw.text.empty() || raw.text.size() > kLongestToken)
        return std::nullopt;
    return raw;
}

// Skips digits from i; answers how many there were.
std::size_t SkipDigits(std::string_view s, std::size_t& i)
{
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i - start;
}

// NoNumber and TooLarge are kept apart because ParseRealToken reads the first as 0 and fails on
// the second.
enum class Leading { Number, NoNumber, TooLarge };

// The longest beginning of s (blanks skipped) that is a decimal number. A number too small to
// hold reads as 0.
Leading ReadLeadingNumber(std::string_view s, double& value)
{
    std::size_t i = 0;
    while (i < s.size() && platform::IsBlankChar(s[i], platform::kAllSpaces))
        ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // from_chars accepts no leading '+', so the sign is passed over here and applied to the result
    // at the end.
    const std::size_t numberAt = i;
    std::size_t digits = SkipDigits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += SkipDigits(s, i);
    }
    if (digits == 0)
        return Leading::NoNumber;
    bool negativeExponent = false;
    // The exponent counts only if it has a digit: "2e" and "2e+" read as 2, "2e3" as 2000.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        const bool minus = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (SkipDigits(s, j) > 0) {
            i = j;
            negativeExponent = minus;
        }
    }
    double magnitude = 0.0;
    const std::from_chars_result read =
        std::from_chars(s.data() + numberAt, s.data() + i, magnitude, std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small. The exponent's sign tells
        // them apart, since a token of at most 63 characters cannot overflow with a negative
        // exponent or underflow without one: "1e400" fails, "1e-400" reads as 0.
        if (!negativeExponent)
            return Leading::TooLarge;
        magnitude = 0.0;
    } else if (read.ec != std::errc()) {
        return Leading::NoNumber;
    }
    value = negative ? -magnitude : magnitude;
    return Leading::Number;
}

std::string FormatReal(double value)
{
    // Room for the integer digits of any double, the point and six decimals.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, kDecimals);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0.000000");
}

} // namespace

bool ParseRealToken(const char* text, std::size_t at, double& value, PlotPlanToken& token)
{
    const std::optional<RawToken> taken = TakeToken(text, at);
    if (!taken)
        return false;
    const RawToken& raw = *taken;
    double number = 0.0;
    const Leading leading = ReadLeadingNumber(raw.text, number);
    if (leading == Leading::TooLarge)
        return false;
    if (leading == Leading::NoNumber)
        number = 0.0;
    value = number;
    token = raw.end;
    return true;
}

bool ParseIntToken(const char* text, std::size_t at, int& value, PlotPlanToken& token)
{
    const std::optional<RawToken> taken = TakeToken(text, at);
    if (!taken)
        return false;
    const RawToken& raw = *taken;
    if (raw.end.separator == 0 && raw.text.size() > kLongestLastIntToken)
        return false;
    std::size_t i = 0;
    while (i < raw.text.size() && platform::IsBlankChar(raw.text[i], platform::kAllSpaces))
        ++i;
    const bool negative = i < raw.text.size() && raw.text[i] == '-';
    if (i < raw.text.size() && (raw.text[i] == '+' || raw.text[i] == '-'))
        ++i;
    const std::size_t digitsAt = i;
    if (SkipDigits(raw.text, i) == 0)
        return false;
    // Held wider than int so that "-2147483648;" can be read: its digits alone exceed INT32_MAX
    // until the sign is applied.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(raw.text.data() + digitsAt, raw.text.data() + i, magnitude);
    (void)end;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (error != std::errc() || signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int>(signedValue);
    token = raw.end;
    return true;
}

// x and y are set together, once both numbers are read. "5" and "5;6" fail for want of a ',' after
// the first number.
bool ParseRealPair(const char* text, double& x, double& y)
{
    PlotPlanToken first;
    double readX = 0.0;
    if (!ParseRealToken(text, 0, readX, first) || first.separator != ',')
        return false;
    PlotPlanToken second;
    double readY = 0.0;
    if (!ParseRealToken(text, first.next, readY, second))
        return false;
    x = readX;
    y = readY;
    return true;
}

std::string FormatRealPair(double x, double y)
{
    return FormatReal(x) + "," + FormatReal(y);
}

bool ParseVertexList(const char* text, int capacity, std::vector<RealPoint>& vertices)
{
    vertices.clear();
    int count = 0;
    PlotPlanToken token;
    if (!ParseIntToken(text, 0, count, token) || token.separator != ';' || count < 0 || count > capacity)
        return false;
    std::size_t at = token.next;
    const std::size_t length = std::strlen(text);
    // The `<=` lets one vertex more than announced be read, so that a surplus one makes the final
    // comparison fail: "1;1,2;3,4;" yields two vertices against a count of 1. Text that forms no
    // vertex merely ends the loop.
    while (at < length && static_cast<int>(vertices.size()) <= count) {
        RealPoint vertex;
        PlotPlanToken afterX;
        PlotPlanToken afterY;
        if (!ParseRealToken(text, at, vertex.x, afterX) || afterX.separator != ',')
            break;
        if (!ParseRealToken(text, afterX.next, vertex.y, afterY) || afterY.separator != ';')
            break;
        vertices.push_back(vertex);
        at = afterY.next;
    }
    return static_cast<int>(vertices.size()) == count;
}

bool FormatVertexList(int count, const RealPoint* vertices, std::size_t capacity, std::string& text)
{
    text.clear();
    if (count <= 0 || !vertices)
        return false;
    const auto append = [&](const std::string& piece) {
        // One vertex (1.5, 2.5) gives "1;" and "1.500000,2.500000;", 20 characters together, so
        // capacity must be at least 21. On a refusal the pieces already added stay in text.
        if (text.size() + piece.size() >= capacity)
            return false;
        text += piece;
        return true;
    };
    if (!append(std::to_string(count) + ";"))
        return false;
    for (int i = 0; i < count; ++i)
        if (!append(FormatRealPair(vertices[i].x, vertices[i].y) + ";"))
            return false;
    return true;
}

bool ParsePlotPlanFlag(const char* text)
{
    return text && std::strcmp(text, kTrueText) == 0;
}

const char* FormatPlotPlanFlag(bool on)
{
    return on ? kTrueText : kFalseText;
}
