// The project's specification files as the open records them: the units definitions (see
// unitsupdate.h), and the summary of which file slots are set, written when a
// project's files turn out to be incomplete.
#pragma once

#include "imports/list/strlist.h"
#include "project/unitsupdate.h"
#include "platform/cstring.h"

// The summary's file, in the current folder: the project name followed by this.
inline constexpr const char* kSpecSummarySuffix = "_specification_files.txt";

// Writes "<project>_specification_files.txt" in the current folder: one line per file slot of
// the project information, its value or "(not set)". Never a report file's name. 1 when written.
int projfile_write_spec_summary(const char* project, const CStrList* names, const CStrList* values);
