/*
 * Turns the program's arguments into start-up settings in three steps. The arguments are first
 * joined into one text, with the quotes the shell removed put back; that text is then scanned one
 * switch per call, and each letter and value found is stored through a table of pointers. Nothing
 * is remembered between calls: the scan position and all results belong to the caller, who passes
 * the same position again to reach the following switch.
 */
#include "app/productswitches.h"

namespace productswitch {

namespace {

constexpr const char* kDefaultScenario = "BaseCase";

int FindSeparator(const std::string& text, std::size_t from)
{
    const std::size_t found = text.find_first_of("\\/", from);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int FindLastSeparator(const std::string& text)
{
    const std::size_t found = text.find_last_of("\\/");
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

// Capitals only, so an argument such as "/Index" is not mistaken for a switch and given quotes.
bool IsSwitchLetter(char c)
{
    return c >= 'A' && c <= 'X';
}

} // namespace

int Next(const CString& text, int& position, char& letter, CString& value)
{
    letter = 0;
    value.Empty();
    const std::string& all = text.str();
    if (position < 0 || static_cast<std::size_t>(position) + 2 > all.size())
        return 0;
    std::size_t prefix = all.find("/I", static_cast<std::size_t>(position));
    if (prefix == std::string::npos)
        prefix = all.find("-I", static_cast<std::size_t>(position));
    // A prefix at the very end of the text has no letter after it; the position then stays where
    // it was.
    if (prefix == std::string::npos || prefix + 2 >= all.size())
        return 0;
    std::size_t at = prefix + 2;
    letter = all[at++];
    if (at < all.size() && all[at] == '"') {
        const std::size_t closing = all.find('"', at + 1);
        if (closing == std::string::npos) {
            at += 1;
        } else {
            // For /IP"Plant\Base" the quotes are at 3 and 14, so the value is the 10 characters
            // from 4 and the position becomes 15.
            value = CString(all.substr(at + 1, closing - at - 1));
            at = closing + 1;
        }
    }
    position = static_cast<int>(at);
    return 1;
}

void SplitProjectScenario(const CString& value, CString& project, CString& scenario)
{
    const std::string& text = value.str();
    const int separator = FindSeparator(text, 0);
    // Only the first separator counts: "Plant\A\B" gives the project "Plant" and the scenario
    // "A\B".
    if (separator > 0) {
        project = CString(text.substr(0, static_cast<std::size_t>(separator)));
        if (static_cast<std::size_t>(separator) + 1 < text.size())
            scenario = CString(text.substr(static_cast<std::size_t>(separator) + 1));
    } else if (separator < 0 && !text.empty()) {
        project = value;
    }
    if (!project.IsEmpty() && scenario.IsEmpty())
        scenario = kDefaultScenario;
}

// Works from the right because the location may itself hold separators: "/data/run/Plant/Base"
// gives "Base", then "Plant", and leaves "/data/run". With a single separator only the scenario is
// set.
void SplitLocationProjectScenario(const CString& value, CString& location, CString& project, CString& scenario)
{
    std::string rest = value.str();
    const int last = FindLastSeparator(rest);
    if (last < 0)
        return;
    scenario = CString(rest.substr(static_cast<std::size_t>(last) + 1));
    rest.erase(static_cast<std::size_t>(last));
    const int previous = FindLastSeparator(rest);
    if (previous < 0)
        return;
    project = CString(rest.substr(static_cast<std::size_t>(previous) + 1));
    location = CString(rest.substr(0, static_cast<std::size_t>(previous)));
}

// Every pointer except location must be set, since the other cases write through theirs without a
// check.
void Apply(const Targets& targets, char letter, const CString& value)
{
    switch (letter) {
    case 'A': *targets.productCode = value; break;
    case 'D': *targets.fileToDelete = value; break;
    case 'F':
        if (targets.location)
            SplitLocationProjectScenario(value, *targets.location, *targets.project, *targets.scenario);
        break;
    case 'M': *targets.clearRecent = 1; break;
    case 'P': SplitProjectScenario(value, *targets.project, *targets.scenario); break;
    case 'S': *targets.simulatorOption = value; break;
    case 'V': *targets.view = value; break;
    case 'X': *targets.simulatorFile = value; break;
    default: break;
    }
}

CString TextFromArguments(const std::vector<CString>& arguments)
{
    CString text;
    for (const CString& argument : arguments) {
        CString part = argument;
        const std::string& raw = argument.str();
        // More than three characters means that a value follows the letter. The shell turns
        // -IF"/a/b c/d" into -IF/a/b c/d, which gets its quotes back here, while a bare "/IM" or a
        // value still quoted is passed on unchanged.
        const bool isSwitch = raw.size() > 3 && (raw[0] == '/' || raw[0] == '-') && raw[1] == 'I' &&
                              IsSwitchLetter(raw[2]) && raw[3] != '"';
        if (isSwitch)
            part = CString(raw.substr(0, 3) + "\"" + raw.substr(3) + "\"");
        if (!text.IsEmpty())
            text += " ";
        text += part;
    }
    return text;
}

} // namespace productswitch
