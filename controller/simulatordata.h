// The simulator data of the open project and its mapping: the file table of the simulator type,
// the files of the last load and why it stopped, and the mapping lists of "projmap" and "map".
#pragma once

#include "controller/projectfileinfo.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <array>
#include <memory>

struct SimulatorData
{
    // The file-table lists of the simulator type (its files and its "obs" entries), the engine
    // input template and the configuration models of "MAP_CFG".
    std::array<std::unique_ptr<CStrList>, 2> fileTableLists;
    CString simulatorTemplatePath;
    CStrList configurationNames;
    // The simulator input file and whether it was read.
    CString inputFile;
    int inputRead = 0;
    int simulatorDataLoaded = 0;
    // Why the last simulator load stopped after its read; empty when it did not.
    CString simulatorLoadFault;
    CString reportFolder;
    CString simulatorLoadText1;
    CString simulatorLoadText2;
    CString outputFile;
    CString outputFileFormat;
    // Set while "Edit Project" has switched a project with a simulator to "No Simulator".
    int switchedToNoSimulator = 0;
    MappingLists mapping;
};
