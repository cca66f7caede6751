// Dialogs from templates: dialog units, data exchange with its checks, notifications, keys,
// and the scripted responder working a dialog by control ids.
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dlgtemplate.h"
#include "platform/placement.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"

#include "tests/platform/client_rect.h"
#include "platform/registry.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using velmar_test::ToClient;

using namespace platform::dlg;

// RegisterForm stores the form's template under this id. FormDialog passes it to CDialog for
// DoModal, and the tests hand it to Create. Tests that build templates of their own use 9002 and
// 9003, which keeps them clear of the form.
constexpr UINT kFormId = 9001;
// The values run on from 1001, so the radio buttons are 1005, 1006 and 1007. They must stay next
// to each other in this order, because CheckRadioButton and GetCheckedRadioButton take the first
// and last id of a range.
enum : int
{
    IDC_NAME = 1001,
    IDC_COUNT,
    IDC_SCALE,
    IDC_ENABLED,
    IDC_RADIO_A,
    IDC_RADIO_B,
    IDC_RADIO_C,
    IDC_UNITS,
    IDC_FREE,
    IDC_LIST,
    IDC_NOTES,
    IDC_SIZE,
    IDC_APPLY,
};

// SetUp runs this before each DialogTest, so a dialog can be created by id alone. The template
// names a font face but no size, and the pixel counts in the placement test rest on the default
// size. Changing the face, cx or cy here changes those numbers too.
void RegisterForm()
{
    platform::DialogTemplate t;
    t.id = kFormId;
    t.caption = "Form";
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 260;
    t.cy = 170;
    t.fontFace = "MS Sans Serif";
    // The order of the items is the tab order, which the focus test relies on. WS_GROUP on
    // IDC_RADIO_A opens the radio group and WS_GROUP on IDC_UNITS closes it. Without the second
    // one the group would run on into the controls that follow.
    t.items = {
        LText("&Name:", IDC_STATIC, 7, 9, 40, 8),
        EditText(IDC_NAME, 50, 7, 90, 14, ES_AUTOHSCROLL),
        LText("Count:", IDC_STATIC, 7, 27, 40, 8),
        EditText(IDC_COUNT, 50, 25, 40, 14),
        LText("Scale:", IDC_STATIC, 7, 45, 40, 8),
        EditText(IDC_SCALE, 50, 43, 40, 14),
        LText("Size:", IDC_STATIC, 95, 27, 20, 8),
        EditText(IDC_SIZE, 118, 25, 30, 14),
        AutoCheckBox("Enabled", IDC_ENABLED, 7, 61, 80, 10),
        AutoRadioButton("Metric", IDC_RADIO_A, 7, 75, 60, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Imperial", IDC_RADIO_B, 7, 87, 60, 10),
        AutoRadioButton("Mixed", IDC_RADIO_C, 7, 99, 60, 10),
        ComboBox(IDC_UNITS, 70, 75, 70, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP),
        ComboBox(IDC_FREE, 70, 93, 70, 60, CBS_DROPDOWN | WS_VSCROLL),
        ListBox(IDC_LIST, 150, 61, 60, 50, WS_VSCROLL | WS_TABSTOP),
        EditText(IDC_NOTES, 7, 115, 200, 30, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
        DefPushButton("OK", IDOK, 203, 7, 50, 14),
        PushButton("Cancel", IDCANCEL, 203, 24, 50, 14),
        PushButton("Apply", IDC_APPLY, 203, 41, 50, 14),
    };
    platform::RegisterDialogTemplate(t);
}

// A dialog of every kind of control the data exchange serves.
class FormDialog : public CDialog
{
public:
    FormDialog() : CDialog(kFormId) {}

    // These starting values are loaded into the controls and also serve as the expected values of
    // the round trip. They must pass the checks in DoDataExchange and point at existing rows:
    // m_units 2 is "t", m_listIndex 1 is "Beta", and m_radio 1 is the second button, "Imperial".
    CString m_name = "Pump";
    int m_count = 3;
    UINT m_size = 12;
    double m_scale = 1.5;
    int m_enabled = BST_CHECKED;
    int m_radio = 1;
    int m_units = 2;
    CString m_free = "bar";
    int m_listIndex = 1;
    CString m_notes = "first\r\nsecond";

    // The handlers of the message map raise these counters, so a test can tell how often a
    // notification arrived. m_unitsSeen starts at -1 so that a handler that read row 0 can be told
    // from one that never ran.
    int m_enabledClicks = 0;
    int m_unitsChanges = 0;
    int m_unitsSeen = -1;
    int m_nameChanges = 0;
    int m_applies = 0;
    int m_listDoubleClicks = 0;

protected:
    // The lists are filled before the base class runs, because its data exchange selects rows by
    // index: with an empty combo box there would be no row 2 to select for m_units. None of the
    // lists has a sort style, so the order of the AddString calls gives the indexes.
    BOOL OnInitDialog() override
    {
        auto* units = static_cast<CComboBox*>(GetDlgItem(IDC_UNITS));
        for (const char* unit : {"kg", "lb", "t"})
            units->AddString(unit);
        auto* free = static_cast<CComboBox*>(GetDlgItem(IDC_FREE));
        for (const char* unit : {"bar", "psi", "kPa"})
            free->AddString(unit);
        // The member takes the list over in the data exchange of CDialog::OnInitDialog.
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        for (const char* item : {"Alpha", "Beta", "Gamma"})
            list->AddString(item);
        return CDialog::OnInitDialog();
    }

    // Runs in both directions: members to controls when loading, controls to members when saving.
    // Each DDV_ call must directly follow the DDX_ call of its field, since a failed check puts
    // the focus on the control exchanged last. A failed check also makes UpdateData return FALSE.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // This comes before DDX_LBIndex so that m_list is already attached to the list box when
        // its row is exchanged.
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 20);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 0, 99);
        DDX_Text(pDX, IDC_SIZE, m_size);
        DDV_MinMaxUInt(pDX, m_size, 10, 1000);
        DDX_Text(pDX, IDC_SCALE, m_scale);
        // The limits belong to the range: the table below types 0.05 and has it accepted, while
        // 0.01 is refused.
        DDV_MinMaxDouble(pDX, m_scale, 0.05, 5.0);
        DDX_Check(pDX, IDC_ENABLED, m_enabled);
        DDX_Radio(pDX, IDC_RADIO_A, m_radio);
        DDX_CBIndex(pDX, IDC_UNITS, m_units);
        DDX_CBString(pDX, IDC_FREE, m_free);
        DDX_LBIndex(pDX, IDC_LIST, m_listIndex);
        DDX_Text(pDX, IDC_NOTES, m_notes);
    }

    void OnEnabledClicked() { ++m_enabledClicks; }
    // Reads the selection inside the notification, which shows that the combo box already holds
    // the new row when the handler runs. m_units still has the old row at that point, as no data
    // exchange has taken place.
    void OnUnitsChanged()
    {
        ++m_unitsChanges;
        m_unitsSeen = static_cast<CComboBox*>(GetDlgItem(IDC_UNITS))->GetCurSel();
    }
    void OnNameChanged() { ++m_nameChanges; }
    // Counts the saves that passed every check. Nothing here ends the dialog, so it stays open
    // whether or not the values were taken.
    void OnApply() { m_applies += UpdateData(TRUE) ? 1 : 0; }
    void OnListDoubleClick() { ++m_listDoubleClicks; }
    // Returning TRUE reports the help request as handled. The signature with WPARAM and LPARAM is
    // the one ON_MESSAGE needs, while the notification handlers above take no arguments.
    LRESULT OnCommandHelp(WPARAM, LPARAM)
    {
        ++m_helpRequests;
        return TRUE;
    }

