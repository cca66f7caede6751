// Names of a project's numbered work files: the object files of every project imported into it
// carry a four-letter prefix and the import number (PROJ0007, RGEN0045, SIZE0999), and fall back
// to the project's own files when an item is not from an imported project. Also the units code
// and the case-blind comparison that the project-file code shares.
#pragma once

#include "platform/cstring.h"

// "PROJ", "RGEN" or "SIZE" and the import number with at least four digits. An import number of
// 0 or less names no import and gives the fallback name ("proj", "REP_GEN", "PROJ"). Each answers
// the output.
const CString& projfile_proj_file_name(int importNumber, CString& name);
const CString& projfile_rgen_file_name(int importNumber, CString& name);
const CString& projfile_size_file_name(int importNumber, CString& name);

// The numbered name of the project imported under the source name, looked up in the shared
// import files list: 1 and the numbered name; 0 and the fallback name when the source is not
// listed or its number is empty or not above 0.
int projfile_numbered_proj_name(const char* source, CString& name);
int projfile_numbered_rgen_name(const char* source, CString& name);
int projfile_numbered_size_name(const char* source, CString& name);

// Creates the item-reports data file of an import ("RGEN" and the number) with its display
// rectangles in the current units. 0, after a message naming the status, when it cannot be made;
// 0 without a message for an import number of 0 or less, which names no import.
int projfile_create_item_report_file(int importNumber);

// "met" for the units name "Metric" (any case), "ip" for any other name: 1. An empty name gives
// 0 and an empty code.
int projfile_units_code(const char* unitsName, CString& code);

// Compares two texts without regard to case: <0, 0 or >0. Only ASCII letters fold, so the order
// never depends on the machine's locale; other bytes compare by value. Null reads as empty.
int projfile_compare_nocase(const char* a, const char* b);
