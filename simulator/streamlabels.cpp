/*
 * Reads a stream label template file into column descriptions and formats slot values by them.
 * ReadStreamLabelTemplate finds the label count, then takes one line with three quoted texts per
 * column and passes the third to ParseStreamColumnFormat. That function turns the file's text into
 * a checked printf format, and FormatStreamCell later prints numbers only through that checked
 * form. Problems in the file come back as messages, with a failed flag when no columns can be
 * delivered.
 */
#include "simulator/streamlabels.h"

#include "imports/base_object/slot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

// A longer line is split, and its remainder is then judged as a line of its own.
constexpr std::size_t kPieceLength = 254;
constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 30;

const char kNoCount[] = "Number of labels is not specified";
const char kImproperLine[] = "A template line with improper format was detected.";

CString TemplateMessage(const CString& path, const char* problem)
{
    CString message;
    message.Format("%s:\n\n%s", path.c_str(), problem);
    return message;
}

// The next piece of the file as a reader with a 255-byte buffer takes it: up to and with the
// line end, at most 254 characters.
bool ReadPiece(std::istream& in, std::string& piece)
{
    piece.clear();
    char c = 0;
    while (piece.size() < kPieceLength && in.get(c)) {
        piece += c;
        if (c == '\n')
            break;
    }
    return !piece.empty();
}

// Needs a piece that isn't empty, which ReadPiece ensures when it returns true. The size includes
// the line end, so with "\r\n" a line of three characters is still skipped.
bool IsSkipped(const std::string& piece)
{
    return piece[0] == '#' || piece.size() <= 5;
}

// The first three double-quoted texts of a line; none when the line has fewer.
std::optional<std::vector<CString>> QuotedTexts(const std::string& line)
{
    std::vector<CString> texts;
    std::size_t from = 0;
    while (texts.size() < 3) {
        const std::size_t open = line.find('"', from);
        if (open == std::string::npos)
            return std::nullopt;
        // Searching from the character after the opening quote lets "" yield an empty text. Quotes
        // can't be escaped.
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos)
            return std::nullopt;
        texts.emplace_back(line.substr(open + 1, close - open - 1));
        from = close + 1;
    }
    return texts;
}

// The count after "Number of Labels =", leading blanks allowed; none when there are no digits
// or the count is out of range.
std::optional<int> LabelCount(const std::string& header)
{
    static const char kKey[] = "Number of Labels =";
    const std::size_t at = header.find(kKey);
    if (at == std::string::npos)
        return std::nullopt;
    // sizeof counts the terminating zero, hence the minus one to land just behind the equals sign.
    std::size_t pos = at + sizeof kKey - 1;
    while (pos < header.size() && (header[pos] == ' ' || header[pos] == '\t'))
        ++pos;
    long count = 0;
    std::size_t digits = 0;
    for (; pos < header.size() && std::isdigit(static_cast<unsigned char>(header[pos])); ++pos, ++digits) {
        count = count * 10 + (header[pos] - '0');
        // Checked after each digit, so a long run of digits is refused before the sum can
        // overflow.
        if (count > kMaxStreamLabels)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return static_cast<int>(count);
}

// Reads a bounded decimal number at pos; false when it passes the limit.
bool ReadBounded(const std::string& text, std::size_t& pos, int limit)
{
    int value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > limit)
            return false;
    }
    return true;
}

} // namespace

// Lets through literal text, "%%" and at most one conversion of type d, i, f, e or g, because the
// result is later given to snprintf with exactly one value. A second conversion or "%s" would read
// an argument that isn't there.
StreamColumnFormat ParseStreamColumnFormat(const CString& format)
{
    const std::string& text = format.str();
    StreamColumnFormat parsed;
    const bool looksNumeric = text.find_first_of("df") != std::string::npos;
    int conversions = 0;
    bool integer = false;
    std::string checked;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '%') {
            checked += text[pos];
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == '%') {
            checked += "%%";
            ++pos;
            continue;
        }
        const std::size_t start = pos++;
        while (pos < text.size() && std::strchr("-+ #0", text[pos]))
            ++pos;
        bool bounded = ReadBounded(text, pos, kMaxWidth);
        if (bounded && pos < text.size() && text[pos] == '.')
            bounded = ReadBounded(text, ++pos, kMaxPrecision);
        // Refuses the whole format, for example "%100d" (width above 64), "%ld" or "%d %d". The
        // column is then treated as text and marked improper.
        if (!bounded || pos >= text.size() || !std::strchr("difeg", text[pos]) || ++conversions > 1)
            return StreamColumnFormat{StreamColumnFormat::Kind::text, std::string(), true};
        integer = text[pos] == 'd' || text[pos] == 'i';
        // Integers are printed from a long long, so "%5d" is stored as "%5lld". Real formats are
        // kept as written.
        checked += text.substr(start, pos - start) + (integer ? "ll" : "") + text[pos];
    }
    if (conversions == 0) {
        // With no conversion the column is text. A "d" or "f" in it, as in "8.2f", suggests a
        // forgotten percent sign and is reported.
        parsed.improper = looksNumeric;
        return parsed;
    }
    parsed.kind = integer ? StreamColumnFormat::Kind::integer : StreamColumnFormat::Kind::real;
    parsed.printfFormat = checked;
    return parsed;
}

