// Specification tables by code: which editor each code gets (a modal stream table, a window that
// stays open, our text editor waited for), what the windows write, the follow-ups of a saved
// window and of a commit, the library remarks under their lock and the sizing selections.
#include "tests/controller/companion_fakes.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/simulator_files.h"
#include "tests/controller/specs_editor_script.h"
#include "tests/platform/fault_injection.h"

#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "imports/base_object/genericobject.h"
#include "imports/component_selection/projectselection.h"
#include "imports/dialogs/remarksdlg.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/error_message/errmsg.h"
#include "imports/file_lock/filesafe.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specwnd.h"
#include "palettes/palettetrees.h"
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace specifications_test {

TEST(SpecificationKinds, TheTableNamesEachKindAndOnlyThreeTablesAreStreamBased)
{
    struct Case
    {
        int code;
        int found;
        const char* name;
        int unitSystems;
        int category;
        int streams;
    };
    // Only 1805, 2005 and 1905 are stream tables. The last row is a code without a table: the
    // answer is 0, the name is empty and both numbers are -1.
    const Case cases[] = {
        {1805, 1, "Raw Material Specifications", 1, 8, 1}, {2005, 1, "Utility Specifications", 1, 10, 1},
        {1905, 1, "Product Specifications", 1, 9, 1},     {2205, 1, "Basis for Capital Costs", 1, 3, 0},
        {2902, 1, "Sizing Selection", 0, 31, 0},           {22014, 1, "Fittings", 1, 25, 0},
        {24026, 1, "Indexing Library", 0, 13, 0},          {2206, 0, "", -1, -1, 0},
    };
    for (const Case& c : cases) {
        // The outputs are made anew for each row, so a value from the row before cannot pass for
        // an answer.
        int unitSystems = -1;
        int category = -1;
        CString name;
        EXPECT_EQ(ZovShell::BasisOps::GetSpecTableName(c.code, unitSystems, category, name), c.found) << c.code;
        EXPECT_EQ(name, c.name) << c.code;
        EXPECT_EQ(unitSystems, c.unitSystems) << c.code;
        EXPECT_EQ(category, c.category) << c.code;
        int streams = -1;
        // The return value is 1 for every row, even for the unknown code 2206. Whether the table
        // is stream based is told only through the second argument, so a caller must not branch on
        // the return value.
        EXPECT_EQ(ZovShell::IsStreamSpecCode(c.code, streams), 1);
        EXPECT_EQ(streams, c.streams) << c.code;
    }
}

// Each test starts with the project Plant open. Its helpers work on the windows as a user would
// and read the stored values back apart from them.
class SpecificationsTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreWithMainArea("Plant", "US_Metric");
        ASSERT_EQ(Open("Plant"), 1);
    }
    void TearDown() override
    {
        // The windows edit the project's files, so they are closed before the base class takes the
        // project and its folder down. The user mode is set through a free function and would last
        // beyond the test that changed it, so it is put back to 0 here.
        ZovShell::BasisOps::CloseSpecWindows();
        ErrMsgDll_SetUserMode(0);
        LifecycleTest::TearDown();
    }
    static std::vector<CvlSpecWindow*> Windows() { return CvlSpecWindow::OpenWindows(); }
    // Chooses the value in the window's list and types the text, as the user would.
    static void TypeInWindow(CvlSpecWindow& window, const char* name, const char* text)
    {
        auto* list = static_cast<CListBox*>(window.GetDlgItem(CvlSpecsEditorDialog::IDC_VALUES));
        // An ASSERT in a helper leaves only the helper. The test itself runs on, so its later
        // expectations may fail as well.
        ASSERT_NE(list, nullptr);
        const int index = list->FindStringExact(-1, name);
        ASSERT_GE(index, 0) << name;
        list->SetCurSel(index);
        // SetCurSel changes the selection without notifying the parent, unlike a click. The
        // notification is therefore sent by hand; without it the window would not learn which
        // value the text typed next belongs to.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(CvlSpecsEditorDialog::IDC_VALUES, LBN_SELCHANGE), 0);
        window.SetDlgItemText(CvlSpecsEditorDialog::IDC_VALUE, text);
    }
    // Reads the value through a project and a table object of its own rather than through an open
    // window, so text that was typed but not saved does not count as the stored value.
    static CString SpecValue(int code, const char* slot)
    {
        CvlProject project(0, "Plant", "BaseCase");
        CString value;
        CvlProjectConfig(&project, code).GetValue(slot, value);
        return value;
    }
    // Gives the name of the first entry that may be edited, or an empty string when there is none.
    // Callers assert that it is not empty before they type, and so need not depend on a particular
    // value name.
    static std::string FirstEditable(const CvlSpecWindow& window)
    {
        for (const auto& entry : window.Entries())
            if (entry.editable)
                return entry.name.str();
        return std::string();
    }
};

