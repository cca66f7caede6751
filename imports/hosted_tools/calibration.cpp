#include "imports/hosted_tools/calibration.h"

#include "imports/hosted_tools/calibration_entries.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace {

constexpr const char* kSheetName = "Calibration";
constexpr const char* kSheetEntry = "xl/worksheets/sheet1.xml";
constexpr const char* kSharedStringsEntry = "xl/sharedStrings.xml";
// A calibration sheet of the largest code of accounts stays far below this; anything larger is
// not ours and is not unpacked.
constexpr zip_uint64_t kLargestEntryBytes = 16u * 1024u * 1024u;
constexpr int kAccountColumn = 0;
constexpr int kDescriptionColumn = 1;
constexpr int kMaterialColumn = 2;
constexpr int kLabourColumn = 3;
constexpr const char* kHeaders[] = {"Account", "Description", "Calibrated Material Index", "Calibrated Labor Index"};

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool IsNumber(const std::string& text, double* value = nullptr)
{
    // Plain decimal notation only: strtod would also take hexadecimal and "inf" forms.
    if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string::npos)
        return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(number))
        return false;
    if (value)
        *value = number;
    return true;
}

// ---- writing

void WriteEntryRow(lxw_worksheet* sheet, lxw_row_t row, const calibration::IndexEntry& entry,
                   const std::map<std::string, std::string>& descriptions)
{
    const auto account = descriptions.find(entry.account);
    const std::string& description = account != descriptions.end() ? account->second : entry.description;
    worksheet_write_string(sheet, row, kAccountColumn, entry.account.c_str(), nullptr);
    worksheet_write_string(sheet, row, kDescriptionColumn, description.c_str(), nullptr);
    // Indices calibrated before are offered again; the columns are empty otherwise.
    double value = 0;
    if (entry.values.size() > 0 && IsNumber(entry.values[0], &value))
        worksheet_write_number(sheet, row, kMaterialColumn, value, nullptr);
    if (entry.values.size() > 1 && IsNumber(entry.values[1], &value))
        worksheet_write_number(sheet, row, kLabourColumn, value, nullptr);
}

// ---- reading

using Cells = std::map<int, std::string>;   // column -> text
using Rows = std::map<long, Cells>;         // 1-based row -> cells

std::optional<std::string> ReadEntry(zip_t* archive, const char* name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > kLargestEntryBytes)
        return std::nullopt;
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return std::nullopt;
    return bytes;
}

struct XmlDocument {
    xmlDocPtr doc = nullptr;
    explicit XmlDocument(const std::string& bytes)
        : doc(bytes.size() > static_cast<std::size_t>(INT32_MAX)
                  ? nullptr
                  : xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING))
    {
    }
    ~XmlDocument() { xmlFreeDoc(doc); }
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    xmlNodePtr Root() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
};

bool Named(xmlNodePtr node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string Attribute(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The text of every <t> below node, in order (a rich-text string holds several).
void AppendTexts(xmlNodePtr node, std::string& text)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (Named(child, "t")) {
            xmlChar* content = xmlNodeGetContent(child);
            text += content ? reinterpret_cast<const char*>(content) : "";
            xmlFree(content);
        } else if (child->type == XML_ELEMENT_NODE) {
            AppendTexts(child, text);
        }
    }
}

std::string ChildText(xmlNodePtr node, const char* name)
{
    for (xmlNodePtr child = node->children; child; child = child->next)
        if (Named(child, name)) {
            xmlChar* content = xmlNodeGetContent(child);
            std::string text = content ? reinterpret_cast<const char*>(content) : "";
            xmlFree(content);
            return text;
        }
    return {};
}

std::optional<std::vector<std::string>> SharedStrings(const std::optional<std::string>& bytes)
{
    std::vector<std::string> strings;
    if (!bytes)
        return strings;
    const XmlDocument xml(*bytes);
    if (!xml.Root())
        return std::nullopt;
    for (xmlNodePtr item = xml.Root()->children; item; item = item->next)
        if (Named(item, "si")) {
            std::string text;
            AppendTexts(item, text);
            strings.push_back(std::move(text));
        }
    return strings;
}

