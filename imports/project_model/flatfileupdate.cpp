// Bringing a flat specification file of an older format to the current one before it is edited,
// so that what the editor saves is read the same way by every reader of the file.
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"

namespace {

// The format the readers of flat files expect: the header names the table and the version.
constexpr int kCurrentFlatFileVersion = 1;

// Files without a header came before the format carried one: their table was the file's name.
std::string FlatFileTableOfOldFormat(const std::string& path)
{
    const std::string name = platform::FileNameOf(path);
    return name.substr(0, name.size() - platform::ExtensionOf(name).size());
}

} // namespace

int CvlZOVLib::DoFlatFileUpdate(CvlFlatFile* file, int version)
{
    if (!file || !file->IsValid())
        return 0;
    if (version == kCurrentFlatFileVersion)
        return 1;
    // A newer format than this program knows is left as it is.
    if (version > kCurrentFlatFileVersion)
        return 0;
    if (file->TableName().IsEmpty() && !file->SetTableName(FlatFileTableOfOldFormat(file->Path()).c_str()))
        return 0;
    return file->SetVersion(kCurrentFlatFileVersion) && file->Write() ? 1 : 0;
}
