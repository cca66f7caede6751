// The results of the open project and their links: the held link to the spreadsheet program and
// its session, the evaluation's files, the engine's project identifiers and the item-mark
// toggle states.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <array>

struct XLAPPLICATION;

struct ResultLinks
{
    XLAPPLICATION* workbook = nullptr;   // the held link to the spreadsheet program
    void* workbookSync = nullptr;
    int spreadsheetSession = 0;          // the spreadsheet bridge's session, 0 when none
    std::array<CString, 3> evaluationFiles;
    // Set while a single component is evaluated with its structure opening: that opening is
    // marked for the model to take out again, then the flag clears.
    int includeOpenings = 0;
    CStrList engineIdNames;
    CStrList engineIdValues;
    int verifiedState = 0;
    int scheduleDetailsState = 0;
};
