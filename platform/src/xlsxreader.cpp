/*
 * Reads spreadsheet packages: it follows relationships from the package to the workbook part and
 * on to its sheets and shared strings, and turns a worksheet's XML into rows of typed cells.
 * Opening a workbook reads the sheet list and the shared strings; a worksheet is parsed when it is
 * asked for by name. Every part goes through one forward reader, which unpacks it piecemeal and
 * enforces the limits on size, ratio and depth. The sheet builder insists on ascending rows and
 * columns, because the finished sheet finds cells by binary search. Faults end the read and carry
 * a reason back through the optional error string.
 */
#include "platform/xlsxreader.h"

#include "platform/ziparchive.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

// A workbook of our own or an estimator's holds a few dozen parts; a sheet at its limits stays
// well below these sizes.
constexpr std::int64_t kMostEntries = 10000;
constexpr std::uint64_t kLargestPartBytes = 256ull * 1024 * 1024;
// Spreadsheet XML packs about ten to one, a sheet of repeated cells some tens to one; a part that
// unpacks beyond this ratio (and is not small) is a zip bomb.
constexpr std::uint64_t kHighestRatio = 200;
constexpr std::uint64_t kSmallPartBytes = 1024 * 1024;
constexpr int kDeepestElement = 64;
// Also caps the room reserved up front in Build, whatever the part's size suggests.
constexpr std::size_t kMostCells = 10'000'000;
constexpr std::size_t kMostTextBytes = 256ull * 1024 * 1024;
// The shortest cell that holds a value: <c><v>0</v></c>.
constexpr std::uint64_t kSmallestCellBytes = 15;

constexpr const char* kPackageRelationships = "_rels/.rels";
constexpr const char* kDefaultWorkbookPart = "xl/workbook.xml";
// Relationship types are full URIs whose beginnings differ between the format's variants, so only
// the end is compared.
constexpr std::string_view kOfficeDocumentType = "/officeDocument";
constexpr std::string_view kSharedStringsType = "/sharedStrings";

// A null `error` just drops the reason; the caller still has to return its own failure.
bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The part a relationship's target names, from the folder of the part that holds it; nullopt
// when the target climbs out of the package.
std::optional<std::string> ResolvePart(std::string_view folder, std::string_view target)
{
    // Folders are kept as a stack, and ".." takes the last one off. From "xl/",
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and "../docProps/app.xml" gives
    // "docProps/app.xml", while "../../a.xml" finds the stack empty and is refused. A leading
    // slash starts from the package root, whatever the folder.
    std::vector<std::string> parts;
    std::string path = target.starts_with('/') ? std::string(target.substr(1)) : std::string(folder) + std::string(target);
    std::size_t at = 0;
    while (at <= path.size()) {
        // Without a further slash the piece runs to the end, and the step past it makes `at`
        // exceed the size, which ends the loop.
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string piece = path.substr(at, slash - at);
        if (piece == "..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        at = slash + 1;
    }
    std::string resolved;
    for (const std::string& piece : parts)
        resolved += (resolved.empty() ? "" : "/") + piece;
    return resolved;
}

std::string FolderOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    // The slash stays on, so a folder and a relative target can simply be joined; a part at the
    // root gives an empty folder.
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

std::string RelationshipsOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? part : part.substr(slash + 1);
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels".
    return FolderOf(part) + "_rels/" + std::string(name) + ".rels";
}

// One part's bytes, unpacked as the XML reader asks for them.
struct PartStream
{
    std::optional<ZipEntryReader> file;
    std::uint64_t left = 0;   // the declared size not yet read; more is a fault
};

// The read callback of libxml2: it answers the number of bytes placed in the buffer, 0 at the end
// and -1 on a fault, which the reader then reports as a failed read.
int ReadPartBytes(void* context, char* buffer, int length)
{
    auto* stream = static_cast<PartStream*>(context);
    const std::int64_t read = stream->file->Read(buffer, static_cast<std::uint64_t>(length));
    // The size and ratio limits were checked against the declared size, so a part that unpacks to
    // more than it declared must fail here, or those limits would mean nothing.
    if (read < 0 || static_cast<std::uint64_t>(read) > stream->left)
        return -1;
    stream->left -= static_cast<std::uint64_t>(read);
    return static_cast<int>(read);
}

