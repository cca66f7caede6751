// Old five-part object-file sets ("<name>.d01" to "<name>.d05") brought to the single-file
// layout: a set whose first part reads as the current text format becomes "<name>.tjq".
#include "imports/object_file/object_file.h"

#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_store.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>
#include <set>
#include <string>

using namespace objfile;

namespace {

constexpr int kPartCount = 5;

std::string PartOf(const std::string& anyPart, int part)
{
    return platform::WithExtension(anyPart, ".d0" + std::to_string(part));
}

bool IsPartPath(const std::string& path)
{
    const std::string extension = platform::ExtensionOf(path);
    return extension.size() == 4 && (extension[1] == 'd' || extension[1] == 'D') && extension[2] == '0' &&
           extension[3] >= '1' && extension[3] <= '0' + kPartCount;
}

// Names a set that stays as it is, once per process, so a folder listed again and again does
// not repeat it.
void NameUnconvertedSet(const std::string& set, const char* why)
{
    static std::set<std::string> named;
    if (named.insert(set).second)
        std::fprintf(stderr, "The old object file %s stays as it is: %s.\n", set.c_str(), why);
}

} // namespace

int ftConvertOneDOFile(const char* anyPart, int removeParts)
{
    if (!anyPart || !IsPartPath(anyPart))
        return 0;
    const std::string set = platform::WithExtension(anyPart, "");
    const std::string first = PartOf(anyPart, 1);
    const std::string target = set + ".tjq";
    if (platform::FileExists(target)) {
        NameUnconvertedSet(set, "an object file of that name exists");
        return 0;
    }
    RecordSet records;
    const std::optional<std::string> bytes = platform::ReadWholeFile(first);
    if (!bytes || ReadObjectFile(first, &records) != StoreStatus::Ok) {
        NameUnconvertedSet(set, "its first part is not an object file this program reads");
        return 0;
    }
    if (!platform::WriteFileAtomically(target, *bytes)) {
        NameUnconvertedSet(set, "the object file cannot be written");
        return 0;
    }
    if (removeParts) {
        for (int part = 1; part <= kPartCount; ++part)
            ::DeleteFile(PartOf(anyPart, part).c_str());
    }
    ForgetFolderListing(platform::FolderOf(target));
    return 1;
}
