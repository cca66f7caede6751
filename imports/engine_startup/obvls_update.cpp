/*
 * Copies values of one specification record into spreadsheet cells, as directed by two installed
 * text lists. The update reads the reference list into the set of permitted sheet names, parses
 * every address line against that set, opens the record, fills the sheets in memory and at last
 * writes them to the current folder. Each stage must succeed before the next starts. A stage that
 * fails goes through Refuse, which stores the reason in one process-wide string and gives the 0
 * that the caller returns.
 */
#include "imports/engine_startup/obvls_update.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/valuetext.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kAddressHeader = "VELMAR OBVLS ADDRESSES 1";
constexpr const char* kReferenceHeader = "VELMAR VLS REFERENCE 1";
// Both files are short lists written with the installation; anything larger is not one of them.
constexpr std::uint64_t kMaxListBytes = 1u << 20;
constexpr std::size_t kAddressFields = 5;

// vlsupd_obvls_fault() hands out a reference to this one string, and each update clears it first,
// so a caller that wants to keep a reason must copy it before the next update.
std::string& Fault()
{
    static std::string fault;
    return fault;
}

// Returns 0 so that a failing check can store its reason and leave the update in one statement.
int Refuse(const std::string& reason)
{
    Fault() = reason;
    return 0;
}

// One parsed address line. ParseAddress fills it by position, so the order of the members must
// stay that of the initialiser there.
struct Address
{
    std::string slot;
    std::string sheet;
    int column = 0;
    int row = 0;
    bool label = false;
};

// The lines of a list file after its header, without blank and comment ("#") lines; none when
// the file is missing, too large or does not begin with the header.
std::optional<std::vector<std::string>> ReadListFile(const std::string& path, const char* header)
{
    // The size is checked before the content is read, so that an oversized file is not loaded; one
    // of exactly 1048576 bytes still passes.
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > kMaxListBytes)
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    std::istringstream text(*bytes);
    std::string line;
    // The first line must equal the header exactly; an empty file has no first line and is refused
    // as well.
    if (!std::getline(text, line) || line != header)
        return std::nullopt;
    std::vector<std::string> lines;
    while (std::getline(text, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// Accepts a whole decimal number from 1 to sheetfile::kMaxIndex. from_chars skips no blanks and
// takes no plus sign, and the check on end refuses trailing characters, so " 7", "+7", "7a" and
// "0" all give nothing.
std::optional<int> SheetIndex(const std::string& text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > sheetfile::kMaxIndex)
        return std::nullopt;
    return number;
}

// A sheet is named without folder: the update writes only into the scenario folder.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// One entry that is not a plain file name spoils the whole list; a name listed twice counts once.
std::optional<std::set<std::string>> ReadReferenceSheets(const std::string& path)
{
    const std::optional<std::vector<std::string>> lines = ReadListFile(path, kReferenceHeader);
    if (!lines)
        return std::nullopt;
    std::set<std::string> sheets;
    for (const std::string& line : *lines) {
        if (!IsPlainFileName(line))
            return std::nullopt;
        sheets.insert(line);
    }
    return sheets;
}

// Splits the line at tabs into five fields: slot, sheet, column, row and kind. The fields AREA,
// costs, 3, 12 and label give a label cell at column 3, row 12, provided the reference list holds
// a sheet named costs. A sheet outside that list makes the line damaged.
std::optional<Address> ParseAddress(const std::string& line, const std::set<std::string>& sheets)
{
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');)
        fields.push_back(field);
    if (fields.size() != kAddressFields || fields[0].empty() || !sheets.count(fields[1]))
        return std::nullopt;
    const std::optional<int> column = SheetIndex(fields[2]);
    const std::optional<int> row = SheetIndex(fields[3]);
    if (!column || !row || (fields[4] != "text" && fields[4] != "label"))
        return std::nullopt;
    return Address{fields[0], fields[1], *column, *row, fields[4] == "label"};
}

// A value with a unit ("number\nunit") shows as "number unit" in a cell.
std::string CellText(const CString& value)
{
    const std::string_view first = baseobj::FirstEntry(value.str());
    const std::string_view unit = baseobj::SecondEntry(value.str());
    return unit.empty() ? std::string(first) : std::string(first) + " " + std::string(unit);
}

// The scenario's sheet, else the reference copy, else a new sheet; none when the scenario's
// sheet is there but damaged, which the update must not overwrite with a partial one.
std::optional<sheetfile::Sheet> StartingSheet(const std::string& name, const std::string& referenceFolder)
{
    const std::string own = platform::PathJoin(platform::CurrentFolder(), name);
    if (platform::FileExists(own))
        return sheetfile::Sheet::Read(own);
    // A reference copy that cannot be read is no error here: the sheet then starts as a new one.
    if (std::optional<sheetfile::Sheet> reference = sheetfile::Sheet::Read(platform::PathJoin(referenceFolder, name)))
        return reference;
    return sheetfile::Sheet();
}

bool IsGiven(const char* text) { return text && *text; }

} // namespace

