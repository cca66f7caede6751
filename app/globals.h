// The program-wide objects of the application frame.
#pragma once

#include "platform/cstring.h"

// "zovtest", two blanks and the build time stamp ("Sat Aug  1 22:20:53 2020"); filled at the
// start of start-up and passed with the application's run-log entries.
extern CString g_sourceLabel;
CString BuildSourceLabel();

// The title of a result file: the second text of the report-name pair whose first text equals
// the file's name without folder and from its first dot on (without regard to case); null when
// no pair matches.
const char* ReportTitleOf(const char* resultFile);
