// The action text is a pair list; the table below is the one place that ties each key to its
// field of the record, so reading and writing cannot drift apart.
#include "imports/project_dialog/decision_history.h"

#include "imports/object_file/object_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace decisionhistory {
namespace {

constexpr const char* kActionsRecord = "_Tessary_Actions";
constexpr const char* kAreasRecord = "_Tessary_Actions_Areas";
// Used in both records with different content: in the actions record it names the newest action,
// in the areas record it holds the area names, one per line.
constexpr const char* kLastActionSlot = "_Last_Action";
constexpr const char* kActionPrefix = "_Action ";
constexpr const char* kDateKey = "_Date_Created";
constexpr std::size_t kMaxActionName = 50;

// Says how the bytes of a field are treated: Whole as a 32-bit integer, Rate as a double, Text as
// a fixed character array.
enum class FieldKind { Whole, Rate, Text };

// Locates a member by offset and size, so one loop can read or write all the fields without naming
// them.
struct Field
{
    const char* key;
    FieldKind kind;
    std::size_t offset;
    std::size_t size;
    const char* label; // how the dialog names the field when refusing its text
};

// Offset and size are taken from the member itself, so a resized text field is followed without
// touching the table. The member's type must still agree with the kind given.
#define DECISION_FIELD(key, kind, member, label) \
    Field { key, kind, offsetof(DECISION_TESSARY, member), sizeof(DECISION_TESSARY::member), label }

// Numbers first: a text too long for the action text must never push a flag out of it.
const std::array<Field, 15> kFields = {
    DECISION_FIELD("_Check_Capacity", FieldKind::Whole, scaleByCapacity, ""),
    DECISION_FIELD("_Value_Capacity", FieldKind::Whole, capacityPercent, ""),
    DECISION_FIELD("_Check_Location", FieldKind::Whole, relocate, ""),
    DECISION_FIELD("_Check_EPCFile", FieldKind::Whole, writeCapitalReport, ""),
    DECISION_FIELD("_Check_DPEReport", FieldKind::Whole, prepareDecisionReports, ""),
    DECISION_FIELD("_Value_Ex_Rate", FieldKind::Rate, exchangeRate, ""),
    DECISION_FIELD("_Check_Retain_Construction_Date_Duration", FieldKind::Whole, retainConstructionDateDuration, ""),
    DECISION_FIELD("_Check_Escalation_Plant_Location", FieldKind::Whole, escalatePlantLocation, ""),
    DECISION_FIELD("_Check_Escalation_Engineering_Location", FieldKind::Whole, escalateEngineeringLocation, ""),
    DECISION_FIELD("_Check_ScaleByArea", FieldKind::Whole, scaleByArea, ""),
    DECISION_FIELD("_Value_Num_Areas", FieldKind::Whole, numAreas, ""),
    DECISION_FIELD("_Value_EPCFile", FieldKind::Text, capitalReportBase, "Capital report file"),
    DECISION_FIELD("_Value_Currency_Symbol", FieldKind::Text, currencySymbol, "Currency symbol"),
    DECISION_FIELD("_Value_Location", FieldKind::Text, plantLocation, "Plant location"),
    DECISION_FIELD("_Value_Engineering_Location", FieldKind::Text, engineeringLocation, "Engineering location"),
};

#undef DECISION_FIELD

// A plain byte address; numbers are copied through memcpy and never read through a cast pointer.
const char* FieldAddress(const DECISION_TESSARY& record, const Field& field)
{
    return reinterpret_cast<const char*>(&record) + field.offset;
}

char* FieldAddress(DECISION_TESSARY& record, const Field& field)
{
    return reinterpret_cast<char*>(&record) + field.offset;
}

// Stops at the field's size, so a text that fills its field without a NUL is not read past its
// end.
std::string TextOf(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

// Six decimals with a point whatever the locale, so ParseNumber can read it back: 1.25 becomes
// "1.250000". A rate too long for the buffer is written as zero.
std::string RateText(double rate)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed, 6);
    return written.ec == std::errc() ? std::string(text, written.ptr) : "0.000000";
}

std::string ValueText(const DECISION_TESSARY& record, const Field& field)
{
    const char* address = FieldAddress(record, field);
    switch (field.kind) {
    case FieldKind::Whole: {
        std::int32_t whole;
        std::memcpy(&whole, address, sizeof whole);
        return std::to_string(whole);
    }
    case FieldKind::Rate: {
        double rate;
        std::memcpy(&rate, address, sizeof rate);
        return RateText(rate);
    }
    case FieldKind::Text:
        return TextOf(address, field.size);
    }
    return {};
}

