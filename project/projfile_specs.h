// The project's specification files as the open records them: the simulator and units system
// of its units-of-measure file, and the summary of which file slots are set, written when a
// project's files turn out to be incomplete.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

// Records in the units file's "units of measure" record which simulator ("simulator code") and
// units system ("units code") its definitions serve. 1 when written; 0 when the file cannot be
// loaded or has no such record, and then nothing changes.
int projfile_update_units_definitions(const char* unitsFile, const char* simulatorCode, const char* unitsCode);

// The summary's file, in the current folder: the project name followed by this.
inline constexpr const char* kSpecSummarySuffix = "_specification_files.txt";

// Writes "<project>_specification_files.txt" in the current folder: one line per file slot of
// the project information, its value or "(not set)". Never a report file's name. 1 when written.
int projfile_write_spec_summary(const char* project, const CStrList* names, const CStrList* values);
