/*
 * Builds HTML pages from a template split into head, group, item and tail. A group call starts
 * from the head or from the text already in the output file, adds a filled group section and an
 * item section per reported record, and rewrites the whole file. Two values outlive a call: the
 * tail of the latest template, which the terminating call appends, and the set of keys already
 * reported, which keeps a record from appearing twice until it is cleared.
 */
#include "imports/item_report/itemreport.h"

#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <array>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kGroupMark = "<!--@GROUP-->";
constexpr const char* kItemMark = "<!--@ITEM-->";
constexpr const char* kTailMark = "<!--@TAIL-->";
constexpr const char* kErrorsFile = "Errors";
constexpr const char* kMessagesRecord = "Errors";
constexpr const char* kKeysSlot = "CpErrors";

constexpr std::array<const char*, 8> kSummaryCategories = {
    "Equipment and Setting", "Piping", "Civil", "Structural Steel", "Instrumentation", "Electrical", "Insulation", "Paint",
};

// Slots that hold results, texts of the program or the model's own records, not specifications.
const std::set<std::string>& NonSpecificationSlots()
{
    static const std::set<std::string> slots = {"Display Name", "DIRECT COSTS", "BARE MODULE COST", "SUMMARY COSTS", "CpErrors",
                                                "ITEM COSTS REPORT FILE", "cards", "__CLASS_ID__"};
    return slots;
}

bool IsSpecificationSlot(const std::string& slot)
{
    // Searching backwards from position 0 can match only at the start, so these are prefix tests.
    // "cards" is excluded by the set and "cards-1" by its prefix, while "cardsize" would still
    // count as a specification.
    if (NonSpecificationSlots().count(slot) || slot.rfind("#vl#", 0) == 0 || slot.rfind("__", 0) == 0)
        return false;
    return slot.rfind("cards-", 0) != 0;
}

struct Template
{
    std::string head, group, item, tail;
};

std::string& LastTail()
{
    static std::string tail;
    return tail;
}

// Holds bare keys without their project file, so a key counts as done whichever file it came from.
std::set<std::string>& DoneObjects()
{
    static std::set<std::string> done;
    return done;
}

// Cuts the template at the first occurrence of each mark and drops the marks themselves; parts is
// left untouched on failure.
bool ReadTemplate(const char* path, Template& parts)
{
    const auto text = platform::ReadWholeFile(path ? path : "");
    if (!text)
        return false;
    const std::size_t group = text->find(kGroupMark);
    const std::size_t item = text->find(kItemMark);
    const std::size_t tail = text->find(kTailMark);
    // The strict order also keeps the length subtractions below from wrapping around, as the
    // positions are unsigned.
    if (group == std::string::npos || item == std::string::npos || tail == std::string::npos || !(group < item && item < tail))
        return false;
    parts.head = text->substr(0, group);
    parts.group = text->substr(group + std::strlen(kGroupMark), item - group - std::strlen(kGroupMark));
    parts.item = text->substr(item + std::strlen(kItemMark), tail - item - std::strlen(kItemMark));
    parts.tail = text->substr(tail + std::strlen(kTailMark));
    return true;
}

std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\n': out += ' '; break;
        default: out += c;
        }
    }
    return out;
}

void Replace(std::string& text, const std::string& field, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that contains the field itself
    // cannot cause an endless loop; field must not be empty.
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
}

// Empty lines in the middle are kept, which SummaryRows needs to count positions; a final line
// feed adds no extra line, and empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string Slot(const char* file, const std::string& record, const char* slot)
{
    CString value;
    _vl_ld_10(file, record.c_str(), slot, value, "");
    return value.str();
}

std::string SpecificationRows(const char* file, const std::string& key)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    std::string rows;
    if (lo_load_list2_all(file, key.c_str(), &names, &values) && names && values) {
        for (int i = 0; i < names->GetCount() && i < values->GetCount(); ++i)
            if (IsSpecificationSlot(names->GetAt(i).str()))
                rows += "<tr><td>" + Escape(names->GetAt(i).str()) + "</td><td>" + Escape(values->GetAt(i).str()) +
                        "</td></tr>\n";
    }
    // The lists are deleted here whether or not the load succeeded; deleting a null pointer does
    // nothing.
    delete names;
    delete values;
    return rows;
}

// A cost slot "total\ncurrency" as "total currency".
std::string CostWithCurrency(const std::string& value)
{
    const std::vector<std::string> parts = Lines(value);
    if (parts.empty())
        return "not evaluated";
    return Escape(parts[0] + (parts.size() > 1 ? " " + parts[1] : std::string()));
}

