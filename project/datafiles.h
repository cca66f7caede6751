// The cost-engine data files a project's working folder may carry: found by name (letters
// without case), recorded in the project information, and insulation schedules moved into the
// configuration library.
#pragma once

#include "platform/cstring.h"

#include <functional>
#include <string>

// Sets one slot of the project information.
using DataFileSlotSetter = std::function<void(const char* slot, const CString& value)>;

// Sets the slot of every plain data file the folder holds to the file's name; and, when the
// folder has no "STLMAT.DAT", "Steel Material File" to a line "[STLMATnn].DAT" and "Steel
// Tables" to a line "STLMATnn" for each numbered steel table 01 to 10 present (both possibly
// empty). Answers 1 when a slot was set.
int RecordDataFileSlots(const std::string& folder, const DataFileSlotSetter& setSlot);

// What moving insulation schedules asks of the project model and the project basis.
class InsulationLibrary
{
public:
    virtual ~InsulationLibrary() = default;
    // The configuration library folder of the kind for the project's units; empty when unknown.
    virtual std::string Folder(int kind) = 0;
    // The table name the schedule file declares; empty when it cannot be read.
    virtual CString TableName(int kind, const std::string& scheduleFile) = 0;
};

// Moves the numbered schedules of the kind (22021 hot: INSHOT01 to INSHOT20; 22023 cold: INSCLD01
// to INSCLD09) from the folder into the library folder under their table name with ".DAT", or
// the first free "<table>_<n>.DAT" when that is taken. Answers the list text of the moved ones,
// one "<table>.DAT" line each; empty when none moved or the kind is another. A schedule stays
// where it is when its table name is empty or holds a folder separator or "..", or when its copy
// failed; a copy is deleted from the folder only once it is complete.
CString MoveInsulationSchedules(const std::string& folder, int kind, InsulationLibrary& library);
