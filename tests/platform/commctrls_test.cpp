// The smaller common controls in a dialog: up-down arrows with their buddy, tabs, the progress
// bar, the slider and the date picker.
#include "platform/commctrls.h"
#include "platform/dialog.h"
#include "platform/dlgtemplate.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::dlg;

constexpr UINT kControlsId = 9201;
// The numbers follow on from IDC_STEPS. The template, the data exchange and the message map find
// each control by them.
enum : int
{
    IDC_STEPS = 1400,
    IDC_STEPS_SPIN,
    IDC_PAGES,
    IDC_PROGRESS,
    IDC_LEVEL,
    IDC_DATE,
};

void RegisterControlsDialog()
{
    platform::DialogTemplate t;
    t.id = kControlsId;
    t.caption = "Controls";
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 240;
    t.cy = 160;
    // The order matters: UDS_AUTOBUDDY makes the arrows take the control just before them as their
    // buddy, so the edit field must come directly ahead of them. UDS_SETBUDDYINT lets them write
    // their position into it.
    t.items = {
        EditText(IDC_STEPS, 7, 7, 50, 14, ES_NUMBER),
        Control("", IDC_STEPS_SPIN, "msctls_updown32",
                UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 57, 7, 11, 14),
        Control("", IDC_PAGES, "SysTabControl32", WS_TABSTOP, 7, 27, 160, 60),
        Control("", IDC_PROGRESS, "msctls_progress32", WS_BORDER, 7, 92, 160, 12),
        Control("", IDC_LEVEL, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 7, 108, 160, 20),
        Control("", IDC_DATE, "SysDateTimePick32", DTS_SHOWNONE | WS_TABSTOP, 7, 132, 100, 14),
        DefPushButton("OK", IDOK, 183, 7, 50, 14),
        PushButton("Cancel", IDCANCEL, 183, 24, 50, 14),
    };
    platform::RegisterDialogTemplate(t);
}

// A dialog that records the notifications its controls send, so that a test can compare them after
// the dialog has closed.
class ControlsDialog : public CDialog
{
public:
    ControlsDialog() : CDialog(kControlsId) {}

    CSpinButtonCtrl m_spin;
    CTabCtrl m_tabs;
    CProgressCtrl m_progress;
    CSliderCtrl m_level;
    CDateTimeCtrl m_date;

    std::vector<int> deltas;
    std::vector<UINT> spinScrolls;
    std::vector<UINT> sliderCodes;
    std::vector<int> tabChanges;
    // No tab has the index -1, so every change is allowed until a test names the tab that may not
    // be left.
    int refuseTabLeaving = -1;
    int dateChanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Ties each member to the window of its control. Until this has run the members have no
        // window to act on.
        DDX_Control(pDX, IDC_STEPS_SPIN, m_spin);
        DDX_Control(pDX, IDC_PAGES, m_tabs);
        DDX_Control(pDX, IDC_PROGRESS, m_progress);
        DDX_Control(pDX, IDC_LEVEL, m_level);
        DDX_Control(pDX, IDC_DATE, m_date);
    }

    BOOL OnInitDialog() override
    {
        // Must come first, because it runs the data exchange that attaches the controls set up
        // below.
        CDialog::OnInitDialog();
        m_spin.SetRange32(0, 10);
        // Two below the upper end, so that a test can reach the end and push against it.
        m_spin.SetPos32(8);
        for (const char* page : {"General", "Costs", "Notes"})
            m_tabs.InsertItem(m_tabs.GetItemCount(), page);
        m_level.SetRange(0, 4);
        m_level.SetPos(2);
        return TRUE;
    }

    void OnDeltaPos(NMHDR* hdr, LRESULT*) { deltas.push_back(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta); }
    // Scroll messages carry no control id, so the sender is told apart by its pointer. The arrows
    // arrive here and the slider in OnHScroll.
    void OnVScroll(UINT code, UINT, CScrollBar* bar)
    {
        if (bar == &m_spin)
            spinScrolls.push_back(code);
    }
    void OnHScroll(UINT code, UINT, CScrollBar* bar)
    {
        if (bar == &m_level)
            sliderCodes.push_back(code);
    }
    // TRUE in the result refuses the change. The selection has not moved yet at this point, so
    // GetCurSel answers the tab being left.
    void OnTabChanging(NMHDR*, LRESULT* result) { *result = m_tabs.GetCurSel() == refuseTabLeaving ? TRUE : FALSE; }
    void OnTabChanged(NMHDR*, LRESULT*) { tabChanges.push_back(m_tabs.GetCurSel()); }
    void OnDateChanged(NMHDR*, LRESULT*) { ++dateChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_STEPS_SPIN, &ControlsDialog::OnDeltaPos)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_NOTIFY(TCN_SELCHANGING, IDC_PAGES, &ControlsDialog::OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PAGES, &ControlsDialog::OnTabChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &ControlsDialog::OnDateChanged)
