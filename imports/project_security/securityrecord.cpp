/*
 * Moves a Record between memory and the section of an object file. FilePath builds the path that
 * ReadRecord, WriteRecord and HasRecord open, and its empty result makes each of them answer 0.
 * The remaining functions supply what callers put in a record or need to find the administration
 * files: the local time, the company name and the admin folder.
 */
#include "imports/project_security/securityrecord.h"

#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/paths.h"

#include <ctime>

namespace security {

namespace {

constexpr int kMaxObjectPath = 259;
constexpr int kTextSize = 256;
constexpr std::size_t kTimeTextSize = 64;

} // namespace

CString FilePath(const char* folder, const char* file)
{
    const std::string path = folder && *folder ? platform::PathJoin(folder, file) : std::string(file);
    // A path of 259 characters passes; one of 260 comes back empty.
    return path.size() > static_cast<std::size_t>(kMaxObjectPath) ? CString() : CString(path);
}

int ReadRecord(const char* folder, const char* file, Record& record)
{
    const CString path = FilePath(folder, file);
    if (path.IsEmpty() || _vl_af3_3(path.c_str()) != OBJF_OK)
        return 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        // A fresh text for each key, so a key that cannot be read does not take over the value of
        // the one before it.
        CString value;
        _vl_af3_9(path.c_str(), kSection, kFieldKeys[i], value);
        record.fields[i] = value;
    }
    _vl_af3_5(path.c_str());
    return 1;
}

int WriteRecord(const char* folder, const char* file, const Record& record)
{
    const CString path = FilePath(folder, file);
    if (path.IsEmpty() || _vl_af3_2(path.c_str()) != OBJF_OK)
        return 0;
    bool written = _vl_af3_12(path.c_str(), kSection) == OBJF_OK;
    // The first failed write stops the loop and also skips the time, which is therefore written
    // only after all nine fields.
    for (std::size_t i = 0; written && i < kFieldCount; ++i)
        written = _vl_af3_18(path.c_str(), kSection, kFieldKeys[i], "c", record.fields[i].c_str()) == OBJF_OK;
    if (written)
        written = _vl_af3_18(path.c_str(), kSection, kTimeKey, "c", LocalTimeText().c_str()) == OBJF_OK;
    if (_vl_af3_4(path.c_str()) != OBJF_OK) {
        ftClearFile(path.c_str());   // nothing half-written stays loaded for a later write
        return 0;
    }
    return written ? 1 : 0;
}

int HasRecord(const char* folder, const char* file)
{
    const CString path = FilePath(folder, file);
    if (path.IsEmpty() || _vl_af3_3(path.c_str()) != OBJF_OK)
        return 0;
    const int has = _vl_af3_32(path.c_str(), kSection);
    _vl_af3_5(path.c_str());
    return has ? 1 : 0;
}

CString LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // With English day and month names the text takes 24 characters, well within the 64.
    char text[kTimeTextSize] = {};
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
    return text;
}

CString CompanyName()
{
    char company[kTextSize] = {};
    // A name of more than 255 characters does not fit the buffer and reads as not set.
    return VlRegGetInstallSetting(kCompanySetting, company, kTextSize) ? CString(company) : CString();
}

CString AdminFolder()
{
    return CString(vlreg::InstallFolder(kAdminFolderName));
}

} // namespace security
