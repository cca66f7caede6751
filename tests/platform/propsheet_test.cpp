// Property sheets: pages made when first shown, validation on leaving a page, OK, Apply and
// Cancel over every page that was made.
#include "platform/commctrls.h"
#include "platform/dlgtemplate.h"
#include "platform/propsheet.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::dlg;

constexpr UINT kGeneralPage = 9301;
constexpr UINT kCostsPage = 9302;
enum : int
{
    IDC_PRESSURE = 1500,
    IDC_FACTOR,
};

void RegisterPages()
{
    platform::DialogTemplate general;
    general.id = kGeneralPage;
    general.caption = "General";
    general.style = WS_CHILD | DS_CONTROL;
    general.cx = 180;
    general.cy = 80;
    general.items = {LText("Pressure:", IDC_STATIC, 7, 9, 50, 8), EditText(IDC_PRESSURE, 60, 7, 50, 14)};
    platform::RegisterDialogTemplate(general);

    platform::DialogTemplate costs = general;
    costs.id = kCostsPage;
    costs.caption = "Costs";
    costs.cy = 100;
    costs.items = {LText("Factor:", IDC_STATIC, 7, 9, 50, 8), EditText(IDC_FACTOR, 60, 7, 50, 14)};
    platform::RegisterDialogTemplate(costs);
}

// A page that counts how the sheet treats it.
class CountingPage : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;
    int oks = 0;
    int resets = 0;
    int activations = 0;

    BOOL OnSetActive() override
    {
        ++activations;
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override { ++oks; }
    void OnReset() override { ++resets; }
};

class GeneralPage : public CountingPage
{
public:
    GeneralPage() : CountingPage(kGeneralPage) {}
    double m_pressure = 10;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_PRESSURE, m_pressure);
        DDV_MinMaxDouble(pDX, m_pressure, 0, 100);
    }
    BOOL OnInitDialog() override
    {
        const BOOL result = CountingPage::OnInitDialog();
        m_loaded = true;   // loading the edit is no change by the user
        return result;
    }
    void OnPressureChanged()
    {
        if (m_loaded)
            SetModified(TRUE);
    }

    bool m_loaded = false;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GeneralPage, CountingPage)
    ON_EN_CHANGE(IDC_PRESSURE, &GeneralPage::OnPressureChanged)
END_MESSAGE_MAP()

class CostsPage : public CountingPage
{
public:
    CostsPage() : CountingPage(kCostsPage) {}
    int m_factor = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_FACTOR, m_factor);
        DDV_MinMaxInt(pDX, m_factor, 1, 10);
    }
};

class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        RegisterPages();
        sheet.AddPage(&general);
        sheet.AddPage(&costs);
    }

    velmar_test::ScriptedDialogs dialogs;
    GeneralPage general;
    CostsPage costs;
    CPropertySheet sheet{"Evaluation Options"};
};

TEST_F(PropertySheetTest, LeavingAPageValidatesItAndOkTakesEveryPage)
{
    dialogs->AnswerNextBox(IDOK);
    dialogs->DriveNextDialog(
        platform::DialogActions()
            .Type(IDC_PRESSURE, "200")
            .Then([](CObject* d, platform::DialogDriver& driver) {
                EXPECT_FALSE(driver.Select(AFX_IDC_TAB_CONTROL, 1));
                EXPECT_EQ(static_cast<CPropertySheet*>(d)->GetActiveIndex(), 0) << "the bad value keeps the page";
                EXPECT_EQ(driver.Snapshot().focusId, IDC_PRESSURE);
            })
            .Type(IDC_PRESSURE, "50")
            .Select(AFX_IDC_TAB_CONTROL, 1)
            .Type(IDC_FACTOR, "3")
            .Click(IDOK));
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(general.m_pressure, 50);
    EXPECT_EQ(costs.m_factor, 3);
    EXPECT_EQ(general.oks, 1);
    EXPECT_EQ(costs.oks, 1);
    EXPECT_EQ(costs.activations, 1);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), "Please enter a number between 0 and 100.");
    const platform::DialogSnapshot& shown = dialogs->Driven().back().shown;
    EXPECT_EQ(shown.caption.str(), "Evaluation Options");
    EXPECT_EQ(shown.Find(IDC_PRESSURE)->text.str(), "10");
}

TEST_F(PropertySheetTest, ApplyWaitsForAChangeAndCancelResetsOnlyPagesThatWereMade)
{
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_FALSE(driver.Snapshot().Find(ID_APPLY_NOW)->enabled);
                                 })
                                 .Type(IDC_PRESSURE, "75")
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_TRUE(driver.Snapshot().Find(ID_APPLY_NOW)->enabled);
                                 })
                                 .Click(ID_APPLY_NOW)
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_TRUE(driver.IsOpen());
                                     EXPECT_FALSE(driver.Snapshot().Find(ID_APPLY_NOW)->enabled);
                                 })
                                 .Escape());
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(general.m_pressure, 75);
    EXPECT_EQ(general.oks, 1);
    EXPECT_EQ(general.resets, 1);
    EXPECT_EQ(costs.resets, 0);
    EXPECT_EQ(costs.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, TheSheetStartsOnTheChosenPageAndShowsEveryCaption)
{
    CPropertySheet second("Options", nullptr, 1);
    second.AddPage(&general);
    second.AddPage(&costs);
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject* d, platform::DialogDriver&) {
                                     auto* sheet = static_cast<CPropertySheet*>(d);
                                     EXPECT_EQ(sheet->GetActivePage(), sheet->GetPage(1));
                                     CTabCtrl* tabs = sheet->GetTabControl();
                                     ASSERT_NE(tabs, nullptr);
                                     EXPECT_EQ(tabs->GetItemCount(), 2);
                                     EXPECT_EQ(tabs->GetCurSel(), 1);
                                 })
                                 .Click(IDCANCEL));
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(general.m_hWnd, nullptr);
}

} // namespace