END_MESSAGE_MAP()

class CommonControlsTest : public ::testing::Test
{
protected:
    // Runs before each test. The dialog member already exists by then, but its window is created
    // only when a test calls DoModal or Create, after the template has been registered.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        RegisterControlsDialog();
    }
    velmar_test::ScriptedDialogs dialogs;
    ControlsDialog dialog;
};

TEST_F(CommonControlsTest, ArrowsStepTheirBuddyWithinTheRange)
{
    // The script is queued first because DoModal returns only when the dialog has closed; the
    // steps run while it is open.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject* d, platform::DialogDriver&) {
                                     auto* form = static_cast<ControlsDialog*>(d);
                                     EXPECT_EQ(form->m_spin.GetBuddy(), form->GetDlgItem(IDC_STEPS));
                                     CString shown;
                                     form->GetDlgItemText(IDC_STEPS, shown);
                                     EXPECT_EQ(shown.str(), "8");
                                 })
                                 .Scroll(IDC_STEPS_SPIN, 3)
                                 .Type(IDC_STEPS, "4")
                                 .Scroll(IDC_STEPS_SPIN, -1)
                                 .Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Up twice to the end of the range (the third click changes nothing), then down from
    // what the user typed.
    EXPECT_EQ(dialog.deltas, (std::vector<int>{1, 1, 1, -1}));
    // Each click also reaches the parent as a scroll message, even the third one, which finds the
    // position already at 10.
    EXPECT_EQ(dialog.spinScrolls, (std::vector<UINT>{SB_THUMBPOSITION, SB_THUMBPOSITION, SB_THUMBPOSITION,
                                                    SB_THUMBPOSITION}));
    const platform::DialogSnapshot& last = dialogs->Driven().back().last;
    // The arrows counted down from the 4 in the field and not from their former position 10. The
    // text comes from the snapshot, since the window is gone after DoModal.
    EXPECT_EQ(last.Find(IDC_STEPS)->text.str(), "3");
}

TEST_F(CommonControlsTest, APickedTabIsAskedForFirstAndMayBeRefused)
{
    // Going from tab 0 to tab 1 still passes, because the question is about the tab being left.
    dialog.refuseTabLeaving = 1;
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject* d, platform::DialogDriver&) {
                                     EXPECT_EQ(static_cast<ControlsDialog*>(d)->m_tabs.GetCurSel(), 0);
                                 })
                                 .Select(IDC_PAGES, 1)
                                 .Then([](CObject* d, platform::DialogDriver& driver) {
                                     EXPECT_FALSE(driver.Select(IDC_PAGES, 2));   // leaving tab 1 is refused
                                     EXPECT_EQ(static_cast<ControlsDialog*>(d)->m_tabs.GetCurSel(), 1);
                                 })
                                 .Escape());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The refused pick does not appear: the change is notified only after it has been allowed.
    EXPECT_EQ(dialog.tabChanges, std::vector<int>{1});
}

