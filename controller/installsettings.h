// What the installation tells the controller at start-up: its folders, the settings that choose
// an editor or a mode, the reference lists of "tqn_ref" and the run log. Read once when the
// controller initialises; only the controller's own operations read it.
#pragma once

#include "controller/logfile.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <array>
#include <functional>
#include <memory>

struct InstallSettings
{
    // "Custom Flag=" of the working folder's custom file.
    CString customFlag;
    // Install paths.
    CString sourceDir;
    CString workingDir;
    CString settingsFile;
    CString costDir;
    CString propertyFile;
    // Reference lists of "tqn_ref".
    std::unique_ptr<CStrList> crossReferenceNames;
    std::unique_ptr<CStrList> crossReferenceValues;
    std::unique_ptr<CStrList> inputFormatNames;
    std::unique_ptr<CStrList> inputFormatValues;
    std::unique_ptr<CStrList> outputFormats;
    // Special models.
    CStrList towerModels;
    CStrList flashModels;
    // The process-utility lists.
    std::array<std::unique_ptr<CStrList>, 3> utilityLists;
    // Install-setting flags.
    int editCapitalCostsInEditor = 1;
    int editItemReportsInEditor = 0;
    int pfdProductMode = 1;
    int showSpreadsheetsInExcel = 0;
    int reportAdditionalProcessData = 1;
    // How many instances of the program run; by default the instances of this process's program.
    std::function<int()> instanceCounter;
    // Run log.
    CLogFile logFile;
};
