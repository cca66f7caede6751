// The title dialogs of new power-distribution and process-control items and the link dialogs,
// worked through the scripted responder as a user works them.
#include "basis/linkdialogs.h"
#include "basis/titledialogs.h"
#include "imports/list/listform.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "resources/dialogs.h"
#include "tests/platform/qt_test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::DialogActions;
using platform::DialogDriver;
using testing::ElementsAre;

// gtest builds the fixture anew for each test, so every test has its own responder and Boxes()
// counts from zero. A test queues its answers and script first and then calls DoModal, which plays
// them.
class BasisTreeDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
        // A problem the responder reports becomes a failure of the running test. ADD_FAILURE
        // doesn't stop the test, so the checks after it still run.
        m_dialogs->SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }

    // Scripts the next dialog: OK with nothing given, the box that refuses it answered, then
    // Cancel; stayed tells whether the dialog was still open after the refusal.
    void RefuseOkThenCancel(bool& stayed)
    {
        // The answer to the box is queued before the dialog starts, because the box comes up
        // inside the click on OK while DoModal is still running. The script writes to stayed
        // through a reference, so the caller's variable must live until DoModal returns.
        m_dialogs->AnswerNextBox(IDOK);
        m_dialogs->DriveNextDialog(DialogActions()
                                       .Click(IDOK)
                                       .Then([&stayed](CObject*, DialogDriver& driver) { stayed = driver.IsOpen(); })
                                       .Click(IDCANCEL));
    }

    velmar_test::ScriptedDialogs m_dialogs;
};

struct TitleCase
{
    // A factory and not a dialog, because the table is filled before any test runs, while the
    // dialog templates are registered only in SetUp.
    std::function<std::unique_ptr<CBasisTitleDlg>()> make;
    UINT templateId;
    int editId;
    const char* caption;
    const char* prompt;
};

// Caption and prompt are compared as exact text, so the prompt of the Specialty Center stands here
// without the article the others have.
const TitleCase kTitleDialogs[] = {
    {[] { return std::make_unique<CAddLinePDDlg>(); }, 268, 1013, "Add Transmission Line",
     "Please enter the name of the Transmission Line:"},
    {[] { return std::make_unique<CaddPDMainDlg>(); }, 269, 1014, "Add Main Substation",
     "Please enter the name of the Main Substation:"},
    {[] { return std::make_unique<CAddPDUnitDlg>(); }, 270, 1016, "Add Unit Substation",
     "Please enter the name of the Unit Substation:"},
    {[] { return std::make_unique<CAddPCopsDlg>(); }, 274, 1017, "Add Operator Center",
     "Please enter the name of the Operator Center:"},
    {[] { return std::make_unique<CaddPCctlDlg>(); }, 275, 1018, "Add Control Center",
     "Please enter the name of the Control Center:"},
    {[] { return std::make_unique<CAddPCPLCDlg>(); }, 276, 1019, "Add PLC Center", "Please enter the name of the PLC Center:"},
    {[] { return std::make_unique<CAddPCSPCDLG>(); }, 277, 1020, "Add Specialty Center",
     "Please enter the name of Specialty Center:"},
};

TEST_F(BasisTreeDialogs, ATitleTakesFifteenCharactersAtMost)
{
    for (const TitleCase& c : kTitleDialogs) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<CBasisTitleDlg> dialog = c.make();
        platform::DialogSnapshot shown;
        // Sixteen letters, A to P, are typed. The snapshot is taken before OK, so it shows what
        // the edit control itself kept, A to O, and not just what the dialog handed back.
        m_dialogs->DriveNextDialog(DialogActions()
                                       .Type(c.editId, "ABCDEFGHIJKLMNOP")
                                       .Then([&](CObject*, DialogDriver& driver) { shown = driver.Snapshot(); })
                                       .Click(IDOK),
                                   c.templateId);
        // The script runs inside DoModal, so shown is filled only once this call has returned.
        EXPECT_EQ(dialog->DoModal(), IDOK);
        EXPECT_EQ(dialog->m_title, "ABCDEFGHIJKLMNO");
        EXPECT_EQ(shown.caption, c.caption);
        // This one is an ASSERT because the next line dereferences the control.
        ASSERT_NE(shown.Find(c.editId), nullptr);
        EXPECT_EQ(shown.Find(c.editId)->text, "ABCDEFGHIJKLMNO") << "the sixteenth character is not taken";
        // The prompt is looked for by its text among all controls, since the table gives no
        // control id for it.
        bool prompted = false;
        for (const platform::ControlSnapshot& control : shown.controls)
            prompted = prompted || control.text == c.prompt;
        EXPECT_TRUE(prompted);
    }
}

