/*
 * Signs users in against a table of password hashes, registers unknown names as new users and
 * changes passwords. The table has a master, "admin1", and a sign-in copy, "adminr": admin_login
 * looks users up in the copy, while a changed hash goes into the master first. A user's hash is
 * stored in one order: take UserTableLocks, call StoreUserHash, then PublishUserTable, because a
 * hash that is not published is not seen at sign-in. Plain passwords travel through CString
 * references and are wiped with pwd_wipe as soon as they are verified or hashed.
 */
#include "project/useradmin.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/object_file.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_security/pwdsec.h"
#include "imports/project_security/securityrecord.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projfile_lock.h"

#include <optional>

namespace {

constexpr int kUserListSize = 6144;
constexpr const char* kMasterExtension = ".d01";
constexpr const char* kAdminSettingsText = "\n[ZOV]\nReadCount=0\n";
constexpr const char* kInvalidPassword = "Invalid password";
constexpr const char* kCannotSaveNow = "Unable to save change at this time";
constexpr const char* kUserListUnreadable =
    "The list of users cannot be read. Sign-in is refused until the administration files are repaired.";
constexpr const char* kUserPasswordDamaged =
    "The stored password of the user '%s' is damaged. It cannot be checked until the administration "
    "files are repaired.";

CString AdminFile(const char* name)
{
    return security::FilePath(security::AdminFolder().c_str(), name);
}

// Administration paths are handled without their extension, so it is appended here for the plain
// file test. An empty path counts as no master.
bool MasterExists()
{
    const CString master = AdminFile(security::kMasterFile);
    return !master.IsEmpty() && ffile_exists((master.str() + kMasterExtension).c_str());
}

// The user names of the user table's text (one "name TAB value" line a user): names only, so no
// stored password reaches a dialog.
CString UserNames(const CString& table)
{
    // For "ann\tH1\nbob\tH2" the first pass cuts at position 6 and keeps "ann", the second finds
    // no line end and keeps "bob"; the result is "ann\nbob\n".
    CString names;
    int start = 0;
    while (start < table.GetLength()) {
        int end = table.Find('\n', start);
        // A last line without a line end runs to the end of the text; start then becomes the
        // length plus one, which ends the loop.
        if (end < 0)
            end = table.GetLength();
        const CString line = table.Mid(start, end - start);
        const int tab = line.Find('\t');
        names += tab < 0 ? line : line.Left(tab);
        names += "\n";
        start = end + 1;
    }
    return names;
}

// The arguments are the caller's own outputs, so a refused or cancelled sign-in hands back nothing
// that was typed or read.
void ForgetEntries(CString& user, CString& password, CString& installation)
{
    user.Empty();
    pwd_wipe(password);
    installation.Empty();
}

// Holds the file-in-use lock of one administration file for a scope; a lock this process did
// not take is never released.
class AdminLock
{
public:
    explicit AdminLock(const char* name) : m_file(AdminFile(name))
    {
        CString lockPath;
        // Only the answer 1 means this process took the lock. Any other answer leaves m_held
        // false, and the destructor then leaves the other holder's lock alone.
        m_held = !m_file.IsEmpty() && projfile_lock_file(m_file.c_str(), lockPath) == 1;
    }
    ~AdminLock()
    {
        if (m_held)
            projfile_unlock_file(m_file.c_str());
    }
    // A copy would release the same lock a second time, while the first object still counts on it.
    AdminLock(const AdminLock&) = delete;
    AdminLock& operator=(const AdminLock&) = delete;
    bool Held() const { return m_held; }

private:
    CString m_file;
    bool m_held = false;
};

// Both locks a change of the user table needs: "admin1", then (only when that was taken)
// "adminr", so that the sign-in copy is never written from a table another program changes.
class UserTableLocks
{
public:
    UserTableLocks() : m_master(security::kMasterFile)
    {
        // An AdminLock takes its lock in its constructor, so the optional is what delays the
        // second one until the first is held. Destruction runs in reverse order of the members:
        // "adminr" is released before "admin1".
        if (m_master.Held())
            m_read.emplace(security::kReadFile);
    }
    bool Held() const { return m_master.Held() && m_read && m_read->Held(); }

private:
    AdminLock m_master;
    std::optional<AdminLock> m_read;
};

// Reads the installation number of an open administration file.
CString InstallationOf(const char* file)
{
    CString installation;
    _vl_af3_9(file, security::kSection, security::kFieldKeys[security::kInstallation], installation);
    return installation;
}

// Writes the user's hash into "admin1" (open, under its lock). With mayReplace false an
// existing entry is kept and nothing is written: 0.
int StoreUserHash(const char* user, const std::string& hash, bool mayReplace, CString& installation)
{
    const CString master = AdminFile(security::kMasterFile);
    // An empty hash is turned away before the file is opened, so it can never replace a stored
    // one.
    if (hash.empty() || _vl_af3_2(master.c_str()) != OBJF_OK)
        return 0;
    CString existing;
    // Looking the name up in the master under the lock decides whether it is taken; the sign-in
    // copy may lag behind. The file is left through _vl_af3_5, as on the read-only paths.
    if (!mayReplace && _vl_af3_9(master.c_str(), security::kUserTable, user, existing) == OBJF_OK) {
        _vl_af3_5(master.c_str());
        return 0;
    }
    const bool written = _vl_af3_12(master.c_str(), security::kUserTable) == OBJF_OK &&
                         _vl_af3_18(master.c_str(), security::kUserTable, user, "c", hash.c_str()) == OBJF_OK;
    // The number has to be read before _vl_af3_4 ends the work on the open file.
    installation = InstallationOf(master.c_str());
    // This runs whether or not the entry was stored, and a failure here turns even a stored entry
    // into 0.
    if (_vl_af3_4(master.c_str()) != OBJF_OK) {
        ftClearFile(master.c_str());
        return 0;
    }
    return written ? 1 : 0;
}

// Publishes "admin1" as the sign-in copy "adminr", keeping the old copy as "adminbak" when
// asked. The caller holds both locks. Each copy is written under a temporary name and renamed.
bool PublishUserTable(bool keepBackup)
{
    const CString master = AdminFile(security::kMasterFile);
    const CString readCopy = AdminFile(security::kReadFile);
    // The backup must be taken before the next copy overwrites "adminr". If it fails, "adminr"
    // stays as it was.
    if (keepBackup && !ffile_obj_file_copy(readCopy.c_str(), AdminFile(security::kBackupFile).c_str()))
        return false;
    return ffile_obj_file_copy(master.c_str(), readCopy.c_str()) != 0;
}

// Asks the new user to confirm the password; a differing confirmation asks name and password
// anew. false when cancelled.
bool ConfirmNewUser(CString& user, CString& password)
{
    CString prompt;
    prompt.Format("Creating a new user '%s'.\nPlease Confirm your password.", user.c_str());
    CString confirmation;
    if (!dlgbridge_get_password("New User Password", prompt.c_str(), confirmation))
        return false;
    const bool same = confirmation == password;
    // The comparison is already kept in same, so the confirmation is wiped on both ways out.
    pwd_wipe(confirmation);
    if (same)
        return true;
    // The first password is dropped before the second dialog, which fills both name and password
    // again. Callers must therefore use the name as it stands after this call, not the one they
    // passed in.
    pwd_wipe(password);
    return dlgbridge_new_user_password(user, password) == 1 && !user.IsEmpty();
}

// After a right password: a hash made with older limits is made anew.
void RehashWhenOutdated(const CString& user, const CString& stored, const CString& password)
{
    // The new hash needs the plain password, so this can only happen at a sign-in, before the
    // password is wiped. It is best effort: without the locks the old hash stays, the sign-in
    // still succeeds and the next one tries again.
    if (!pwd_needs_rehash(stored.c_str()))
        return;
    const UserTableLocks locks;
    CString installation;
    // The entry exists already, hence mayReplace true. No backup is asked for, so "adminbak" keeps
    // the table from before the last password change.
    if (locks.Held() && StoreUserHash(user.c_str(), pwd_hash_password(password.c_str()), true, installation))
        PublishUserTable(false);
}

// Missing and Unreadable are kept apart because admin_login offers registration for a missing
// name, but refuses an unreadable table when a master exists. Unreadable without a master is the
// first start, which also leads to registration.
enum class StoredUser { Found, Missing, Unreadable };

// A stored password that is no sound password string cannot be checked; saying "Invalid
// password" would send the user to type it again and again.
void TellDamagedUserPassword(const CString& user)
{
    CString text;
    text.Format(kUserPasswordDamaged, user.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP);
}

StoredUser ReadStoredUser(const CString& user, CString& hash, CString& installation)
{
    const CString readCopy = AdminFile(security::kReadFile);
    if (readCopy.IsEmpty() || _vl_af3_3(readCopy.c_str()) != OBJF_OK)
        return StoredUser::Unreadable;
    installation = InstallationOf(readCopy.c_str());
    const int status = _vl_af3_9(readCopy.c_str(), security::kUserTable, user.c_str(), hash);
    _vl_af3_5(readCopy.c_str());
    // Any status but OBJF_OK counts as Missing. If the name is in the master after all,
    // StoreUserHash refuses to register it again.
    return status == OBJF_OK ? StoredUser::Found : StoredUser::Missing;
}

} // namespace

