/*
 * Turns diagram points into decimal text and back. ReadDecimal is the one number reader under both
 * list rules and the triplet parser, so signs, leading blanks and oversized values are treated
 * alike everywhere. ReadPointList picks the rule: the strict reader consumes separator after
 * separator and then compares its total with the count, while the lenient one stops as soon as the
 * count is reached.
 */
#include "controller/pointtext.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// What "%d" reads at the start of text: blanks, a sign, digits. Values beyond an int are held at
// its limits instead of overflowing. No digits: nothing.
std::optional<int> ReadDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void ReadInto(std::string_view text, int* out)
{
    if (const std::optional<int> value = ReadDecimal(text); value && out)
        *out = *value;
}

std::string PointText(const DiagramPoint& point, bool triplet)
{
    char buffer[kPointTripletTextSize];
    if (triplet)
        std::snprintf(buffer, sizeof buffer, "%d,%d,%d", point.x, point.y, point.z);
    else
        std::snprintf(buffer, sizeof buffer, "%d,%d", point.x, point.y);
    return buffer;
}

// One field of the strict rule: it ends at the nearer ',' or ';' (its separator); a last field
// without either may be at most 10 characters long. Empty fields and fields without a number
// fail.
struct StrictField
{
    int value = 0;
    char separator = 0;   // 0 when the field ran to the end of the text
    std::size_t next = 0; // where reading goes on: after the separator
};

std::optional<StrictField> ReadStrictField(std::string_view text, std::size_t from)
{
    if (from >= text.size())
        return std::nullopt;
    // In "2;10,20;" reading from 2 finds the ',' at 4: the length is 2, the value 10, and next
    // becomes 5.
    const std::size_t end = text.find_first_of(",;", from);
    const std::size_t length = (end == std::string_view::npos ? text.size() : end) - from;
    if (length == 0 || (end == std::string_view::npos && length > 10))
        return std::nullopt;
    const std::optional<int> value = ReadDecimal(text.substr(from, length));
    if (!value)
        return std::nullopt;
    StrictField field;
    field.value = *value;
    field.separator = end == std::string_view::npos ? 0 : text[end];
    field.next = end == std::string_view::npos ? text.size() : end + 1;
    return field;
}

bool ReadStrict(std::string_view text, int fields, std::vector<DiagramPoint>& points, std::size_t maximum)
{
    const std::optional<StrictField> count = ReadStrictField(text, 0);
    if (!count || count->separator != ';' || count->value < 0)
        return false;
    std::size_t at = count->next;
    // The loop does not stop at the count but at the first bad field or the maximum, so surplus
    // points are noticed: "1;10,20;30,40;" yields two points against a count of 1 and fails.
    while (points.size() < maximum) {
        DiagramPoint point;
        int* coordinates[3] = {&point.x, &point.y, &point.z};
        bool good = true;
        for (int i = 0; i < fields && good; ++i) {
            const std::optional<StrictField> field = ReadStrictField(text, at);
            // A field that ran to the end of the text has separator 0 and matches neither case, so
            // "1;10,20" without its closing ';' gives no point.
            good = field && field->separator == (i + 1 == fields ? ';' : ',');
            if (good) {
                *coordinates[i] = field->value;
                at = field->next;
            }
        }
        // A point is stored only when complete; coordinates read before the bad field are dropped
        // with it.
        if (!good)
            break;
        points.push_back(point);
    }
    return points.size() == static_cast<std::size_t>(count->value);
}