public:
    int m_helpRequests = 0;

public:
    // Has no window until DDX_Control attaches it during the first data exchange, and loses it
    // again when the dialog is destroyed. Before that exchange the list box has to be reached
    // through GetDlgItem, as OnInitDialog does.
    CListBox m_list;

    DECLARE_MESSAGE_MAP()
};

// Ties a control id and a notification code to a handler. A handler without an entry here is never
// called, and its counter stays at 0.
BEGIN_MESSAGE_MAP(FormDialog, CDialog)
    ON_BN_CLICKED(IDC_ENABLED, &FormDialog::OnEnabledClicked)
    ON_CBN_SELCHANGE(IDC_UNITS, &FormDialog::OnUnitsChanged)
    ON_EN_CHANGE(IDC_NAME, &FormDialog::OnNameChanged)
    ON_BN_CLICKED(IDC_APPLY, &FormDialog::OnApply)
    ON_LBN_DBLCLK(IDC_LIST, &FormDialog::OnListDoubleClick)
    ON_MESSAGE(WM_COMMANDHELP, &FormDialog::OnCommandHelp)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test
{
protected:
    // The GUI has to be up before a test creates a window. The validation tests inherit this setup
    // through DataExchangeChecks.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        RegisterForm();
    }
};

TEST(DialogUnits, ConvertByAQuarterAndAnEighthOfTheAverageCharacter)
{
    // The base units are passed in directly, so this test needs neither a dialog nor a font and
    // can do without the fixture. Horizontal values are scaled by 6/4 and vertical ones by 13/8.
    const platform::DialogBaseUnits base{6, 13};
    const RECT pixels = platform::MapDialogUnits(RECT{7, 26, 147, 40}, base);
    // 7*6/4 = 10.5 and 26*13/8 = 42.25, 147*6/4 = 220.5, 40*13/8 = 65: halves round away from 0.
    EXPECT_EQ(pixels.left, 11);
    EXPECT_EQ(pixels.top, 42);
    EXPECT_EQ(pixels.right, 221);
    EXPECT_EQ(pixels.bottom, 65);
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheDialogFont)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.Create(kFormId));
    // 8-point DejaVu Sans at 96 dpi: 11 pixels high, the letters average 6.8 pixels.
    const platform::DialogBaseUnits base = dialog.GetBaseUnits();
    // The average of 6.8 pixels is rounded to a whole 7 before any unit is converted, so all the
    // widths below are computed with 7.
    EXPECT_EQ(base.cx, 7);
    EXPECT_EQ(base.cy, 13);

    RECT client{};
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.right, 455);   // 260 * 7 / 4
    EXPECT_EQ(client.bottom, 276);  // 170 * 13 / 8 = 276.25

    // Edit IDC_SCALE at 50, 43, 40 x 14: 87.5 -> 88, 69.875 -> 70, 70 wide, 22.75 -> 23 high.
    RECT edit{};
    // GetWindowRect answers in screen coordinates. The test therefore compares two controls with
    // each other, which cancels out the dialog's position on the screen and the size of its frame.
    dialog.GetDlgItem(IDC_SCALE)->GetWindowRect(&edit);
    RECT origin{};
    dialog.GetDlgItem(IDC_NAME)->GetWindowRect(&origin);
    EXPECT_EQ(edit.right - edit.left, 70);
    EXPECT_EQ(edit.bottom - edit.top, 23);
    // IDC_NAME is at 50, 7: 7 * 13 / 8 = 11.375 -> 11.
    EXPECT_EQ(edit.left - origin.left, 0);
    EXPECT_EQ(edit.top - origin.top, 70 - 11);

    // The same corner as IDC_SCALE, given as edges instead of a size: right is 50 + 40 and bottom
    // is 43 + 14. MapDialogRect converts the rectangle in place and must agree with where the
    // control was put.
    RECT mapped{50, 43, 90, 57};
    dialog.MapDialogRect(&mapped);
    EXPECT_EQ(mapped.left, 88);
    EXPECT_EQ(mapped.top, 70);
    dialog.DestroyWindow();
}