// Works in three steps: the master is filled and saved, the settings file is written beside it,
// and the finished master is copied to "adminr". A failed step ends the sequence. No lock is taken
// here; admin_create_user holds both when it calls.
int admin_create_admin_files(const char* masterPath)
{
    if (!masterPath || _vl_af3_11(masterPath) != OBJF_OK)
        return 0;
    _vl_af3_12(masterPath, security::kUserTable);
    _vl_af3_12(masterPath, security::kGroupTable);
    _vl_af3_12(masterPath, security::kSection);
    const std::pair<security::Field, CString> values[] = {
        {security::kCompany, security::CompanyName()},
        {security::kInstallation, pwd_new_installation_number()},
        {security::kMarker, security::kStandaloneMarker},
    };
    for (const auto& [field, value] : values)
        _vl_af3_18(masterPath, security::kSection, security::kFieldKeys[field], "c", value.c_str());
    _vl_af3_18(masterPath, security::kSection, security::kTimeKey, "c", security::LocalTimeText().c_str());
    _vl_af3_18(masterPath, security::kSection, security::kFieldKeys[security::kPassword], "c", "");
    if (_vl_af3_4(masterPath) != OBJF_OK) {
        ftClearFile(masterPath);
        return 0;
    }
    const std::string folder = platform::FolderOf(masterPath);
    if (!platform::WriteFileAtomically(platform::PathJoin(folder, security::kSettingsFile), kAdminSettingsText)) {
        AfxMessageBox("Unable to setup administrative files", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return ffile_obj_file_copy(masterPath, platform::PathJoin(folder, security::kReadFile).c_str()) ? 1 : 0;
}

int admin_create_user(CString& user, CString& password, CString& installation)
{
    if (!ConfirmNewUser(user, password))
        return 0;
    const CString master = AdminFile(security::kMasterFile);
    // The folder is made before the locks are taken, and only when there is no master yet.
    if (master.IsEmpty() || (!MasterExists() && !platform::MakeFolders(security::AdminFolder().str())))
        return 0;
    const UserTableLocks locks;
    if (!locks.Held()) {
        AfxMessageBox(kCannotSaveNow, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Asked again under the locks, since another program may have made the files in the meantime;
    // creating them anew would lose its users.
    if (!MasterExists() && !admin_create_admin_files(master.c_str()))
        return 0;
    if (!StoreUserHash(user.c_str(), pwd_hash_password(password.c_str()), false, installation)) {
        CString text;
        text.Format("The user '%s' already exists.", user.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Sign-in reads "adminr", so the user counts as added only once the copy is made.
    return PublishUserTable(false) ? 1 : 0;
}

int admin_login(CString& user, CString& password, CString& installation)
{
    // This first read only supplies names for the dialog. If it fails, the list is empty and the
    // dialog still opens; the decision comes from ReadStoredUser, which reads the file anew after
    // the user has answered.
    CString table;
    const CString readCopy = AdminFile(security::kReadFile);
    if (!readCopy.IsEmpty() && _vl_af3_3(readCopy.c_str()) == OBJF_OK) {
        _vl_af3_6(readCopy.c_str(), security::kUserTable, table, kUserListSize);
        _vl_af3_5(readCopy.c_str());
    }
    // A sign-in without a name is no sign-in: no nameless user is ever made.
    if (!dlgbridge_get_user_password(UserNames(table).c_str(), user, password) || user.IsEmpty()) {
        ForgetEntries(user, password, installation);
        return 0;
    }
    CString stored;
    const StoredUser found = ReadStoredUser(user, stored, installation);
    if (found == StoredUser::Unreadable && MasterExists()) {
        AfxMessageBox(kUserListUnreadable, MB_OK | MB_ICONSTOP);
        ForgetEntries(user, password, installation);
        return 0;
    }
    // Tested before the password is verified, so that damage is not reported as a wrong password.
    if (found == StoredUser::Found && !pwd_is_sound_hash(stored.c_str())) {
        TellDamagedUserPassword(user);
        ForgetEntries(user, password, installation);
        return 0;
    }
    if (found == StoredUser::Found) {
        if (!pwd_verify_password(stored.c_str(), password.c_str())) {
            AfxMessageBox(kInvalidPassword, MB_OK | MB_ICONEXCLAMATION);
            // Only the password is wiped here: the name stays for another try.
            pwd_wipe(password);
            return -1;
        }
        RehashWhenOutdated(user, stored, password);
        pwd_wipe(password);
        return 1;
    }
    // Reached for a missing user, or for an unreadable copy with no master. The name may change
    // during confirmation, so the message below uses user as it comes back.
    if (!admin_create_user(user, password, installation)) {
        ForgetEntries(user, password, installation);
        return 0;
    }
    CString created;
    created.Format("Created a new user '%s'", user.c_str());
    AfxMessageBox(created.c_str(), MB_OK | MB_ICONINFORMATION);
    pwd_wipe(password);
    return 1;
}

int admin_change_password()
{
    const CString user = pwd_get_user();
    if (user.IsEmpty())
        return 0;
    CString present;
    if (!dlgbridge_get_password("Change Password", "Please enter your present password.", present))
        return 0;
    CString entered;
    const int answered = dlgbridge_change_password(user.c_str(), entered);
    // Hashing at once lets the plain new password be wiped before the locks, the check of the
    // present password and any message box.
    const std::string hash = answered ? pwd_hash_password(entered.c_str()) : std::string();
    pwd_wipe(entered);
    if (!answered) {
        pwd_wipe(present);
        return 0;
    }
    // Taken after both dialogs are answered, so no other program is kept waiting while the user
    // types.
    const UserTableLocks locks;
    if (!locks.Held()) {
        pwd_wipe(present);
        AfxMessageBox(kCannotSaveNow, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CString stored;
    const CString master = AdminFile(security::kMasterFile);
    // The present password is checked against the master, under the same locks as the write, so
    // the hash cannot change between check and replacement.
    if (_vl_af3_3(master.c_str()) == OBJF_OK) {
        _vl_af3_9(master.c_str(), security::kUserTable, user.c_str(), stored);
        _vl_af3_5(master.c_str());
    }
    if (!stored.IsEmpty() && !pwd_is_sound_hash(stored.c_str())) {
        pwd_wipe(present);
        TellDamagedUserPassword(user);
        return 0;
    }
    const bool right = pwd_verify_password(stored.c_str(), present.c_str()) != 0;
    pwd_wipe(present);
    if (!right) {
        AfxMessageBox(kInvalidPassword, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CString installation;
    // Replaces the entry and keeps the previous sign-in copy as "adminbak".
    if (!StoreUserHash(user.c_str(), hash, true, installation) || !PublishUserTable(true)) {
        AfxMessageBox(kCannotSaveNow, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}
