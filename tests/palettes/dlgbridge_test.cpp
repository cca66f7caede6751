#include "imports/dialog_bridge/dlgbridge.h"

#include "imports/dialog_bridge/modulehandles.h"
#include "imports/dialogs/editprojectdlg.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/dialogs/infodialogs.h"
#include "imports/registry/vlregistry.h"

#include "dialog_script.h"
#include "isolated_settings.h"

#include "imports/spec_mapping/mapoptionsdlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The address of a static gives a handle that is not null and stays the same for the whole run. No
// window stands behind it, so it is fit for comparing only.
HWND FakeMainWindow()
{
    static int marker;
    return reinterpret_cast<HWND>(&marker);
}

// Members are destroyed in reverse order, so the settings outlive the script. TearDown runs before
// either goes, which is why it can still ask the responder about its answers.
class DialogBridge : public ::testing::Test
{
protected:
    void SetUp() override { sysutil_set_main_window(FakeMainWindow()); }
    void TearDown() override
    {
        // The main window is set outside the fixture object, so it has to be cleared here or it
        // would carry over into the next test.
        sysutil_set_main_window(nullptr);
        // A leftover answer means that a wrapper returned without showing the dialog scripted for
        // it. Without this check such a wrapper could pass just by returning the expected number.
        EXPECT_TRUE(script.Responder().AllAnswersUsed());
    }

    IsolatedSettings settings;
    DialogScript script;
};

// A wrapper with one text in and out: what the caller holds after the dialog edits the field
// to "edited" and answers the given answer.
struct CopyBackCase
{
    // Used only to label failures; the function under test is the one in call.
    const char* wrapper;
    const char* field;  // the key of the edited field in the library's dialog
    int answer;
    // The wrapper's return value, which need not equal the answer: get_value turns answer 2 into
    // 1, and list_select turns answer 0 into 1.
    int result;
    const char* kept;   // the caller's text afterwards ("orig" before)
    // Binds the wrapper's other arguments, so that each row differs only in the text passed by
    // reference.
    std::function<int(CString&)> call;
};

TEST_F(DialogBridge, TextsComeBackOnlyOnTheStatedAnswers)
{
    const auto getValue = [](CString& v) { return dlgbridge_get_value("Title", "Prompt", 50, v); };
    const auto getPassword = [](CString& v) { return dlgbridge_get_password("Title", "Prompt", v); };
    const auto changePassword = [](CString& v) { return dlgbridge_change_password("user", v); };
    const auto setPassword = [](CString& v) { return dlgbridge_set_password(v); };
    const auto fileDialog = [](CString& v) { return dlgbridge_filedlg("Open", "*.ccp", 1, v); };
    const auto miscEdit = [](CString& v) { return dlgbridge_misc_edit("A\nB", v, "Title", 1, 0); };
    const auto saveAs = [](CString& v) { return dlgbridge_saveas_descr("A\nB", v, "describe", 0); };
    const auto compName = [](CString& v) { return dlgbridge_comp_name(v, "x", "y", "TAG"); };
    const auto listSelect = [](CString& v) { return dlgbridge_list_select("Title", "A\nB", v); };
    // Three outcomes are told apart: the edit is copied back, the text is emptied, or it stays
    // "orig". On answer 0 the value, password and file wrappers empty the text, while misc_edit,
    // saveas_descr and comp_name keep it. Answer 2 of get_value succeeds yet drops the edit, so a
    // result of 1 alone does not mean that the text was replaced.
    const std::vector<CopyBackCase> cases = {
        {"get_value", "value", 1, 1, "edited", getValue},
        {"get_value", "value", 0, 0, "", getValue},
        {"get_value", "value", 2, 1, "orig", getValue},
        {"get_password", "password", 1, 1, "edited", getPassword},
        {"get_password", "password", 0, 0, "", getPassword},
        {"change_password", "password", 1, 1, "edited", changePassword},
        {"change_password", "password", 0, 0, "", changePassword},
        {"set_password", "password", 1, 1, "edited", setPassword},
        {"set_password", "password", 0, 0, "", setPassword},
        {"filedlg", "path", 1, 1, "edited", fileDialog},
        {"filedlg", "path", 0, 0, "", fileDialog},
        {"misc_edit", "value", 1, 1, "edited", miscEdit},
        {"misc_edit", "value", 0, 0, "orig", miscEdit},
        {"saveas_descr", "name", 1, 1, "edited", saveAs},
        {"saveas_descr", "name", 0, 0, "orig", saveAs},
        {"comp_name", "name", 1, 1, "edited", compName},
        {"comp_name", "name", 0, 0, "orig", compName},
        {"list_select", "value", 0, 1, "edited", listSelect},
    };
    for (const CopyBackCase& c : cases) {
        // The field is edited in every row, even those that answer 0. A kept text of "orig"
        // therefore shows that the wrapper dropped an edit, not that there was none.
        script.Answer(c.answer, {{c.field, "edited"}});
        CString text = "orig";
        EXPECT_EQ(c.call(text), c.result) << c.wrapper << " answer " << c.answer;
        EXPECT_EQ(text.str(), c.kept) << c.wrapper << " answer " << c.answer;
    }
}

