// The utility models' files and the loader's sheet list for a utility model's output.
#pragma once

#include <optional>
#include <string>

class ZovShell;

// The workbooks of a utility model, in the order they are copied into the project folder.
enum UtilityWorkbook
{
    kUtilityInput,
    kUtilityDesign,
    kUtilitySpecification,
    kUtilityOutput,
    kUtilityWorkbookCount
};

struct UtilityModelFiles
{
    const char* name;                            // "Cooling Water", "Air - Instrument, Plant"
    const char* workbooks[kUtilityWorkbookCount];
    const char* results[3];                      // the evaluation's result files the model reads
};

// The model of that exact name, or null.
const UtilityModelFiles* FindUtilityModel(const char* utility);

// Makes the output workbook (read sheet by sheet) the only sheet of the list in
// "SP3DILocCnf.xml" of the folder. 1 when written; 0 after the message "Exception in
// LoadandcleanupXMLforUM" when the file cannot be read as the loader's or written, and then it
// is left as it was.
int LoadandcleanupXMLforUM(ZovShell* shell, const char* folder, const char* outputWorkbook);

// A utility's state in its slot of record "_Utility_Models" of the loaded "proj": the first
// character of its load status ('Y' once loaded, 0 when none), the area name its output gave,
// and the object name of the area its load made (none in a record older than that entry; empty
// when the load made no area).
struct UtilityModelState
{
    char status = '\0';
    std::string area;
    std::optional<std::string> areaObject;
};

UtilityModelState ReadUtilityModelState(const char* utility);
// Writes the state into the utility's slot, the record made when missing; nonzero when written.
int WriteUtilityModelState(const char* utility, const UtilityModelState& state);
