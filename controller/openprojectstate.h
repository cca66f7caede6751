// The open project and its files: what the controller knows of the project it has open, from
// the names of its object files to the state of its working copy. Only the controller's own
// operations read and write it, so its fields are plain.
#pragma once

#include "controller/projectchangemark.h"
#include "controller/projectfileinfo.h"
#include "platform/cstring.h"
#include "platform/systime.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

// The names of the open project's object files and the basis files it is set up with.
struct ProjectFiles
{
    CString projectObjectFile;   // "proj"
    CString projectName;
    CString processObjectFile;   // "proc"
    CString unitsBasis;          // "metric" or another basis
    CString simulatorType;       // the "Input File Format", "No Simulator" when none
    CString componentMapFile;
    CString unitsOfMeasureFile;
    CString standardBasisFile;
    CString additionalComponentsFile;
    CString customPipeSpecsFile;
    CString codeOfAccountsFile;
    CString indexingFile;
};

// The choice of the start-up dialog while a project is created from it.
struct StartupChoice
{
    std::string location, project, scenario, description, remarks, existingFile;
    int units = 0;
    int kind = 0;
};

struct OpenProjectState
{
    // The project information and the pointer every operation reaches it through.
    ProjectFileInfo* projectInfo = nullptr;
    ProjectFileInfo projectInfoBlock;
    ProjectFiles projectFiles;
    int projectOpen = 0;
    CString scenarioName;
    // The automation server's user-control flag.
    int userControl = 1;
    // The card text copy and the card buffers the project's records are read into.
    std::unique_ptr<CString> projectCards;
    std::vector<char> cardBuffer;
    std::vector<char> cardBuffer2;
    // The working copy: committed to the archive, what the user changed since the project was
    // opened or saved (asked before closing), and whether the work files are clean.
    int committed = 0;
    ProjectChangeMark changeMark;
    int workFilesClean = 1;
    // Whether the last load of the project into the object tree found every area and component
    // numbered, reading them as it does anyway: the open then need not read them all again.
    bool numberedAtTreeLoad = false;
    int timedRecovery = 0;
    UINT timedRecoveryPeriod = 0;
    // The question asked before the project closes.
    CString questionCaption;
    CString questionText;
    // How a stored scenario is packed into the cache (replaceable by tests).
    int (*cacheArchive)(const char*, const char*, const char*, const char*, const char*, int, HWND) = nullptr;
    // The clock of the backup folders.
    void (*localTime)(SYSTEMTIME*) = &GetLocalTime;
    std::unique_ptr<StartupChoice> startupChoice;
};
