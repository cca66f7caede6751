// The name-and-description dialog of new library files, run from its template and worked by a
// user: names that are not plain file names of the folder are refused with a message and the
// dialog stays open.
#include "imports/dialogs/librarynamedlg.h"

#include "resources/dialogs.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scripts a user's work on the dialog and checks what the caller gets back. The call to
// zov_dlgs_DevOptions_Duplicate returns only when the dialog has closed, so the actions and the
// answers to message boxes are queued before it. It returns 1 after OK and 0 after cancel, and
// writes the name and description only for OK. The names here are one text with a line per
// existing file, which the dialog splits for its list.
constexpr const char* kExistingLibraryNames = "Default\nPUMPS\nheat exchangers\n";

class LibraryNameDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both come before any dialog opens: Qt needs its application object before widgets, and
        // the dialog is built from a registered template.
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
    }
    velmar_test::ScriptedDialogs dialogs;
};

TEST_F(LibraryNameDialogTest, ShowsTheTitleAndExistingNamesAndHandsBackNameAndDescription)
{
    platform::DialogActions actions;
    // Runs while the dialog is open and before anything is typed, so it sees the initial state.
    actions.Then([](CObject*, platform::DialogDriver& driver) {
        const platform::DialogSnapshot shown = driver.Snapshot();
        EXPECT_EQ(shown.caption.str(), "Duplicate Pumps file based on PUMPS");
        const platform::ControlSnapshot* names = shown.Find(CLibraryNameDlg::kExistingNames);
        // Leaves only this lambda when it fails; the rest of the script still runs, so the dialog
        // gets closed.
        ASSERT_NE(names, nullptr);
        // Three lines give three items: the newline at the end adds no empty one.
        EXPECT_EQ(names->items, (std::vector<CString>{"Default", "PUMPS", "heat exchangers"}));
    });
    actions.Type(CLibraryNameDlg::kName, "PUMPS-2026").Type(CLibraryNameDlg::kDescription, "Pumps, 2026 prices");
    actions.Click(IDOK);
    dialogs->DriveNextDialog(actions, CLibraryNameDlg::IDD);

    CString name = "unchanged";
    CString description;
    EXPECT_EQ(zov_dlgs_DevOptions_Duplicate(nullptr, kExistingLibraryNames, name, description,
                                            "Duplicate Pumps file based on PUMPS", 1),
              1);
    EXPECT_EQ(name.str(), "PUMPS-2026");
    EXPECT_EQ(description.str(), "Pumps, 2026 prices");
    EXPECT_TRUE(dialogs->Boxes().empty());
}

TEST_F(LibraryNameDialogTest, NamesThatAreNotPlainUnusedFileNamesAreRefusedUntilAGoodOne)
{
    // An empty name has a message of its own. "pumps" is refused although the list holds "PUMPS",
    // so existing names are compared without regard to case.
    const struct
    {
        const char* name;
        const char* message;
    } refused[] = {
        {"../x", "\"../x\" is not a file name: a name cannot hold \"/\", \"\\\" or control characters, nor be \".\" "
                 "or \"..\"."},
        {"a/b", "\"a/b\" is not a file name: a name cannot hold \"/\", \"\\\" or control characters, nor be \".\" "
                "or \"..\"."},
        {"a\\b", "\"a\\b\" is not a file name: a name cannot hold \"/\", \"\\\" or control characters, nor be \".\" "
                 "or \"..\"."},
        {"..", "\"..\" is not a file name: a name cannot hold \"/\", \"\\\" or control characters, nor be \".\" "
               "or \"..\"."},
        {"", "Please enter a name for the library file."},
        {"pumps", "A library file named \"pumps\" already exists. Please enter another name."},
    };
    platform::DialogActions actions;
    for (const auto& c : refused) {
        // The box opens during the click on OK, so its answer has to be waiting before the script
        // runs.
        dialogs->AnswerNextBox(IDOK);
        actions.Type(CLibraryNameDlg::kName, c.name).Click(IDOK);
        actions.Then([](CObject*, platform::DialogDriver& driver) {
            EXPECT_TRUE(driver.IsOpen()) << "a refused name keeps the dialog open";
        });
    }
    // A dot inside a name is allowed; only the whole names "." and ".." are refused.
    actions.Type(CLibraryNameDlg::kName, "PUMPS.old").Click(IDOK);
    dialogs->DriveNextDialog(actions, CLibraryNameDlg::IDD);

    CString name;
    // No description is typed, so OK must replace this seed with an empty text.
    CString description = "unchanged";
    EXPECT_EQ(zov_dlgs_DevOptions_Duplicate(nullptr, kExistingLibraryNames, name, description, "New[Pumps]", 1), 1);
    EXPECT_EQ(name.str(), "PUMPS.old");
    EXPECT_EQ(description.str(), "");
    // One box for each refused name and none for the good one. A failure stops the test here,
    // before the loop indexes boxes that do not exist.
    ASSERT_EQ(dialogs->Boxes().size(), std::size(refused));
    for (std::size_t i = 0; i < std::size(refused); ++i)
        EXPECT_EQ(dialogs->Boxes()[i].text.str(), refused[i].message) << refused[i].name;
}

TEST_F(LibraryNameDialogTest, CancelHandsBackNothing)
{
    platform::DialogActions actions;
    // A name is typed first, so that cancelling has something to throw away.
    actions.Type(CLibraryNameDlg::kName, "NEW").Escape();
    dialogs->DriveNextDialog(actions, CLibraryNameDlg::IDD);
    CString name = "kept";
    CString description = "kept too";
    EXPECT_EQ(zov_dlgs_DevOptions_Duplicate(nullptr, kExistingLibraryNames, name, description, "Import - /tmp/x.tjq", 3), 0);
    EXPECT_EQ(name.str(), "kept");
    EXPECT_EQ(description.str(), "kept too");
}

} // namespace
