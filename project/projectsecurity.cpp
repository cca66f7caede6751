/*
 * Reads, spreads and enforces the security record kept in a project's files. Edits of level and
 * password go to the project information file; its record is the source that propagation writes
 * into the project, process and import files. The access check goes in a fixed order: a file
 * without a record is open, then the password is asked for, then the level decides, and only a
 * group or user level goes on to compare the current user. A password change writes the project
 * information file alone, so the other files get it when propagation next runs.
 */
#include "project/projectsecurity.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_security/pwdsec.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/wnd.h"
#include "project/projectfiles.h"
#include "project/projfile_names.h"

#include <algorithm>

namespace {

constexpr int kLongNameLength = 34;   // names this long or longer are cut in the prompt
constexpr int kShownNameLength = 33;
constexpr const char* kImportsRecord = "Imports File Number";
constexpr const char* kProcessFileOnDisk = "proc.D01";   // names fold case on lookup
constexpr int kStatusAboveFailures = 100;
constexpr int kImportsListSize = 65536;
constexpr const char* kDamagedProjectPassword =
    "The stored password of the project file '%s' is damaged. The project stays locked until its "
    "security record is repaired.";

CString ShownName(const char* text)
{
    CString name = text;
    // A name of 34 letters becomes its first 33 and "...", while one of 33 is shown whole.
    if (name.GetLength() >= kLongNameLength)
        name = name.Left(kShownNameLength) + "...";
    return name;
}

CString PasswordPrompt(const char* first, const char* second)
{
    // Both names are needed for the detailed prompt; admin_change_project_password passes neither
    // and gets this general one.
    if (!first || !second)
        return "\nPlease enter the password.";
    CString prompt;
    prompt.Format("Please enter the password for:\n\"%s\"\n\"%s\"", ShownName(first).c_str(), ShownName(second).c_str());
    return prompt;
}

int ImportCount(const char* folder)
{
    const CString info = security::FilePath(folder, projectfiles::kProjectInfoFile);
    // An information file that cannot be opened counts as having no imports, so propagation then
    // covers just the fixed files.
    if (info.IsEmpty() || _vl_af3_3(info.c_str()) != OBJF_OK)
        return 0;
    CString text;
    _vl_af3_6(info.c_str(), kImportsRecord, text, kImportsListSize);
    // Pairs with the successful _vl_af3_3 above; the early return needs no such call.
    _vl_af3_5(info.c_str());
    return _vl_af3_22(text.c_str());
}

// Whether the file (in folder, else in the process's current folder) holds the security section.
bool FileHasSection(const CString& folder, const char* file)
{
    return security::HasRecord(folder.c_str(), file) != 0;
}

} // namespace

int admin_read_security_record(const char* folder, const char* file, security::Record& record)
{
    return security::ReadRecord(folder, file, record);
}

int admin_write_security_record(const char* folder, const char* file, const security::Record& record)
{
    return security::WriteRecord(folder, file, record);
}

int admin_propagate_project_security(const char* folder)
{
    security::Record record;
    // Without a source record nothing is written, so the other files keep what they have.
    if (!admin_read_security_record(folder, projectfiles::kProjectInfoFile, record))
        return 0;
    bool all = admin_write_security_record(folder, projectfiles::kProjectFile, record) != 0;
    // The process file and its backup are written together, and only when the process file is on
    // disk.
    if (ffile_exists(platform::PathJoin(folder, kProcessFileOnDisk).c_str())) {
        // The write stands left of "&&" so that it still runs after an earlier failure; one file
        // that cannot be written does not keep the record from the rest.
        all = admin_write_security_record(folder, projectfiles::kProcessFile, record) && all;
        all = admin_write_security_record(folder, projectfiles::kProcessBackupFile, record) && all;
    }
    const int imports = ImportCount(folder);
    for (int number = 1; number <= imports; ++number) {
        CString name;
        projfile_proj_file_name(number, name);
        all = admin_write_security_record(folder, name.c_str(), record) && all;
    }
    return all ? 1 : 0;
}

int admin_edit_project_security(const char* folder, const char* /*projectName*/)
{
    CString level, owner, group;
    pwd_get_security_level(folder, level, owner, group);
    const CString user = pwd_get_user();
    // The current level goes into the dialog, and what the variable holds afterwards is what the
    // record receives.
    if (!dlgbridge_modify_project_security(user.c_str(), level))
        return 0;
    security::Record record;
    // Read first so that fields not set below, such as the password and the company, are carried
    // over into the rewritten record.
    admin_read_security_record(folder, projectfiles::kProjectInfoFile, record);
    // The user who makes the edit becomes the owner.
    record[security::kOwner] = user;
    // Group level is stored with the everyone group; any other level keeps the group read above.
    record[security::kGroup] = level == security::kLevelGroup ? security::kEveryoneGroup : group.c_str();
    record[security::kLevel] = level;
    // This write must come before the propagation, which reads its source record back from this
    // file.
    if (!admin_write_security_record(folder, projectfiles::kProjectInfoFile, record))
        return 0;
    admin_propagate_project_security(folder);
    return 1;
}