TEST_F(SpecificationsTest, AStreamTableIsEditedModallyAndEveryOtherTableInAWindowThatStaysOpen)
{
    // The script types nothing and presses OK. It has to be queued before the call, because a
    // modal dialog runs inside EditSpecByCode and would find no answer otherwise.
    m_dialogs->DriveNextDialog(SpecsEditorAnswer({}), CvlSpecsEditorDialog::IDD);
    EXPECT_EQ(m_shell->EditSpecByCode(1805), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u) << "the raw materials are a stream table: modal";
    EXPECT_TRUE(Windows().empty());

    struct Case
    {
        int code;
        std::size_t windows;
    };
    // The windows are not closed between the rows, so the expected count grows: 1 after 2205, 2
    // after 2105 and 3 after 2405. The newest window is the last in the list.
    for (const Case& c : {Case{2205, 1}, Case{2105, 2}, Case{2405, 3}}) {
        EXPECT_EQ(m_shell->EditSpecByCode(c.code), 1) << c.code;
        ASSERT_EQ(Windows().size(), c.windows) << c.code;
        EXPECT_EQ(Windows().back()->Code(), c.code);
        EXPECT_TRUE(Windows().back()->LibraryFile().empty()) << "a project's table";
    }
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u) << "a window asks nothing modally";
    EXPECT_EQ(m_shell->EditSpecByCode(99999), 0) << "no table of that code";
    // The refused code has neither opened a window nor closed one of the three.
    EXPECT_EQ(Windows().size(), 3u);
}

TEST_F(SpecificationsTest, AWindowWritesWhatWasTypedOnlyWhenSavedAndClosesWithTheProject)
{
    ASSERT_EQ(m_shell->EditSpecByCode(2205), 1);
    ASSERT_EQ(Windows().size(), 1u);
    CvlSpecWindow& first = *Windows().front();
    const std::string slot = FirstEditable(first);
    ASSERT_FALSE(slot.empty());
    const CString before = SpecValue(2205, slot.c_str());
    TypeInWindow(first, slot.c_str(), "closed unsaved");
    // Cancelling takes the window off the open list, so the reference first is not used after this
    // line. The value is read again from the project below.
    first.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(SpecValue(2205, slot.c_str()), before);

    ASSERT_EQ(m_shell->EditSpecByCode(2205), 1);
    // The reference is taken from the list again, since this is a new window on the same table.
    CvlSpecWindow& second = *Windows().front();
    TypeInWindow(second, slot.c_str(), "saved 42");
    // Another edit of the same table meanwhile: the window reads it again, keeping the typing.
    m_shell->RefreshGridDocuments();
    second.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Windows().empty());
    // rfind with position 0 finds the text only at the very start, so this is a prefix test: the
    // stored value must begin with what was typed and may carry more after it.
    EXPECT_EQ(std::string(SpecValue(2205, slot.c_str()).str()).rfind("saved 42", 0), 0u)
        << SpecValue(2205, slot.c_str()).c_str();

    ASSERT_EQ(m_shell->EditSpecByCode(2305), 1);
    EXPECT_EQ(Windows().size(), 1u);
    // The window on 2305 is left open on purpose, so that closing the project is the only thing
    // that can remove it.
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    EXPECT_TRUE(Windows().empty()) << "a window edits the project's files and goes with them";
}

