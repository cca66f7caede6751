// Project security: the record's fields and order, its propagation into every project file, the
// password prompt and the access rule of the levels for the signed-in user.
#include "project/projectsecurity.h"

#include "imports/object_file/object_file.h"
#include "imports/project_security/passwordhash.h"
#include "tests/project/security_fixture.h"

#include <sodium.h>

#include <string>
#include <vector>

namespace {

// Builds a project folder holding an empty "projinfo", the file whose security record most of
// these tests write and then query. Password dialogs are answered from a script, and their prompts
// and titles are kept for checking.
class ProjectSecurity : public SecurityTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, before the sandbox it provides is used for the project
        // folder.
        SecurityTest::SetUp();
        m_folder = m_sandbox.Path("scenario");
        ASSERT_TRUE(platform::MakeFolders(m_folder));
        MakeFile("projinfo");
    }
    // Creates an object file and writes it out, so that the code under test finds it on disk and
    // not loaded. A failed ASSERT leaves this helper but not the calling test, as with the other
    // helpers here.
    void MakeFile(const char* name)
    {
        const std::string path = platform::PathJoin(m_folder, name);
        ASSERT_EQ(_vl_af3_11(path.c_str()), OBJF_OK);
        ASSERT_EQ(_vl_af3_4(path.c_str()), OBJF_OK);
    }
    void WriteProjectRecord(const char* level, const char* company, const char* owner, const char* group,
                            const char* password = "")
    {
        security::Record record;
        record[security::kOwner] = owner;
        record[security::kGroup] = group;
        record[security::kLevel] = level;
        record[security::kCompany] = company;
        // An empty password is stored as an empty field and not as the hash of an empty string,
        // because an empty field is what stands for "no password".
        record[security::kPassword] = *password ? pwd_hash_password(password) : std::string();
        ASSERT_EQ(admin_write_security_record(m_folder.c_str(), "projinfo", record), 1);
    }
    // The admin file's group table with one group.
    void WriteGroup(const char* group, const char* members)
    {
        // The group table lives in the admin file, outside the project folder, so membership can
        // change while the project's record stays the same.
        const std::string master = AdminPath("admin1");
        ASSERT_TRUE(platform::MakeFolders(m_admin));
        // The file is made anew on each call, so the group list of an earlier case cannot linger.
        ASSERT_EQ(_vl_af3_11(master.c_str()), OBJF_OK);
        ASSERT_EQ(_vl_af3_12(master.c_str(), security::kGroupTable), OBJF_OK);
        ASSERT_EQ(_vl_af3_18(master.c_str(), security::kGroupTable, group, "c", members), OBJF_OK);
        // Writing the file back also releases it, which the next call needs before it can make the
        // file again.
        ASSERT_EQ(_vl_af3_4(master.c_str()), OBJF_OK);
    }
    // Queues the reply to one password dialog. A nonzero answer confirms with the given password;
    // 0 cancels and fills in no field. The callback runs when the dialog is shown, so m_prompts
    // grows by one for each dialog that really appeared, not for each reply queued.
    void AnswerPassword(int answer, const char* password = "")
    {
        m_script.Answer(answer, answer ? std::map<std::string, std::string>{{"password", password}}
                                       : std::map<std::string, std::string>{},
                        {}, [this](CStandInDialog& d) {
                            m_prompts.push_back(d.Get("prompt").str());
                            m_titles.push_back(d.Title().str());
                        });
    }

    std::string m_folder;
    std::vector<std::string> m_prompts, m_titles;
};