// The zero-based column of a cell reference such as "C12"; -1 when it has no letters.
int ColumnOf(const std::string& reference)
{
    int column = 0;
    std::size_t i = 0;
    for (; i < reference.size() && i < 3 && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

std::optional<std::string> CellText(xmlNodePtr cell, const std::vector<std::string>& shared)
{
    const std::string type = Attribute(cell, "t");
    if (type == "inlineStr") {
        std::string text;
        for (xmlNodePtr child = cell->children; child; child = child->next)
            if (Named(child, "is"))
                AppendTexts(child, text);
        return text;
    }
    const std::string value = ChildText(cell, "v");
    if (type != "s")
        return value;
    char* end = nullptr;
    const unsigned long index = std::strtoul(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || index >= shared.size())
        return std::nullopt;
    return shared[index];
}

std::optional<Rows> SheetRows(const std::string& bytes, const std::vector<std::string>& shared)
{
    const XmlDocument xml(bytes);
    if (!xml.Root() || !Named(xml.Root(), "worksheet"))
        return std::nullopt;
    Rows rows;
    for (xmlNodePtr part = xml.Root()->children; part; part = part->next) {
        if (!Named(part, "sheetData"))
            continue;
        for (xmlNodePtr row = part->children; row; row = row->next) {
            if (!Named(row, "row"))
                continue;
            const long number = std::strtol(Attribute(row, "r").c_str(), nullptr, 10);
            if (number <= 0)
                return std::nullopt;
            for (xmlNodePtr cell = row->children; cell; cell = cell->next) {
                if (!Named(cell, "c"))
                    continue;
                const int column = ColumnOf(Attribute(cell, "r"));
                std::optional<std::string> text = CellText(cell, shared);
                if (column < 0 || !text)
                    return std::nullopt;
                rows[number][column] = std::move(*text);
            }
        }
    }
    return rows;
}

std::string CellOf(const Rows& rows, long row, int column)
{
    const auto cells = rows.find(row);
    if (cells == rows.end())
        return {};
    const auto cell = cells->second.find(column);
    return cell == cells->second.end() ? std::string() : cell->second;
}

std::optional<Rows> ReadWorkbookRows(const char* workbook, std::string* error)
{
    int code = 0;
    zip_t* archive = zip_open(workbook, ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        Fail(error, "it is not a workbook");
        return std::nullopt;
    }
    const std::optional<std::string> sheet = ReadEntry(archive, kSheetEntry);
    const std::optional<std::string> shared =
        zip_name_locate(archive, kSharedStringsEntry, 0) >= 0 ? ReadEntry(archive, kSharedStringsEntry)
                                                              : std::optional<std::string>(std::string());
    zip_close(archive);
    if (!sheet || !shared) {
        Fail(error, "its calibration sheet cannot be read");
        return std::nullopt;
    }
    const std::optional<std::vector<std::string>> strings = SharedStrings(shared->empty() ? std::nullopt : shared);
    std::optional<Rows> rows = strings ? SheetRows(*sheet, *strings) : std::nullopt;
    if (!rows)
        Fail(error, "its calibration sheet is damaged");
    return rows;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    // Written beside the file and moved over it, so a failed write leaves the indexing as it was.
    const std::string temporary = path + ".calibrating";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << '\n';
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int CreateCalibrationExcel(const char* accountsFile, const char* indexFile, const char* workbook, int* count,
                           std::string* error)
{
    if (count)
        *count = 0;
    if (!indexFile || !workbook)
        return Fail(error, "no indexing file or workbook was named");
    const std::optional<calibration::IndexFile> index = calibration::ReadIndexFile(indexFile);
    if (!index)
        return Fail(error, std::string("the indexing file ") + indexFile + " cannot be read");
    const std::map<std::string, std::string> descriptions =
        calibration::ReadAccountDescriptions(accountsFile ? accountsFile : "");
    lxw_workbook* book = workbook_new(workbook);
    if (!book)
        return Fail(error, std::string("the workbook ") + workbook + " cannot be created");
    lxw_worksheet* sheet = workbook_add_worksheet(book, kSheetName);
    for (int column = 0; column < static_cast<int>(std::size(kHeaders)); ++column)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), kHeaders[column], nullptr);
    lxw_row_t row = 1;
    for (const calibration::IndexEntry& entry : index->entries)
        WriteEntryRow(sheet, row++, entry, descriptions);
    if (workbook_close(book) != LXW_NO_ERROR) {
        std::remove(workbook);
        return Fail(error, std::string("the workbook ") + workbook + " cannot be written");
    }
    if (count)
        *count = static_cast<int>(index->entries.size());
    return 1;
}

int CreateCalibrationIndxFile(const char* accountsFile, const char* indexFile, const char* workbook, int count,
                              std::string* error)
{
    (void)accountsFile; // the accounts are matched by number; their descriptions are not read back
    if (!indexFile || !workbook)
        return Fail(error, "no indexing file or workbook was named");
    std::optional<calibration::IndexFile> index = calibration::ReadIndexFile(indexFile);
    if (!index || static_cast<int>(index->entries.size()) != count)
        return Fail(error, "the indexing file changed while it was calibrated");
    const std::optional<Rows> rows = ReadWorkbookRows(workbook, error);
    if (!rows)
        return 0;
    const long lastRow = static_cast<long>(count) + 1;
    if (!rows->empty() && rows->rbegin()->first > lastRow && !CellOf(*rows, rows->rbegin()->first, kAccountColumn).empty())
        return Fail(error, "it holds accounts the indexing does not");
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const calibration::IndexEntry& entry = index->entries[static_cast<std::size_t>(i)];
        const long row = i + 2;
        if (CellOf(*rows, row, kAccountColumn) != entry.account)
            return Fail(error, "its accounts are not those of the indexing");
        const std::string material = CellOf(*rows, row, kMaterialColumn);
        const std::string labour = CellOf(*rows, row, kLabourColumn);
        if (material.empty() && labour.empty())
            continue;
        if (!IsNumber(material) || !IsNumber(labour))
            return Fail(error, "account " + entry.account + " needs two numbers");
        index->lines[entry.line] = calibration::CalibratedLine(entry, material, labour);
        changed = true;
    }
    if (changed && !WriteLines(indexFile, index->lines))
        return Fail(error, std::string("the indexing file ") + indexFile + " cannot be written");
    return 1;
}