TEST_F(SpecificationsTest, AWindowWhoseSaveFailsSaysWhyAndStaysOpenForAnotherSave)
{
    ASSERT_EQ(m_shell->EditSpecByCode(2205), 1);
    ASSERT_EQ(Windows().size(), 1u);
    CvlSpecWindow& window = *Windows().front();
    const std::string slot = FirstEditable(window);
    ASSERT_FALSE(slot.empty());
    TypeInWindow(window, slot.c_str(), "saved 42");
    // The answer is queued before the save because the message box is shown while the OK command
    // is still being handled.
    m_dialogs->AnswerNextBox(IDOK);
    {
        // The limit holds only within this block. The save inside it fails, and the second save
        // below runs without the limit.
        FileSizeLimit diskFull(64);
        window.SendMessage(WM_COMMAND, IDOK, 0);
    }
    ASSERT_EQ(Windows().size(), 1u) << "the typing is not lost";
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    const std::string text = m_dialogs->Boxes().back().text.str();
    EXPECT_EQ(text.rfind("The specifications could not be saved.", 0), 0u) << text;
    EXPECT_NE(text.find("\n\n"), std::string::npos) << "the object files' reason follows: " << text;

    // Nothing is typed again before this second save, so the value found afterwards can only come
    // from the text the window kept. The box count stays at 1, which shows that the successful
    // save raised no message.
    window.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(std::string(SpecValue(2205, slot.c_str()).str()).rfind("saved 42", 0), 0u);
}

TEST_F(SpecificationsTest, AWindowHostedAsAPaneLivesInsideItsHost)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr));
    CvlProject project(0, "Plant", "BaseCase");
    // The table object is handed over to the window, but it is built on a pointer to the local
    // project, which must therefore outlive the pane.
    CvlSpecWindow* pane = CvlSpecWindow::Open(std::make_unique<CvlProjectConfig>(&project, 2205), nullptr, "", &host);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetParent(), &host);
    EXPECT_NE(pane->GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(pane->Code(), 2205);
    // The refused code gives a null pointer and leaves the first pane alone, so a caller has to
    // check the result before using it.
    EXPECT_EQ(CvlSpecWindow::Open(std::make_unique<CvlProjectConfig>(&project, 99999), nullptr, "", &host), nullptr)
        << "no table of that code";
    // The host is destroyed by hand while project still exists. Left to the end of the scope it
    // would go after project, since locals are destroyed in reverse order and host was declared
    // first.
    host.DestroyWindow();
    EXPECT_TRUE(Windows().empty()) << "the pane goes with its host";
}

TEST_F(SpecificationsTest, TheInputUnitsAreReadOnlyOutsideTheProjectsMaking)
{
    ASSERT_EQ(m_shell->EditSpecByCode(2229), 1);
    ASSERT_EQ(Windows().size(), 1u);
    const auto& entries = Windows().front()->Entries();
    // none_of is true for an empty range, so without this check a window that listed nothing would
    // pass as read-only.
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const auto& entry) { return entry.editable; }));
}

