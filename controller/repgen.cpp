/*
 * Writes the plain-text report of a project item: a heading page, its process, sizing and design
 * data, and tables of further process records when the project asks for them.
 * repgen_write_item_report looks up the item's display name and process record by its key, and the
 * record name then leads to the other sections. Table rows go through WriteEntry, which trims the
 * value, splits off the units and may drop the row. The appendix first collects the records that
 * the start record's slots refer to and then prints them with the same table code.
 */
#include "controller/repgen.h"

#include "controller/loadedfilehold.h"
#include "controller/zovshell.h"
#include "imports/item_report/irputil.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/utility/utility.h"
#include "platform/textrules.h"
#include "project/projfile_options.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* kRepProjectFile = "proj";
constexpr const char* kRepProcessFile = "proc";
constexpr const char* kRepSizingFile = "SIZE";
constexpr const char* kRepDesignFile = "REP_GEN";
constexpr const char* kModelFile = "zovproc";
constexpr const char* kRepDisplayNameSlot = "Display Name";
constexpr const char* kRepTypeSlot = "Type";
constexpr const char* kRepClassIdSlot = "__CLASS_ID__";
constexpr const char* kItemModelSlot = "ITEM MODEL";
constexpr const char* kAdditionalDataSlot = "Report Additional Process Data";
constexpr char kFormFeed = 12;
constexpr int kKeyCodeLength = 14;
constexpr int kLongestRule = 40;

struct SlotLists
{
    std::unique_ptr<CStrList> names;
    std::unique_ptr<CStrList> values;

    // Zero when either list is missing, so loops over a failed load do nothing. Callers index the
    // values by this count too, which needs them to be as long as the names.
    int Count() const { return names && values ? names->GetCount() : 0; }
};

SlotLists LoadSlots(const char* file, const char* record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file, record, &names, &values);
    return {std::unique_ptr<CStrList>(names), std::unique_ptr<CStrList>(values)};
}

void WriteText(std::FILE* report, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), report);
}

// Formatted once into a buffer that holds a report line; only a longer text is formatted again
// into its own room.
std::string Formatted(const char* format, const char* first, const char* second = "", const char* third = "")
{
    // The format may use up to three %s and no other conversions, since the arguments are strings.
    char line[256];
    const int size = std::snprintf(line, sizeof line, format, first, second, third);
    if (size < 0)
        return std::string();
    // snprintf counts without the terminator, so 255 characters still fit and 256 already need the
    // longer way.
    if (static_cast<std::size_t>(size) < sizeof line)
        return std::string(line, static_cast<std::size_t>(size));
    // The size passed on is one more than the text's, so that the terminator falls on the one the
    // string already keeps after its last character.
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, first, second, third);
    return text;
}

// A heading line: the text after the 34 blanks that put it mid-page.
std::string Centred(std::string_view text)
{
    constexpr std::size_t kHeadingIndent = 34;
    std::string line(kHeadingIndent, ' ');
    line.append(text).push_back('\n');
    return line;
}

// The same heading above every table: formatted once.
void WriteColumnHeading(std::FILE* report)
{
    static const std::string heading = Formatted("  %-48s%-20sUnits\n", "Parameter", "Value") +
                                       Formatted("  %-48s%-20s-----\n", "---------", "-----") + "\n";
    WriteText(report, heading);
}

// The line of one entry, when the entry is printed.
void WriteEntry(std::FILE* report, const CString& slot, const CString& stored)
{
    // A copy, because the trimming changes the value in place and moves the units out of it. A
    // zero result means the entry is not printed.
    CString value = stored;
    CString units;
    if (!IrpUtilTrimValue(slot.c_str(), value, units))
        return;
    CString name = slot;
    IrpUtilTrimSlot(name);
    // The widths match WriteColumnHeading: values start in column 51 and units in column 71. They
    // are minimums, so a name over 48 characters pushes the rest of its line to the right.
    WriteText(report, Formatted("  %-48s%-20s%s\n", name.c_str(), value.c_str(), units.c_str()));
}

void WriteSectionHeading(std::FILE* report, const char* title)
{
    WriteText(report, Centred(title));
    WriteText(report, "\n\n");
}

void WriteProcessData(std::FILE* report, const CString& processRecord)
{
    WriteSectionHeading(report, "Process Data");
    WriteColumnHeading(report);
    const SlotLists slots = LoadSlots(kRepProcessFile, processRecord.c_str());
    // Runs from the last slot to the first, so the table shows the record in reverse; the sizing
    // table below keeps the record's order.
    for (int i = slots.Count() - 1; i >= 0; --i)
        if (slots.names->GetAt(i) != kRepClassIdSlot)
            WriteEntry(report, slots.names->GetAt(i), slots.values->GetAt(i));
    WriteText(report, "\n\n\n");
}

