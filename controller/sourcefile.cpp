/*
 * Turns a source name into an object file path: the project's own file comes straight from the
 * argument, an import's from its number in the import lists.
 */
#include "controller/sourcefile.h"

#include "imports/list/list2.h"
#include "imports/shared_value/zovlib_v.h"
#include "project/projfile_names.h"

#include <cstdlib>

namespace {

constexpr const char* kProjectSourceName = "PROJ";

} // namespace

CString SourceObjectFile(const CString& source, const CString& projectFile)
{
    if (source.IsEmpty() || source.CompareNoCase(kProjectSourceName) == 0)
        return projectFile;
    CStrList* names = nullptr;
    CStrList* numbers = nullptr;
    zovlib_v_get_import_files_list2(&names, &numbers);
    CString number;
    // The slot of the name in one list selects the number in the other.
    if (!list2_get_slot_value(names, numbers, source.c_str(), number))
        return CString();
    CString file;
    projfile_proj_file_name(std::atoi(number.c_str()), file);
    return file;
}