TEST_F(SpecificationsTest, ABasisDataFileOpensInOurTextEditorWhichIsWaitedFor)
{
    CompanionFakes fakes(m_sandbox.Path("programs"));
    fakes.MakeSourceDir();
    const std::string finished = m_sandbox.Path("editor-finished");
    // The fake editor sleeps for 0.2 seconds and only then creates the marker file. If the shell
    // went on without waiting, the marker would not yet be there when the test looks for it.
    fakes.Add("VLEDIT32.EXE", "sleep 0.2; : > '" + finished + "'");
    const std::string fittings = platform::PathJoin(Working("Plant"), "FITSPC.DAT");

    // The file does not exist yet, so no editor is started.
    EXPECT_EQ(m_shell->EditSpecByCode(22014), 0) << "a missing file is passed over";
    EXPECT_TRUE(fakes.Arguments("VLEDIT32.EXE").empty());

    ASSERT_TRUE(platform::WriteFileAtomically(fittings, "TABLE FITTINGS\n"));
    // The answer is 0 here as well, although the editor did run. The return value does not tell
    // the two cases apart; the recorded arguments do.
    EXPECT_EQ(m_shell->EditSpecByCode(22014), 0);
    EXPECT_TRUE(platform::FileExists(finished)) << "the editor was waited for";
    const std::vector<std::string> arguments = fakes.Arguments("VLEDIT32.EXE");
    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), fittings);
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "-R"), 0) << "editable, not the read-only viewer";
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(SpecificationsTest, ASavedDesignCriteriaWindowMarksThePremappedBlocksForANewPremap)
{
    // Two blocks are set up, of which only C1 has a pre-map record. B9 is there to show that
    // marking changes existing records and does not create new ones.
    simfiles::WriteProcessFile({{"Section 1", {{"C1", "COLUMN", ""}, {"B9", "PUMP", ""}}}});
    simfiles::WriteRecord("zovproc", "PREMAP#C1-configure", {{"configure", "TOWER+REB"}, {"update", "no"}});
    // Code 2205 is tried first and must leave update at "no". After that, a "yes" can only come
    // from the call with 2105, which also adds the "design criteria" slot and leaves the configure
    // slot as it was.
    m_shell->OnPostprocessStmDocument(2205);
    EXPECT_EQ(simfiles::ReadSlot("zovproc", "PREMAP#C1-configure", "update"), "no") << "not the design criteria";
    m_shell->OnPostprocessStmDocument(2105);
    EXPECT_EQ(simfiles::ReadSlot("zovproc", "PREMAP#C1-configure", "update"), "yes");
    EXPECT_EQ(simfiles::ReadSlot("zovproc", "PREMAP#C1-configure", "design criteria"), "Design Criteria");
    EXPECT_EQ(simfiles::ReadSlot("zovproc", "PREMAP#C1-configure", "configure"), "TOWER+REB");
    EXPECT_FALSE(simfiles::HasRecord("zovproc", "PREMAP#B9-configure")) << "a block not pre-mapped stays so";
}

TEST_F(SpecificationsTest, CommittingTheUtilitiesReloadsThemEvenWhenTheCommitFails)
{
    // The record is written behind the shell's back, so the shell's utility list can know "Steam
    // 40" only by reading the table again as part of the commit.
    simfiles::WriteRecord("UTILITY", "Process Utilities Description", {{"Steam 40", "low pressure steam"}});
    EXPECT_EQ(ZovShell::BasisOps::CommitSpecByCode(*m_shell, 2005), 1);
    ASSERT_NE(m_shell->GetProcessUtilities(), nullptr);
    EXPECT_GE(m_shell->GetProcessUtilities()->Find("Steam 40"), 0);

    // Without its record the table cannot be opened: the commit fails, the list still follows.
    ASSERT_TRUE(_vl_ld_32("UTILITY"));
    _vl_ld_25("UTILITY", "Process Utilities Description");
    ASSERT_TRUE(_vl_ld_34("UTILITY"));
    // The commit answers 0, yet the next line no longer finds "Steam 40". The reload must
    // therefore not depend on the commit's success, or the shell would go on offering a utility
    // that is gone.
    EXPECT_EQ(ZovShell::BasisOps::CommitSpecByCode(*m_shell, 2005), 0);
    EXPECT_EQ(m_shell->GetProcessUtilities()->Find("Steam 40"), -1);

    m_shell->CloseProject(0);
    EXPECT_EQ(ZovShell::BasisOps::CommitSpecByCode(*m_shell, 2005), 0) << "no project";
}