TEST_F(BasisTreeDialogs, AnEmptyTitleIsRefusedAndABlankPasses)
{
    CAddPDUnitDlg empty;
    bool stayed = false;
    RefuseOkThenCancel(stayed);
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    // The count is asserted first because the next line indexes the boxes.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Specify a valid title before continuing.");

    CAddPCopsDlg blank;
    m_dialogs->DriveNextDialog(DialogActions().Type(1017, " ").Click(IDOK));
    EXPECT_EQ(blank.DoModal(), IDOK);
    // The single space comes back untrimmed. The count of boxes staying at 1 shows that no second
    // refusal came up for it.
    EXPECT_EQ(blank.m_title, " ");
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);
}

// Candidates "<text>" with the object name "obj<n>" and class id 2277.
CStrList Candidates(int count)
{
    CStrList list;
    for (int i = 0; i < count; ++i) {
        // The string starts empty on each pass, for list_append adds to what is there. For i = 2
        // it ends with the two elements "UNIT 2" and "obj2".
        CString candidate;
        list_append(candidate, ("UNIT " + std::to_string(i)).c_str());
        list_append(candidate, ("obj" + std::to_string(i)).c_str());
        list.AddTail(candidate, 2277);
    }
    return list;
}

// The chosen candidates as "<text>/<name>/<class>".
std::vector<std::string> Chosen(const CStrList& chosen)
{
    std::vector<std::string> lines;
    for (int i = 0; i < chosen.GetCount(); ++i) {
        // The pops take elements out of the string they are given, so they work on a local one.
        // With two elements in it, the first pop takes the text and leaves the name for the last
        // pop.
        CString list = chosen.GetAt(i), first, last;
        list_pop_first(list, first);
        list_pop_last(list, last);
        lines.push_back(first.str() + "/" + last.str() + "/" + std::to_string(chosen.GetDataAt(i)));
    }
    return lines;
}

TEST_F(BasisTreeDialogs, ALinkDialogReturnsTheChosenLinesInListOrder)
{
    CLinkCSPDDlg dialog(Candidates(5));
    platform::DialogSnapshot shown;
    // The lines are selected in the order 4, 0, 2 and each selection adds to the earlier ones. The
    // result must come back as 0, 2, 4, the order of the list.
    m_dialogs->DriveNextDialog(DialogActions()
                                   .Then([&](CObject*, DialogDriver& driver) { shown = driver.Snapshot(); })
                                   .Select(1026, 4)
                                   .Select(1026, 0)
                                   .Select(1026, 2)
                                   .Click(IDOK),
                               287);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(Chosen(dialog.m_chosen), ElementsAre("UNIT 0/obj0/2277", "UNIT 2/obj2/2277", "UNIT 4/obj4/2277"));
    EXPECT_EQ(shown.caption, "Links To Power Distribution");
    ASSERT_NE(shown.Find(1026), nullptr);
    // The list box shows only the text of each candidate. The object name reaches the result
    // without being displayed.
    EXPECT_THAT(shown.Find(1026)->items, ElementsAre("UNIT 0", "UNIT 1", "UNIT 2", "UNIT 3", "UNIT 4"));
}

