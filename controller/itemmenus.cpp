/*
 * Builds the context-menu texts, resolves their markers and runs the command behind a chosen
 * entry. The menu builders pick a fixed text and append optional entries, which bring their own
 * leading newline. ResolveMarkers splits a text into lines, and ResolveEntry turns a line's marker
 * into a Yes or No drawn from the MenuState. RunFirstMatch compares the chosen text with a command
 * table.
 */
#include "controller/itemmenus.h"

#include <string>

namespace itemmenus {

namespace {

constexpr const char* kCheckMarker = "[CHECK]";
constexpr const char* kEnableMarker = "[ENABLE]";
constexpr const char* kHeatExchangerModels[] = {"DHE FLOAT", "DHE U", "DHE FIXED", "DHE AIR"};

const char* YesNo(bool yes)
{
    return yes ? "Yes" : "No";
}

bool Named(const CString& name, const char* entry)
{
    return name.CompareNoCase(entry) == 0;
}

bool IsChecked(const CString& name, const MenuState& state)
{
    if (Named(name, "Verified"))
        return state.verified != 0;
    if (Named(name, "Create Detailed Scheduling Data"))
        return state.scheduleDetails != 0;
    // An entry without a rule of its own shows as checked.
    return true;
}

bool IsEnabled(const CString& name, const MenuState& state, SizingModules modules)
{
    const bool sizingOne = Named(name, "Size Item") || Named(name, "Size Item (Interactive)");
    // The heat-exchanger flag opens only the two "Size Item" entries; "Re-Size" needs the
    // all-components module.
    if (sizingOne || Named(name, "Re-Size"))
        return modules.allComponents != 0 || (sizingOne && state.heatExchangerSizing != 0);
    if (Named(name, "Evaluate Item") || Named(name, "Item Report"))
        return state.evaluate != 0;
    if (Named(name, "Paste"))
        return state.paste != 0;
    return true;
}

// The entry with its marker resolved; what followed a marker is dropped.
std::string ResolveEntry(std::string entry, const MenuState& state, SizingModules modules)
{
    // Only one marker per entry survives, since resolving either drops the text after it. With
    // verified 0, "Verified[CHECK]" becomes "Verified[CHECK:No]".
    if (const std::size_t at = entry.find(kCheckMarker); at != std::string::npos) {
        const CString name(entry.substr(0, at));
        entry = name.str() + "[CHECK:" + YesNo(IsChecked(name, state)) + "]";
    }
    if (const std::size_t at = entry.find(kEnableMarker); at != std::string::npos) {
        const CString name(entry.substr(0, at));
        entry = name.str() + "[ENABLE:" + YesNo(IsEnabled(name, state, modules)) + "]";
    }
    return entry;
}

} // namespace

bool IsHeatExchangerModel(const CString& model)
{
    CString upper = model;
    upper.MakeUpper();
    // Find heeds case, so the table's names must stay in upper case; a hit anywhere in the model
    // text counts.
    for (const char* kind : kHeatExchangerModels)
        if (upper.Find(kind) >= 0)
            return true;
    return false;
}

CString SourceMenu(int viewCode, bool reportGroupView, bool pipelineWithoutGroup, bool importTransfer)
{
    CString text;
    // View code 1 wins over the report-group flags, and pipelineWithoutGroup matters only in the
    // report-group view.
    if (viewCode == 1)
        text = kProcessViewSourceMenu;
    else if (!reportGroupView)
        text = kProjectViewSourceMenu;
    else if (pipelineWithoutGroup)
        text = kPipelineWithoutGroupSourceMenu;
    else
        text = kReportGroupViewSourceMenu;
    if (importTransfer)
        text += kImportTransferEntry;
    return text;
}

CString AreaMenu(bool simulatorArea, int viewCode)
{
    if (!simulatorArea)
        return kUserAreaMenu;
    // Any nonzero view code gives the process menu here, while SourceMenu tests for exactly 1.
    return viewCode != 0 ? kSimulatorAreaProcessMenu : kSimulatorAreaProjectMenu;
}

CString ComponentMenu(bool mapped, bool developer, bool scheduling)
{
    if (mapped && developer)
        return kDeveloperMappedComponentMenu;
    CString text = kComponentMenu;
    if (!mapped && scheduling)
        text += kScheduleDetailsEntry;
    return text;
}

CString ComponentsMenu(bool scheduling)
{
    CString text = kComponentsMenu;
    if (scheduling)
        text += kScheduleDetailsEntry;
    return text;
}

CString ResolveMarkers(const CString& text, const MenuState& state, SizingModules modules)
{
    const std::string& all = text.str();
    if (all.empty())
        return text;
    std::string resolved;
    resolved.reserve(all.size() + all.size() / 2);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\n', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        resolved += ResolveEntry(all.substr(start, stop - start), state, modules);
        resolved += '\n';
        // The last entry gets its newline even when the text had none: "A\nB" becomes "A\nB\n",
        // and "A\n" gains no blank entry.
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return CString(resolved);
}

bool Matches(const CString& choice, const char* entry, bool prefix)
{
    if (choice.IsEmpty() || !entry)
        return false;
    const CString wanted(entry);
    if (!prefix)
        return choice.CompareNoCase(wanted) == 0;
    // With prefix set, an empty entry matches any non-empty choice.
    return choice.GetLength() >= wanted.GetLength() && choice.Left(wanted.GetLength()).CompareNoCase(wanted) == 0;
}

int RunFirstMatch(const CString& choice, std::span<const MenuCommand> commands, int noMatch)
{
    // Table order decides: "Size Item" as a prefix entry also takes "Size Item (Interactive)"
    // unless that entry stands before it.
    for (const MenuCommand& command : commands)
        if (Matches(choice, command.entry, command.prefix))
            return command.run();
    return noMatch;
}

} // namespace itemmenus
