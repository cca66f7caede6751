/*
 * Turns a project's schedule settings into one tab-separated line, finds the program registered
 * for "xer" files, and runs the scheduling module on a project. ReadSettings fills the fields from
 * the project's configuration and SettingsLine prints them by index, so the order of kSlots, the
 * field indexes and the format string must change together. FindScheduleApplication takes the open
 * command from ReadOpenCommand and cuts the program out with ProgramOfCommand. RunScheduleModule
 * depends on neither path and needs just the project's own path.
 */
#include "controller/schedulelinks.h"

#include "imports/app_utility/app_utils.h"
#include "imports/base_object/slot.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace schedulelinks {

namespace {

constexpr int kScheduleSetupCode = 2227;
constexpr std::size_t kPrimaveraNameLength = 4;
constexpr const char* kDefaultPrimaveraName = "DFLT";

enum class SlotKind
{
    TextOrNumber,
    TextOnly,
};

struct SettingsSlot
{
    const char* name;
    const char* fallback;
    SlotKind kind;
};

// Fields 2 to 11 of the line, in order; field 1 is the project-management name.
constexpr SettingsSlot kSlots[kSettingsFields - 1] = {
    {"Calendar Duration", "1", SlotKind::TextOrNumber},
    {"Crew Mix", "Detail", SlotKind::TextOrNumber},
    {"First Day of the Week", "Monday", SlotKind::TextOnly},
    {"Number of Days/Week", "5", SlotKind::TextOrNumber},
    {"Start of Construction, Day", "", SlotKind::TextOrNumber},
    {"Start of Construction, Month", "", SlotKind::TextOrNumber},
    {"Start of Construction, Year", "", SlotKind::TextOrNumber},
    {"Start of Procurement/Deliveries, Day", "", SlotKind::TextOrNumber},
    {"Start of Procurement/Deliveries, Month", "", SlotKind::TextOrNumber},
    {"Start of Procurement/Deliveries, Year", "", SlotKind::TextOrNumber},
};

// The slot as text, or as a whole number (the fraction dropped) when it holds a number; the
// fallback when it is missing, empty, or a number where only text is taken.
std::string SlotText(const CvlProjectConfig& setup, const SettingsSlot& slot)
{
    CvlSlot value;
    // The text is tested for numbers as well, so a slot whose text is empty gets the fallback
    // before its kind is looked at.
    if (!setup.GetValue(slot.name, value) || !value.IsValid() || value.Text().IsEmpty())
        return slot.fallback;
    if (!value.IsNumber())
        return value.Text().str();
    if (slot.kind == SlotKind::TextOnly)
        return slot.fallback;
    // Truncation goes toward zero: 5.9 becomes "5" and -2.7 becomes "-2".
    return std::to_string(static_cast<long long>(std::trunc(value.Number())));
}

} // namespace

