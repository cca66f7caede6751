// The item context menus as texts: the menu of each item kind, the state their markers are
// resolved from, the resolution itself, and the matching of a chosen entry against a command
// table. A menu text lists its entries separated by "\n"; "*" is a separator, "#" and a title
// head the entries after it, and an entry may end in "[ENABLE]" or "[CHECK]".
#pragma once

#include "platform/cstring.h"

#include <functional>
#include <span>

namespace itemmenus {

inline constexpr const char* kProcessViewSourceMenu = "Map\nDelete Mappings\n*\nExpand\nCollapse";
inline constexpr const char* kProjectViewSourceMenu = "Add Area\n*\nExpand\nCollapse\n*\nPaste[ENABLE]";
inline constexpr const char* kPipelineWithoutGroupSourceMenu =
    "Add Report Group\nAdd Pipeline Report Group\n*\nExpand\nCollapse\n*\nPaste[ENABLE]";
inline constexpr const char* kReportGroupViewSourceMenu =
    "Add Report Group\n*\nExpand\nCollapse\n*\nPaste[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]";
inline constexpr const char* kUserAreaMenu = "Modify\n*\nAdd Project Component\n*\nDelete Area\n*\nCopy Specs\nPaste\n*\n"
                                             "Evaluate Item[ENABLE]\nItem Report[ENABLE]";
inline constexpr const char* kSimulatorAreaProcessMenu = "Modify\n*\nMap\nDelete Mappings";
inline constexpr const char* kSimulatorAreaProjectMenu = "Modify\n*\nAdd Project Component\n*\nDelete Mappings\n*\nPaste";
inline constexpr const char* kUnitOperationMenu = "View\n*\nMap\nDelete Mappings";
inline constexpr const char* kComponentMenu =
    "Edit Name\nModify Item\nSize Item[ENABLE]\nRe-Size[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]\n*\n"
    "Cut\nCopy\n*\nDelete\n*\nVerified[CHECK]";
inline constexpr const char* kDeveloperMappedComponentMenu =
    "Edit Name\nModify Item\nSize Item[ENABLE]\nSize Item (Interactive)[ENABLE]\nSelect Materials\n*\n"
    "Evaluate Item\nItem Report\n*\nCut\nCopy\n*\nDelete\n*\nVerified[CHECK]";
inline constexpr const char* kComponentsMenu =
    "Size Item[ENABLE]\nRe-Size[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]\n*\nCut\nCopy\n*\nDelete\n*\n"
    "Verified[CHECK]";
inline constexpr const char* kPipelineReportGroupMenu = "Add Pipeline Area\n*\nRename Report Group\nDelete Report Group";
inline constexpr const char* kReportGroupMenu =
    "Add Area\n*\nRename Report Group\nDelete Report Group\n*\nEdit ISBL/OSBL Setting...\n*\nPaste[ENABLE]\n*\n"
    "Evaluate Item[ENABLE]\nItem Report[ENABLE]";
inline constexpr const char* kStreamMenu = "Modify\n*\nDisconnect\nReconnect Source\nReconnect Sink\n*\nDelete";

inline constexpr const char* kImportTransferEntry = "\n*\nImport DI2000 Specs";
inline constexpr const char* kScheduleDetailsEntry = "\nCreate Detailed Scheduling Data[CHECK]";
inline constexpr const char* kCustomModelEntry = "\nCustom Model";
inline constexpr const char* kCustomTasksHeading = "\n#Custom Tasks";
inline constexpr const char* kExtensionSeparator = "\n*";

// The class of a component in the project model, and the slot of its scheduling mark.
inline constexpr int kComponentClass = 1705;
inline constexpr const char* kScheduleDetailsSlot = "CpScheduleDetails";

// The item kinds the custom tasks are kept under.
inline constexpr const char* kProjectKind = "Project";
inline constexpr const char* kComponentKind = "Project Component";
inline constexpr const char* kUnitOperationKind = "Unit Operation";

// What the markers of the menu of the item last read are resolved from (flags 0 or 1).
struct MenuState
{
    int verified = 0;
    int scheduleDetails = 0;
    int heatExchangerSizing = 0;
    int evaluate = 0;
    int paste = 0;
    // Whether the item behind the flags could be read: the marks are written only then.
    bool read = false;
};

// The product modules the sizing entries depend on: sizing of every component, and sizing of
// heat exchangers alone.
struct SizingModules
{
    int allComponents = 0;
    int heatExchangers = 0;
};

// The menus of the kinds before their extensions (custom model, custom tasks). The project
// item's depends on the view clicked (1 process view), whether the project view shows report
// groups and, there, on a pipeline project still without its pipeline report group; "Import
// DI2000 Specs" follows when asked for.
CString SourceMenu(int viewCode, bool reportGroupView, bool pipelineWithoutGroup, bool importTransfer);
CString AreaMenu(bool simulatorArea, int viewCode);
// A mapped component under the "ZOV Developer" setting has its own menu; scheduling adds
// "Create Detailed Scheduling Data" to the others (never to the mapped component).
CString ComponentMenu(bool mapped, bool developer, bool scheduling);
CString ComponentsMenu(bool scheduling);

// Whether a component of the model may be sized where only heat exchangers are: its upper-cased
// model names a floating-head, U-tube, fixed-tube or air-cooled exchanger.
bool IsHeatExchangerModel(const CString& model);

// The text with every "[CHECK]" and "[ENABLE]" resolved to "[CHECK:Yes]", "[ENABLE:No]" ...,
// a newline after every entry; an empty text stays empty.
CString ResolveMarkers(const CString& text, const MenuState& state, SizingModules modules);

// One entry of a command table: the entry text, whether a choice beginning with it matches, and
// what it does (its answer is the handler's).
struct MenuCommand
{
    const char* entry;
    bool prefix;
    std::function<int()> run;
};

// Whether the choice matches the entry, case ignored: whole, or by its beginning.
bool Matches(const CString& choice, const char* entry, bool prefix);
// Runs the first command the choice matches and answers its answer; noMatch when none does
// (an empty choice never matches).
int RunFirstMatch(const CString& choice, std::span<const MenuCommand> commands, int noMatch);

} // namespace itemmenus