bool IsLeftOutOfSizing(const CString& name)
{
    return name.Left(1) == "_" || name.CompareNoCase("Sizer mode") == 0 || name.CompareNoCase("Updated Utility file") == 0;
}

void WriteSizingData(std::FILE* report, const char* objectKey)
{
    // Without a record the whole section is left out, heading included.
    if (!_vl_ld_27(kRepSizingFile, objectKey))
        return;
    WriteSectionHeading(report, "Sizing Data");
    WriteColumnHeading(report);
    const SlotLists slots = LoadSlots(kRepSizingFile, objectKey);
    for (int i = 0; i < slots.Count(); ++i)
        if (!IsLeftOutOfSizing(slots.names->GetAt(i)))
            WriteEntry(report, slots.names->GetAt(i), slots.values->GetAt(i));
    WriteText(report, "\n\n\n");
}

// The sheet's first record holds a count digit and the first piece; records "#<n><key>" the
// pieces 2 to n.
void WriteDesignSheet(std::FILE* report, const char* objectKey)
{
    if (!_vl_ld_27(kRepDesignFile, objectKey))
        return;
    WriteSectionHeading(report, "Design Data Sheet");
    CString first;
    _vl_ld_10(kRepDesignFile, objectKey, kRepTypeSlot, first);
    // The first character is the count digit and not part of the sheet's text.
    if (!first.IsEmpty())
        WriteText(report, first.str().substr(1));
    const char count = first.IsEmpty() ? '1' : first.str()[0];
    // A count of '3' reads the records "#2" and "#3" followed by the key. A first character
    // outside '2' to '9' adds no pieces, and the single digit limits a sheet to nine.
    for (char piece = '2'; count > '1' && count <= '9' && piece <= count; ++piece) {
        CString text;
        _vl_ld_10(kRepDesignFile, (std::string("#") + piece + objectKey).c_str(), kRepTypeSlot, text);
        WriteText(report, text.str());
    }
    WriteText(report, "\n");
}

bool ReportsAdditionalProcessData()
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    zovlib_v_get_pr_proj_list2(&names, &values);
    return projfile_get_yes_no_slot(names, values, kAdditionalDataSlot) != 0;
}

bool IsNumber(const CString& text)
{
    // The text is a number only when strtod uses all of it: "12.5" is one, "12 kg" is not. Forms
    // such as "1E5" count as numbers too.
    const std::string value = text.str();
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    return !value.empty() && end && *end == '\0';
}

void AddRecordOnce(CStrList& records, const CString& name, const char* attributeFile)
{
    // Names without a record in the file are dropped here, so callers can offer slot text without
    // checking it first. Records stay in the order they were found.
    if (!name.IsEmpty() && records.Find(name.c_str()) < 0 && _vl_ld_27(attributeFile, name.c_str()))
        records.AddTail(name);
}

} // namespace

RepgenReportFiles::RepgenReportFiles()
{
    // The holds end with this object, so it has to live across the item reports that are to share
    // them.
    for (const char* file : {kRepProjectFile, kRepProcessFile, kRepSizingFile, kRepDesignFile, kModelFile})
        m_holds.push_back(std::make_unique<LoadedFileHold>(file, false));
}

// Mode "w" empties an existing file. A failed open is not reported here; repgen_write_item_report
// meets the null file and returns 0.
RepgenReportRun::RepgenReportRun(const char* reportFile) : m_report(std::fopen(reportFile, "w"), &std::fclose) {}

int repgen_config_model_record(const char* processRecord, const char* objectKey, const CStrList& configurationModels,
                               CString& record)
{
    CString model;
    _vl_ld_10(kRepProcessFile, processRecord, kItemModelSlot, model);
    // The record is left untouched when the process record has no item model or the model is not
    // among the given ones.
    if (model.IsEmpty() || configurationModels.Find(model.c_str()) < 0)
        return 0;
    CString tail;
    text_after_last_dash(objectKey, tail);
    // Process record "PUMP" and tail "12" give "PUMP-12".
    record.Format("%s-%s", processRecord, tail.c_str());
    return 1;
}

void repgen_write_record_tables(std::FILE* report, const char* attributeFile, const CStrList& records)
{
    for (int i = 0; i < records.GetCount(); ++i) {
        const CString& name = records.GetAt(i);
        WriteText(report, "\n\n\n");
        WriteText(report, std::string(name.c_str()) + "\n");
        // The rule is as long as the name but stops at 40: a 12-character name gets 12 dashes, a
        // 55-character one gets 40.
        WriteText(report, std::string(static_cast<std::size_t>(std::min(name.GetLength(), kLongestRule)), '-') + "\n\n");
        WriteColumnHeading(report);
        const SlotLists slots = LoadSlots(attributeFile, name.c_str());
        for (int j = slots.Count() - 1; j >= 0; --j)
            if (slots.names->GetAt(j).Left(1) != "_")
                WriteEntry(report, slots.names->GetAt(j), slots.values->GetAt(j));
    }
}