int admin_prompt_project_password(const char* folder, const char* file, const char* first, const char* second,
                                  int tries)
{
    security::Record record;
    admin_read_security_record(folder, file, record);
    const CString& stored = record[security::kPassword];
    // Without a stored password the caller passes with no dialog.
    if (stored.IsEmpty())
        return 1;
    CWnd* owner = AfxGetMainWnd();
    if (!pwd_is_sound_hash(stored.c_str())) {
        // No password can be checked against it: asking for one would only look like a refusal.
        CString text;
        text.Format(kDamagedProjectPassword, security::FilePath(folder, file).c_str());
        MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text.c_str(), "Damaged Password Record",
                   MB_OK | MB_ICONERROR);
        return 0;
    }
    const CString prompt = PasswordPrompt(first, second);
    // A count of zero or less still allows one attempt, and cancelling the dialog ends the
    // attempts at once.
    for (int attempt = 0; attempt < std::max(tries, 1); ++attempt) {
        CString entered;
        if (!dlgbridge_get_password("Password", prompt.c_str(), entered))
            return 0;
        const bool right = pwd_verify_password(stored.c_str(), entered.c_str()) != 0;
        // Wiped on both outcomes, before the return or the message box, so the typed text does not
        // outlive the comparison.
        pwd_wipe(entered);
        if (right)
            return 1;
        MessageBox(owner ? owner->GetSafeHwnd() : nullptr, "The password is incorrect.", "Invalid Password",
                   MB_OK | MB_ICONERROR);
    }
    return 0;
}

int admin_change_project_password(const char* folder)
{
    // The present password is asked for first. A project without one passes unasked, so the same
    // call can set its first password.
    if (!admin_prompt_project_password(folder, projectfiles::kProjectInfoFile, nullptr, nullptr,
                                       kProjectPasswordTries))
        return 0;
    security::Record record;
    // A record must already exist here; a password change does not create one.
    if (!admin_read_security_record(folder, projectfiles::kProjectInfoFile, record))
        return 0;
    CString entered;
    if (!dlgbridge_change_password(pwd_get_user(), entered))
        return 0;
    // An empty entry removes the password.
    record[security::kPassword] = entered.IsEmpty() ? std::string() : pwd_hash_password(entered.c_str());
    // An empty hash for a non-empty entry means hashing failed. The write below is then skipped,
    // as storing the empty text would take the password off the project. This must be worked out
    // before the entry is wiped.
    const bool hashed = entered.IsEmpty() || !record[security::kPassword].IsEmpty();
    pwd_wipe(entered);
    return hashed && admin_write_security_record(folder, projectfiles::kProjectInfoFile, record) ? 1 : 0;
}

int admin_has_project_password(const char* folder, const char* file)
{
    security::Record record;
    admin_read_security_record(folder, file, record);
    return record[security::kPassword].IsEmpty() ? 0 : 1;
}

// Gives 1 to admit, -1 to refuse and 0 to leave the decision to the owner or group test. Public is
// settled before the company is compared, so it admits users of any company. A group-level project
// gives 0 within its own company and -1 elsewhere; an unknown level gives -1.
int admin_security_level(const char* level, const char* company, const char* /*installation*/)
{
    const CString mark = level ? level : "";
    if (mark == security::kLevelPublic)
        return 1;
    if (security::CompanyName().CompareNoCase(company ? company : "") != 0)
        return -1;
    if (mark == security::kLevelCompany)
        return 1;
    if (mark == security::kLevelGroup || mark == security::kLevelUser)
        return 0;
    return -1;
}

int admin_check_user_access(const char* folder, const char* file, const char* first, const char* second)
{
    // A project that no security was ever given to (one made from a template without a record)
    // is open to all, as a public one.
    if (!security::HasRecord(folder, file))
        return 1;
    if (!admin_prompt_project_password(folder, file, first, second, kProjectPasswordTries))
        return 0;
    security::Record record;
    admin_read_security_record(folder, file, record);
    const int rule = admin_security_level(record[security::kLevel].c_str(), record[security::kCompany].c_str(),
                                          record[security::kInstallation].c_str());
    // Only 0 goes on to the user tests below; a refusal of -1 becomes the answer 0.
    if (rule != 0)
        return rule > 0 ? 1 : 0;
    const CString user = pwd_get_user();
    // At user level the owner alone is admitted, compared without case; what remains is group
    // level.
    if (record[security::kLevel] == security::kLevelUser)
        return user.CompareNoCase(record[security::kOwner].c_str()) == 0 ? 1 : 0;
    return pwd_is_group_member(record[security::kGroup].c_str(), user.c_str()) ? 1 : 0;
}

// Tells whether a project has no security section in either file and its information record names
// a standard basis file but has no slot for the basis specs file. A folder or information file
// that cannot be reached also gives 0, so 0 does not prove that the project is secured.
int admin_is_unsecured_project(const char* project, const char* scenario)
{
    CString folder;
    if (!vlGetProjectDir(project, scenario, folder))
        return 0;
    if (FileHasSection(folder, projectfiles::kProjectFile) || FileHasSection(folder, projectfiles::kProjectInfoFile))
        return 0;
    const CString info = security::FilePath(folder.c_str(), projectfiles::kProjectInfoFile);
    if (info.IsEmpty() || _vl_af3_3(info.c_str()) != OBJF_OK)
        return 0;
    CString value;
    // Only the statuses of the two reads matter; the second overwrites the value of the first.
    const int specs = _vl_af3_9(info.c_str(), projectfiles::kProjectInfoRecord,
                                projectfiles::kStandardBasisSpecsFileSlot, value);
    const int basis = _vl_af3_9(info.c_str(), projectfiles::kProjectInfoRecord,
                                projectfiles::kStandardBasisFileSlot, value);
    _vl_af3_5(info.c_str());
    // The specs slot must be missing outright, not merely unreadable. For the basis slot a status
    // above 100 counts as well as OBJF_OK.
    return specs == OBJF_NO_SLOT && (basis == OBJF_OK || basis > kStatusAboveFailures) ? 1 : 0;
}
