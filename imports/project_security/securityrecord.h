// A project's security record and the administration files' names: the record's section and
// keys in the order they are written, the four security levels, and the reading and writing of
// a record in one object file of a project folder. README.md beside this header describes the
// stored form.
#pragma once

#include "platform/cstring.h"

#include <array>
#include <cstddef>

namespace security {

// ---- The record ----
inline constexpr const char* kSection = "__&&wo__pqlmvr__27_@_";
inline constexpr std::size_t kFieldCount = 9;   // the written fields; the time is the tenth key
inline constexpr const char* kFieldKeys[kFieldCount] = {
    "__k4peMQT5151@#%_",     "__38vxm&@tr%6_kqw_",  "__7%qrtwzmp_@b451230_",
    "__tvxwpf5096ab@%kq_",   "__%_kw&ulrv@ctep731_", "__w9qtpvm_2@%&ee_",
    "__@mvqyt5%@lk62rp3_",   "__q@vu8qwe%@&bnm_",    "__14xkwt%_pqm3ae%@_",
};
inline constexpr const char* kTimeKey = "__q@ew2vbnmh%pluc_";

enum Field : std::size_t {
    kOwner,
    kGroup,
    kInstallation,
    kLevel,
    kPassword,   // an Argon2id string, or empty when the project has no password
    kCompany,
    kLibraryField7,
    kMarker,
    kLibraryField9,
};

struct Record
{
    std::array<CString, kFieldCount> fields;
    CString& operator[](Field f) { return fields[f]; }
    const CString& operator[](Field f) const { return fields[f]; }
};

// ---- Levels, compared exactly ----
inline constexpr const char* kLevelUser = "#$#@user";
inline constexpr const char* kLevelGroup = "#$#group";
inline constexpr const char* kLevelCompany = "@company";
inline constexpr const char* kLevelPublic = "#$itrwyw";
inline constexpr const char* kEveryoneGroup = "EVERYONE";
inline constexpr const char* kStandaloneMarker = "#standalone";

// ---- Administration files in the install folder "AdminDir" ----
inline constexpr const char* kAdminFolderName = "AdminDir";
inline constexpr const char* kMasterFile = "admin1";
inline constexpr const char* kReadFile = "adminr";
inline constexpr const char* kBackupFile = "adminbak";
inline constexpr const char* kSettingsFile = "admin.ini";
inline constexpr const char* kUserTable = "__k%wrtm_38k&%!__";
// Group name to its members, one slot per group, the members separated by ','.
inline constexpr const char* kGroupTable = "Groups";
// The installation's company name: this install setting.
inline constexpr const char* kCompanySetting = "Company Name";

// The path of object file in folder (no extension); empty when the path is too long for the
// object-file service.
CString FilePath(const char* folder, const char* file);
// Reads fields 1 to 9 of the file's record: 1 read; 0 when the file cannot be opened (record
// untouched). A file without the section reads empty fields.
int ReadRecord(const char* folder, const char* file, Record& record);
// Writes fields 1 to 9 and the local time as the tenth; 1 when written back.
int WriteRecord(const char* folder, const char* file, const Record& record);
// Nonzero when the file can be opened and holds the record's section.
int HasRecord(const char* folder, const char* file);
// The local time as the record keeps it.
CString LocalTimeText();
// The installation's company name; empty when not set.
CString CompanyName();
// The install folder "AdminDir"; empty when it cannot be had.
CString AdminFolder();

} // namespace security
