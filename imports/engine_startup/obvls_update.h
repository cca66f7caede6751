// The spreadsheet address update: the values of a specification record that the investment result
// sheets show are written into the cells the installed address file gives them. A project that
// took its standard basis from another project runs it instead of committing that basis, so that
// its sheets show its own values. README.md gives the address and reference file formats.
#pragma once

#include <string>

// Writes, for each address of addressFile, the value of the slot of record in the object file
// specFile (a name without folder lies in the current folder, the open scenario's) into the
// sheet's cell in the current folder. A sheet the folder lacks starts from its copy beside
// referenceFile, which lists the sheets an address may name. 1 when every addressed sheet was
// written; 0 having written nothing when an argument is missing, a file is missing or damaged,
// the record cannot be read or a sheet of the folder is damaged, with the reason in
// vlsupd_obvls_fault().
int vlsupd_obvls_update(const char* specFile, const char* record, const char* addressFile, const char* referenceFile);

// Why the last update answered 0; empty after one that answered 1.
const std::string& vlsupd_obvls_fault();