TEST_F(DialogTest, EveryControlRoundTripsThroughDataExchange)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.Create(kFormId));

    // Loading put the members into the controls.
    CString text;
    dialog.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text.str(), "Pump");
    EXPECT_EQ(dialog.GetDlgItemInt(IDC_COUNT), 3u);
    dialog.GetDlgItemText(IDC_SCALE, text);
    EXPECT_EQ(text.str(), "1.5");
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ENABLED), BST_CHECKED);
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_C), IDC_RADIO_B);
    EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_UNITS))->GetCurSel(), 2);
    dialog.GetDlgItemText(IDC_FREE, text);
    EXPECT_EQ(text.str(), "bar");
    EXPECT_EQ(dialog.m_list.GetCurSel(), 1);
    dialog.GetDlgItemText(IDC_NOTES, text);
    EXPECT_EQ(text.str(), "first\r\nsecond");
    // DDX_Control made the member the list: the dialog's own item is the member.
    EXPECT_EQ(dialog.GetDlgItem(IDC_LIST), &dialog.m_list);

    // Saving brings every value back.
    const FormDialog expected;
    // Every exchanged value is overwritten with something the controls do not hold, so a value
    // that matches afterwards must have come from its control. Some, such as -5 for the count, are
    // out of range; that does no harm, because saving replaces the member before checking it.
    dialog.m_name = "x";
    dialog.m_count = -5;
    dialog.m_size = 0;
    dialog.m_scale = 0;
    dialog.m_enabled = 0;
    dialog.m_radio = -1;
    dialog.m_units = -1;
    dialog.m_free.Empty();
    dialog.m_listIndex = -1;
    dialog.m_notes.Empty();
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_name.str(), expected.m_name.str());
    EXPECT_EQ(dialog.m_count, expected.m_count);
    EXPECT_EQ(dialog.m_size, expected.m_size);
    EXPECT_DOUBLE_EQ(dialog.m_scale, expected.m_scale);
    EXPECT_EQ(dialog.m_enabled, expected.m_enabled);
    EXPECT_EQ(dialog.m_radio, expected.m_radio);
    EXPECT_EQ(dialog.m_units, expected.m_units);
    EXPECT_EQ(dialog.m_free.str(), expected.m_free.str());
    EXPECT_EQ(dialog.m_listIndex, expected.m_listIndex);
    EXPECT_EQ(dialog.m_notes.str(), expected.m_notes.str());

    // No radio checked reads back as -1.
    dialog.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_C, 0);
    // The id 0 passed above lies outside the range of the three buttons, so all of them were
    // unchecked and none was checked.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_radio, -1);
    dialog.DestroyWindow();
    // Destroying the dialog also detaches the member that had taken over the list box, so no stale
    // handle is left in it.
    EXPECT_EQ(dialog.m_list.m_hWnd, nullptr);
}