bool Is(const xmlChar* name, const char* expected)
{
    return name && std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

const char* TextOf(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// A forward pass over one part's elements, by local name (producers differ in prefixes). It
// refuses a document type declaration and entity references, never reaches the network and
// bounds the depth.
class PartReader
{
public:
    // A constructor cannot answer a failure, so each early return leaves m_reader null and the
    // reason in `error`. Callers must check Opened() before Next(), which uses m_reader unchecked.
    PartReader(const ZipReadArchive& archive, const std::string& part, std::string* error)
        : m_part(part), m_error(error)
    {
        const std::optional<std::uint64_t> index = archive.Locate(part);
        const std::optional<ZipEntryRecord> record = index ? archive.Record(*index) : std::nullopt;
        if (!record || !record->size || !record->compressedSize) {
            Fail(error, "the workbook has no part " + part);
            return;
        }
        const std::uint64_t size = *record->size;
        if (size > kLargestPartBytes) {
            Fail(error, "the part " + part + " is too large");
            return;
        }
        // The division drops the remainder, so 200 and a fraction still passes. A part of 100 MiB
        // packed into 400 KiB has a ratio of 256 and is refused; the same part packed into 1 MiB
        // has 100 and passes. The max keeps a packed size of 0 from dividing by zero.
        if (size > kSmallPartBytes && size / std::max<std::uint64_t>(*record->compressedSize, 1) > kHighestRatio) {
            Fail(error, "the part " + part + " unpacks far beyond its packed size");
            return;
        }
        m_stream.file.emplace(archive, *index);
        m_stream.left = size;
        m_size = size;
        if (!m_stream.file->IsOpen()) {
            Fail(error, "the part " + part + " cannot be unpacked");
            return;
        }
        // The reader keeps the address of m_stream, so the stream must be filled in before this
        // call and must not move afterwards. There is no close callback, because m_stream closes
        // itself as a member.
        m_reader = xmlReaderForIO(&ReadPartBytes, nullptr, &m_stream, nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!m_reader)
            Fail(error, "the part " + part + " cannot be read");
    }
    ~PartReader()
    {
        // Freed in the destructor's body, while m_stream, which the reader points to, still
        // exists.
        if (m_reader)
            xmlFreeTextReader(m_reader);
    }
    // A copy would share the reader handle, and that handle would still point into the first
    // object's stream.
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    bool Opened() const { return m_reader != nullptr; }
    // The part's unpacked size in bytes.
    std::uint64_t Size() const { return m_size; }

    enum class Node { Start, End, Text, Done, Failed };

    // Advances to the next node the callers care about. Done comes only at the proper end of the
    // document; after Failed the reason is already recorded and the pass must stop.
    Node Next()
    {
        for (;;) {
            const int status = xmlTextReaderRead(m_reader);
            if (status == 0)
                return Node::Done;
            if (status < 0)
                return Refuse("is malformed at line " + std::to_string(xmlTextReaderGetParserLineNumber(m_reader)));
            switch (xmlTextReaderNodeType(m_reader)) {
            case XML_READER_TYPE_ELEMENT:
                // The root has depth 0, so elements at depths 0 to 64 are accepted.
                if (xmlTextReaderDepth(m_reader) > kDeepestElement)
                    return Refuse("nests too deep");
                // An empty element such as <v/> brings no End node. Callers that count depth must
                // ask IsEmptyElement() before they count a Start, or they would wait for an end
                // that does not come.
                m_empty = xmlTextReaderIsEmptyElement(m_reader) == 1;
                return Node::Start;
            case XML_READER_TYPE_END_ELEMENT:
                return Node::End;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                return Node::Text;
            case XML_READER_TYPE_DOCUMENT_TYPE:
                return Refuse("holds a document type declaration");
            case XML_READER_TYPE_ENTITY_REFERENCE:
            case XML_READER_TYPE_ENTITY:
                return Refuse("holds an entity reference");
            default:
                // Comments, processing instructions and the like carry nothing for the callers, so
                // the loop reads on.
                continue;
            }
        }
    }

    bool IsEmptyElement() const { return m_empty; }
    bool Named(const char* name) const { return Is(xmlTextReaderConstLocalName(m_reader), name); }
    const char* Value() const { return TextOf(xmlTextReaderConstValue(m_reader)); }

    // Calls take(localName, value, prefixed) for each attribute of the current element.
    template <typename Take>
    void Attributes(Take take)
    {
        // The name and value belong to the reader and hold only for the call, so `take` must copy
        // what it wants to keep.
        while (xmlTextReaderMoveToNextAttribute(m_reader) == 1)
            take(xmlTextReaderConstLocalName(m_reader), TextOf(xmlTextReaderConstValue(m_reader)),
                 xmlTextReaderConstPrefix(m_reader) != nullptr);
        // Back from the last attribute to the element; otherwise Named() would compare the
        // attribute's name.
        xmlTextReaderMoveToElement(m_reader);
    }

    // Records the reason but does not stop the reader; the caller has to leave its loop itself.
    Node Refuse(const std::string& reason)
    {
        Fail(m_error, "the part " + m_part + " " + reason);
        return Node::Failed;
    }

private:
    std::string m_part;
    std::string* m_error;
    PartStream m_stream;
    std::uint64_t m_size = 0;
    xmlTextReaderPtr m_reader = nullptr;
    bool m_empty = false;
};

struct Relationship
{
    std::string id;
    std::string type;
    std::string part;   // resolved
};

// An empty `ofPart` stands for the package itself. A missing relationships part is no fault and
// gives an empty list; nullopt means that the part is there but could not be read or names
// something outside the package.
std::optional<std::vector<Relationship>> ReadRelationships(const ZipReadArchive& archive, const std::string& ofPart,
                                                          std::string* error)
{
    const std::string relsPart = ofPart.empty() ? kPackageRelationships : RelationshipsOf(ofPart);
    std::vector<Relationship> relationships;
    if (!archive.Locate(relsPart))
        return relationships;
    PartReader reader(archive, relsPart, error);
    if (!reader.Opened())
        return std::nullopt;
    for (PartReader::Node node; (node = reader.Next()) != PartReader::Node::Done;) {
        if (node == PartReader::Node::Failed)
            return std::nullopt;
        if (node != PartReader::Node::Start || !reader.Named("Relationship"))
            continue;
        Relationship relationship;
        std::string target;
        bool external = false;
        reader.Attributes([&](const xmlChar* name, const char* value, bool) {
            if (Is(name, "Id"))
                relationship.id = value;
            else if (Is(name, "Type"))
                relationship.type = value;
            else if (Is(name, "Target"))
                target = value;
            else if (Is(name, "TargetMode"))
                external = std::strcmp(value, "External") == 0;
        });
        if (external)
            continue;   // a hyperlink or a linked file: not a part of the package
        // Targets are relative to the folder of the part that owns the relationships, not to the
        // _rels folder: for "xl/workbook.xml", "sharedStrings.xml" becomes "xl/sharedStrings.xml".
        std::optional<std::string> part = ResolvePart(FolderOf(ofPart), target);
        if (!part) {
            Fail(error, "the part " + relsPart + " names a part outside the package: " + target);
            return std::nullopt;
        }
        relationship.part = std::move(*part);
        relationships.push_back(std::move(relationship));
    }
    return relationships;
}

// Answers the first match, as a pointer into the caller's vector, which must outlive it.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, std::string_view typeEnd)
{
    for (const Relationship& relationship : relationships)
        if (EndsWith(relationship.type, typeEnd))
            return &relationship;
    return nullptr;
}

// Appends the text of <t> elements from here to the end of the element that opened, skipping
// phonetic runs; answers false on a fault.
bool ReadRichText(PartReader& reader, std::string& text, std::size_t& textBytes)
{
    // The caller has just read the opening tag, so the count starts inside it. The loop also
    // consumes the matching end tag, which the caller must therefore not wait for.
    int depth = 1;
    bool inText = false;
    int phonetic = 0;
    while (depth > 0) {
        switch (reader.Next()) {
        case PartReader::Node::Start:
            if (reader.IsEmptyElement())
                break;
            ++depth;
            if (reader.Named("rPh"))
                ++phonetic;
            // Any other element that opens turns text off again, so white space between tags is
            // not taken for content.
            inText = reader.Named("t");
            break;
        case PartReader::Node::End:
            --depth;
            if (reader.Named("rPh"))
                --phonetic;
            inText = false;
            break;
        case PartReader::Node::Text:
            if (inText && phonetic == 0) {
                const std::size_t length = std::strlen(reader.Value());
                // The count belongs to the caller and runs on over many strings, so the limit
                // holds for their total and not for one string. It is checked before the text is
                // appended.
                textBytes += length;
                if (textBytes > kMostTextBytes) {
                    reader.Refuse("holds too much text");
                    return false;
                }
                text.append(reader.Value(), length);
            }
            break;
        case PartReader::Node::Done:
        case PartReader::Node::Failed:
            // The document ended or failed before the element was closed.
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::string>> ReadSharedStrings(const ZipReadArchive& archive, const std::string& part,
                                                         std::string* error)
{
    std::vector<std::string> strings;
    PartReader reader(archive, part, error);
    if (!reader.Opened())
        return std::nullopt;
    std::size_t textBytes = 0;
    for (PartReader::Node node; (node = reader.Next()) != PartReader::Node::Done;) {
        if (node == PartReader::Node::Failed)
            return std::nullopt;
        if (node != PartReader::Node::Start || !reader.Named("si"))
            continue;
        // Every <si> gets an entry, an empty one too, because cells refer to shared strings by
        // position; leaving one out would shift all the later ones.
        std::string& text = strings.emplace_back();
        if (!reader.IsEmptyElement() && !ReadRichText(reader, text, textBytes))
            return std::nullopt;
    }
    return strings;
}

// The row number of a reference's digits ("B12" -> 12), 0 when there are none or they are
// beyond the last row.
long RowOf(std::string_view reference)
{
    const std::size_t digits = reference.find_first_of("0123456789");
    if (digits == std::string_view::npos)
        return 0;
    long row = 0;
    const auto [end, fault] = std::from_chars(reference.data() + digits, reference.data() + reference.size(), row);
    // The digits must run to the end of the reference, so "B12C" gives 0 as well.
    if (fault != std::errc() || end != reference.data() + reference.size() || row < 1 || row > kXlsxLastRow)
        return 0;
    return row;
}

// Reads a worksheet part into a sheet: rows and cells in ascending order (a row or cell without
// a reference follows the one before), values by their type.
class XlsxSheetBuilder
{
public:
    XlsxSheetBuilder(PartReader& reader, std::shared_ptr<const std::vector<std::string>> shared)
        : m_reader(reader), m_shared(std::move(shared))
    {
    }

    // Meant to run once per builder, since it moves the collected rows, cells and texts into the
    // sheet.
    std::optional<XlsxSheet> Build()
    {
        // Room for as many cells as the part can hold, so that a large sheet's cells are not
        // copied to a new block each time they outgrow one. Room not reached is never touched.
        const std::uint64_t mostCellsInPart = m_reader.Size() / kSmallestCellBytes;
        // A part of 15,000,000 bytes can hold at most 1,000,000 cells of 15 bytes, so that is the
        // room taken.
        m_cells.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(mostCellsInPart, kMostCells)));
        for (PartReader::Node node; (node = m_reader.Next()) != PartReader::Node::Done;) {
            if (node == PartReader::Node::Failed)
                return std::nullopt;
            // The loop needs no End nodes: a new <row> closes the one before, and ReadCell reads
            // up to the end of its own cell.
            if (node == PartReader::Node::Start && m_reader.Named("row") && !StartRow())
                return std::nullopt;
            if (node == PartReader::Node::Start && m_reader.Named("c") && !ReadCell())
                return std::nullopt;
        }
        DropEmptyLastRow();
        return XlsxSheet(std::move(m_rowStarts), std::move(m_cells), std::move(m_shared), std::move(m_ownTexts));
    }

private:
    bool Refuse(const std::string& reason)
    {
        m_reader.Refuse(reason);
        return false;
    }

    void DropEmptyLastRow()
    {
        // A row whose first cell index equals the cell count has received no cells. Only the last
        // row can be in that state, because this runs before each new row is added and once more
        // at the end.
        if (!m_rowStarts.empty() && m_rowStarts.back().second == m_cells.size())
            m_rowStarts.pop_back();
    }

    bool StartRow()
    {
        long number = m_lastRow + 1;
        m_reader.Attributes([&](const xmlChar* name, const char* value, bool prefixed) {
            if (!prefixed && Is(name, "r")) {
                long given = 0;
                const auto [end, fault] = std::from_chars(value, value + std::strlen(value), given);
                // Text that is not wholly a number becomes 0, which the range check below refuses.
                number = fault == std::errc() && *end == '\0' ? given : 0;
            }
        });
        if (number < 1 || number > kXlsxLastRow)
            return Refuse("has a row beyond the sheet's rows");
        if (number <= m_lastRow)
            return Refuse("has row " + std::to_string(number) + " out of order");
        // The empty row is dropped here and not at its end tag, but m_lastRow still remembers its
        // number, so numbering and order go on as if it had stayed.
        DropEmptyLastRow();
        // An index and not a pointer, since m_cells may still move as it grows.
        m_rowStarts.emplace_back(number, m_cells.size());
        m_lastRow = number;
        m_lastColumn = 0;
        return true;
    }

    bool ReadCell()
    {
        if (m_rowStarts.empty())
            return Refuse("has a cell outside a row");
        std::string reference;
        std::string type;
        m_reader.Attributes([&](const xmlChar* name, const char* value, bool prefixed) {
            if (prefixed)
                return;
            if (Is(name, "r"))
                reference = value;
            else if (Is(name, "t"))
                type = value;
        });
        // After C5 a cell without a reference is taken as column 4, D5. A reference that is
        // present must name the current row and a known column.
        int column = m_lastColumn + 1;
        if (!reference.empty()) {
            column = XlsxColumnOf(reference);
            if (column == 0 || RowOf(reference) != m_lastRow)
                return Refuse("has a cell " + reference + " outside its row or the sheet's columns");
        }
        if (column > kXlsxLastColumn)
            return Refuse("has a cell beyond the sheet's columns");
        if (column <= m_lastColumn)
            return Refuse("has cell " + reference + " out of order");
        // Set before the value is looked at, so a styled empty cell, though not stored, still
        // counts for the position and order of the cells after it.
        m_lastColumn = column;
        std::string value;
        bool hasValue = false;
        if (!m_reader.IsEmptyElement() && !ReadCellContent(type == "inlineStr", value, hasValue))
            return false;
        if (!hasValue)
            return true;   // a styled empty cell
        XlsxCell cell;
        cell.column = static_cast<std::uint16_t>(column);
        // Runs before the two limits below because it stores the cell's own text and adds to
        // m_textBytes; the text limit is then checked with this cell included.
        if (!Interpret(type, std::move(value), cell))
            return Refuse("has cell " + ReferenceOf(column) + std::to_string(m_lastRow) + " whose value does not fit its type");
        if (m_cells.size() >= kMostCells)
            return Refuse("holds too many cells");
        if (m_textBytes > kMostTextBytes)
            return Refuse("holds too much text");
        m_cells.push_back(cell);
        return true;
    }

    // The <v> text (a formula's <f> is passed over) or an inline string's text.
    bool ReadCellContent(bool inlineString, std::string& value, bool& hasValue)
    {
        int depth = 1;
        bool inValue = false;
        while (depth > 0) {
            switch (m_reader.Next()) {
            case PartReader::Node::Start:
                if (inlineString && m_reader.Named("is")) {
                    // An inline string counts as a value even when empty, so <is/> gives a cell
                    // with empty text, not a missing cell.
                    hasValue = true;
                    if (!m_reader.IsEmptyElement() && !ReadRichText(m_reader, value, m_textBytes))
                        return false;
                    // ReadRichText has already consumed the end of <is>, so the depth must stay as
                    // it is.
                    break;
                }
                if (m_reader.IsEmptyElement()) {
                    // <v/> is a value with empty text: Interpret accepts it for a text result and
                    // refuses it for a number, a boolean or a shared string.
                    hasValue = hasValue || (m_reader.Named("v") && !inlineString);
                    break;
                }
                ++depth;
                inValue = !inlineString && m_reader.Named("v");
                hasValue = hasValue || inValue;
                break;
            case PartReader::Node::End:
                --depth;
                inValue = false;
                break;
            case PartReader::Node::Text:
                // Appended, because one value may arrive as several text and CDATA nodes.
                if (inValue)
                    value += m_reader.Value();
                break;
            case PartReader::Node::Done:
            case PartReader::Node::Failed:
                return false;
            }
        }
        return true;
    }

    // Sets the cell's type and value from its t attribute and its text; false when the text
    // does not fit the type.
    bool Interpret(const std::string& type, std::string value, XlsxCell& cell)
    {
        if (type == "s") {
            std::uint32_t index = 0;
            const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), index);
            // The whole text must be an index into the shared table. Checking the range here turns
            // a bad index into a refused sheet instead of a text silently missing later.
            if (value.empty() || fault != std::errc() || end != value.data() + value.size() || index >= m_shared->size())
                return false;
            cell.type = XlsxCell::Type::String;
            cell.text = index;
            return true;
        }
        if (type == "inlineStr" || type == "str" || type == "e") {
            cell.type = type == "e" ? XlsxCell::Type::Error : XlsxCell::Type::String;
            // The flag tells an index into this sheet's own texts from one into the shared table.
            // The size is taken before the push below, so it is the position the text is about to
            // get.
            cell.text = XlsxSheet::kOwnText | static_cast<std::uint32_t>(m_ownTexts.size());
            m_textBytes += value.size();
            m_ownTexts.push_back(std::move(value));
            return true;
        }
        if (type == "b") {
            cell.type = XlsxCell::Type::Boolean;
            cell.number = value == "1" ? 1 : 0;
            // The number set above does not matter when this is false, since the caller then
            // discards the cell.
            return value == "0" || value == "1";
        }
        // No type at all means a number; a type not handled above is refused rather than read as
        // one.
        if (!type.empty() && type != "n")
            return false;
        cell.type = XlsxCell::Type::Number;
        const char* first = value.data();
        const char* last = first + value.size();
        const auto [end, fault] = std::from_chars(first, last, cell.number);
        // from_chars also reads "inf" and "nan", so finiteness is checked apart. It ignores the
        // locale and takes no leading space or plus sign.
        return !value.empty() && fault == std::errc() && end == last && std::isfinite(cell.number);
    }

    // The letters of a 1-based column.
    static std::string ReferenceOf(int column)
    {
        std::string letters;
        // There is no digit for zero, hence the minus one: 28 gives 'B' (27 % 26 = 1), then 27 /
        // 26 = 1 gives 'A' in front, so "AB".
        for (; column > 0; column = (column - 1) / 26)
            letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
        return letters;
    }

    // Borrowed: the reader must outlive the builder, and it also carries the part's name and error
    // string for Refuse.
    PartReader& m_reader;
    std::shared_ptr<const std::vector<std::string>> m_shared;
    std::vector<std::pair<long, std::size_t>> m_rowStarts;   // row number, its first cell
    std::vector<XlsxCell> m_cells;
    std::vector<std::string> m_ownTexts;                      // inline strings, text results, errors
    long m_lastRow = 0;
    int m_lastColumn = 0;
    std::size_t m_textBytes = 0;
};

} // namespace

