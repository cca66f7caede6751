// The exchanger design a heat-exchanger block names in "XDQFileName": its fields read whole and
// checked, then written into the block (README.md, "After a simulator load").
#include "imports/project_model/apptasks.h"

#include "imports/base_object/valuetext.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/simulatortaskfault.h"
#include "imports/project_model/zovlib.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchangerdesign {

constexpr const char* kDesignFileSlot = "XDQFileName";
constexpr std::string_view kFirstLine = "VELMAR EXCHANGER DESIGN 1";
constexpr std::size_t kMaxFileBytes = 1024 * 1024;
constexpr std::size_t kMaxFields = 200;
constexpr std::size_t kMaxNameBytes = 511;
constexpr std::size_t kMaxValueBytes = 4095;
// The block's own slots, which a design may not overwrite.
constexpr std::array<std::string_view, 6> kReservedNames = {"ITEM MODEL",   "__UNITOP_GUID", "Display Name",
                                                            "HIDE DURING MAP", "__CLASS_ID__", "XDQFileName"};

// One slot to be set on the block, copied out of the file's text so that it does not depend on the
// views used while parsing.
struct Field
{
    std::string name;
    std::string value;   // "number\nunit", or the text alone
};

bool HasControlCharacter(std::string_view text)
{
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise
    // be negative and count as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

bool IsReserved(std::string_view name)
{
    for (std::string_view reserved : kReservedNames)
        if (name == reserved)
            return true;
    return name.substr(0, 4) == "#vl#";
}

// Keeps empty parts, so n tabs give n + 1 parts: "a<TAB><TAB>b" yields "a", "" and "b". The parts
// are views into the line and live no longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

// The fields of a design file's text, or nothing with the reason (naming the line) in *fault.
std::optional<std::vector<Field>> ParseDesign(std::string_view text, std::string* fault)
{
    std::vector<Field> fields;
    int number = 0;
    // Captures the line counter by reference, so each message names the line being read when it
    // fails.
    auto fail = [&](const std::string& reason) {
        *fault = "line " + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // After a final line break nothing is left, so the break does not count as one more empty
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The first line has to match in full; not even a blank line or a remark may precede it.
        if (number == 1) {
            if (line != kFirstLine)
                return fail("the file does not begin with \"" + std::string(kFirstLine) + "\"");
            continue;
        }
        // Skipped lines are still counted, which keeps the line numbers in messages true to the
        // file.
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string_view> parts = SplitTabs(line);
        if (parts.size() < 2 || parts.size() > 3 || parts[0].empty())
            return fail("a field is \"name<TAB>value\" or \"name<TAB>value<TAB>unit\"");
        // Tabs and the line end are gone by now, so what this catches is, for example, a carriage
        // return in the middle of a line.
        for (std::string_view part : parts)
            if (HasControlCharacter(part))
                return fail("a control character");
        // The limits hold for each part alone: a stored value with its unit can reach 4095 + 1 +
        // 511 = 4607 bytes.
        if (parts[0].size() > kMaxNameBytes || parts[1].size() > kMaxValueBytes ||
            (parts.size() == 3 && parts[2].size() > kMaxNameBytes))
            return fail("a name, value or unit is too long");
        if (IsReserved(parts[0]))
            return fail("the field name \"" + std::string(parts[0]) + "\" is the block's own");
        for (const Field& field : fields)
            if (field.name == parts[0])
                return fail("the field \"" + std::string(parts[0]) + "\" is given twice");
        // Tested before the field is added, so 200 fields pass and the 201st fails.
        if (fields.size() == kMaxFields)
            return fail("more than " + std::to_string(kMaxFields) + " fields");
        // "Area<TAB>120<TAB>m2" becomes the value "120\nm2"; with a missing or empty unit the
        // value stays "120". The check for control characters ensures that this line break is the
        // only one in the value.
        std::string value(parts[1]);
        if (parts.size() == 3 && !parts[2].empty())
            value += '\n' + std::string(parts[2]);
        fields.push_back({std::string(parts[0]), std::move(value)});
    }
    if (number == 0)
        return fail("the file is empty");
    // A file with nothing but its first line gives an empty list, which is a success and not a
    // fault.
    return fields;
}

// Where the design file lies: as named when absolute, else beside the simulator report the
// scenario was loaded from.
std::string DesignPath(const std::string& named, const char* project, const char* scenario)
{
    // A design named "hx1.txt" for a scenario loaded from a report in "/runs/a" is looked for as
    // "/runs/a/hx1.txt".
    const std::string path = platform::NativePath(named);
    if (!path.empty() && path[0] == '/')
        return path;
    CString report;
    CvlZOVLib::GetProjInfoValue(project, scenario, "Input File", report);
    return platform::PathJoin(platform::FolderOf(platform::NativePath(report.str())), path);
}

} // namespace exchangerdesign

// Returns 1 when all fields are set, otherwise 0 with the reason in the shared fault text, which a
// success leaves as it was. The whole file is parsed before the first field is set, so a malformed
// design changes nothing in the block.
int CvlAppTasks::hx_get_kvmr_info(CvlSimCaseObject& unitOperation, const char* project, const char* scenario)
{
    using namespace exchangerdesign;
    std::string& fault = projmodel::SimulatorTaskFaultText();
    const std::string block = unitOperation.ObjectName().str();
    CString named;
    if (!unitOperation.IsValid() || !unitOperation.GetValue(kDesignFileSlot, named) || named.IsEmpty()) {
        fault = "The block \"" + block + "\" names no exchanger design.";
        return 0;
    }
    const std::string path = DesignPath(named.str(), project, scenario);
    // The size is asked first so that a file over the limit is never read into memory; one of
    // exactly 1 MiB still passes.
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > kMaxFileBytes) {
        fault = "The exchanger design \"" + path + "\" of the block \"" + block + "\" " +
                (size ? "is larger than 1 MiB." : "cannot be found.");
        return 0;
    }
    std::string error;
    const std::optional<std::string> text = platform::ReadWholeFile(path, &error);
    std::string reason;
    // Without a text the message below takes the read error, with one the parser's reason.
    const auto fields = text ? ParseDesign(*text, &reason) : std::nullopt;
    if (!fields) {
        fault = "The exchanger design \"" + path + "\" of the block \"" + block + "\" cannot be read (" +
                (text ? reason : error) + ").";
        return 0;
    }
    // Stops at the first slot that cannot be set; the fields set before it are not taken back.
    for (const Field& field : *fields)
        if (!unitOperation.SetValue(field.name.c_str(), field.value.c_str())) {
            fault = "The exchanger design of the block \"" + block + "\" could not be written.";
            return 0;
        }
    return 1;
}
