/*
 * Reads single slots out of a scenario's object files and builds the metric test on those reads;
 * the item code is cut from text alone.
 */
#include "imports/project_model/modelfiles.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "platform/paths.h"

namespace projmodel {

std::string ReadSlotOfFile(const std::string& file, const char* record, const char* slot, bool* found)
{
    baseobj::FileHold hold(file);
    CString value;
    const bool read = hold.Load() && _vl_ld_10(file.c_str(), record, slot, value);
    if (found)
        *found = read;
    return read ? value.str() : std::string();
}

bool FolderIsMetric(const std::string& folder)
{
    bool found = false;
    std::string units = ReadSlotOfFile(platform::PathJoin(folder, kProjectInfoFile), kProjectInfoRecord, kUnitsSlot, &found);
    // The fallback hangs on whether the read succeeded, not on its text: any value read from
    // "projinfo" other than METRIC is final.
    if (!found)
        units = ReadSlotOfFile(platform::PathJoin(folder, kProjectFile), kProjectRecord, "units of measure");
    return baseobj::EqualNoCase(units, "METRIC");
}

std::string ItemCodeOf(const std::string& key)
{
    std::string code = key.substr(0, 14);
    // Only trailing blanks go: "AB 1" padded to 14 characters gives "AB 1".
    while (!code.empty() && code.back() == ' ')
        code.pop_back();
    return code;
}

} // namespace projmodel