// One row of the validation table: what the user types into which field, and what OK does.
struct ValidationCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    int field;
    const char* typed;
    const char* message;   // null when OK takes the value
};

// GoogleTest finds this by argument type and prints the case by its name; without it the parameter
// would appear as raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataExchangeChecks : public DialogTest, public ::testing::WithParamInterface<ValidationCase>
{
};

// One script serves both outcomes. It types the text, clicks OK and then records whether the
// dialog is still open and where the focus is. A null message means that OK has to end the dialog
// without a box.
TEST_P(DataExchangeChecks, BadValuesKeepTheDialogOpenWithTheFocusOnTheField)
{
    const ValidationCase& c = GetParam();
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    bool openAfterOk = false;
    int focusAfterOk = 0;
    // The callback leaves its CObject argument alone and asks the driver instead, because after an
    // accepted value the dialog has already ended.
    auto actions = platform::DialogActions().Type(c.field, c.typed).Click(IDOK).Then(
        [&](CObject*, platform::DialogDriver& driver) {
            openAfterOk = driver.IsOpen();
            focusAfterOk = driver.Snapshot().focusId;
        });
    // A refused value needs two more things: an answer for the warning box, and an Escape to leave
    // the dialog that stayed open. That Escape is why the result below is IDCANCEL.
    if (c.message) {
        dialogs->AnswerNextBox(IDOK);
        actions.Escape();
    }
    dialogs->DriveNextDialog(actions, kFormId);

    const INT_PTR result = dialog.DoModal();
    if (!c.message) {
        EXPECT_EQ(result, IDOK);
        EXPECT_FALSE(openAfterOk);
        EXPECT_TRUE(dialogs->Boxes().empty());
        return;
    }
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(focusAfterOk, c.field);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), c.message);
    EXPECT_EQ(dialogs->Boxes()[0].icon, platform::MessageBoxIcon::Warning);
}

