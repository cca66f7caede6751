// Transfer files ("specs.vl2", "Export.vl2", ...): a project's specification files, areas and
// components in one text file of the model's own format (README.md), written by
// CvlProject::ExportToDI2000 and read by CvlProject::ImportSpecs and vlImportExternalFile.
#pragma once

#include "platform/cstring.h"

#include <string_view>

// Imports a file into a scenario: kinds 4 and 5 name a project folder the program has copied in
// (nothing more to do when the project opens); any other kind a transfer file. Nonzero when done.
int vlImportExternalFile(const char* project, const char* scenario, int kind, const char* file);
// The kinds of source a library import reads (README.md).
enum VlLibraryImportKind
{
    VL_LIBRARY_IMPORT_PLAIN_FILE = 0,
    VL_LIBRARY_IMPORT_OLD_SPECS = 1,
    VL_LIBRARY_IMPORT_BRINDLE = 2,
    VL_LIBRARY_IMPORT_RXT = 3,
    VL_LIBRARY_IMPORT_OBJECT_FILE = 4,
    VL_LIBRARY_IMPORT_TESSARY_OBJECT_FILE = 5,
};
// Makes the library file target (no extension) of the type code from the source file of the
// kind; never replaces a file. Nonzero when made.
int vlImportExternalLibrariesFile(const char* source, const char* target, int kind, int code);
// Reads a standard-basis source of the kind before it is imported: 1 and the units basis it
// names ("METRIC" or "I-P") when it is a transfer file (kinds 1 and 3) that carries a standard
// basis; 0 for anything else, a Brindle file included.
int GetUOMfromSrc(int kind, const char* source, CString& units);
// The units basis a transfer file names ("METRIC" or "I-P"), at most size - 1 characters.
int find_units_type_di2000(const char* file, CString& units, int size = 30);
// Checks a written transfer file and puts it at the chosen path; nonzero when it was sound.
int fixVL2import(const char* copy, const char* chosen);
// Reads a transfer file into a project file of the current scenario other than "proj" (an
// imported source's numbered file; a bare name is taken in the current folder), as
// CvlProject::ImportSpecs does. Nonzero when done; a file that is not a sound transfer file
// changes nothing.
int vlImportTransferIntoFile(const char* path, const char* projectFile, int option);
// Nonzero when the text is a sound transfer file: what an import would take.
int vlIsTransferText(std::string_view text);