TEST_F(ProjectSecurity, TheRecordRoundTripsInItsOrderWithTheTimeLast)
{
    security::Record written;
    // Every field gets a different last character, "value 1", "value 2" and so on, so two fields
    // swapped between writing and reading would show.
    for (std::size_t i = 0; i < security::kFieldCount; ++i)
        written.fields[i] = CString("value ") + char('1' + i);
    ASSERT_EQ(admin_write_security_record(m_folder.c_str(), "projinfo", written), 1);
    security::Record read;
    ASSERT_EQ(admin_read_security_record(m_folder.c_str(), "projinfo", read), 1);
    EXPECT_EQ(read.fields, written.fields);

    const std::string path = platform::PathJoin(m_folder, "projinfo");
    CString text;
    ASSERT_EQ(_vl_af3_3(path.c_str()), OBJF_OK);
    ASSERT_EQ(_vl_af3_6(path.c_str(), security::kSection, text, 4096), OBJF_OK);
    _vl_af3_5(path.c_str());
    // The search position moves past each key found, so a key passes only if it comes after the
    // one before it. This checks the order in the file, which the comparison of fields above
    // cannot see.
    std::size_t at = 0;
    for (const char* key : security::kFieldKeys) {
        const std::size_t found = text.str().find(std::string(key) + "\t", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found + 1;
    }
    // Searching from the last field key onwards proves that the time stands behind all the fields.
    EXPECT_NE(text.str().find(security::kTimeKey, at), std::string::npos);

    // The record starts with known values, so a read that fails must leave them as they were. A
    // caller may not take a filled record as a sign of success.
    security::Record untouched = written;
    EXPECT_EQ(admin_read_security_record(m_folder.c_str(), "missing", untouched), 0);
    EXPECT_EQ(untouched.fields, written.fields);
}

TEST_F(ProjectSecurity, SettingThePasswordKeepsItsHashOnly)
{
    // The signed-in user and the installation set here are not passed to the next call, yet they
    // must turn up in the record as owner and installation.
    pwd_set_vars("ANN", "", "4711", 1);
    ASSERT_EQ(pwd_set_security(m_folder.c_str(), "Alpha", security::kLevelPublic, "open sesame"), 1);
    security::Record record;
    ASSERT_EQ(admin_read_security_record(m_folder.c_str(), "projinfo", record), 1);
    EXPECT_EQ(record[security::kOwner], "ANN");
    EXPECT_EQ(record[security::kInstallation], "4711");
    EXPECT_EQ(record[security::kCompany], kOurCompany);
    // The first ten characters are the algorithm tag of the stored string, which shows that a hash
    // was kept and not the password.
    EXPECT_EQ(record[security::kPassword].Left(10), "$argon2id$");
    // The plain password is searched for in the folder's bytes and not just in the field, so a
    // copy left elsewhere would be found too.
    EXPECT_EQ(AllBytes(m_folder).find("open sesame"), std::string::npos);
    EXPECT_EQ(admin_has_project_password(m_folder.c_str(), "projinfo"), 1);
}

TEST_F(ProjectSecurity, PropagationReachesEveryProjectFile)
{
    // PROJ0003 is created like the others but gets no entry in the import table below. It shows
    // that propagation follows the table and not the files it finds in the folder.
    for (const char* file : {"proj", "proc", "procbk", "PROJ0001", "PROJ0002", "PROJ0003"})
        MakeFile(file);
    const std::string info = platform::PathJoin(m_folder, "projinfo");
    ASSERT_EQ(_vl_af3_2(info.c_str()), OBJF_OK);
    ASSERT_EQ(_vl_af3_12(info.c_str(), "Imports File Number"), OBJF_OK);
    // The table maps an import's name to its number, and the number gives the file name: "1" leads
    // to PROJ0001 and "2" to PROJ0002.
    ASSERT_EQ(_vl_af3_18(info.c_str(), "Imports File Number", "SIM A", "c", "1"), OBJF_OK);
    ASSERT_EQ(_vl_af3_18(info.c_str(), "Imports File Number", "SIM B", "c", "2"), OBJF_OK);
    ASSERT_EQ(_vl_af3_4(info.c_str()), OBJF_OK);
    // The record is written to "projinfo" alone, so whatever the other files hold afterwards was
    // copied by the propagation.
    WriteProjectRecord(security::kLevelCompany, kOurCompany, "ANN", "");

    ASSERT_EQ(admin_propagate_project_security(m_folder.c_str()), 1);
    for (const char* file : {"proj", "proc", "procbk", "PROJ0001", "PROJ0002"}) {
        security::Record record;
        ASSERT_EQ(admin_read_security_record(m_folder.c_str(), file, record), 1) << file;
        EXPECT_EQ(record[security::kLevel], security::kLevelCompany) << file;
        EXPECT_EQ(record[security::kOwner], "ANN") << file;
    }
    EXPECT_FALSE(security::HasRecord(m_folder.c_str(), "PROJ0003"));   // not an import
}

TEST_F(ProjectSecurity, WithoutAProcessFileNeitherProcessCopyIsMade)
{
    MakeFile("proj");
    // "procbk" exists but "proc" does not. The backup gets no record without its main file, and
    // the call still succeeds.
    MakeFile("procbk");
    WriteProjectRecord(security::kLevelPublic, kOurCompany, "ANN", "");
    ASSERT_EQ(admin_propagate_project_security(m_folder.c_str()), 1);
    EXPECT_TRUE(security::HasRecord(m_folder.c_str(), "proj"));
    EXPECT_FALSE(security::HasRecord(m_folder.c_str(), "procbk"));
}

// One row of the access table: the project's record, who is signed in, who belongs to the group,
// and the expected answer.
struct AccessCase
{
    const char* level;
    const char* company;
    const char* owner;
    const char* group;
    const char* signedIn;   // empty: login off
    const char* members;    // of the group "DESIGN" in the admin file
    int allowed;
};

TEST_F(ProjectSecurity, TheAccessRuleOfEachLevel)
{
    const char* other = "Other Firm";
    const char* ourLower = "acme process ltd";
    // The rows show how the conditions combine. Outside the public level the company must match
    // first, so even the owner is refused under another firm's name. An empty owner matches an
    // empty user when login is off. "EVERYONE" needs no member list but does need somebody signed
    // in. Members are separated by commas and compared without regard to case, so "CARL, bob"
    // admits BOB.
    const AccessCase cases[] = {
        // public: anybody, any company
        {security::kLevelPublic, other, "ANN", "", "BOB", "", 1},
        {security::kLevelPublic, kOurCompany, "ANN", "", "", "", 1},
        // company: the company name, without regard to case
        {security::kLevelCompany, kOurCompany, "ANN", "", "BOB", "", 1},
        {security::kLevelCompany, ourLower, "ANN", "", "BOB", "", 1},
        {security::kLevelCompany, other, "ANN", "", "ANN", "", 0},
        // user: the signed-in user is the owner, without regard to case
        {security::kLevelUser, kOurCompany, "ANN", "", "ANN", "", 1},
        {security::kLevelUser, kOurCompany, "ANN", "", "ann", "", 1},
        {security::kLevelUser, kOurCompany, "ANN", "", "BOB", "", 0},
        {security::kLevelUser, other, "ANN", "", "ANN", "", 0},
        {security::kLevelUser, kOurCompany, "ANN", "", "", "", 0},
        {security::kLevelUser, kOurCompany, "", "", "", "", 1},
        // group: the signed-in user (not the owner) belongs to it
        {security::kLevelGroup, kOurCompany, "ANN", "DESIGN", "BOB", "CARL, bob", 1},
        {security::kLevelGroup, kOurCompany, "ANN", "DESIGN", "BOB", "ANN, CARL", 0},
        {security::kLevelGroup, kOurCompany, "ANN", "EVERYONE", "BOB", "", 1},
        {security::kLevelGroup, kOurCompany, "ANN", "EVERYONE", "", "", 0},
        {security::kLevelGroup, kOurCompany, "ANN", "DESIGN", "", "ANN", 0},
        {security::kLevelGroup, other, "ANN", "EVERYONE", "BOB", "", 0},
        // an unknown level
        {"#$#other", kOurCompany, "ANN", "", "ANN", "", 0},
    };
    for (const AccessCase& c : cases) {
        // The group, the record and the signed-in user are all set again for each row, so no row
        // depends on the one before it.
        WriteGroup("DESIGN", c.members);
        WriteProjectRecord(c.level, c.company, c.owner, c.group);
        // An empty name switches login off as well, so such a row has nobody signed in.
        pwd_set_vars(c.signedIn, "", "", *c.signedIn ? 1 : 0);
        EXPECT_EQ(admin_check_user_access(m_folder.c_str(), "projinfo", nullptr, nullptr), c.allowed)
            << c.level << " company '" << c.company << "' owner '" << c.owner << "' group '" << c.group
            << "' user '" << c.signedIn << "'";
    }
    // The records of all rows have an empty password, so the decision is made by the level alone
    // and nobody is asked.
    EXPECT_EQ(m_script.DialogsShown(), 0u);
}

TEST_F(ProjectSecurity, AnEmptyPasswordFieldAsksNothing)
{
    WriteProjectRecord(security::kLevelUser, kOurCompany, "ANN", "");
    EXPECT_EQ(admin_prompt_project_password(m_folder.c_str(), "projinfo", "Alpha", "Base", 5), 1);
    EXPECT_EQ(m_script.DialogsShown(), 0u);
}

TEST_F(ProjectSecurity, ThePromptCutsLongNamesAndTheRightPasswordOpens)
{
    WriteProjectRecord(security::kLevelPublic, kOurCompany, "ANN", "", "pw");
    // These lengths sit on either side of the limit: 40 characters are cut to 33 and "..." is
    // added, while a name of exactly 33 is shown whole.
    const std::string forty(40, 'P');
    const std::string thirtyThree(33, 'S');
    AnswerPassword(1, "pw");
    EXPECT_EQ(admin_prompt_project_password(m_folder.c_str(), "projinfo", forty.c_str(), thirtyThree.c_str(), 5), 1);
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_EQ(m_prompts[0], "Please enter the password for:\n\"" + std::string(33, 'P') + "...\"\n\"" + thirtyThree + "\"");
    EXPECT_EQ(m_titles[0], "Password");

    AnswerPassword(1, "pw");
    // Without names the prompt has a wording of its own that starts with a line break, in place of
    // one with empty quotes.
    EXPECT_EQ(admin_prompt_project_password(m_folder.c_str(), "projinfo", nullptr, nullptr, 5), 1);
    EXPECT_EQ(m_prompts[1], "\nPlease enter the password.");
}

TEST_F(ProjectSecurity, FiveWrongPasswordsOrACancelRefuse)
{
    WriteProjectRecord(security::kLevelPublic, kOurCompany, "ANN", "", "Secret");
    // All replies are queued before the call, because the tries run inside that one call. Each
    // wrong password needs two: one for the dialog and one for the error box that follows it.
    for (int i = 0; i < kProjectPasswordTries; ++i) {
        AnswerPassword(1, "secret");   // case counts
        m_script.AnswerBox(IDOK);
    }
    // The level is public and would let anybody in, so the refusal comes from the password alone.
    EXPECT_EQ(admin_check_user_access(m_folder.c_str(), "projinfo", "Alpha", "Base"), 0);
    EXPECT_EQ(m_prompts.size(), 5u);
    const auto& boxes = m_script.Responder().Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].text, "The password is incorrect.");
    EXPECT_EQ(boxes[0].caption, "Invalid Password");

    // A cancel ends the matter at once: one more prompt is counted, six in all, and the remaining
    // tries are not used.
    AnswerPassword(0);
    EXPECT_EQ(admin_check_user_access(m_folder.c_str(), "projinfo", "Alpha", "Base"), 0);
    EXPECT_EQ(m_prompts.size(), 6u);
}