TEST_F(DialogBridge, DialogsAreOwnedByTheMainWindowAndSeeBoundedCopies)
{
    // Longer than the dialog's buffer on purpose. Nobody edits the name, yet answer 1 copies the
    // buffer back, so the caller's 300 characters shrink to 127.
    CString value(std::string(300, 'v'));
    script.Answer(1, {}, {}, [](CStandInDialog& d) {
        EXPECT_EQ(d.Owner(), FakeMainWindow());
        EXPECT_EQ(d.Get("name").GetLength(), 127);  // a 128-byte buffer
        EXPECT_FALSE(d.Set("existing", "x"));        // the list is only read
    });
    EXPECT_EQ(dlgbridge_saveas_descr("A\nB", value, "describe", 0), 1);
    EXPECT_EQ(value.str(), std::string(127, 'v'));
    EXPECT_EQ(script.LastDialogName().str(), "zov_dlgs_saveas_descr");

    CString path = "keep?";
    // Setting 400 characters succeeds in the dialog, but only 255 reach the caller, which is what
    // a 256-byte buffer holds beside its terminator.
    script.Answer(1, {{"path", std::string(400, 'p')}});
    EXPECT_EQ(dlgbridge_filedlg("Save", "*.*", 0, path), 1);
    EXPECT_EQ(path.GetLength(), 255);
}

TEST_F(DialogBridge, MultiTextWrappersCopyBackByTheirRules)
{
    // The item report gives back its option and report name on OK and keeps both on Cancel.
    CString first = "1", second = "2";
    script.Responder().DriveNextDialog(
        platform::DialogActions().Type(CItemReportDlg::kOption, "one").Type(CItemReportDlg::kReportName, "two").Enter(),
        CItemReportDlg::IDD);
    EXPECT_EQ(dlgbridge_item_report(first, second), 1);
    // Joining the texts checks both at once and would also reveal a swap, which would read
    // "twoone".
    EXPECT_EQ(first.str() + second.str(), "onetwo");
    // The report name is typed before Escape, so the unchanged "onetwo" below proves that the edit
    // was discarded.
    script.Responder().DriveNextDialog(
        platform::DialogActions().Type(CItemReportDlg::kReportName, "three").Escape(), CItemReportDlg::IDD);
    EXPECT_EQ(dlgbridge_item_report(first, second), 0);
    EXPECT_EQ(first.str() + second.str(), "onetwo");

    // The user password entries give back both texts on 1 and empty both on 0.
    CString user = "anna", password = "old";
    script.Answer(1, {{"user", "bert"}, {"password", "secret"}});
    EXPECT_EQ(dlgbridge_get_user_password("anna\nbert", user, password), 1);
    EXPECT_EQ(user.str() + "/" + password.str(), "bert/secret");
    // Starts from "bert" and "secret" left by the call above, so the lone slash expected below
    // means that the wrapper emptied both texts.
    script.Answer(0, {{"user", "carl"}});
    EXPECT_EQ(dlgbridge_new_user_password(user, password), 0);
    EXPECT_EQ(user.str() + "/" + password.str(), "/");
}

