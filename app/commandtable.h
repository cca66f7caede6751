// The main frame's command table: every command id the frame takes, the operation it runs and
// the rule that enables and ticks its menu item and tool-bar button. The frame's command routing
// reads it after the active view and the frame's own message map; tests walk it.
#pragma once

#include "controller/notavailable.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <functional>
#include <span>

class CCmdUI;
class CMainFrame;

// Conditions of an update rule; a rule is the conjunction of its bits.
enum CommandRule : std::uint64_t
{
    kAlways = 0,
    kOpen = 1ull << 0,             // a project is open
    kNoProject = 1ull << 1,        // no project is open
    kSimulator = 1ull << 2,        // the open project has a simulator
    kNotTemplate = 1ull << 3,      // projects are not opened as templates
    kCanStart = 1ull << 4,         // a project is open or no document is open
    kZovEdition = 1ull << 5,
    kRxtEdition = 1ull << 6,
    kPlexoEdition = 1ull << 7,
    kTessaryEdition = 1ull << 8,
    kTqnEdition = 1ull << 9,
    kPlexoOrZovEdition = 1ull << 10,
    kProductPlexo = 1ull << 11,    // product codes compare without regard to case
    kProductNotTqn = 1ull << 12,
    kProductPlexoOrRxt = 1ull << 13,
    kProductNotExactlyRxt = 1ull << 14,
    kNotPipeline = 1ull << 15,
    kSpreadsheetProgram = 1ull << 16,   // a spreadsheet program newer than version 11
    kBulksNotSuppressed = 1ull << 17,
    kRiskReport = 1ull << 18,
    kHasComponents = 1ull << 19,
    kHasAreas = 1ull << 20,
    kEvaluated = 1ull << 21,
    kReportingAssistant = 1ull << 22,
    kMessageFile = 1ull << 23,
    kNoStartPage = 1ull << 24,
    kRemoteDatabase = 1ull << 25,
    kDashboardAddress = 1ull << 26,
    kNoProjectOrSimulator = 1ull << 27,
    kNoPassword = 1ull << 28,
    kHasPassword = 1ull << 29,
    kNoFamilySpreadsheet = 1ull << 30,   // no spreadsheet of the command's family is open
    kPidImported = 1ull << 31,           // the project folder holds "pid.accdb" and "SPPID.xml"
    kHasStreams = 1ull << 32,            // the open project has at least one stream
};

struct FrameCommand
{
    UINT firstId;
    UINT lastId;
    // The item's text without "&" and shortcut; names the command in "not available yet".
    const char* name;
    // What runs; "" for a command that by design does nothing.
    const char* operation;
    // Null: the operation comes with a later part of the program, and the command says so.
    void (*run)(CMainFrame& frame, UINT id);
    std::uint64_t rule;
    // Null: no tick. Otherwise the check mark follows it.
    int (*tick)(CMainFrame& frame, UINT id);
    // The spreadsheet class of a spreadsheet command; 0 for others.
    int spreadsheetClass;
};

namespace frame_commands {

std::span<const FrameCommand> Table();
const FrameCommand* Find(UINT id);

// Whether the command's rule holds in the frame's present state.
bool IsEnabled(CMainFrame& frame, const FrameCommand& command, UINT id);

// Runs a command (or reports that it is not available yet) and answers TRUE; FALSE for an id
// the table does not hold.
BOOL Run(CMainFrame& frame, UINT id);
// Sets the command's enabled state and tick; FALSE for an id the table does not hold.
BOOL Update(CMainFrame& frame, CCmdUI& ui);

// "<name> is not available yet."
using ::NotAvailableText;

// Called with the id and the operation's name before a command's operation runs; tests install
// it to see which operation a command reaches. Empty by default.
void SetOperationObserver(std::function<void(UINT id, const char* operation)> observer);

// The family class of a spreadsheet class (25013 for every Vessels class ...), 0 for none.
int SpreadsheetFamilyOf(int classId);

} // namespace frame_commands
