// Sign-in, project passwords and crash recovery through the real program: what a user types at
// start and at the open, what the files keep of it, and the work of a session that was killed
// coming back at the next start.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace fs = std::filesystem;

// The fields of the sign-in and password dialogs, and their OK button.
constexpr const char* kUserField = "1000";
constexpr const char* kSignInPassword = "1001";
constexpr const char* kPromptedPassword = "1001";   // below the prompt's text
constexpr const char* kNewProjectPassword = "1000";
constexpr const char* kUserPassword = "secret words";
constexpr const char* kProjectPassword = "pump house";
constexpr const char* kSettingsKey = "HKEY_CURRENT_USER\\SOFTWARE\\TarvoTech\\Tarvo Velmar Products\\40.0\\40.0\\";

// Adds values under a key of the edition's user settings, in the settings file the program made
// at its first start.
void AddUserSettings(const ProgramRun& run, const std::string& key, const std::vector<std::string>& values)
{
    std::ofstream settings(run.Root() / "config" / "velmar" / "user.reg", std::ios::app);
    settings << "\n[" << kSettingsKey << key << "]\n";
    for (const std::string& value : values)
        settings << value << "\n";
}

// The first start makes the settings; nothing else.
void FirstStart(ProgramRun& run)
{
    run.Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_EQ(report.exitStatus, 0) << report.output;
}

// A dialog worked by the user: the texts typed into its fields, then OK.
void Type(ProgramRun& run, const std::vector<std::pair<const char*, std::string>>& fields)
{
    run.Step({"drive"});
    for (const auto& [field, text] : fields)
        run.Step({"type", field, text});
    run.Step({"click", kOk}).Step({"end"});
}

void SignIn(ProgramRun& run, const std::string& password)
{
    Type(run, {{kUserField, "ALICE"}, {kSignInPassword, password}});
}

// Every file below the folder that holds the text.
std::vector<std::string> FilesHolding(const fs::path& folder, const std::string& text)
{
    std::vector<std::string> holding;
    for (const auto& [name, bytes] : FolderContents(folder))
        if (bytes.find(text) != std::string::npos)
            holding.push_back(name);
    return holding;
}

TEST(SecurityRuns, PasswordsAreAskedForAndKeptOnlyAsHashes)
{
    ProgramRun run;
    FirstStart(run);
    AddUserSettings(run, "Settings", {"\"Login\"=\"on\""});

    // A new name registers itself after its password is confirmed, and sets a project password.
    SignIn(run, kUserPassword);
    Type(run, {{kPromptedPassword, kUserPassword}});
    run.Step({"box", kOk});
    OpenProject(run, "Sample", "BaseCase");
    Type(run, {{kNewProjectPassword, kProjectPassword}});
    run.Step({"box", kOk})
        .Step(Command(resources::ID_PROJECT_SET_PASSWORD))
        .Step(Command(resources::ID_PROJECT_SAVE))
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"report", "set"})
        .Step({"close"});
    ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("set", "box"), Contains(HasSubstr("Created a new user 'ALICE'")));
    EXPECT_THAT(report.Values("set", "box"), Contains(HasSubstr("The project password has been set.")));

    // The next start: a wrong sign-in is refused and the right one goes on; the project asks for
    // its password while it opens: an open whose password is not given leaves the start page as it
    // was, a wrong one is refused and the project opens with the right one.
    SignIn(run, "not it");
    run.Step({"box", kOk});
    SignIn(run, kUserPassword);
    Type(run, {{kProjectField, "Sample"}, {kScenarioField, "BaseCase"}});
    run.Step({"drive"}).Step({"click", kCancel}).Step({"end"});
    run.Step(Command(resources::ID_PROJECT_OPEN)).Step({"report", "not given"});
    Type(run, {{kProjectField, "Sample"}, {kScenarioField, "BaseCase"}});
    Type(run, {{kPromptedPassword, "not it either"}});
    run.Step({"box", kOk});
    Type(run, {{kPromptedPassword, kProjectPassword}});
    run.Step(Command(resources::ID_PROJECT_OPEN)).Step({"report", "opened"}).Step({"box", kNo}).Step(Command(resources::ID_PROJECT_CLOSE)).Step({"close"});
    report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("not given", "window"), ElementsAre("Start Page\t1"));
    EXPECT_THAT(report.Values("opened", "title"), ElementsAre(StartsWith("Sample (BaseCase) - ")));
    EXPECT_THAT(report.Values("not given", "box"), Contains(HasSubstr("Invalid password")));
    EXPECT_THAT(report.Values("opened", "box"), Contains(HasSubstr("The password is incorrect.")));

    // What the program wrote (settings, projects, users) keeps hashes, never the passwords.
    EXPECT_THAT(FilesHolding(run.DataHome(), "$argon2id$"), Not(IsEmpty()));
    for (const fs::path& folder : {run.Root() / "config", run.DataHome()})
        for (const char* password : {kUserPassword, kProjectPassword})
            EXPECT_THAT(FilesHolding(folder, password), IsEmpty()) << folder << " " << password;
}

TEST(SecurityRuns, WorkOfAKilledSessionIsSavedAndOpenedAtTheNextStart)
{
    ProgramRun run;
    FirstStart(run);
    // A recovery copy of the open project is written every minute.
    AddUserSettings(run, "Settings\\Backup", {"\"TimedRecovery\"=dword:00000001", "\"TimedRecoveryInterval\"=dword:00000001"});

    OpenProject(run, "Sample", "BaseCase");
    const std::string caption = "Sample (BaseCase) - Project View";
    run.Step({"choose", "Copy"})
        .Step({"context", kProjectView, caption, "Main Project", "", "Main Area", "FEED PUMP"})
        .Step({"choose", "Paste"})
        .Step({"context", kProjectView, caption, "Main Project", "", "Main Area"})
        .Step({"wait", "600000"});
    const fs::path recoveryCopy = run.DataHome() / "velmar" / "projects" / "Sample" / "BaseCase" / "specs.vl2";
    ProgramReport report = run.RunUntilCrash([&] { return fs::exists(recoveryCopy); });
    ASSERT_TRUE(fs::exists(recoveryCopy)) << report.output;

    // Save the cached work (over the stored scenario), then open it.
    run.Step({"box", kYes}).Step({"drive", "3120"}).Step({"click", kOk}).Step({"end"});
    run.Step({"box", kYes}).Step({"box", kYes});
    run.Step({"report", "recovered"}).Step({"box", kNo}).Step(Command(resources::ID_PROJECT_CLOSE)).Step({"close"});
    report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("recovered", "box"), Contains(StartsWith("Question\tLocally cached project information")));
    EXPECT_THAT(report.Values("recovered", "title"), ElementsAre(StartsWith("Sample (BaseCase) - ")));
    EXPECT_THAT(report.Tree("recovered", kProjectView), Contains(EndsWith("\t#1#FEED PUMP")));
}

} // namespace