void repgen_write_process_appendix(std::FILE* report, const char* attributeFile, const char* startRecord,
                                   int withHeading)
{
    if (!_vl_ld_27(attributeFile, startRecord))
        return;
    CStrList records;
    // The start record takes the first place so that a slot referring back to it is seen as a
    // repeat; it is removed again before printing. Only its own slots are searched, not those of
    // the records found.
    records.AddTail(startRecord);
    const SlotLists slots = LoadSlots(attributeFile, startRecord);
    for (int i = slots.Count() - 1; i >= 0; --i) {
        const CString& name = slots.names->GetAt(i);
        CString value = slots.values->GetAt(i);
        const int items = _vl_af3_22(value.c_str());
        // With an empty value the slot's name itself may be the name of a record.
        if (value.IsEmpty()) {
            AddRecordOnce(records, name, attributeFile);
        } else if (name.CompareNoCase("INLET STREAM") == 0 || name.CompareNoCase("EXIT STREAM") == 0) {
            // Each step takes the next item out of value, which is why value is a copy of the
            // stored text.
            for (CString item; _vl_af3_24(value, item);)
                AddRecordOnce(records, CString(platform::Trimmed(item.str(), platform::kAllSpaces)), attributeFile);
        } else if (items == 1) {
            // Outside the stream slots only a value of a single item can name a record, and a
            // number is ruled out before the lookup.
            const CString item = CString(platform::Trimmed(value.str(), platform::kAllSpaces));
            if (!IsNumber(item))
                AddRecordOnce(records, item, attributeFile);
        }
    }
    records.RemoveAt(0);
    // Returning before the heading keeps an appendix without records from leaving an empty page.
    if (records.GetCount() == 0)
        return;
    // Without the heading there is no form feed, so the tables carry on below what was written
    // last.
    if (withHeading) {
        WriteText(report, std::string(1, kFormFeed) + "\n");
        static const std::string heading = Centred("APPENDIX A") + Centred("----------") + "\n" +
                                           Centred("Additional Process Data") + Centred("-----------------------");
        WriteText(report, heading);
    }
    repgen_write_record_tables(report, attributeFile, records);
}

int repgen_write_item_report(RepgenReportRun& run, const char* objectKey, const CStrList& configurationModels)
{
    std::FILE* report = run.Report();
    if (!report) {
        m_printf("Unable to open file. RG-301");
        return 0;
    }
    const std::string key = objectKey ? objectKey : "";
    CString displayName, processRecord;
    _vl_ld_10(kRepProjectFile, key.c_str(), kRepDisplayNameSlot, displayName);
    _vl_ld_10(kRepProjectFile, key.c_str(), kRepTypeSlot, processRecord);
    WriteText(report, std::string(1, kFormFeed) + "\n");
    // The first 14 characters of the display name are skipped; a name no longer than that gives a
    // line of blanks only.
    WriteText(report, Centred(displayName.str().size() > kKeyCodeLength ? displayName.c_str() + kKeyCodeLength : ""));
    // The key is split after 14 characters: "ABCDEFGHIJKLMNXY" prints as "ABCDEFGHIJKLMN" with
    // "(XY)" below it. A shorter key leaves empty brackets.
    WriteText(report, Centred(key.substr(0, kKeyCodeLength).c_str()));
    std::string tail = "(";
    tail.append(key.size() > kKeyCodeLength ? key.c_str() + kKeyCodeLength : "").push_back(')');
    WriteText(report, Centred(tail));
    WriteText(report, "\n\n\n\n\n");

    if (!processRecord.IsEmpty())
        WriteProcessData(report, processRecord);
    WriteSizingData(report, key.c_str());
    WriteDesignSheet(report, key.c_str());
    if (!processRecord.IsEmpty() && ReportsAdditionalProcessData()) {
        // The run decides by process record whether this appendix is due. The model record is
        // looked up regardless, since its name also depends on the item's key.
        if (run.FirstAppendixOf(processRecord.str()))
            repgen_write_process_appendix(report, kRepProcessFile, processRecord.c_str(), 1);
        CString modelRecord;
        if (repgen_config_model_record(processRecord.c_str(), key.c_str(), configurationModels, modelRecord))
            repgen_write_process_appendix(report, kModelFile, modelRecord.c_str(), 0);
    }
    return 1;
}