StreamLabelTemplate ReadStreamLabelTemplate(const CString& path)
{
    StreamLabelTemplate result;
    std::ifstream in(path.str(), std::ios::binary);
    if (!in) {
        CString message;
        message.Format("Cannot find %c%s%c.", '"', path.c_str(), '"');
        result.messages.push_back(message);
        result.failed = true;
        return result;
    }
    std::string piece;
    std::optional<int> count;
    // Tests whether a count was found, not whether it is zero: a count of 0 is valid and gives an
    // empty column list. The first piece that isn't skipped must hold the count, otherwise the
    // search ends.
    while (!count && ReadPiece(in, piece)) {
        if (IsSkipped(piece))
            continue;
        count = LabelCount(piece);
        if (!count)
            break;
    }
    if (!count) {
        result.messages.push_back(TemplateMessage(path, kNoCount));
        result.failed = true;
        return result;
    }
    std::vector<StreamLabel> columns;
    while (static_cast<int>(columns.size()) < *count && ReadPiece(in, piece)) {
        if (IsSkipped(piece))
            continue;
        const auto texts = QuotedTexts(piece);
        if (!texts)
            break;
        StreamLabel column{(*texts)[0], (*texts)[1], (*texts)[2], ParseStreamColumnFormat((*texts)[2])};
        // An improper format costs a message but not the column, so reading goes on.
        if (column.parsed.improper)
            result.messages.push_back(TemplateMessage(path, kImproperLine));
        columns.push_back(std::move(column));
    }
    // Reached with too few columns when the file ends early or a line lacks its three quoted
    // texts. The columns read so far are not handed over.
    if (static_cast<int>(columns.size()) < *count) {
        result.messages.push_back(TemplateMessage(path, kImproperLine));
        result.failed = true;
        return result;
    }
    result.columns = std::move(columns);
    return result;
}

namespace {

CString FormatNumber(const StreamColumnFormat& format, double value)
{
    if (!std::isfinite(value))
        return CString();
    char buffer[160];
    if (format.kind == StreamColumnFormat::Kind::integer) {
        // Rounded to the nearest whole number, held within the range of the conversion.
        constexpr double kLimit = 9.2e18;
        // The limit lies just below the largest long long, about 9.22e18, so llround can't
        // overflow. Infinities and NaN have already returned an empty text.
        const long long whole = std::llround(std::fmax(-kLimit, std::fmin(kLimit, value)));
        std::snprintf(buffer, sizeof buffer, format.printfFormat.c_str(), whole);
    } else {
        std::snprintf(buffer, sizeof buffer, format.printfFormat.c_str(), value);
    }
    return CString(buffer);
}

} // namespace

// Gives an empty cell for an invalid slot, and for a slot without a number in a numeric column,
// even if it has units. A number 25 with unit C under "%.1f" becomes "25.0  C".
CString FormatStreamCell(const StreamLabel& column, const CvlSlot& slot)
{
    if (!slot.IsValid())
        return CString();
    // A value with units is the list "number\nunit"; the value is its first entry.
    const CString units = slot.Units();
    CString text = slot.Text();
    if (!units.IsEmpty())
        text = CString(text.str().substr(0, text.str().find('\n')));

    CString cell;
    // This column ignores its own format: a number is shown without decimals, so 12 reads "12".
    if (column.attribute == "Object Name") {
        if (slot.IsNumber())
            cell.Format("%1.0f", slot.Number());
        else
            cell = text;
    } else if (!column.parsed.IsNumeric()) {
        cell = text;
    } else if (slot.IsNumber()) {
        cell = FormatNumber(column.parsed, slot.Number());
    } else {
        return CString();
    }
    if (!units.IsEmpty()) {
        CString withUnits;
        withUnits.Format("%s  %s", cell.c_str(), units.c_str());
        return withUnits;
    }
    return cell;
}