TEST_F(DialogBridge, MapFunctionGivesBackTheOptionsChosenAndKeepsThemOnCancel)
{
    CString text = "Selected Items";
    int scope = 0, mapAndSelect = 1, interaction = 0, review = 0, evaluate = 0, autoMap = 0;
    std::int16_t basis = 3;
    // The snapshot is taken before any control is touched, so it shows how the caller's values
    // arrive: basis 3 as selection 3 and mapAndSelect 1 as a checked box.
    script.Responder().DriveNextDialog(platform::DialogActions()
                                           .Then([](CObject*, platform::DialogDriver& driver) {
                                               const platform::DialogSnapshot shown = driver.Snapshot();
                                               EXPECT_EQ(shown.Find(CMapOptionsDlg::kScopeText)->text, "Selected Items");
                                               EXPECT_EQ(shown.Find(CMapOptionsDlg::kMapBasis)->selection, 3);
                                               EXPECT_EQ(shown.Find(CMapOptionsDlg::kMapAndSelect)->check, BST_CHECKED);
                                           })
                                           .Check(CMapOptionsDlg::kAllItems)
                                           .Select(CMapOptionsDlg::kMapBasis, 4)
                                           .Check(CMapOptionsDlg::kMapAndSelect, BST_UNCHECKED)
                                           .Check(CMapOptionsDlg::kMapAndEvaluate)
                                           .Enter(),
                                       CMapOptionsDlg::IDD);
    EXPECT_EQ(dlgbridge_map_function(text, scope, mapAndSelect, interaction, basis, review, evaluate, autoMap), 1);
    // Scope goes from 0 to 1, basis from 3 to 4, mapAndSelect from 1 to 0 and evaluate from 0 to
    // 1. Interaction was not touched and must stay 0.
    EXPECT_EQ(std::vector<int>({scope, basis, mapAndSelect, evaluate, interaction}), std::vector<int>({1, 4, 0, 1, 0}));

    // Selects basis 0 and then cancels, so the caller must still hold the 4 from the first call.
    script.Responder().DriveNextDialog(
        platform::DialogActions().Select(CMapOptionsDlg::kMapBasis, 0).Escape(), CMapOptionsDlg::IDD);
    EXPECT_EQ(dlgbridge_map_function(text, scope, mapAndSelect, interaction, basis, review, evaluate, autoMap), 0);
    EXPECT_EQ(basis, 4);
}

