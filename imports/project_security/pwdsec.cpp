/*
 * Holds the signed-in user's texts in file-level variables and uses them to write a project's
 * security record and to answer questions of membership. pwd_set_vars has to run first:
 * pwd_set_security takes the owner and installation number from what it stored, and
 * pwd_is_group_member takes the login flag. Records pass through the security namespace's readers
 * and writers, while the group lookup opens its object file directly.
 */
#include "imports/project_security/pwdsec.h"

#include "imports/object_file/object_file.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_security/securityrecord.h"

#include <string>

namespace {

constexpr const char* kProjectInfoFile = "projinfo";
constexpr char kMemberSeparator = ',';

std::string g_user;
std::string g_text2;
std::string g_text3;
int g_loginOn = 0;

// Takes one entry at a time off the front of the list. With "ann, Bob" and the name "bob", the
// first pass drops "ann" and the second trims " Bob" and matches it. Blank entries are skipped, so
// ",," holds nobody.
bool ListHoldsName(const CString& members, const char* name)
{
    CString rest = members;
    while (!rest.IsEmpty()) {
        const int comma = rest.Find(kMemberSeparator);
        CString member = comma < 0 ? rest : rest.Left(comma);
        rest = comma < 0 ? CString() : rest.Mid(comma + 1);
        member.Trim();
        if (!member.IsEmpty() && member.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

} // namespace

void pwd_set_vars(const char* user, const char* text2, const char* text3, int loginOn)
{
    g_user = user ? user : "";
    g_text2 = text2 ? text2 : "";
    g_text3 = text3 ? text3 : "";
    g_loginOn = loginOn;
}

// The pointer is good only until the next pwd_set_vars.
const char* pwd_get_user()
{
    return g_user.c_str();
}

const char* pwd_get_installation()
{
    return g_text3.c_str();
}

int pwd_login_on()
{
    return g_loginOn;
}

int pwd_set_security(const char* folder, const char* /*projectName*/, const char* level, const char* password)
{
    security::Record record;
    record[security::kOwner] = g_user;
    record[security::kGroup] = CString(level) == security::kLevelGroup ? security::kEveryoneGroup : "";
    record[security::kInstallation] = g_text3;
    record[security::kLevel] = level ? level : security::kLevelPublic;
    if (password && *password) {
        record[security::kPassword] = pwd_hash_password(password);
        // A failed hash ends the call before anything is written; going on would store the project
        // as one without a password.
        if (record[security::kPassword].IsEmpty())
            return 0;
    }
    record[security::kCompany] = security::CompanyName();
    record[security::kMarker] = security::kStandaloneMarker;
    return security::WriteRecord(folder, kProjectInfoFile, record);
}

int pwd_get_security_level(const char* folder, CString& level, CString& owner, CString& group)
{
    security::Record record;
    if (!security::ReadRecord(folder, kProjectInfoFile, record))
        return 0;
    level = record[security::kLevel];
    owner = record[security::kOwner];
    group = record[security::kGroup];
    return 1;
}

int pwd_set_proj_file_security(const char* folder, const char* file)
{
    // ReadRecord also succeeds on a file that lacks the section, so without this test a blank
    // record would be written to the target file.
    if (!security::HasRecord(folder, kProjectInfoFile))
        return 0;
    security::Record record;
    if (!security::ReadRecord(folder, kProjectInfoFile, record))
        return 0;
    return security::WriteRecord(folder, file, record);
}

int pwd_is_group_member(const char* group, const char* user)
{
    if (!g_loginOn || !user || !*user || !group || !*group)
        return 0;
    // Settled before "admin1" is looked for, so it holds even where there is no administration
    // file.
    if (CString(group).CompareNoCase(security::kEveryoneGroup) == 0)
        return 1;
    const CString master = security::FilePath(security::AdminFolder().c_str(), security::kMasterFile);
    if (master.IsEmpty() || _vl_af3_3(master.c_str()) != OBJF_OK)
        return 0;
    CString members;
    const int status = _vl_af3_9(master.c_str(), security::kGroupTable, group, members);
    // Closed before the status is judged, so a group that is not found leaves no file open.
    _vl_af3_5(master.c_str());
    return status == OBJF_OK && ListHoldsName(members, user) ? 1 : 0;
}

CString pwd_new_installation_number()
{
    const std::optional<std::uint32_t> number = pwd_random_number();
    return number ? CString(std::to_string(*number)) : CString();
}