// Reads capital letters as base 26 with A as 1: in "AB12", A gives 1 and B makes 1 * 26 + 2 = 28.
// It stops at the first other character, so the row is left to RowOf. No leading capital gives 0,
// as does a column past the last one.
int XlsxColumnOf(std::string_view reference)
{
    int column = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        column = column * 26 + (reference[i] - 'A' + 1);
        // Checked inside the loop, so a long run of letters leaves before the int can overflow.
        if (column > kXlsxLastColumn)
            return 0;
    }
    return column;
}

XlsxSheet::XlsxSheet(std::vector<std::pair<long, std::size_t>> rowStarts, std::vector<XlsxCell> cells,
                     std::shared_ptr<const std::vector<std::string>> sharedStrings, std::vector<std::string> ownTexts)
    : m_cells(std::move(cells)), m_sharedStrings(std::move(sharedStrings)), m_ownTexts(std::move(ownTexts))
{
    m_rows.reserve(rowStarts.size());
    // The rows are views into m_cells, not copies, so that vector must not grow or be replaced
    // once they are made.
    const std::span<const XlsxCell> all(m_cells);
    for (std::size_t i = 0; i < rowStarts.size(); ++i) {
        // A row ends where the next begins. With starts (1, 0) and (3, 2) and five cells, row 1
        // gets cells 0 and 1, and row 3 gets cells 2 to 4.
        const std::size_t end = i + 1 < rowStarts.size() ? rowStarts[i + 1].second : m_cells.size();
        m_rows.push_back(XlsxRow{rowStarts[i].first, all.subspan(rowStarts[i].second, end - rowStarts[i].second)});
    }
}

