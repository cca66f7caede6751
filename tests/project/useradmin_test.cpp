// Signing in with the administration files: the first user makes them, only hashes are kept,
// wrong and unreadable cases refuse, names are never taken over, old hashes are renewed, and the
// password change checks the present password and publishes the table under both locks.
#include "project/useradmin.h"

#include "imports/object_file/object_file.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_security/securityrecord.h"
#include "tests/project/security_fixture.h"

#include <sodium.h>

#include <fstream>

namespace {

// Drives sign-in, user creation and password change through scripted dialogs and then reads the
// administration files to see what was stored. Answers are queued in the order in which the
// dialogs will appear, so each test lists them before the call that uses them. The user table is
// kept in two files that must agree, and several tests damage or lock just one of them. The
// signed-in user is shared state, set before a password change and cleared by the base fixture.
class UserAdmin : public SecurityTest
{
protected:
    void AnswerSignIn(const char* user, const char* password)
    {
        m_script.Answer(1, {{"user", user}, {"password", password}}, {},
                        [this](CStandInDialog& d) { m_offeredUsers = d.Fields().front().choices.str(); });
    }
    void AnswerPassword(const char* password) { m_script.Answer(1, {{"password", password}}); }
    // Signs a new user in through the dialogs, the confirmation agreeing.
    void CreateUser(const char* user, const char* password)
    {
        // An unknown name makes sign-in ask for the password again and then report the new user in
        // a box, hence three answers in this order.
        AnswerSignIn(user, password);
        AnswerPassword(password);
        m_script.AnswerBox(IDOK);
        CString name, entered, installation;
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_EQ(admin_login(name, entered, installation), 1);
    }
    CString Stored(const char* file, const char* user)
    {
        // The path goes in without the ".d01" that the file has on disk.
        const std::string path = AdminPath(file);
        CString value;
        EXPECT_EQ(_vl_af3_3(path.c_str()), OBJF_OK);
        _vl_af3_9(path.c_str(), security::kUserTable, user, value);
        _vl_af3_5(path.c_str());
        return value;
    }
    std::string LastBox() const
    {
        const auto& boxes = const_cast<DialogScript&>(m_script).Responder().Boxes();
        return boxes.empty() ? std::string() : boxes.back().text.str();
    }