int vlsupd_obvls_update(const char* specFile, const char* record, const char* addressFile, const char* referenceFile)
{
    Fault().clear();
    if (!IsGiven(specFile) || !IsGiven(record) || !IsGiven(addressFile) || !IsGiven(referenceFile))
        return Refuse("The specification file, its record, the address file and the reference file must all be named.");
    const std::optional<std::set<std::string>> sheets = ReadReferenceSheets(referenceFile);
    if (!sheets)
        return Refuse(std::string("The sheet reference file \"") + referenceFile + "\" is missing or damaged.");
    const std::optional<std::vector<std::string>> lines = ReadListFile(addressFile, kAddressHeader);
    if (!lines)
        return Refuse(std::string("The address file \"") + addressFile + "\" is missing or damaged.");
    std::vector<Address> addresses;
    // All lines are parsed before the record is opened, and one damaged line refuses the whole
    // update, so no address is passed over silently.
    for (const std::string& line : *lines) {
        std::optional<Address> address = ParseAddress(line, *sheets);
        if (!address)
            return Refuse(std::string("The address file \"") + addressFile + "\" has a damaged line: " + line);
        addresses.push_back(std::move(*address));
    }
    CvlGenericObject values(0, specFile, record);
    if (!values.IsValid())
        return Refuse(std::string("The record \"") + record + "\" of \"" + specFile + "\" cannot be read.");

    // Every sheet is filled before any is written, so that a damaged one leaves all as they were.
    std::map<std::string, sheetfile::Sheet> filled;
    const std::string referenceFolder = platform::FolderOf(referenceFile);
    for (const Address& address : addresses) {
        // Several addresses may name the same sheet. It is loaded at its first address, and the
        // later ones add to the same copy in memory, so the cells set before are kept.
        if (!filled.count(address.sheet)) {
            std::optional<sheetfile::Sheet> sheet = StartingSheet(address.sheet, referenceFolder);
            if (!sheet)
                return Refuse("The sheet \"" + address.sheet + "\" of the scenario is damaged.");
            filled.emplace(address.sheet, std::move(*sheet));
        }
        CString value;
        // When GetValue answers false the cell is given empty text rather than being skipped, so
        // that what the starting sheet held there is not taken for the record's value.
        const std::string text = values.GetValue(address.slot.c_str(), value) ? CellText(value) : std::string();
        sheetfile::Sheet& sheet = filled.at(address.sheet);
        if (address.label)
            sheet.SetLabel(address.column, address.row, text);
        else
            sheet.Set(address.column, address.row, text);
    }
    // A failed write ends the loop; the sheets before it in the map's name order have been written
    // by then.
    for (const auto& [name, sheet] : filled)
        if (!sheet.Write(platform::PathJoin(platform::CurrentFolder(), name)))
            return Refuse("The sheet \"" + name + "\" could not be written.");
    return 1;
}

const std::string& vlsupd_obvls_fault() { return Fault(); }