// The cases sit on both sides of each rule. 99999999999 does not fit an int, so it gets the
// message for text that is no integer, whereas 100 is a valid integer that misses the range of 0
// to 99. Likewise -12 is refused as unsigned input before the range of 10 to 1000 matters. The
// name at the limit has exactly 20 letters.
INSTANTIATE_TEST_SUITE_P(
    Table, DataExchangeChecks,
    ::testing::Values(ValidationCase{"IntegerTaken", IDC_COUNT, " 42 ", nullptr},
                      ValidationCase{"IntegerWithLetters", IDC_COUNT, "4x2", "Please enter an integer."},
                      ValidationCase{"IntegerEmpty", IDC_COUNT, "", "Please enter an integer."},
                      ValidationCase{"IntegerOverflow", IDC_COUNT, "99999999999", "Please enter an integer."},
                      ValidationCase{"IntegerAboveRange", IDC_COUNT, "100", "Please enter an integer between 0 and 99."},
                      ValidationCase{"IntegerBelowRange", IDC_COUNT, "-1", "Please enter an integer between 0 and 99."},
                      ValidationCase{"UnsignedNegative", IDC_SIZE, "-12", "Please enter a positive integer."},
                      ValidationCase{"UnsignedBelowRange", IDC_SIZE, "9", "Please enter an integer between 10 and 1000."},
                      ValidationCase{"UnsignedAtLimit", IDC_SIZE, "1000", nullptr},
                      ValidationCase{"RealTaken", IDC_SCALE, "0.05", nullptr},
                      ValidationCase{"RealWithExponent", IDC_SCALE, "2.5e0", nullptr},
                      ValidationCase{"RealNotANumber", IDC_SCALE, "abc", "Please enter a number."},
                      ValidationCase{"RealInfinite", IDC_SCALE, "inf", "Please enter a number."},
                      ValidationCase{"RealBelowRange", IDC_SCALE, "0.01", "Please enter a number between 0.05 and 5."},
                      ValidationCase{"TextAtLimit", IDC_NAME, "ABCDEFGHIJKLMNOPQRST", nullptr}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, MaxCharsLimitsTypingAndRefusesALongerTextSetByTheProgram)
{
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    // Answers the warning that OK brings up for the text set by the program. The final Escape then
    // closes the dialog, since the refused OK left it open.
    dialogs->AnswerNextBox(IDOK);
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Type(IDC_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                 .Then([](CObject* d, platform::DialogDriver&) {
                                     auto* form = static_cast<FormDialog*>(d);
                                     CString typed;
                                     form->GetDlgItemText(IDC_NAME, typed);
                                     EXPECT_EQ(typed.str(), "ABCDEFGHIJKLMNOPQRST");   // the 21st key is refused
                                     // The limit on typing does not hold back a text set from
                                     // code, so these 35 characters get into the control. The
                                     // check made when saving is what catches them.
                                     form->SetDlgItemText(IDC_NAME, "A name set by the program, too long");
                                 })
                                 .Click(IDOK)
                                 .Escape());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), "Please enter no more than 20 characters.");
}

// A setting made while the dialog was open is on disk once the user accepted it: a program that
// ends abruptly right after keeps it.
TEST_F(DialogTest, OkWritesTheSettingsThroughAtOnce)
{
    // Declared first and so destroyed last, after the dialog and the scripted responder.
    XdgSandbox sandbox;
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    platform::RegistryHive& hive = platform::RegistryFor(platform::RegistryRoot::CurrentUser);
    // A failed ASSERT_TRUE inside the step leaves just the lambda: the script still goes on to OK,
    // and the check of the stored number then fails as well.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([&](CObject*, platform::DialogDriver&) { ASSERT_TRUE(hive.SetNumber("Form", "Count", 4)); })
                                 .Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A second hive on the same path has to read what was written there. Asking the first hive
    // would prove nothing, as it could answer from memory.
    platform::RegistryHive onDisk(hive.Path(), "HKEY_CURRENT_USER");
    EXPECT_EQ(onDisk.GetNumber("Form", "Count"), 4u);
}