std::string SettingsLine(const SettingsFields& f)
{
    // The first call only measures the line, the second writes it, so both format strings must
    // stay identical. The widths are minimums: "Monday" is padded on the left to " Monday", while
    // a longer value is kept whole and widens the line.
    const int size = std::snprintf(nullptr, 0, "%4s\t%2s\t%7s\t%7s\t%1s\t%2s\t%3s\t%2s\t%2s\t%3s\t%2s\r\n", f[0].c_str(),
                                   f[1].c_str(), f[2].c_str(), f[3].c_str(), f[4].c_str(), f[5].c_str(), f[6].c_str(),
                                   f[7].c_str(), f[8].c_str(), f[9].c_str(), f[10].c_str());
    // One byte more than measured, for the terminating zero that snprintf writes; the resize below
    // takes it off again.
    std::string line(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(line.data(), line.size(), "%4s\t%2s\t%7s\t%7s\t%1s\t%2s\t%3s\t%2s\t%2s\t%3s\t%2s\r\n", f[0].c_str(),
                  f[1].c_str(), f[2].c_str(), f[3].c_str(), f[4].c_str(), f[5].c_str(), f[6].c_str(), f[7].c_str(),
                  f[8].c_str(), f[9].c_str(), f[10].c_str());
    line.resize(static_cast<std::size_t>(size));
    return line;
}

// Four characters is a minimum, not a limit: "AB" becomes "AB__", an empty name becomes "DFLT",
// and "PLANT7" stays as it is.
std::string PrimaveraName(std::string name)
{
    if (name.empty())
        name = kDefaultPrimaveraName;
    if (name.size() < kPrimaveraNameLength)
        name.append(kPrimaveraNameLength - name.size(), '_');
    return name;
}

int ReadSettings(const CvlProject& project, SettingsFields& fields)
{
    const CvlProjectConfig setup(&project, kScheduleSetupCode);
    // Without a valid setup the caller's fields are left untouched.
    if (!setup.IsValid())
        return 0;
    for (std::size_t i = 0; i < kSettingsFields - 1; ++i)
        fields[i + 1] = SlotText(setup, kSlots[i]);
    // The name is taken as text only, so a slot holding a number gives the default name.
    fields[0] = PrimaveraName(SlotText(setup, {"Primavera Project Name", kDefaultPrimaveraName, SlotKind::TextOnly}));
    return 1;
}

// Replaces %NAME% by the environment variable's value, which is not scanned again. With NOPE
// unset, "%NOPE%PATH%" keeps "%NOPE" and then expands %PATH%, since the second '%' may open a name
// of its own. A lone '%' and the pair "%%" stay as they are.
std::string ExpandVariables(const std::string& text)
{
    std::string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('%', at);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            expanded += text.substr(at);
            break;
        }
        expanded += text.substr(at, open - at);
        const std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            expanded += value;
            at = close + 1;
        } else {
            // Not a variable: the first '%' stays, and the second may open one.
            expanded += '%';
            at = open + 1;
        }
    }
    return expanded;
}

int ReadOpenCommand(const char* className, CString& command)
{
    if (!className || !*className)
        return 0;
    const std::string keyName = std::string(className) + "\\Shell\\open\\command";
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD type = 0;
    DWORD size = 0;
    LONG read = RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size);
    // The extra zero byte ends the text even when the registry value was stored without a
    // terminator.
    std::vector<char> text(size + 1, '\0');
    if (read == ERROR_SUCCESS)
        read = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size);
    // Closed before the results are judged, so the failing returns below do not leak the key.
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    const std::string value(text.data());
    command = type == REG_EXPAND_SZ ? ExpandVariables(value).c_str() : value.c_str();
    return 1;
}

// Gives the first word of the command without blanks around it; empty when there is no word or it
// holds only blanks.
std::string ProgramOfCommand(const std::string& command)
{
    const std::vector<std::string> words = platform::SplitCommandLine(command);
    if (words.empty())
        return {};
    const std::string& program = words.front();
    const std::size_t first = program.find_first_not_of(" \t");
    const std::size_t last = program.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : program.substr(first, last - first + 1);
}

int FindScheduleApplication(std::string& program)
{
    CString command;
    // The ".xer" key is asked only when "xerFile" gives no command. Answering 1 means that a
    // command was found; the program name can still come out empty.
    if (!ReadOpenCommand("xerFile", command) && !ReadOpenCommand(".xer", command))
        return 0;
    program = ProgramOfCommand(command.str());
    return 1;
}

int RunScheduleModule(int mode, const CvlProject& project)
{
    const std::string path = project.Path().str();
    CString folder;
    if (!CvlAppFiles::GetZOVDir(folder) || folder.IsEmpty())
        return 0;
    const std::string program = platform::PathJoin(folder.str(), "schedule.exe");
    // The module may be installed under its name without the Windows extension.
    const std::string installed = platform::FileExists(program) ? program : platform::WithExtension(program, "");
    if (!platform::FileExists(installed)) {
        MessageBox(nullptr, "Scheduling module(schedule.exe) not available.", "Error in Scheduling", MB_OK);
        return 0;
    }
    bool started = false;
    // The module's first argument is the reverse of the mode: mode 0 passes "1", any other mode
    // "0"; the project's path follows.
    CvlAppUtils::LaunchProcessWait(installed.c_str(), {mode == 0 ? "1" : "0", path}, CvlAppUtils::WaitTimeoutSetting(),
                                   nullptr, nullptr, &started);
    // The result rests on the started flag alone, as the return value of the wait is dropped: 1
    // says that the module ran, not that it succeeded.
    if (!started)
        MessageBox(nullptr, "Scheduling module(schedule.exe) not available.", "Error in Scheduling", MB_OK);
    return started ? 1 : 0;
}

} // namespace schedulelinks