TEST_F(ProjectSecurity, ChangingTheProjectPasswordAsksThePresentOne)
{
    WriteProjectRecord(security::kLevelPublic, kOurCompany, "ANN", "", "old");
    // The replies are used in the order they are queued, so the first answers the question for the
    // present password and the second supplies the new one.
    AnswerPassword(1, "old");
    AnswerPassword(1, "new");
    ASSERT_EQ(admin_change_project_password(m_folder.c_str()), 1);
    security::Record record;
    ASSERT_EQ(admin_read_security_record(m_folder.c_str(), "projinfo", record), 1);
    EXPECT_TRUE(pwd_verify_password(record[security::kPassword].c_str(), "new"));

    // Cancelling the question for the present password must leave the stored hash as it was, so
    // "new" still verifies below.
    AnswerPassword(0);
    EXPECT_EQ(admin_change_project_password(m_folder.c_str()), 0);
    ASSERT_EQ(admin_read_security_record(m_folder.c_str(), "projinfo", record), 1);
    EXPECT_TRUE(pwd_verify_password(record[security::kPassword].c_str(), "new"));
}

// A stored string carries its own time and memory costs: only those this program could have
// written are worked on; anything else is a damaged record, never a freeze of the prompt.
TEST(StoredPasswordStrings, OnlyCostsWithinTheProgramsBoundsAreSound)
{
    const std::string ours = pwd_hash_password("pw");
    // The exact prefix is asserted first because the altered strings below are made by replacing
    // parts of it. If the costs change, this line fails before the replacements do.
    ASSERT_EQ(ours.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << ours;
    char weakest[crypto_pwhash_STRBYTES] = {};
    // A string made with the library's lowest costs must pass too, so the check accepts a range of
    // costs and not just the program's current ones.
    ASSERT_EQ(crypto_pwhash_str(weakest, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    // Gives the program's own hash with one part exchanged. The part must occur in the string,
    // since replacing at a position that was not found throws.
    auto with = [&ours](const std::string& from, const std::string& to) {
        std::string changed = ours;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // The bad rows change one thing each. The time cost is put just above the program's (3), below
    // the minimum (0), at the largest 32-bit value and at a number too long for 64 bits. The
    // memory cost is given in KiB, so 65537 is one step too much and 1048576 would ask for a full
    // GiB. The last rows cut off the hash, end it in a character outside its alphabet, or hold no
    // hash at all.
    const struct
    {
        std::string hash;
        bool sound;
    } cases[] = {
        {ours, true},
        {weakest, true},
        {with("t=2", "t=4294967295"), false},
        {with("t=2", "t=99999999999999999999999"), false},
        {with("t=2", "t=3"), false},
        {with("t=2", "t=0"), false},
        {with("m=65536", "m=1048576"), false},
        {with("m=65536", "m=65537"), false},
        {with("m=65536", "m=4"), false},
        {with("p=1", "p=2"), false},
        {with("$argon2id$", "$argon2i$"), false},
        {with("$v=19$", "$v=16$"), false},
        {ours.substr(0, ours.rfind('$')), false},
        {ours.substr(0, ours.size() - 1) + "!", false},
        {"", false},
        {"Secret", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pwd_is_sound_hash(c.hash.c_str()), c.sound ? 1 : 0) << c.hash;
        // The sound strings were both made from "pw", so one flag serves for both checks. An
        // unsound string has to fail verification even with the right password.
        EXPECT_EQ(pwd_verify_password(c.hash.c_str(), "pw"), c.sound ? 1 : 0) << c.hash;
    }
}

TEST_F(ProjectSecurity, AStoredPasswordOfForeignCostsIsADamagedRecordAndAsksNothing)
{
    WriteProjectRecord(security::kLevelPublic, kOurCompany, "ANN", "", "pw");
    security::Record record;
    ASSERT_EQ(admin_read_security_record(m_folder.c_str(), "projinfo", record), 1);
    // The record is read, changed in its password field alone and written back, so apart from the
    // time cost it is one the program made itself.
    std::string stored = record[security::kPassword].str();
    stored.replace(stored.find("t=2"), 3, "t=4294967295");
    record[security::kPassword] = stored;
    ASSERT_EQ(admin_write_security_record(m_folder.c_str(), "projinfo", record), 1);

    // One box is expected, the message about the damage. No password reply is queued, as no dialog
    // may appear.
    m_script.AnswerBox(IDOK);
    EXPECT_EQ(admin_prompt_project_password(m_folder.c_str(), "projinfo", "Alpha", "Base", 5), 0);
    EXPECT_TRUE(m_prompts.empty()) << "no password is asked that cannot be checked";
    const auto& boxes = m_script.Responder().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("is damaged"), -1) << boxes[0].text.str();
    // The message has to name the file concerned, so that the user can tell which record is
    // damaged.
    EXPECT_NE(boxes[0].text.Find(security::FilePath(m_folder.c_str(), "projinfo").c_str()), -1) << boxes[0].text.str();
    ASSERT_EQ(admin_read_security_record(m_folder.c_str(), "projinfo", record), 1);
    // A damaged field is neither cleared nor replaced, since an empty one would open the project
    // without a password.
    EXPECT_EQ(record[security::kPassword].str(), stored) << "the record stays as it is";
}

} // namespace