TEST_F(DialogTest, NotificationsReachTheHandlersOfTheMap)
{
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject* d, platform::DialogDriver&) {
                                     // Loading the controls is not the user: no clicks, no choices.
                                     auto* form = static_cast<FormDialog*>(d);
                                     EXPECT_EQ(form->m_enabledClicks, 0);
                                     EXPECT_EQ(form->m_unitsChanges, 0);
                                 })
                                 .Check(IDC_ENABLED, BST_UNCHECKED)
                                 .Select(IDC_UNITS, 0)
                                 .Type(IDC_NAME, "Compressor")
                                 .DoubleClick(IDC_LIST, 2)
                                 .Click(IDC_APPLY)
                                 .Click(IDCANCEL));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_enabledClicks, 1);
    EXPECT_EQ(dialog.m_unitsChanges, 1);
    // Row 0 is "kg", the one the script selected, as the handler saw it before Apply saved
    // anything.
    EXPECT_EQ(dialog.m_unitsSeen, 0);
    // The exact number depends on how the typed text reaches the control, so the test asks for at
    // least one change.
    EXPECT_GE(dialog.m_nameChanges, 1);
    EXPECT_EQ(dialog.m_listDoubleClicks, 1);
    // Apply took the values without ending the dialog; Cancel kept them as Apply left them.
    EXPECT_EQ(dialog.m_applies, 1);
    EXPECT_EQ(dialog.m_enabled, BST_UNCHECKED);
    EXPECT_EQ(dialog.m_units, 0);
    EXPECT_EQ(dialog.m_name.str(), "Compressor");
    // The double click also selected row 2, "Gamma", and Apply read it back.
    EXPECT_EQ(dialog.m_listIndex, 2);
}

TEST_F(DialogTest, AutomaticRadioButtonsClearTheRestOfTheirGroupOnly)
{
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    // Starts on the first button, so checking the third has something to clear. The result is 2
    // because DDX_Radio counts from IDC_RADIO_A.
    dialog.m_radio = 0;
    dialogs->DriveNextDialog(platform::DialogActions().Check(IDC_RADIO_C, BST_CHECKED).Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_radio, 2);
    EXPECT_EQ(dialog.m_enabled, BST_CHECKED);   // the check box is not in the group
    // The controls are gone once DoModal returns, so their final state is read from the snapshot
    // the responder kept.
    const platform::DialogSnapshot& last = dialogs->Driven().back().last;
    EXPECT_EQ(last.Find(IDC_RADIO_A)->check, BST_UNCHECKED);
    EXPECT_EQ(last.Find(IDC_RADIO_B)->check, BST_UNCHECKED);
}