// Two binary searches, first for the row and then for the column, which hold only because the
// builder refuses rows and cells out of order. The answer points into the sheet and is null for a
// cell that was not stored.
const XlsxCell* XlsxSheet::Cell(long row, int column) const
{
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                        [](const XlsxRow& candidate, long number) { return candidate.number < number; });
    if (found == m_rows.end() || found->number != row)
        return nullptr;
    const auto cell = std::lower_bound(found->cells.begin(), found->cells.end(), column,
                                       [](const XlsxCell& candidate, int number) { return candidate.column < number; });
    return cell == found->cells.end() || cell->column != column ? nullptr : &*cell;
}

std::string XlsxSheet::TextOf(const XlsxCell& cell) const
{
    if (cell.type == XlsxCell::Type::Boolean)
        return cell.number != 0 ? "1" : "0";
    if (cell.type == XlsxCell::Type::Number) {
        char digits[32];
        // to_chars writes the shortest digits that read back as the same number, with a point in
        // any locale: 0.5 gives "0.5".
        const auto [end, fault] = std::to_chars(digits, digits + sizeof digits, cell.number);
        return fault == std::errc() ? std::string(digits, end) : std::string();
    }
    if (cell.text & kOwnText) {
        const std::uint32_t own = cell.text & ~kOwnText;
        return own < m_ownTexts.size() ? m_ownTexts[own] : std::string();
    }
    // An index past the table gives empty text, not a fault.
    return m_sharedStrings && cell.text < m_sharedStrings->size() ? (*m_sharedStrings)[cell.text] : std::string();
}

