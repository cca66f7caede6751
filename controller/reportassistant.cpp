/*
 * Fills cells of a spreadsheet from a tab-separated template, working in memory and writing the
 * sheet back once at the end. pcut_DoTemplateReportAssistant loads the template, then the output
 * sheet, and takes the lines in order: Split cuts a line into fields, Index checks column and row,
 * and Content yields the text, either literal or fetched through SourceSheets from the current
 * folder. SourceSheets lives for one call, so the lines of a template share the sheets already
 * read. A line that fails one of these steps ends the call before the write, which leaves the
 * output file as it was.
 */
#include "controller/reportassistant.h"

#include "imports/spreadsheet_file/sheet.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cctype>
#include <map>
#include <optional>
#include <sstream>

namespace {

constexpr std::size_t kMaxTemplateBytes = 1 << 20;
constexpr const char* kHeader = "velmar-report-template 1";
constexpr const char* kDescriptionMarker = "_DESCR_";

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Numbered equipment sheets have exactly ten characters with a digit from 1 to 9 at position 5:
// "equip3.vls" passes, "EQUIP0.VLS" and "EQUIP10.VLS" do not.
bool IsStandardSheet(const std::string& name)
{
    const std::string upper = Upper(name);
    for (const char* standard : {"EXECSUM.VLS", "PROJSUM.VLS", "CASHFLOW.VLS", "EQUIP.VLS"})
        if (upper == standard)
            return true;
    return upper.size() == 10 && upper.compare(0, 5, "EQUIP") == 0 && upper[5] >= '1' && upper[5] <= '9' &&
           upper.compare(6, 4, ".VLS") == 0;
}

std::optional<int> Index(const std::string& text)
{
    // Five digits at most keep the value below 100000, so the sum cannot overflow an int; the
    // range check below then refuses what is above the sheet's limit.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > sheetfile::kMaxIndex)
        return std::nullopt;
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline gives no last part after a closing separator, so it is added here: a cell line
    // "2<TAB>5<TAB>" still has three fields, the third empty, and clears the cell's text instead
    // of being refused.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// The standard sheets a template reads, each read once.
class SourceSheets
{
public:
    std::string Cell(const std::string& sheet, int column, int row)
    {
        const std::string key = Upper(sheet);
        auto it = m_sheets.find(key);
        // A sheet that was not found is stored too, as an empty optional, so later references to
        // it do not search the folder again.
        if (it == m_sheets.end())
            it = m_sheets.emplace(key, Find(sheet)).first;
        const sheetfile::Cell* cell = it->second ? it->second->Find(column, row) : nullptr;
        return cell ? cell->text : std::string();
    }

private:
    static std::optional<sheetfile::Sheet> Find(const std::string& sheet)
    {
        const std::string folder = platform::CurrentFolder();
        for (const std::string& name : platform::ListFolder(folder, "*.vls"))
            if (Upper(name) == Upper(sheet))
                return sheetfile::Sheet::Read(platform::PathJoin(folder, name));
        return std::nullopt;
    }

    std::map<std::string, std::optional<sheetfile::Sheet>> m_sheets;
};

// The content of a cell line; none for a reference that is not to a standard sheet's cell.
std::optional<std::string> Content(const std::string& content, const std::string& description, SourceSheets& sources)
{
    if (!content.empty() && content[0] == '=') {
        const std::vector<std::string> parts = Split(content.substr(1), '!');
        if (parts.size() != 3 || !IsStandardSheet(parts[0]))
            return std::nullopt;
        const auto column = Index(parts[1]);
        const auto row = Index(parts[2]);
        if (!column || !row)
            return std::nullopt;
        return sources.Cell(parts[0], *column, *row);
    }
    std::string text = content;
    // The search goes on behind the inserted description; a description that itself contains the
    // marker would otherwise be replaced without end.
    for (std::size_t at = 0; (at = text.find(kDescriptionMarker, at)) != std::string::npos; at += description.size())
        text.replace(at, std::char_traits<char>::length(kDescriptionMarker), description);
    return text;
}

void ReportBadLine(const char* templatePath, int lineNumber)
{
    CString message;
    message.Format("The report template %s is not in the expected form (line %d).", templatePath, lineNumber);
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

int pcut_DoTemplateReportAssistant(const char* outputSheet, const char* templatePath, const char* description)
{
    if (!outputSheet || !*outputSheet || !templatePath || !*templatePath)
        return 0;
    const std::string templateFile = platform::NativePath(templatePath);
    const auto size = platform::FileSize(templateFile);
    const auto text = size && *size <= kMaxTemplateBytes ? platform::ReadWholeFile(templateFile) : std::nullopt;
    if (!text) {
        ReportBadLine(templatePath, 0);
        return 0;
    }
    const std::string output = platform::NativePath(outputSheet);
    std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(output);
    if (!sheet)
        return 0;

    SourceSheets sources;
    const std::string descriptionText = description ? description : "";
    int lineNumber = 0;
    for (std::string line : Split(*text, '\n')) {
        ++lineNumber;
        // Lines are cut at LF alone, so a CRLF template leaves a CR here that would spoil the
        // header comparison and end up in the cell texts.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (lineNumber == 1) {
            if (line != kHeader) {
                ReportBadLine(templatePath, lineNumber);
                return 0;
            }
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        // Exactly three fields are taken, so a tab inside the content makes the line a bad one.
        const std::vector<std::string> fields = Split(line, '\t');
        const auto column = fields.size() == 3 ? Index(fields[0]) : std::nullopt;
        const auto row = fields.size() == 3 ? Index(fields[1]) : std::nullopt;
        const auto content = column && row ? Content(fields[2], descriptionText, sources) : std::nullopt;
        if (!content) {
            ReportBadLine(templatePath, lineNumber);
            return 0;
        }
        sheet->Set(*column, *row, *content);
    }
    return sheet->Write(output) ? 1 : 0;
}
