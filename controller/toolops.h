// The controller record's operations for the tools, the 3D-model spreadsheet import and utility
// models, which its own commands run. The views and the frame call the operations of
// controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::ToolOps
{
    // Runs the configuration tool with the arguments, waited for without a time limit; 1 when it
    // ended having done the work, else 0 after "Loader Cfg Tool Failed: ..." naming the program
    // and the arguments.
    static int RunSp3dLoaderConfig(ZovShell& shell, const char* folder, const std::vector<std::string>& arguments);
    // Runs the loader on the released project with the main window hidden, then reloads the
    // project whatever the run did; 1 when it loaded, else 0 after "Loader Failed: ...".
    static int RunSp3dLoader(ZovShell& shell);
    // The configuration mode from the two configuration files present in the project folder:
    // "CFGNEW" (neither), "CFGGLO" (only the local one), "CFGLOC" (only the type map), "CFG" (both).
    static const char* Sp3dConfigMode(const char* projectFolder);
    // The loader programs beside the workbench's own program.
    static std::string Sp3dProgram(const char* name);
    // 1 when the utility's three evaluation result files are in the project folder; else 0, with
    // the last error 20501 for a known utility.
    static int CheckUtilityResults(ZovShell& shell, const char* utility);
    // 1 when cell B2 of sheet "$Status" of the utility's output workbook, as last saved, reads
    // "YES" in any letter case; else 0 with the last error 20502. Any other name answers 1.
    static int CheckUtilityWorkbookStatus(ZovShell& shell, const char* utility);
    // The area name in cell B4 of the output workbook's "$Status" sheet, cut to size - 1
    // characters (area emptied first); answers the bridge's answer, 0 for any other name.
    static int GetUtilityArea(ZovShell& shell, const char* utility, char* area, int size);
    // Configures the loader for the utility's output workbook (header row 5, the type in its own
    // cell) and runs it on the project. 1 when the loader loaded; 0 after a failed run's message.
    static int LoadUtilityModel(ZovShell& shell, const char* utility);
    // Copies the utility's four workbooks into the project folder where missing and opens its
    // specification workbook in the spreadsheet session; 1 when opened, 0 when the user cancels
    // or it cannot be opened (after "Failed to open Excel.").
    static int OpenUtilityWorkbook(ZovShell& shell, const char* utility);
    // Deletes the project area of that display name when exactly one area has it; 1 when deleted.
    static int DeleteUtilityArea(ZovShell& shell, const char* area);
    // Deletes the project area of that object name; 1 when deleted.
    static int DeleteUtilityAreaObject(ZovShell& shell, const char* object);
    // The argument vectors of the companion programs, as the commands above start them.
    static std::vector<std::string> SpreadsheetAppArguments(const ZovShell& shell);
    // Empty when the project's general specifications cannot be opened.
    static std::vector<std::string> DetailedEstimatingArguments(const ZovShell& shell, int displayReport);
    static std::vector<std::string> UserAttributesArguments();
    // Runs the program once for each argument vector while the workbench lets go of the
    // project: its files written, "proj" released and the units unloaded, the main window
    // hidden. Afterwards the project is reloaded when reloadWhenEnded and the last run ended,
    // and the units and "proj" are loaded again. Answers the last run's answer.
    static int RunOnReleasedProject(ZovShell& shell, const char* program,
                                    const std::vector<std::vector<std::string>>& runs, bool reloadWhenEnded, bool noTimeLimit = false);
    // The configuration tool's first runs for the project: the mode with a sheet setting, then
    // the project's and the scenario's names. 1 when all three ran.
    static int ConfigureSp3dLoader(ZovShell& shell, const std::string& projectFolder,
                                   const char* sheetSetting, const std::string& sheetValue);
    // Ends the spreadsheet session the utility models and the evaluation share.
    static void CloseUtilitySpreadsheets(ZovShell& shell);
    static void LoadUtilityOutput(ZovShell& shell, const char* utility, const UtilityModelState& previous);
};