std::string SummaryRows(const std::string& value)
{
    const std::vector<std::string> lines = Lines(value);
    std::string rows;
    for (std::size_t category = 0; category < kSummaryCategories.size(); ++category) {
        const auto field = [&](std::size_t offset) {
            const std::size_t at = category * 3 + offset;
            return at < lines.size() ? Escape(lines[at]) : std::string();
        };
        rows += std::string("<tr><td>") + kSummaryCategories[category] + "</td><td>" + field(0) + "</td><td>" +
                field(1) + "</td><td>" + field(2) + "</td></tr>\n";
    }
    return rows;
}

// Looks messages up in two steps: the key's record in the Errors file lists message keys, one per
// line, and each of these names a slot of the "Errors" record that holds the text.
std::string MessageItems(const std::string& folder, const std::string& key)
{
    const std::string errors = platform::PathJoin(folder, kErrorsFile);
    if (!platform::FileExists(errors + ".tjq") && !_vl_ld_57(errors.c_str()))
        return {};
    const bool loaded = _vl_ld_57(errors.c_str()) != 0;
    if (!loaded && !_vl_ld_31(errors.c_str()))
        return {};
    std::string items;
    for (const std::string& messageKey : Lines(Slot(errors.c_str(), key, kKeysSlot)))
        items += "<li>" + Escape(Slot(errors.c_str(), kMessagesRecord, messageKey.c_str())) + "</li>\n";
    // Undoes only a load made above; a file that was loaded beforehand stays as it was.
    if (!loaded)
        _vl_ld_33(errors.c_str());
    return items;
}

std::string ItemText(const Template& parts, const char* file, const std::string& key)
{
    std::string text = parts.item;
    const std::string display = Slot(file, key, "Display Name");
    Replace(text, "{{NAME}}", Escape(display.empty() ? key : display));
    Replace(text, "{{MODEL}}", Escape(Slot(file, "#vl#" + key, "#vl#model")));
    // The builders used from here on escape their own data and return text ready for the page, so
    // their results go in unescaped.
    Replace(text, "{{SPECIFICATIONS}}", SpecificationRows(file, key));
    Replace(text, "{{DIRECT COSTS}}", CostWithCurrency(Slot(file, key, "DIRECT COSTS")));
    Replace(text, "{{BARE MODULE COST}}", CostWithCurrency(Slot(file, key, "BARE MODULE COST")));
    Replace(text, "{{SUMMARY COSTS}}", SummaryRows(Slot(file, key, "SUMMARY COSTS")));
    Replace(text, "{{MESSAGES}}", MessageItems(platform::FolderOf(file), key));
    return text;
}

} // namespace

void irp_gDone_obj_list_create()
{
    DoneObjects().clear();
}

void irp_gDone_obj_list_delete()
{
    DoneObjects().clear();
}

int rep_gen_html_report_many(const char* projectFile, const CStrList* keys, const char*, const char*,
                             const char* outputFile, int append, int, const char* templatePath, const char* title,
                             const char* scenario, const char*)
{
    Template parts;
    if (!projectFile || !*projectFile || !outputFile || !*outputFile || !ReadTemplate(templatePath, parts))
        return 0;
    const bool loaded = _vl_ld_57(projectFile) != 0;
    if (!loaded && !_vl_ld_31(projectFile))
        return 0;
    std::string text;
    if (append) {
        const auto existing = platform::ReadWholeFile(outputFile);
        // An append without a readable output file starts a new page with the head.
        text = existing ? *existing : parts.head;
    } else {
        text = parts.head;
    }
    std::string group = parts.group;
    Replace(group, "{{TITLE}}", Escape(title ? title : ""));
    Replace(group, "{{SCENARIO}}", Escape(scenario ? scenario : ""));
    text += group;
    int written = 0;
    for (int i = 0; keys && i < keys->GetCount(); ++i) {
        const std::string key = keys->GetAt(i).str();
        // A key that fails the first test is not marked as done, because insert is then not
        // reached; for a repeated key insert reports false.
        if (!_vl_ld_27(projectFile, key.c_str()) || !DoneObjects().insert(key).second)
            continue;
        text += ItemText(parts, projectFile, key);
        ++written;
    }
    if (!loaded)
        _vl_ld_33(projectFile);
    LastTail() = parts.tail;
    // 0 also comes back when the group was written but held no new items.
    return platform::WriteFileAtomically(outputFile, text) ? written : 0;
}

int rep_gen_terminate_report(const char* outputFile)
{
    if (!outputFile || !*outputFile || !platform::FileExists(outputFile))
        return 0;
    const auto existing = platform::ReadWholeFile(outputFile);
    if (!existing)
        return 0;
    // This fallback closes the page when no tail is stored, which includes a template whose tail
    // section is empty.
    const std::string tail = LastTail().empty() ? std::string("</body>\n</html>\n") : LastTail();
    LastTail().clear();
    return platform::WriteFileAtomically(outputFile, *existing + tail) ? 1 : 0;
}