// The whole text must be the number: "12" is accepted, while "", " 12", "+12", "12x" and a value
// out of range are refused.
template <typename Number> bool ParseNumber(std::string_view text, Number& number)
{
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

// A number that does not parse returns false and leaves the field as it was; a text is always
// accepted.
bool SetField(DECISION_TESSARY& record, const Field& field, std::string_view value)
{
    char* address = FieldAddress(record, field);
    switch (field.kind) {
    case FieldKind::Whole: {
        std::int32_t whole = 0;
        if (!ParseNumber(value, whole))
            return false;
        std::memcpy(address, &whole, sizeof whole);
        return true;
    }
    case FieldKind::Rate: {
        double rate = 0;
        if (!ParseNumber(value, rate))
            return false;
        std::memcpy(address, &rate, sizeof rate);
        return true;
    }
    case FieldKind::Text: {
        // A text longer than its field is cut, keeping the final NUL.
        const std::size_t length = std::min(value.size(), field.size - 1);
        // Clearing the whole field removes the tail of a longer earlier text and supplies the
        // closing NUL.
        std::memset(address, 0, field.size);
        std::memcpy(address, value.data(), length);
        return true;
    }
    }
    return false;
}

const Field* FieldOfKey(std::string_view key)
{
    for (const Field& field : kFields)
        if (key == field.key)
            return &field;
    return nullptr;
}

void AppendPair(std::string& text, std::string_view key, const std::string& value)
{
    // Counts the line break before the pair, when there is one, and the bar. Adding
    // "_Check_Location" with value "1" to a text already begun needs 1 + 15 + 1 + 1 = 18
    // characters. A pair that does not fit is left out whole, never cut, and a shorter one after
    // it may still go in.
    const std::size_t needed = (text.empty() ? 0 : 1) + key.size() + 1 + value.size();
    if (text.size() + needed > static_cast<std::size_t>(kMaxActionText))
        return;
    if (!text.empty())
        text += '\n';
    text.append(key).append("|").append(value);
}

// The pieces are views into the given text, which must outlive them. "a\n\nb" gives "a", "" and
// "b"; a final line break adds no empty line.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A line break inside a value would end its pair early, and the rest would be read as a pair of
// its own.
bool HoldsUnfitCharacter(std::string_view text)
{
    return text.find_first_of("|\r\n") != std::string_view::npos;
}

std::string ActionName(int number)
{
    return kActionPrefix + std::to_string(number);
}

// The number of an action's name; false when the name is not one of an action.
bool ActionNumber(std::string_view name, int& number)
{
    // "_Action 12" gives 12; "_Action 0" and "_Action 12b" are refused. On false the number may
    // already have been overwritten, so callers must not use it.
    const std::string_view prefix = kActionPrefix;
    if (name.size() > kMaxActionName || name.substr(0, prefix.size()) != prefix)
        return false;
    return ParseNumber(name.substr(prefix.size()), number) && number > 0;
}

// Expects the areas to be zeroed already, as LoadLastAction does. An area without a readable value
// is skipped and its place stays zero, while later areas keep their own index.
void LoadAreas(const char* file, DECISION_TESSARY& record)
{
    CString names;
    _vl_ld_10(file, kAreasRecord, kLastActionSlot, names);
    const std::vector<std::string_view> lines = Lines(std::string_view(names.str()).substr(0, kMaxActionText));
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(kDecisionMaxAreas); ++i) {
        const std::string name(lines[i]);
        CString value;
        _vl_ld_10(file, kAreasRecord, name.c_str(), value);
        std::int32_t whole = 0;
        if (value.IsEmpty() || !ParseNumber(std::string_view(value.str()), whole))
            continue;
        DECISION_AREA& area = record.areas[i];
        // A name longer than its field is cut, and the cleared last byte keeps it terminated.
        std::memset(area.name, 0, sizeof area.name);
        std::memcpy(area.name, name.data(), std::min(name.size(), sizeof area.name - 1));
        area.value = whole;
    }
}

// The file holds one set of areas, not one per action, so storing an action scaled by area
// replaces the list of the one before.
int StoreAreas(const char* file, const DECISION_TESSARY& record)
{
    // Bounds the loop to the array, whatever count the record carries.
    const int count = std::clamp<int>(record.numAreas, 0, kDecisionMaxAreas);
    // Nothing to store counts as success, and the areas already in the file stay.
    if (!record.scaleByArea || count == 0)
        return 1;
    if (!_vl_ld_27(file, kAreasRecord) && !_vl_ld_20(file, kAreasRecord))
        return 0;
    // Collected in index order, which LoadAreas uses to put each area back in its place. Slots of
    // areas no longer listed may remain, but they are not read.
    std::string names;
    for (int i = 0; i < count; ++i) {
        const std::string name = TextOf(record.areas[i].name, sizeof record.areas[i].name);
        if (!_vl_ld_13(file, kAreasRecord, name.c_str(), std::to_string(record.areas[i].value).c_str()))
            return 0;
        names += (i ? "\n" : "") + name;
    }
    return _vl_ld_13(file, kAreasRecord, kLastActionSlot, names.c_str());
}

} // namespace