TEST_F(CommonControlsTest, TabItemsAndThePageArea)
{
    // Opened without a modal loop, so the test calls the controls directly and has to destroy the
    // window itself.
    ASSERT_TRUE(dialog.Create(kControlsId));
    CTabCtrl& tabs = dialog.m_tabs;
    EXPECT_EQ(tabs.GetItemCount(), 3);
    TCITEM item;
    // The mask says which fields count. Only the parameter is set here, so the tab must keep its
    // text "Notes", as the reading below confirms.
    item.mask = TCIF_PARAM;
    item.lParam = 77;
    ASSERT_TRUE(tabs.SetItem(2, &item));
    char text[16] = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // The text is copied into the caller's buffer, so both the pointer and the size must be set
    // before the call.
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(2, &item));
    EXPECT_STREQ(text, "Notes");
    EXPECT_EQ(item.lParam, 77);
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_TRUE(dialog.tabChanges.empty());   // the program's change is not notified

    RECT area{0, 0, 200, 100};
    // FALSE turns the rectangle of the whole control into the page area below the tabs, and TRUE
    // goes the other way. One after the other must give back the starting rectangle exactly.
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, 0);
    RECT back = area;
    tabs.AdjustRect(TRUE, &back);
    EXPECT_EQ(back.left, 0);
    EXPECT_EQ(back.top, 0);
    EXPECT_EQ(back.right, 200);
    EXPECT_EQ(back.bottom, 100);
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    dialog.DestroyWindow();
}

TEST_F(CommonControlsTest, ProgressStepsAndStartsAgainPastTheEnd)
{
    ASSERT_TRUE(dialog.Create(kControlsId));
    CProgressCtrl& progress = dialog.m_progress;
    progress.SetRange(0, 100);
    // The setters answer the former value: 10 is the step before any was set, and 0 the position
    // before the first SetPos.
    EXPECT_EQ(progress.SetStep(30), 10);
    EXPECT_EQ(progress.SetPos(80), 0);
    EXPECT_EQ(progress.StepIt(), 80);
    EXPECT_EQ(progress.GetPos(), 10);   // 110 starts again 10 above the lower end
    // Unlike StepIt, an offset does not start again from the lower end: 10 + 500 stops at 100.
    EXPECT_EQ(progress.OffsetPos(500), 10);
    EXPECT_EQ(progress.GetPos(), 100);  // kept inside the range
    dialog.DestroyWindow();
}

TEST_F(CommonControlsTest, SliderMovesByTheUserReachTheParentWithAnEnd)
{
    dialogs->DriveNextDialog(platform::DialogActions().Scroll(IDC_LEVEL, 1).Scroll(IDC_LEVEL, -2).Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // One step down and two up. Every step sends its own code and then an end, so three steps make
    // six entries.
    EXPECT_EQ(dialog.sliderCodes,
              (std::vector<UINT>{TB_LINEDOWN, TB_ENDTRACK, TB_LINEUP, TB_ENDTRACK, TB_LINEUP, TB_ENDTRACK}));
    // Once the dialog has closed, the member no longer refers to a window.
    EXPECT_EQ(dialog.m_level.m_hWnd, nullptr);
}

TEST_F(CommonControlsTest, DatesRoundTripAndMayBeNone)
{
    ASSERT_TRUE(dialog.Create(kControlsId));
    CDateTimeCtrl& date = dialog.m_date;
    const CTime chosen(2024, 3, 5, 0, 0, 0);
    ASSERT_TRUE(date.SetTime(&chosen));
    CTime read;
    ASSERT_EQ(date.GetTime(read), GDT_VALID);
    EXPECT_EQ(read.GetYear(), 2024);
    EXPECT_EQ(read.GetMonth(), 3);
    EXPECT_EQ(read.GetDay(), 5);
    // The dots stand in quotes so that they are taken as literal text between the day, month and
    // year.
    ASSERT_TRUE(date.SetFormat("dd'.'MM'.'yyyy"));
    EXPECT_EQ(date.GetWindowText().str(), "05.03.2024");
    // The cast picks the overload that takes a CTime pointer. A null time means no date, which the
    // control accepts because it was created with DTS_SHOWNONE.
    ASSERT_TRUE(date.SetTime(static_cast<const CTime*>(nullptr)));
    EXPECT_EQ(date.GetTime(read), GDT_NONE);
    // Dates set by the program are not notified as changes.
    EXPECT_EQ(dialog.dateChanges, 0);
    dialog.DestroyWindow();
}

} // namespace