// Works on a library file instead of a project. The shell finds the library through the palette's
// current file path, so the palette has to be set up before a library call is made.
class LibrarySpecificationsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(platform::MakeFolders(m_sandbox.Path("lib")));
        // The path is kept without its extension, which is how the object classes and the palette
        // take it; on disk the file is PUMPS.tjq.
        m_library = m_sandbox.Path("lib/PUMPS");
        ASSERT_TRUE(CvlGenericObject(0, m_library.c_str(), "Project Remarks", 1).Commit());
        CvlGenericObject basis(0, m_library.c_str(), "Capital Costs Basis", 1);
        ASSERT_TRUE(basis.SetValue("Bulks Suppressed", "N"));
        ASSERT_TRUE(basis.Commit());
        m_palette = std::make_unique<CDevOptions>(m_shell.get());
        m_palette->SetCurrentFilePath(m_library.c_str());
    }
    void TearDown() override
    {
        // The palette was made with a pointer to the shell, so it has to go before the base class
        // takes the shell down.
        m_palette.reset();
        ShellTest::TearDown();
    }
    // Reads the record through a new object, so the answer does not come from the dialog that
    // edited it.
    std::string Remarks() const
    {
        CString text;
        CvlGenericObject(0, m_library.c_str(), "Project Remarks").GetValue("Remarks", text);
        return text.str();
    }
    std::string m_library;
    std::unique_ptr<CDevOptions> m_palette;
};

TEST_F(LibrarySpecificationsTest, RemarksAreRefusedWhileTheLibraryIsLockedAndSavedUnderTheLockOtherwise)
{
    const std::string file = m_library + ".tjq";
    const std::string before = platform::ReadWholeFile(file).value_or("");
    {
        // Stands for another user holding the library. The lock lasts until the end of this block;
        // the edit after it succeeds because the lock is gone by then.
        CvlFileSafe other(file.c_str(), 2, "lck");
        ASSERT_EQ(other.Lock(), 1);
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(m_shell->EditLibraryRemarks(), 0);
        ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
        EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
                  "You can't modify this item because either it is edited by another user \n"
                  "or you are editing another spec in this file.");
        EXPECT_TRUE(m_dialogs->Dialogs().empty());
        // The refusal comes before a dialog is shown and before the file is touched: no dialog was
        // recorded and the bytes are the same.
        EXPECT_EQ(platform::ReadWholeFile(file).value_or(""), before);
    }
    platform::DialogActions actions;
    actions.Then([](CObject* d, platform::DialogDriver& driver) {
        auto* dialog = static_cast<CStandInDialog*>(d);
        EXPECT_TRUE(driver.SetText(dialog->FieldId("Remarks"), "Checked against the vendor list"));
        EXPECT_TRUE(driver.Click(dialog->ButtonId("OK")));
    });
    m_dialogs->DriveNextDialog(actions);
    EXPECT_EQ(m_shell->EditLibraryRemarks(), 1);
    EXPECT_EQ(Remarks(), "Checked against the vendor list");
    EXPECT_FALSE(platform::FileExists(m_sandbox.Path("lib/PUMPS.lck"))) << "the lock is released";

    // Without the palette the shell has no library path and answers 0. TearDown resets the pointer
    // once more, which does nothing on an empty unique_ptr.
    m_palette.reset();
    EXPECT_EQ(m_shell->EditLibraryRemarks(), 0) << "no library palette";
}

TEST_F(LibrarySpecificationsTest, AWindowOnTheLibraryReportsItsFileWhenItCloses)
{
    std::unique_ptr<CvlObjectUI> editor;
    // Only the editor object is made here, without a window, to show that it already carries the
    // library's path, which the window opened below reports too.
    ASSERT_EQ(m_shell->CreateSpecEditor(2205, 0, editor), 1);
    EXPECT_EQ(editor->LibraryFile(), m_library);
    ASSERT_EQ(m_shell->EditSpecByCode(2205), 1);
    ASSERT_EQ(CvlSpecWindow::OpenWindows().size(), 1u);
    EXPECT_EQ(CvlSpecWindow::OpenWindows().front()->LibraryFile(), m_library);
    ASSERT_TRUE(m_palette->IsLibraryOpen());
    // The close notice is sent directly, with no window closing. The palette gives up its library
    // only when the path in the notice is its own; for a different path it stays open.
    m_shell->OnCloseStmDocument("lib/OTHER");
    EXPECT_TRUE(m_palette->IsLibraryOpen()) << "another library";
    m_shell->OnCloseStmDocument(m_library.c_str());
    EXPECT_FALSE(m_palette->IsLibraryOpen());
    // This fixture's TearDown does not close specification windows, so the test has to close the
    // one it opened.
    ZovShell::BasisOps::CloseSpecWindows();
}

