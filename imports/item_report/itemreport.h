// The item report library: HTML pages of components' evaluation results, filled from a template
// (README.md gives the template's sections and fields). A report is written in calls: the first
// group creates the output file, later groups add to it, and the terminating call completes it.
#pragma once

#include "imports/list/strlist.h"

// Bracket every rep_gen_html_report_many: the list of objects reported in one call.
void irp_gDone_obj_list_create();
void irp_gDone_obj_list_delete();

// Writes the items of keys (component records of projectFile) as one group titled title: append
// 0 creates outputFile with the template's head, 1 adds to it. The sizing and process files, the
// additional-process-data flag and the folder of individual item files are accepted for the
// callers' form (no item has process data or an individual file yet). Answers the number of items
// written, 0 when the template or the project file cannot be read or the output not written.
int rep_gen_html_report_many(const char* projectFile, const CStrList* keys, const char* processFile,
                             const char* sizingFile, const char* outputFile, int append, int additionalProcessData,
                             const char* templatePath, const char* title, const char* scenario,
                             const char* itemFolder);
// Adds the template's tail to the output file (from the template of the last call); 1 when done.
int rep_gen_terminate_report(const char* outputFile);