TEST_F(DialogBridge, EvaluationChoicesFollowTheDisplayResultsSetting)
{
    CString first = "a", second = "b";
    int c1 = 0, c2 = 0, c3 = 0;

    // Not set: the dialog is shown, and its choices and report name come back when confirmed.
    script.Responder().DriveNextDialog(
        platform::DialogActions().Check(CEvalProcessDlg::kInvestment).Type(CEvalProcessDlg::kReportName, "R").Enter(),
        CEvalProcessDlg::IDD);
    EXPECT_EQ(dlgbridge_eval_process(first, second, 1, 0, c1, c2, c3), 1);
    // The investment box comes back in the third choice. The report name goes into the second text
    // only, and the first stays "a".
    EXPECT_EQ(std::vector<int>({c1, c2, c3}), std::vector<int>({0, 0, 1}));
    EXPECT_EQ(first.str(), "a");
    EXPECT_EQ(second.str(), "R");

    // Another box is checked before Escape, so the choices must remain 0, 0, 1 from the confirmed
    // call.
    script.Responder().DriveNextDialog(
        platform::DialogActions().Check(CEvalProcessDlg::kOperatingCosts).Escape(), CEvalProcessDlg::IDD);
    EXPECT_EQ(dlgbridge_eval_process(first, second, 1, 0, c1, c2, c3), 0);
    EXPECT_EQ(std::vector<int>({c1, c2, c3}), std::vector<int>({0, 0, 1}));
    EXPECT_EQ(second.str(), "R");

    // Set to 0: nothing is shown and every choice is 1.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "DisplayResults", 0));
    // Two dialogs have been shown by now, so the count is compared with this value rather than
    // with zero.
    const std::size_t shown = script.DialogsShown();
    // c3 is still 1 from the first call; clearing all three makes sure that the ones expected
    // below come from this call.
    c1 = c2 = c3 = 0;
    EXPECT_EQ(dlgbridge_eval_process(first, second, 1, 0, c1, c2, c3), 1);
    EXPECT_EQ(std::vector<int>({c1, c2, c3}), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(script.DialogsShown(), shown);
}

TEST_F(DialogBridge, ChoiceOfTwoMapsAnswersOntoTheChoice)
{
    struct Case { int answer; int result; int choice; };
    // The choice starts at 7, a value that neither answer 1 nor answer 2 produces, so a 7
    // afterwards means it was not written. Answer 3 returns 1 but leaves the choice alone, so the
    // result does not tell whether a choice was made.
    for (const Case& c : std::vector<Case>{{1, 1, 1}, {2, 1, 0}, {0, 0, 7}, {3, 1, 7}}) {
        int choice = 7;
        script.Answer(c.answer);
        EXPECT_EQ(dlgbridge_choose_one("Pick", "First", "Second", choice), c.result) << c.answer;
        EXPECT_EQ(choice, c.choice) << c.answer;
        // The first wrapper may have overwritten the choice and has used up its answer, so both
        // are set again for the second wrapper.
        choice = 7;
        script.Answer(c.answer);
        EXPECT_EQ(dlgbridge_develop_new_exist("Library", choice), c.result) << c.answer;
        EXPECT_EQ(choice, c.choice) << c.answer;
    }
}

TEST_F(DialogBridge, AreaTypesDependOnTheProduct)
{
    struct Case { const char* product; const char* types; };
    const std::vector<Case> cases = {
        {"Plexo", "GRADE\nPAD\nFLOOR\nOPEN\nEXOPEN\nMODULE"},
        {"rxt", "GRADE\nEXOPEN"},
        {"Brindle", "GRADE\nEXOPEN"},
        {"Zov", "GRADE\nPAD\nFLOOR\nOPEN\nEXOPEN"},
    };
    for (const Case& c : cases) {
        // Has to be written before the call, since the list of area types offered follows the
        // current product.
        ASSERT_TRUE(VlRegSetProductInfo(HKEY_CURRENT_USER, "", "Current Product", c.product));
        CString name = "A1", type = "GRADE", d1 = "1", d2 = "2", d3 = "3";
        // The inspection runs before the name and the third dimension are set, so it sees the
        // dialog as the wrapper filled it.
        script.Answer(1, {{"name", "Area 2"}, {"dimension 3", "30"}}, {}, [&](CStandInDialog& d) {
            for (const auto& field : d.Fields()) {
                if (field.key == "area type") {
                    EXPECT_EQ(field.choices.str(), c.types) << c.product;
                }
            }
        });
        EXPECT_EQ(dlgbridge_area_info(name, type, d1, d2, d3, "M", 0), 1);
        EXPECT_EQ(name.str() + "|" + d3.str(), "Area 2|30");
    }
    CString name = "A1", type, d1, d2, d3;
    // The product is still the last one of the loop, so the dialog appears; its changed name must
    // not reach the caller on answer 0.
    script.Answer(0, {{"name", "changed"}});
    EXPECT_EQ(dlgbridge_area_info(name, type, d1, d2, d3, "M", 0), 0);
    EXPECT_EQ(name.str(), "A1");
}

TEST_F(DialogBridge, AreaInfoWithoutAProductShowsNothing)
{
    CString name, type, d1, d2, d3;
    // No product has been set in this test. The result -1 keeps this case apart from a cancelled
    // dialog, which gives 0.
    EXPECT_EQ(dlgbridge_area_info(name, type, d1, d2, d3, "M", 0), -1);
    EXPECT_EQ(script.DialogsShown(), 0u);
}

TEST_F(DialogBridge, SecurityMarksTravelAsLevels)
{
    struct Case { const char* mark; int levelShown; int answer; int levelBack; int result; const char* markAfter; };
    // The first row is shown as level 1, gets level 3 back and so ends as "@company". The fourth
    // is cancelled, so its level 1 is ignored. The fifth is confirmed with level 5, which no mark
    // has, so the result is 0 and the mark stays. The last differs from a known mark only in case,
    // yet is shown as level 0.
    const std::vector<Case> cases = {
        {"#$#@user", 1, 1, 3, 1, "@company"},
        {"#$#group", 2, 1, 4, 1, "#$itrwyw"},
        {"@company", 3, 1, 1, 1, "#$#@user"},
        {"#$itrwyw", 4, 0, 1, 0, "#$itrwyw"},
        {"#$#group", 2, 1, 5, 0, "#$#group"},
        {"#$#GROUP", 0, 1, 0, 0, "#$#GROUP"},
    };
    for (const Case& c : cases) {
        script.Answer(c.answer, {}, {{"level", c.levelBack}}, [&](CStandInDialog& d) {
            EXPECT_EQ(d.GetNumber("level"), c.levelShown) << c.mark;
            // The project name is passed in mixed case and reaches the dialog in capitals.
            EXPECT_EQ(d.Get("project").str(), "PUMP STATION");
        });
        CString mark = c.mark;
        EXPECT_EQ(dlgbridge_modify_project_security("Pump Station", mark), c.result) << c.mark;
        EXPECT_EQ(mark.str(), c.markAfter) << c.mark;
    }
}

// The project edit dialog shows every line, headings too, and answers the property of the line
// picked; a heading cannot be picked, and a value longer than a line buffer is shown whole.
TEST_F(DialogBridge, ProjectLinesArePickedByTheirPropertyNumber)
{
    char description[] = "Old plant";
    char heading[] = "*** Minimum ***";
    std::string longValue(300, 'x');
    // Property number 0 marks a heading. The numbers are not positions: the third line has index 2
    // but answers 5.
    ProjectPropertyRow rows[] = {{1, description}, {0, heading}, {5, longValue.data()}};
    std::vector<CString> shown;
    // The double click lands on the heading and must leave the dialog open, or the selection and
    // Enter after it could not lead to 5. The lines are copied out because they are compared only
    // after the dialog has ended.
    script.Responder().DriveNextDialog(platform::DialogActions()
                                           .Then([&shown](CObject*, platform::DialogDriver& driver) {
                                               const platform::DialogSnapshot shot = driver.Snapshot();
                                               const auto* list = shot.Find(CEditProjectDlg::kLines);
                                               ASSERT_NE(list, nullptr);
                                               shown = list->items;
                                           })
                                           .DoubleClick(CEditProjectDlg::kLines, 1)
                                           .Select(CEditProjectDlg::kLines, 2)
                                           .Enter(),
                                       CEditProjectDlg::IDD);
    EXPECT_EQ(dlgbridge_edit_project("P1", rows, 3, 0), 5);
    // Property numbers 1 and 5 appear as names, followed by a tab and the value, while the heading
    // stands alone without a tab.
    const std::vector<CString> expected = {"Project description\tOld plant", "*** Minimum ***",
                                           ("Simulator report file\t" + longValue).c_str()};
    EXPECT_EQ(shown, expected);

    // The selected line has property 1, so the 0 expected below comes from Escape and not from the
    // line.
    script.Responder().DriveNextDialog(platform::DialogActions().Select(CEditProjectDlg::kLines, 0).Escape(),
                                       CEditProjectDlg::IDD);
    EXPECT_EQ(dlgbridge_edit_project("P1", rows, 3, 0), 0);
}

TEST_F(DialogBridge, PlainDialogsAnswerAsShown)
{
    script.Answer(1);
    EXPECT_TRUE(dlgbridge_yes_or_no("Title", "Go?"));
    script.Answer(0);
    EXPECT_FALSE(dlgbridge_confirm("Title", "Go?"));
    script.Responder().DriveNextDialog(platform::DialogActions().Enter(), CAboutDlg::IDD);
    EXPECT_EQ(dlgbridge_about(), 1);
    // The cost basis shows each value on its line, and says when there is no project.
    std::vector<std::vector<CString>> basisLines;
    // Appends a new list of lines for each dialog it runs in, so entry 0 belongs to the first cost
    // basis call and entry 1 to the second.
    const auto recordLines = [&basisLines](CObject* dialog, platform::DialogDriver&) {
        auto* list = dynamic_cast<CListBox*>(dynamic_cast<CDialog*>(dialog)->GetDlgItem(CCostBasisDlg::IDC_VALUES));
        ASSERT_NE(list, nullptr);
        basisLines.emplace_back();
        for (int i = 0; i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            basisLines.back().push_back(line);
        }
    };
    // The two lists run in parallel: the name and the value at the same position form one line,
    // joined by a tab.
    CStrList names, values;
    names.AddTail("Currency Symbol");
    values.AddTail("USD");
    script.Responder().DriveNextDialog(platform::DialogActions().Then(recordLines).Enter(), CCostBasisDlg::IDD);
    EXPECT_EQ(dlgbridge_costbasis(&names, &values), 1);
    script.Responder().DriveNextDialog(platform::DialogActions().Then(recordLines).Enter(), CCostBasisDlg::IDD);
    EXPECT_EQ(dlgbridge_costbasis(), 1);
    // Stops the test here if a dialog was not recorded, because the lines below index into both
    // entries.
    ASSERT_EQ(basisLines.size(), 2u);
    EXPECT_EQ(basisLines[0], std::vector<CString>{"Currency Symbol\tUSD"});
    ASSERT_EQ(basisLines[1].size(), 1u);
    EXPECT_NE(basisLines[1][0].str().find("No project is open"), std::string::npos);
    // The error list stays open without waiting; a failed scan only informs.
    EXPECT_EQ(dlgbridge_show_errors("/no/such/errors.log"), 1);
    // Only the scan dialog gets a script; the error list call above returned 1 without one. The
    // scan wrapper answers 0 even though its dialog is closed with Enter.
    script.Responder().DriveNextDialog(platform::DialogActions().Enter(), CScanErrorsDlg::IDD);
    EXPECT_EQ(dlgbridge_show_scan_errors("scan.log", 1), 0);
    EXPECT_EQ(dlgbridge_errors_enable_edit(1), 1);
    EXPECT_TRUE(zov_dlgs_errors_editable());
    EXPECT_EQ(dlgbridge_close_errors(), 1);
    const std::size_t shown = script.DialogsShown();
    // Answers 0 without showing a dialog, so nothing is scripted and the count must not move.
    EXPECT_EQ(dlgbridge_select_from_list("a", "b", 1), 0);
    EXPECT_EQ(script.DialogsShown(), shown);
}

} // namespace