    std::string m_offeredUsers;
};

TEST_F(UserAdmin, TheFirstUserMakesTheFilesAndOnlyAHashIsKept)
{
    AnswerSignIn("ALICE", "s3cret-Word");
    AnswerPassword("s3cret-Word");
    m_script.AnswerBox(IDOK);
    CString user, password, installation;
    ASSERT_EQ(admin_login(user, password, installation), 1);

    EXPECT_EQ(user, "ALICE");
    // The password typed is not handed back to the caller, even after a successful sign-in.
    EXPECT_TRUE(password.IsEmpty());
    EXPECT_FALSE(installation.IsEmpty());
    EXPECT_EQ(LastBox(), "Created a new user 'ALICE'");
    for (const char* file : {"admin1.d01", "adminr.d01", "admin.ini"})
        EXPECT_TRUE(platform::FileExists(AdminPath(file))) << file;
    const CString stored = Stored("adminr", "ALICE");
    // The first ten characters name the hash method, which shows that a hash was stored and not
    // the text.
    EXPECT_EQ(stored.Left(10), "$argon2id$");
    EXPECT_TRUE(pwd_verify_password(stored.c_str(), "s3cret-Word"));
    // Searches the raw bytes of every file in the folder, so a plain copy in another record or
    // file would be found too.
    EXPECT_EQ(AllBytes(m_admin).find("s3cret-Word"), std::string::npos);
    EXPECT_EQ(AllBytes(m_admin).find(".$LK"), std::string::npos);

    // The next sign-in offers the names only, never what is stored for them.
    AnswerSignIn("ALICE", "s3cret-Word");
    CString again, entered, number;
    EXPECT_EQ(admin_login(again, entered, number), 1);
    EXPECT_EQ(m_offeredUsers, "ALICE\n");
    EXPECT_EQ(number, installation);
}

TEST_F(UserAdmin, AWrongPasswordIsRefusedAndTheNameKept)
{
    CreateUser("BOB", "right");
    AnswerSignIn("BOB", "wrong");
    m_script.AnswerBox(IDOK);
    CString user, password, installation;
    // A wrong password gives -1 and keeps the name, unlike a cancel, which gives 0.
    EXPECT_EQ(admin_login(user, password, installation), -1);
    EXPECT_EQ(user, "BOB");
    EXPECT_TRUE(password.IsEmpty());
    EXPECT_EQ(LastBox(), "Invalid password");
}

TEST_F(UserAdmin, CancellingSignInOrTheConfirmationOrNoNameCreatesNobody)
{
    m_script.Answer(0);
    CString user, password, installation;
    EXPECT_EQ(admin_login(user, password, installation), 0);

    AnswerSignIn("CAROL", "pw");
    // Cancels the confirmation, after the name and password were already entered.
    m_script.Answer(0);
    EXPECT_EQ(admin_login(user, password, installation), 0);
    EXPECT_TRUE(user.IsEmpty());

    AnswerSignIn("", "pw");
    EXPECT_EQ(admin_login(user, password, installation), 0);
    EXPECT_TRUE(user.IsEmpty());
    // None of the three attempts may leave a table behind, as the first real user is the one who
    // makes it.
    EXPECT_FALSE(platform::FileExists(AdminPath("admin1.d01")));
}

TEST_F(UserAdmin, AnUnreadableUserListRefusesSignInAndReplacesNobody)
{
    CreateUser("DAVE", "first");
    const CString before = Stored("admin1", "DAVE");
    // Spoils one of the two files only; the other stays readable and shows whether the record was
    // touched. If an unreadable list counted as empty, DAVE would look like a new user and could
    // be given a new password.
    std::ofstream(AdminPath("adminr.d01"), std::ios::trunc) << "not an object file";

    AnswerSignIn("DAVE", "second");
    m_script.AnswerBox(IDOK);
    CString user, password, installation;
    EXPECT_EQ(admin_login(user, password, installation), 0);
    EXPECT_NE(LastBox().find("cannot be read"), std::string::npos);
    EXPECT_EQ(Stored("admin1", "DAVE"), before);
}

TEST_F(UserAdmin, AnExistingNameIsNeverMadeAgain)
{
    CreateUser("ERIN", "mine");
    const CString before = Stored("admin1", "ERIN");
    // The confirmation agrees with the password passed in, so the refusal can only come from the
    // name. The creation is called directly, because sign-in would treat ERIN as a known user.
    AnswerPassword("theirs");
    m_script.AnswerBox(IDOK);
    CString user = "ERIN", password = "theirs", installation;
    EXPECT_EQ(admin_create_user(user, password, installation), 0);
    EXPECT_EQ(LastBox(), "The user 'ERIN' already exists.");
    EXPECT_EQ(Stored("admin1", "ERIN"), before);
    EXPECT_EQ(Stored("adminr", "ERIN"), before);
}

TEST_F(UserAdmin, AHashOfWeakerLimitsIsRenewedAtSignIn)
{
    CreateUser("FRED", "x");
    char weak[crypto_pwhash_STRBYTES] = {};
    // Makes a valid hash of "pass", four characters long, at the library's lowest cost limits.
    ASSERT_EQ(crypto_pwhash_str(weak, "pass", 4, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    // Both tables get the weak hash, so that they still agree when sign-in reads them.
    for (const char* file : {"admin1", "adminr"}) {
        const std::string path = AdminPath(file);
        ASSERT_EQ(_vl_af3_2(path.c_str()), OBJF_OK);
        ASSERT_EQ(_vl_af3_18(path.c_str(), security::kUserTable, "FRED", "c", weak), OBJF_OK);
        ASSERT_EQ(_vl_af3_4(path.c_str()), OBJF_OK);
    }
    AnswerSignIn("FRED", "pass");
    CString user, password, installation;
    ASSERT_EQ(admin_login(user, password, installation), 1);
    const CString renewed = Stored("adminr", "FRED");
    // The stored text must change, meet the present limits and still accept the same password.
    EXPECT_NE(renewed, weak);
    EXPECT_FALSE(pwd_needs_rehash(renewed.c_str()));
    EXPECT_TRUE(pwd_verify_password(renewed.c_str(), "pass"));
}

TEST_F(UserAdmin, AStoredPasswordOfForeignCostsRefusesSignInAndChangeAsDamaged)
{
    CreateUser("HUGO", "pw");
    std::string damaged = Stored("adminr", "HUGO").str();
    // Raises the memory cost written in the hash from 65536 KiB (64 MiB) to 1048576 KiB (1 GiB)
    // and leaves the rest as it was. If new hashes ever use another memory cost, the search finds
    // nothing and replace throws, so this text must follow the setting.
    damaged.replace(damaged.find("m=65536"), 7, "m=1048576");
    for (const char* file : {"admin1", "adminr"}) {
        const std::string path = AdminPath(file);
        ASSERT_EQ(_vl_af3_2(path.c_str()), OBJF_OK);
        ASSERT_EQ(_vl_af3_18(path.c_str(), security::kUserTable, "HUGO", "c", damaged.c_str()), OBJF_OK);
        ASSERT_EQ(_vl_af3_4(path.c_str()), OBJF_OK);
    }
    AnswerSignIn("HUGO", "pw");
    m_script.AnswerBox(IDOK);
    CString user, password, installation;
    EXPECT_EQ(admin_login(user, password, installation), 0) << "no retry can help";
    EXPECT_EQ(LastBox(), "The stored password of the user 'HUGO' is damaged. It cannot be checked until the "
                         "administration files are repaired.");
    EXPECT_TRUE(user.IsEmpty());

    // The password change takes no arguments; it works on the user set here.
    pwd_set_vars("HUGO", "", "", 1);
    AnswerPassword("pw");
    AnswerPassword("new");
    m_script.AnswerBox(IDOK);
    EXPECT_EQ(admin_change_password(), 0);
    EXPECT_NE(LastBox().find("is damaged"), std::string::npos) << LastBox();
    EXPECT_EQ(Stored("admin1", "HUGO").str(), damaged) << "the record stays as it is";
}

TEST_F(UserAdmin, ChangingThePasswordNeedsThePresentOneAndKeepsABackup)
{
    CreateUser("GWEN", "old");
    pwd_set_vars("GWEN", "", "", 1);
    // Both prompts are answered before the present password is checked, so the new one must be
    // queued even for a refusal. Otherwise the answers of the second attempt would be used up too
    // early.
    AnswerPassword("not-old");
    AnswerPassword("new");
    m_script.AnswerBox(IDOK);
    EXPECT_EQ(admin_change_password(), 0);
    EXPECT_EQ(LastBox(), "Invalid password");
    EXPECT_TRUE(pwd_verify_password(Stored("adminr", "GWEN").c_str(), "old"));

    AnswerPassword("old");
    AnswerPassword("new");
    EXPECT_EQ(admin_change_password(), 1);
    EXPECT_TRUE(pwd_verify_password(Stored("admin1", "GWEN").c_str(), "new"));
    EXPECT_TRUE(pwd_verify_password(Stored("adminr", "GWEN").c_str(), "new"));
    // The backup holds the table as it was before the change, so the old password still matches
    // there.
    EXPECT_TRUE(pwd_verify_password(Stored("adminbak", "GWEN").c_str(), "old"));
    EXPECT_TRUE(platform::ListFolder(m_admin, "*.$LK").empty());
}

TEST_F(UserAdmin, APasswordChangeWaitsForAnotherHoldersLock)
{
    CreateUser("HANK", "old");
    pwd_set_vars("HANK", "", "", 1);
    // Plants a lock naming another machine and user on the second table only, so the change cannot
    // get both locks.
    std::ofstream(AdminPath("adminr.$LK")) << "node-elsewhere|IVY|far-away|" << AdminPath("adminr.$LK");
    AnswerPassword("old");
    AnswerPassword("new");
    m_script.AnswerBox(IDOK);   // the lock's holder
    m_script.AnswerBox(IDOK);   // cannot save now
    EXPECT_EQ(admin_change_password(), 0);
    EXPECT_EQ(LastBox(), "Unable to save change at this time");
    EXPECT_TRUE(pwd_verify_password(Stored("admin1", "HANK").c_str(), "old"));
    // The other holder's lock must survive the failed attempt, while no lock may remain on the
    // first table.
    EXPECT_TRUE(platform::FileExists(AdminPath("adminr.$LK")));
    EXPECT_FALSE(platform::FileExists(AdminPath("admin1.$LK")));
}

} // namespace