TEST_F(BasisTreeDialogs, EveryChosenLineComesBackBeyondNinetyNine)
{
    CLinkAreatoPDDLG dialog(Candidates(150));
    DialogActions actions;
    // All 150 lines are selected in one script, so the last, number 149, lies well past the
    // ninety-ninth.
    for (int line = 0; line < 150; ++line)
        actions.Select(1022, line);
    m_dialogs->DriveNextDialog(actions.Click(IDOK), 280);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::vector<std::string> chosen = Chosen(dialog.m_chosen);
    ASSERT_EQ(chosen.size(), 150u);
    EXPECT_EQ(chosen.back(), "UNIT 149/obj149/2277");
}

TEST_F(BasisTreeDialogs, NothingChosenShowsTheMessageAndCancelLeavesEmpty)
{
    struct Case
    {
        std::function<std::unique_ptr<CBasisLinkDlg>(const CStrList&)> make;
        int listId;
        const char* message;
    };
    const Case cases[] = {
        {[](const CStrList& c) { return std::make_unique<CLinkPCtoAreaDlg>(c); }, 1024, "Select an Area from the list"},
        {[](const CStrList& c) { return std::make_unique<CLinkPCtoPDDlg>(c); }, 1023,
         "Select a Process Control Item from the list"},
        {[](const CStrList& c) { return std::make_unique<CLinkCSPCDlg>(c); }, 1027,
         "Select a Process Control Item from the list"},
        {[](const CStrList& c) { return std::make_unique<CLinkPBAreaDlg>(c); }, 1033, "Select an Area from the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A list with candidates and an empty one: OK asks for a choice, only Cancel leads out.
        for (int count : {3, 0}) {
            std::unique_ptr<CBasisLinkDlg> dialog = c.make(Candidates(count));
            // The responder keeps its boxes over all eight passes, four dialogs with two lists
            // each, so each pass compares with the count it started from.
            const std::size_t boxes = m_dialogs->Boxes().size();
            bool stayed = false;
            RefuseOkThenCancel(stayed);
            EXPECT_EQ(dialog->DoModal(), IDCANCEL);
            EXPECT_TRUE(stayed);
            // Cancel must leave the result empty for the list of three candidates as well as for
            // the empty one.
            EXPECT_TRUE(dialog->m_chosen.IsEmpty());
            ASSERT_EQ(m_dialogs->Boxes().size(), boxes + 1);
            EXPECT_EQ(m_dialogs->Boxes().back().text, c.message);
        }
    }
}

TEST_F(BasisTreeDialogs, ADoubleClickOnALineChoosesIt)
{
    CLinkPBAreaDlg dialog(Candidates(3));
    m_dialogs->DriveNextDialog(DialogActions().DoubleClick(1033, 1), 357);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(Chosen(dialog.m_chosen), ElementsAre("UNIT 1/obj1/2277"));
}

TEST(ListForm, ElementsComeBackWholeFromEitherEnd)
{
    CString list;
    ASSERT_TRUE(list_append(list, "Area (GRADE 1.2)"));
    ASSERT_TRUE(list_append(list, ""));
    ASSERT_TRUE(list_append(list, "Item 7"));
    // The hex escape ends before the n, which is no hex digit. The refused element must leave the
    // list as it was, so "Item 7" is still the last one popped below.
    EXPECT_FALSE(list_append(list, "bad\x1Fname")) << "an element may not hold the separator";
    CString first, last;
    ASSERT_TRUE(list_pop_last(list, last));
    EXPECT_EQ(last, "Item 7");
    ASSERT_TRUE(list_pop_first(list, first));
    EXPECT_EQ(first, "Area (GRADE 1.2)");
    // With both ends popped, the empty element is what remains, and popping it succeeds. The end
    // of a list is told by the return value, as in the next two checks, and not by an empty text.
    ASSERT_TRUE(list_pop_first(list, first));
    EXPECT_EQ(first, "") << "an empty element counts";
    EXPECT_FALSE(list_pop_first(list, first));
    EXPECT_FALSE(list_pop_last(list, last));
}

} // namespace
