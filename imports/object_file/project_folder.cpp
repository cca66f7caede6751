// Project-folder housekeeping: the layout check and marker, and the case-blind file test.
#include "imports/object_file/object_file.h"

#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_file_name.h"
#include "imports/object_file/object_store.h"
#include "imports/object_file/object_text_format.h"
#include "platform/atomicfile.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using namespace objfile;

namespace {

constexpr const char* kUnpackedMarker = "_$project.tjq";

bool IsObjectFileOnDisk(const fs::path& path)
{
    std::string extension = FoldCase(path.extension().string());
    return extension == ".tjq" || extension == ".d01";
}

// True when every object file of the folder reads in the current format.
bool FolderIsInCurrentLayout(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || !IsObjectFileOnDisk(it->path()))
            continue;
        RecordSet records;
        if (ReadObjectFile(it->path().string(), &records) != StoreStatus::Ok)
            return false;
    }
    return !error;
}

} // namespace

int ftConvertProjectDirectory(const char* folder)
{
    std::error_code error;
    if (!folder || !*folder || !fs::is_directory(folder, error))
        return 0;
    // Files of the older layout cannot be read here; such a folder is left as it is.
    if (!FolderIsInCurrentLayout(folder))
        return 0;
    if (FindFileFoldingCase(folder, kUnpackedMarker))
        return 1;
    const bool written =
        platform::WriteFileAtomically((fs::path(folder) / kUnpackedMarker).string(), FormatObjectFile(RecordSet()));
    ForgetFolderListing(folder);
    return written ? 1 : 0;
}

int ffile_exists(const char* path)
{
    if (!path || !*path)
        return 0;
    fs::path given(path);
    std::string folder = given.has_parent_path() ? given.parent_path().string() : std::string(".");
    return FindFileFoldingCase(folder, given.filename().string()) ? 1 : 0;
}