TEST_F(DialogTest, KeysAndTheCloseBoxEndTheDialogAsWindowsDoes)
{
    struct Way
    {
        const char* name;
        platform::DialogActions actions;
        INT_PTR result;
    };
    const Way ways[] = {
        {"Enter presses the default button", platform::DialogActions().Enter(), IDOK},
        {"Escape", platform::DialogActions().Escape(), IDCANCEL},
        {"the close box", platform::DialogActions().CloseBox(), IDCANCEL},
        {"Enter on a focused push button presses it",
         platform::DialogActions().Then([](CObject* d, platform::DialogDriver&) {
             auto* form = static_cast<FormDialog*>(d);
             form->GotoDlgCtrl(form->GetDlgItem(IDCANCEL));
         }).Enter(),
         IDCANCEL},
        {"Enter in a multi-line edit that wants it makes a line",
         platform::DialogActions()
             .Then([](CObject* d, platform::DialogDriver&) {
                 // IDC_NOTES has ES_WANTRETURN, so Enter stays in the edit. If it pressed the
                 // default button instead, the dialog would end with IDOK and the IsOpen check in
                 // the next step would fail.
                 auto* form = static_cast<FormDialog*>(d);
                 form->GotoDlgCtrl(form->GetDlgItem(IDC_NOTES));
             })
             .Enter()
             .Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); })
             .Escape(),
         IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh responder and a fresh dialog for each way keep leftover steps or member values
        // from reaching the next one.
        velmar_test::ScriptedDialogs dialogs;
        FormDialog dialog;
        dialogs->DriveNextDialog(way.actions, kFormId);
        EXPECT_EQ(dialog.DoModal(), way.result);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST_F(DialogTest, F1AsksTheDialogForHelpAndLeavesItOpen)
{
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    // The second request can be counted only if the first one left the dialog open, and Escape
    // then ends it.
    dialogs->DriveNextDialog(platform::DialogActions().Help().Help().Escape());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_helpRequests, 2);
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopAndTabFollowsTheTemplate)
{
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    std::vector<int> focus;
    const auto note = [&focus](CObject*, platform::DialogDriver& driver) { focus.push_back(driver.Snapshot().focusId); };
    dialogs->DriveNextDialog(platform::DialogActions().Then(note).Tab().Then(note).Tab().Then(note).Escape());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The labels are passed over because they are no tab stops. Count leads to Scale although the
    // Size edit stands right beside Count, because Size comes later in the template.
    EXPECT_EQ(focus, (std::vector<int>{IDC_NAME, IDC_COUNT, IDC_SCALE}));
    // The snapshot of the dialog as it came up, in contrast to the one taken last. It already has
    // the loaded texts and the filled lists.
    const platform::DialogSnapshot& shown = dialogs->Driven().back().shown;
    EXPECT_EQ(shown.caption.str(), "Form");
    EXPECT_EQ(shown.Find(IDC_NAME)->text.str(), "Pump");
    EXPECT_EQ(shown.Find(IDC_UNITS)->items.size(), 3u);
}

TEST_F(DialogTest, ADisabledCancelButtonKeepsEscapeFromClosing)
{
    velmar_test::ScriptedDialogs dialogs;
    FormDialog dialog;
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject* d, platform::DialogDriver&) {
                                     // Escape and the close box both act through IDCANCEL, so
                                     // disabling that button blocks the two of them. The IDOK
                                     // result shows that neither had ended the dialog before.
                                     static_cast<CDialog*>(d)->GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
                                 })
                                 .Escape()
                                 .CloseBox()
                                 .Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); })
                                 .Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogTest, ATextTooLongForItsPlaceGrowsIntoFreeRoomAndIsReportedWhenThereIsNone)
{
    platform::DialogTemplate t;
    t.id = 9002;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    t.cx = 200;
    t.cy = 60;
    t.fontFace = "MS Sans Serif";
    // The label ends at 7 + 100 = 107 units and its button starts at 160, which leaves 53 units to
    // grow into. The check box ends at 67 and its neighbour starts at 70, so it has just 3 units
    // and its text stays cut.
    t.items = {
        // Room to the right: the label grows up to the button.
        LText("A label written for a narrower font than this one", 1, 7, 7, 100, 8),
        PushButton("Go", 2, 160, 5, 30, 14),
        // A button beside it on its line leaves no room.
        AutoCheckBox("Include every installation bulk", 3, 7, 30, 60, 10),
        PushButton("Stop", 4, 70, 28, 30, 14),
    };
    platform::RegisterDialogTemplate(t);
    CDialog dialog(9002);
    ASSERT_TRUE(dialog.Create(9002));
    RECT label{};
    dialog.GetDlgItem(1)->GetWindowRect(&label);
    // Both rectangles are brought into the dialog's client coordinates, so that the right edge of
    // the label can be compared with the left edge of the button.
    ToClient(dialog, label);
    RECT go{};
    dialog.GetDlgItem(2)->GetWindowRect(&go);
    ToClient(dialog, go);
    EXPECT_GT(label.right - label.left, 175) << "100 units are 175 pixels";
    EXPECT_LT(label.right, go.left);
    const std::vector<platform::ClippedText> clipped = platform::ClippedTexts(dialog);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].id, 3);
    EXPECT_EQ(clipped[0].text.str(), "Include every installation bulk");
    dialog.DestroyWindow();
}