// Reads the fields of one point at the start of text; the commas between them must come before
// the next ';'.
std::optional<DiagramPoint> ReadLenientPoint(std::string_view text, int fields)
{
    // Cutting at the ';' keeps a short point from borrowing from its neighbour: in "10;20,30" the
    // first point has no comma and is refused. Fields beyond those asked for are ignored, so a
    // triplet can be read as a pair.
    const std::string_view point = text.substr(0, text.find(';'));
    DiagramPoint result;
    int* coordinates[3] = {&result.x, &result.y, &result.z};
    std::size_t at = 0;
    for (int i = 0; i < fields; ++i) {
        if (i > 0) {
            const std::size_t comma = point.find(',', at);
            if (comma == std::string_view::npos)
                return std::nullopt;
            // A comma at the very end leaves at equal to the size, which substr accepts; the empty
            // rest then holds no number.
            at = comma + 1;
        }
        const std::optional<int> value = ReadDecimal(point.substr(at));
        if (!value)
            return std::nullopt;
        *coordinates[i] = *value;
    }
    return result;
}

bool ReadLenient(std::string_view text, int fields, std::vector<DiagramPoint>& points, std::size_t maximum)
{
    const std::optional<int> count = ReadDecimal(text);
    if (!count || *count < 0)
        return false;
    std::size_t at = 0;
    // Stopping at the count means a closing ';' is never looked at, and "1;10,20;30,40;" succeeds
    // with one point. Here at stays on the start of the last point, so the next search finds the
    // ';' behind it.
    while (points.size() < static_cast<std::size_t>(*count) && points.size() < maximum) {
        const std::size_t separator = text.find(';', at);
        if (separator == std::string_view::npos)
            break;
        at = separator + 1;
        const std::optional<DiagramPoint> point = ReadLenientPoint(text.substr(at), fields);
        if (!point)
            break;
        points.push_back(*point);
    }
    return points.size() == static_cast<std::size_t>(*count);
}

} // namespace

int ParsePointTriplet(const char* text, int* x, int* y, int* z)
{
    if (!text)
        return 0;
    const std::string_view all(text);
    // Each call gets the whole rest of the text, as the number ends at the comma by itself. "1,,3"
    // sets x and z, leaves y alone and answers 1.
    ReadInto(all, x);
    const std::size_t first = all.find(',');
    if (first == std::string_view::npos)
        return 0;
    ReadInto(all.substr(first + 1), y);
    const std::size_t second = all.find(',', first + 1);
    if (second == std::string_view::npos)
        return 0;
    ReadInto(all.substr(second + 1), z);
    return 1;
}

int FormatPointTriplet(int x, int y, int z, char* destination)
{
    if (!destination)
        return 0;
    const std::string text = PointText(DiagramPoint{x, y, z}, true);
    // The extra character copies the closing null; the longest triplet takes 35 characters and the
    // null, just the promised 36.
    std::memcpy(destination, text.c_str(), text.size() + 1);
    return 1;
}

bool FormatPointList(const std::vector<DiagramPoint>& points, PointListLayout layout, std::string& text,
                     std::size_t capacity)
{
    const bool terminated = layout == PointListLayout::Terminated;
    text.clear();
    const auto append = [&](const std::string& piece) {
        // Refusing equality leaves room for a closing null in a buffer of capacity characters.
        // "1;10,20;" has 8 characters and needs a capacity of 9; with 8 the text stays "1;".
        if (text.size() + piece.size() >= capacity)
            return false;
        text += piece;
        return true;
    };
    // The count is that of the full list even if later pieces do not fit, so either reader rejects
    // a cut list because fewer points follow.
    if (!append(std::to_string(points.size()) + (terminated ? ";" : "")))
        return false;
    for (const DiagramPoint& point : points)
        if (!append(terminated ? PointText(point, false) + ";" : ";" + PointText(point, true)))
            return false;
    return true;
}

bool ReadPointList(const char* text, int fields, PointListRule rule, std::vector<DiagramPoint>& points,
                   std::size_t maximum)
{
    // Cleared before the checks, so a refused call does not leave the caller's old points behind.
    points.clear();
    // The readers index an array of three coordinates by field, so a larger number must not get
    // through.
    if (!text || (fields != 2 && fields != 3))
        return false;
    return rule == PointListRule::Strict ? ReadStrict(text, fields, points, maximum)
                                         : ReadLenient(text, fields, points, maximum);
}