std::string ActionText(const DECISION_TESSARY& record, const std::string& dateCreated)
{
    std::string text;
    for (const Field& field : kFields) {
        // The date has no member in the record, so it is slipped in here, after the numbers and
        // before the first text field. When read back its key matches no field and is passed over.
        if (field.kind == FieldKind::Text && std::string_view(field.key) == "_Value_EPCFile")
            AppendPair(text, kDateKey, dateCreated);
        AppendPair(text, field.key, ValueText(record, field));
    }
    return text;
}

// Fields whose key is absent keep their value, so the caller passes a record already initialised.
// On a malformed line or number the whole record is zeroed, areas included, so no half-read action
// is left.
bool ReadActionText(const std::string& text, DECISION_TESSARY& record)
{
    for (std::string_view line : Lines(std::string_view(text).substr(0, kMaxActionText))) {
        // Splits at the first bar. A line without one, even an empty line, makes the text invalid.
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            std::memset(&record, 0, sizeof record);
            return false;
        }
        const Field* field = FieldOfKey(line.substr(0, bar));
        // Keys of other versions (and the date) carry nothing the record holds.
        if (field && !SetField(record, *field, line.substr(bar + 1))) {
            std::memset(&record, 0, sizeof record);
            return false;
        }
    }
    // The stored count is not relied on as an array bound: a negative one becomes 0 and one too
    // large becomes kDecisionMaxAreas.
    record.numAreas = std::clamp<std::int32_t>(record.numAreas, 0, kDecisionMaxAreas);
    return true;
}

// Returns the dialog's label of the first field that cannot be stored, or an empty text when all
// can. Numbers are not checked, which is why their labels are empty.
std::string FieldUnfitForHistory(const DECISION_TESSARY& record)
{
    for (const Field& field : kFields)
        if (field.kind == FieldKind::Text && HoldsUnfitCharacter(ValueText(record, field)))
            return field.label;
    const int count = std::clamp<int>(record.numAreas, 0, kDecisionMaxAreas);
    for (int i = 0; i < count; ++i)
        if (HoldsUnfitCharacter(TextOf(record.areas[i].name, sizeof record.areas[i].name)))
            return "Area";
    return {};
}

std::string TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // Gives weekday, month name, two-digit day and year; the result is empty if the text does not
    // fit the buffer.
    const std::size_t length = std::strftime(text, sizeof text, "%A, %B %d, %Y", &local);
    return std::string(text, length);
}

// When the action's text is missing or unreadable the answer is 0, but actionNumber keeps the
// number found, so the next StoreAction goes on from it.
int LoadLastAction(const char* file, DECISION_TESSARY& record, int& actionNumber)
{
    std::memset(&record, 0, sizeof record);
    actionNumber = 0;
    CString name;
    _vl_ld_10(file, kActionsRecord, kLastActionSlot, name);
    if (!ActionNumber(name.str(), actionNumber)) {
        // A refused name may still have left a number behind, such as 12 from "_Action 12b", so it
        // is reset.
        actionNumber = 0;
        return 0;
    }
    CString text;
    _vl_ld_10(file, kActionsRecord, name, text);
    if (text.IsEmpty() || !ReadActionText(text.str(), record))
        return 0;
    if (record.scaleByArea)
        LoadAreas(file, record);
    return 1;
}

// Takes the number of the last action and hands back that of the new one. It neither loads nor
// saves the file; that is left to the caller.
int StoreAction(const char* file, const DECISION_TESSARY& record, int& actionNumber, const std::string& dateCreated)
{
    const std::string text = ActionText(record, dateCreated);
    // Keeps a moving window of kMaxActions actions. If the limit were 5, storing after action 7
    // would remove "_Action 3" and add "_Action 8", leaving 4 to 8. Numbers are not used again.
    if (actionNumber >= kMaxActions)
        _vl_ld_24(file, kActionsRecord, ActionName(actionNumber - (kMaxActions - 1)).c_str());
    ++actionNumber;
    const std::string name = ActionName(actionNumber);
    if (!_vl_ld_27(file, kActionsRecord) && !_vl_ld_20(file, kActionsRecord))
        return 0;
    if (!_vl_ld_13(file, kActionsRecord, kLastActionSlot, name.c_str()) ||
        !_vl_ld_13(file, kActionsRecord, name.c_str(), text.c_str()))
        return 0;
    return StoreAreas(file, record);
}

} // namespace decisionhistory