TEST_F(DialogTest, ControlsAsWideAsTheirTextsNeedShowThemWhole)
{
    // Each control has an edit right beside it, so it has no room to grow into.
    const std::vector<platform::DialogItemTemplate> texts = {
        PushButton("Interactive Reports (On-Screen, *.pdf)", 1, 0, 0, 0, 14),
        AutoCheckBox("Include every installation bulk", 2, 0, 0, 0, 10),
        AutoRadioButton("Metric units of measure", 3, 0, 0, 0, 10),
        LText("&Wide letters: WWWW MMMM", 4, 0, 0, 0, 8),
        LText("Shown as written: A&&B", 5, 0, 0, 0, 8, SS_NOPREFIX | SS_SUNKEN),
        GroupBox("Installation bulks of the area", 6, 0, 0, 0, 12),
    };
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        // Has to come before the texts are measured and the dialog is created, since both depend
        // on the size of the font at this dpi.
        platform::SetScreenDpi(dpi);
        platform::DialogTemplate t;
        t.id = 9003;
        t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
        int y = 7;
        int widest = 0;
        for (platform::DialogItemTemplate item : texts) {
            item.x = 7;
            item.y = y;
            // The template goes in with the item because its font decides how wide the text is.
            // The width then becomes the control's own, with nothing added.
            item.cx = platform::DialogUnitsForText(item, t);
            widest = std::max(widest, item.cx);
            t.items.push_back(item);
            // Starts exactly where the control ends, so a width that is even slightly short cannot
            // be hidden by growth. Adding 100 gives the edits the ids 101 to 106, apart from the
            // controls' 1 to 6.
            t.items.push_back(EditText(item.id + 100, item.x + item.cx, y, 20, 14));
            y += 18;
        }
        EXPECT_EQ(platform::DialogUnitsForText(EditText(7, 0, 0, 10, 14), t), 0) << "an edit shows no text of its own";
        // The 34 units are a left margin of 7, the edit's 20 and a right margin of 7.
        t.cx = widest + 34;
        t.cy = y;
        platform::RegisterDialogTemplate(t);
        CDialog dialog(9003);
        ASSERT_TRUE(dialog.Create(9003));
        for (const platform::ClippedText& clipped : platform::ClippedTexts(dialog))
            ADD_FAILURE() << "control " << clipped.id << " cuts \"" << clipped.text.c_str() << "\"";
        dialog.DestroyWindow();
    }
    // The dpi is set for the whole platform layer and not for one dialog, and the tests that count
    // pixels expect 96.
    platform::SetScreenDpi(96);
}

TEST_F(DialogTest, AWindowShowsTheFontItIsGivenAndAnswersItsOwnOtherwise)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.Create(kFormId));
    CFont* own = dialog.GetFont();
    ASSERT_NE(own, nullptr);
    LOGFONT lf;
    ASSERT_EQ(own->GetLogFont(&lf), static_cast<int>(sizeof lf));
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign marks a
    // character height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -11);   // the 8-point dialog font at 96 dpi
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(dialog.GetFont(), own) << "the same object every time";

    CFont bold;
    LOGFONT wanted = lf;
    wanted.lfWeight = FW_BOLD;
    ASSERT_TRUE(bold.CreateFontIndirect(&wanted));
    CWnd* name = dialog.GetDlgItem(IDC_NAME);
    name->SetFont(&bold);
    EXPECT_EQ(name->GetFont(), &bold);
    // A null font takes the control back to its own. This also ends the use of bold, which is
    // declared after the dialog and so destroyed before it.
    name->SetFont(nullptr);
    EXPECT_NE(name->GetFont(), &bold);
    dialog.DestroyWindow();
}

TEST_F(DialogTest, AMissingTemplateAnswersMinusOne)
{
    // No template is registered under this id. The answer of -1 can be told from both IDOK and
    // IDCANCEL, so a caller does not take the failure for a choice by the user.
    CDialog missing(424242);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, AModelessDialogLivesUntilDestroyed)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.Create(kFormId));
    // Kept in a variable because the test still asks about the window after DestroyWindow, when
    // the dialog object no longer has the handle.
    const HWND window = dialog.m_hWnd;
    // The same message a click on Cancel sends: the control id in the low word and the
    // notification code in the high word.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindow(window));   // EndDialog only hides a modeless dialog
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(::IsWindow(window));
}

} // namespace