std::string XlsxSheet::Text(long row, int column) const
{
    const XlsxCell* cell = Cell(row, column);
    // A missing cell and one with empty text look alike here; Cell() tells them apart.
    return cell ? TextOf(*cell) : std::string();
}

struct XlsxWorkbook::Package
{
    // Kept open after Open() returns, because ReadSheet unpacks worksheets from it later.
    std::unique_ptr<ZipReadArchive> archive;
};

XlsxWorkbook::XlsxWorkbook()
    : m_package(std::make_unique<Package>()), m_sharedStrings(std::make_shared<const std::vector<std::string>>())
{
}
// Defined here because Package is a complete type only in this file, and the unique_ptr needs that
// to delete it.
XlsxWorkbook::~XlsxWorkbook() = default;

std::unique_ptr<XlsxWorkbook> XlsxWorkbook::Open(const std::string& path, std::string* error)
{
    std::unique_ptr<XlsxWorkbook> workbook(new XlsxWorkbook());
    workbook->m_package->archive = std::make_unique<ZipReadArchive>(path);
    const ZipReadArchive& archive = *workbook->m_package->archive;
    if (!archive.IsOpen()) {
        Fail(error, "it is not a workbook");
        return nullptr;
    }
    if (archive.EntryCount() > kMostEntries) {
        Fail(error, "it holds too many parts to be a workbook");
        return nullptr;
    }
    const std::optional<std::vector<Relationship>> packageRelationships = ReadRelationships(archive, "", error);
    if (!packageRelationships)
        return nullptr;
    const Relationship* document = FindRelationship(*packageRelationships, kOfficeDocumentType);
    // A package that does not say where its workbook is gets the usual location tried; if no part
    // is there, the reader below reports it.
    const std::string workbookPart = document ? document->part : kDefaultWorkbookPart;
    const std::optional<std::vector<Relationship>> relationships = ReadRelationships(archive, workbookPart, error);
    if (!relationships)
        return nullptr;
    PartReader reader(archive, workbookPart, error);
    if (!reader.Opened())
        return nullptr;
    for (PartReader::Node node; (node = reader.Next()) != PartReader::Node::Done;) {
        if (node == PartReader::Node::Failed)
            return nullptr;
        if (node != PartReader::Node::Start || !reader.Named("sheet"))
            continue;
        std::string name;
        std::string id;
        reader.Attributes([&](const xmlChar* attribute, const char* value, bool prefixed) {
            // The sheet's name has no prefix, but the id that refers to a relationship does, as in
            // r:id; the test on the prefix keeps a plain id attribute from being taken for it.
            if (!prefixed && Is(attribute, "name"))
                name = value;
            else if (prefixed && Is(attribute, "id"))
                id = value;
        });
        const auto relationship = std::find_if(relationships->begin(), relationships->end(),
                                               [&](const Relationship& candidate) { return candidate.id == id; });
        // Names and parts are pushed together, so one index serves both. A sheet whose id matches
        // no relationship keeps an empty part, and this is reported when that sheet is read, so
        // the other sheets stay readable.
        workbook->m_sheetNames.push_back(name);
        workbook->m_sheetParts.push_back(relationship == relationships->end() ? std::string() : relationship->part);
    }
    if (const Relationship* shared = FindRelationship(*relationships, kSharedStringsType)) {
        std::optional<std::vector<std::string>> strings = ReadSharedStrings(archive, shared->part, error);
        if (!strings)
            return nullptr;
        workbook->m_sharedStrings = std::make_shared<const std::vector<std::string>>(std::move(*strings));
    }
    return workbook;
}

std::optional<XlsxSheet> XlsxWorkbook::ReadSheet(std::string_view name, std::string* error) const
{
    // The match is exact, case included, and the first sheet of that name is taken.
    const auto found = std::find(m_sheetNames.begin(), m_sheetNames.end(), name);
    if (found == m_sheetNames.end()) {
        Fail(error, "the workbook has no sheet named " + std::string(name));
        return std::nullopt;
    }
    const std::string& part = m_sheetParts[static_cast<std::size_t>(found - m_sheetNames.begin())];
    if (part.empty()) {
        Fail(error, "the sheet " + std::string(name) + " names no part");
        return std::nullopt;
    }
    PartReader reader(*m_package->archive, part, error);
    if (!reader.Opened())
        return std::nullopt;
    // The sheet shares ownership of the string table, so its texts stay valid after the workbook
    // is gone.
    return XlsxSheetBuilder(reader, m_sharedStrings).Build();
}

} // namespace platform
