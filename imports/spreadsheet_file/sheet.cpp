/*
 * Keeps a sheet's cells in a map sorted by row and then column, and converts them to and from a
 * line-based text. Text writes a header, a line for each cell text or label, and a closing line
 * with the number of those lines. Parse checks that structure strictly and rebuilds the cells
 * through Set and SetLabel, giving up at the first line that does not fit. Read and Write connect
 * the two to files.
 */
#include "imports/spreadsheet_file/sheet.h"

#include "platform/atomicfile.h"
#include "platform/fieldescape.h"
#include "platform/files.h"

#include <charconv>

namespace sheetfile {
namespace {

constexpr std::string_view kHeader = "velmar-sheet 1";
// 16 MiB, checked by Read before loading and by Parse for text from elsewhere.
constexpr std::size_t kMaxSheetBytes = 16u << 20;
// Set and SetLabel cut a longer value to this size, whereas Parse refuses the whole sheet.
constexpr std::size_t kMaxCellBytes = 4096;

// The number must fill the whole field: from_chars accepts no leading blank or plus sign, and
// "12x" fails because its end is not reached.
std::optional<int> Index(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxIndex)
        return std::nullopt;
    return value;
}

bool InRange(int column, int row) { return column >= 1 && column <= kMaxIndex && row >= 1 && row <= kMaxIndex; }

} // namespace

bool Sheet::Set(int column, int row, const std::string& text)
{
    if (!InRange(column, row))
        return false;
    // Creates the cell if needed, even for an empty text, and leaves an existing label alone.
    m_cells[{row, column}].text = text.substr(0, kMaxCellBytes);
    return true;
}

bool Sheet::SetLabel(int column, int row, const std::string& label)
{
    if (!InRange(column, row))
        return false;
    m_cells[{row, column}].label = label.substr(0, kMaxCellBytes);
    return true;
}

const Cell* Sheet::Find(int column, int row) const
{
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? nullptr : &found->second;
}

// Rows lead the key, so the two ends of the map give the first and last row without a search.
int Sheet::FirstRow() const { return m_cells.empty() ? 0 : m_cells.begin()->first.first; }
int Sheet::LastRow() const { return m_cells.empty() ? 0 : m_cells.rbegin()->first.first; }

// The map is not sorted by column, so every cell is visited; 0 can stand for "none yet" because
// columns start at 1.
int Sheet::FirstColumn() const
{
    int first = 0;
    for (const auto& [at, cell] : m_cells)
        first = first == 0 ? at.second : std::min(first, at.second);
    return first;
}

int Sheet::LastColumn() const
{
    int last = 0;
    for (const auto& [at, cell] : m_cells)
        last = std::max(last, at.second);
    return last;
}

std::string Sheet::Text() const
{
    std::string text = std::string(kHeader) + "\n";
    std::size_t lines = 0;
    for (const auto& [at, cell] : m_cells) {
        // The file puts the column before the row, the reverse of the map key: text at row 3,
        // column 2 starts "C", "2", "3", separated by tabs.
        const std::string place = std::to_string(at.second) + "\t" + std::to_string(at.first) + "\t";
        // A cell with neither text nor label still gets a "C" line so that it is not dropped; one
        // with only a label gets just its "L" line.
        if (!cell.text.empty() || cell.label.empty()) {
            text += "C\t" + place + platform::EscapeField(cell.text) + "\n";
            ++lines;
        }
        if (!cell.label.empty()) {
            text += "L\t" + place + platform::EscapeField(cell.label) + "\n";
            ++lines;
        }
    }
    // A sheet with one cell that has both a text and a label ends with a count of 2.
    return text + "end\t" + std::to_string(lines) + "\n";
}

std::optional<Sheet> Sheet::Parse(const std::string& text)
{
    // Requiring the final line break guarantees that each search for a line end in the loop
    // succeeds.
    if (text.size() > kMaxSheetBytes || text.empty() || text.back() != '\n')
        return std::nullopt;
    Sheet sheet;
    std::size_t start = 0;
    std::size_t lines = 0;
    bool header = true;
    bool ended = false;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Nothing may follow the closing line, not even a blank one.
        if (ended)
            return std::nullopt;
        if (header) {
            if (line != kHeader)
                return std::nullopt;
            header = false;
            continue;
        }
        if (line.substr(0, 4) == "end\t") {
            // Index refuses 0, so the count of an empty sheet is recognised separately.
            const std::optional<int> count = line.size() > 4 && line.substr(4) == "0" ? std::optional<int>(0) : Index(line.substr(4));
            if (!count || static_cast<std::size_t>(*count) != lines)
                return std::nullopt;
            ended = true;
            continue;
        }
        if (line.size() < 2 || (line[0] != 'C' && line[0] != 'L') || line[1] != '\t')
            return std::nullopt;
        // The value starts after the third tab. In a line of "C", "2", "3" and "abc", the column
        // ends at offset 3, the row at 5, and the value begins at 6.
        const std::size_t columnEnd = line.find('\t', 2);
        const std::size_t rowEnd = columnEnd == std::string_view::npos ? columnEnd : line.find('\t', columnEnd + 1);
        if (rowEnd == std::string_view::npos)
            return std::nullopt;
        const std::optional<int> column = Index(line.substr(2, columnEnd - 2));
        const std::optional<int> row = Index(line.substr(columnEnd + 1, rowEnd - columnEnd - 1));
        const std::optional<std::string> value = platform::UnescapeField(line.substr(rowEnd + 1), true);
        if (!column || !row || !value || value->size() > kMaxCellBytes)
            return std::nullopt;
        // Text and label lines for the same place fill one cell; a repeated line of the same kind
        // overwrites the earlier value but still counts.
        if (line[0] == 'C')
            sheet.Set(*column, *row, *value);
        else
            sheet.SetLabel(*column, *row, *value);
        ++lines;
    }
    // Without a closing line the sheet was cut short, even if every line so far was sound.
    if (!ended)
        return std::nullopt;
    return sheet;
}

std::optional<Sheet> Sheet::Read(const std::string& path)
{
    // The size is checked first so that an oversized file is never loaded.
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > kMaxSheetBytes)
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    return bytes ? Parse(*bytes) : std::nullopt;
}

bool Sheet::Write(const std::string& path) const { return platform::WriteFileAtomically(path, Text()); }

} // namespace sheetfile