TEST_F(LibrarySpecificationsTest, TheGlobalSelectionDropsOnlyALowerCaseLibraryExtension)
{
    struct Case
    {
        std::string path;
        std::string selectionFile;
    };
    const std::string folder = m_sandbox.Path("lib");
    // The first path loses its extension, so the selection goes with lib/PUMPS. The second keeps
    // .TJQ because the comparison is case-sensitive, and its selection goes with the full name.
    const Case cases[] = {
        {folder + "/PUMPS.tjq", folder + "/PUMPS"},
        {folder + "/FANS.TJQ", folder + "/FANS.TJQ"},
    };
    for (const Case& c : cases) {
        platform::DialogActions actions;
        actions.Then([](CObject* d, platform::DialogDriver&) {
            auto* list = static_cast<CListBox*>(static_cast<CDialog*>(d)->GetDlgItem(CSelectionDlg::IDC_COMPONENTS));
            ASSERT_NE(list, nullptr);
            // Only the first kind is unticked. Afterwards the first must read false and the last
            // true, which shows that the change was stored for that kind alone.
            list->SetSel(0, FALSE);
        });
        m_dialogs->DriveNextDialog(actions.Click(IDOK), CSelectionDlg::IDD);
        EXPECT_EQ(m_shell->EditSizingSelection(2901, c.path.c_str()), 1);
        const auto kinds = KindSelection(c.selectionFile).Read();
        ASSERT_FALSE(kinds.empty()) << c.path;
        EXPECT_FALSE(kinds.front().second) << c.path << ": the unticked kind is kept in " << c.selectionFile;
        EXPECT_TRUE(kinds.back().second) << c.path;
    }
    // The answer is 1 even though nothing is shown; the count of two dialogs comes from the two
    // rows above.
    EXPECT_EQ(m_shell->EditSizingSelection(2904, nullptr), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 2u) << "another code shows nothing";
}

TEST_F(SpecificationsTest, TheProjectSelectionIsShownOnlyToAUserWhenTheProjectAsksForIt)
{
    CStrList names, displays;
    names.AddTail("P-101");
    displays.AddTail("Feed pump");
    // The selection needs at least one component, so that an empty list cannot be the reason why
    // no dialog appears in the first two cases.
    ProjectSelection::Of("Plant", "BaseCase").populateProjectComponentList(names, displays);
    m_shell->SetProjectInfoValue("Map and select", "Yes");
    m_shell->SetProjectInfoValue("Review sizing selection", "Yes");
    // The conditions are tried one at a time: first the review is asked for but the mode is 1,
    // then the mode is 0 but the review is "No", and last both allow it. The answer is 1 in all
    // three, so it does not tell whether a dialog was shown.
    ErrMsgDll_SetUserMode(1);
    EXPECT_EQ(m_shell->EditSizingSelection(2903), 1);
    EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "automated";
    ErrMsgDll_SetUserMode(0);
    m_shell->SetProjectInfoValue("Review sizing selection", "No");
    EXPECT_EQ(m_shell->EditSizingSelection(2903), 1);
    EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "no review asked";
    m_shell->SetProjectInfoValue("Review sizing selection", "Yes");
    // Cancelling the dialog still counts as handled: the call answers 1.
    m_dialogs->AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(m_shell->EditSizingSelection(2903), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u);
    // The selection was reached by project and scenario name, not through an object of this test,
    // so it is dropped here to keep the feed pump out of later tests.
    ProjectSelection::ForgetAll();
}

} // namespace specifications_test
