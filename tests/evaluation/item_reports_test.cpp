// HTML item reports in report windows, the capital cost report page, and the verified and
// scheduling marks of components.
#include "controller/evaluationops.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/item_report/itemreport.h"
#include "imports/list/list2.h"
#include "imports/object_tree/objtree.h"
#include "imports/shared_value/zovlib_v.h"
#include "platform/doctemplate.h"
#include "platform/htmlview.h"
#include "platform/mdi.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

using namespace resources;

namespace {

// The evaluated project in a main window that shows report windows.
class ItemReportTest : public EvaluationTest
{
protected:
    // Evaluates the project first, so that the reports have results to show, and then builds the
    // main window in which they open.
    void SetUp() override
    {
        EvaluationTest::SetUp();
        SetSetting("DisplayResults", 0);
        // Queued before EvaluateProject, because the scan errors dialog would open inside that
        // call and needs its answer ready.
        m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);
        ASSERT_EQ(m_shell->EvaluateProject(0, 0), 1);
        // The error list does not wait for its user and can still be open after the evaluation.
        zov_dlgs_close_errors(nullptr);
        m_app = std::make_unique<CWinApp>("Workbench");
        // The only template added here, which is why Reports() can simply take the first one.
        m_app->AddDocTemplate(new CMultiDocTemplate(IDR_HTML_REPORT_TYPE, RUNTIME_CLASS(CvlGXGridSpecHtmlDoc),
                                                    RUNTIME_CLASS(CvlGXGridSpecChildFrm),
                                                    RUNTIME_CLASS(CvlGXGridSpecHtmlView)));
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app->m_pMainWnd = m_frame;
    }
    // The application lets go of the frame before the frame is destroyed, and goes last itself, so
    // it does not keep a pointer to a destroyed window. The checks cover a SetUp that stopped at
    // an assertion before either was made.
    void TearDown() override
    {
        if (m_app) {
            m_app->m_pMainWnd = nullptr;
            if (m_frame)
                m_frame->DestroyWindow();
            m_app.reset();
        }
        EvaluationTest::TearDown();
    }

    CDocTemplate* Reports()
    {
        POSITION position = m_app->GetFirstDocTemplatePosition();
        return m_app->GetNextDocTemplate(position);
    }
    // Gives file names without their folders, in the order in which the template holds its
    // documents; with no report open the list is empty.
    std::vector<std::string> OpenPages()
    {
        std::vector<std::string> pages;
        for (POSITION position = Reports()->GetFirstDocPosition(); position;)
            pages.push_back(platform::FileNameOf(Reports()->GetNextDoc(position)->GetPathName().str()));
        return pages;
    }
    // Finds the page by file name and reads its first view only. The text is empty both when no
    // such page is open and when that view is not an HTML view.
    CString ShownText(const char* page)
    {
        for (POSITION position = Reports()->GetFirstDocPosition(); position;) {
            CDocument* document = Reports()->GetNextDoc(position);
            if (platform::FileNameOf(document->GetPathName().str()) != page)
                continue;
            POSITION views = document->GetFirstViewPosition();
            if (auto* view = dynamic_cast<CHtmlView*>(document->GetNextView(views)))
                return view->GetPlainText();
        }
        return {};
    }
    // Looks in the source "PROJ" only; an imported component has to be reached by the id that
    // AddVlComp returned. An id of 0 means there is no such component.
    DWORD_PTR Id(const std::string& key, const char* area)
    {
        return m_shell->GetObjTree()->GetVlCompId("PROJ", area, key.c_str());
    }

    std::unique_ptr<CWinApp> m_app;
    // Not held by a smart pointer, because TearDown ends it through DestroyWindow.
    CMDIFrameWnd* m_frame = nullptr;
};

// Shows the same item three times without closing a window, so each report needs a name of its
// own: TEMP_IRP.HTM while it is free, then IRP00000.HTM and IRP00001.HTM.
TEST_F(ItemReportTest, ReportNamesStayFreeOfShownWindows)
{
    const DWORD_PTR exchanger = Id(m_exchanger, "Main Area");
    ASSERT_NE(exchanger, 0u);
    ASSERT_EQ(ZovShell::EvaluationOps::ShowItemReportOfItem(*m_shell, exchanger), 1);
    ASSERT_EQ(ZovShell::EvaluationOps::ShowItemReportOfItem(*m_shell, exchanger), 1);
    ASSERT_EQ(ZovShell::EvaluationOps::ShowItemReportOfItem(*m_shell, exchanger), 1);
    EXPECT_EQ(OpenPages(), (std::vector<std::string>{"TEMP_IRP.HTM", "IRP00000.HTM", "IRP00001.HTM"}));

    // Closing the first window frees its name for the next report.
    for (POSITION position = Reports()->GetFirstDocPosition(); position;)
        if (CDocument* document = Reports()->GetNextDoc(position); document->GetPathName().Find("TEMP_IRP") >= 0) {
            // Closing changes the document list being walked, so the loop is left right after it.
            document->OnCloseDocument();
            break;
        }
    EXPECT_EQ(ZovShell::EvaluationOps::NextItemReportName(), "TEMP_IRP.HTM");

    // Read from the second window, since the first has just been closed.
    const CString text = ShownText("IRP00000.HTM");
    EXPECT_NE(text.Find("EHE FIXED T S E-101"), -1);
    // The 100 m2 carbon-steel exchanger: direct 2.662 Cp = 62,734.73, bare module 3.29 Cp0 = 77,534.66.
    EXPECT_NE(text.Find("DIRECT COSTS: 62735 USD"), -1);
    EXPECT_NE(text.Find("BARE MODULE COST: 77535 USD"), -1);
    EXPECT_NE(text.Find("Equipment and Setting"), -1);
    EXPECT_NE(text.Find("CpHeatTransferArea"), -1);
}

TEST_F(ItemReportTest, TwoSourcesAreTwoGroupsOfOneFile)
{
    // An imported project numbered 1 with a copy of the project file.
    CStrList* names = nullptr;
    CStrList* numbers = nullptr;
    zovlib_v_get_import_files_list2(&names, &numbers);
    ASSERT_TRUE(list2_add_slot_value(names, numbers, "IMP1", "1"));
    // The file name carries the number from the list entry, padded to four digits: "1" belongs to
    // PROJ0001.
    ASSERT_TRUE(ffile_obj_file_copy("proj", "PROJ0001"));
    CZOVObjTree& tree = *m_shell->GetObjTree();
    ASSERT_NE(tree.AddSource("IMP1", "Imported", 0), 0u);
    ASSERT_NE(tree.AddArea("IMP1", "Main Area", "Main Area", 0), 0u);
    // The same key serves under both sources because the file is a copy; only the source and the
    // id tell the two pumps apart.
    const DWORD_PTR imported = tree.AddVlComp("IMP1", "Main Area", m_pump.c_str(), "imported pump");
    ASSERT_NE(imported, 0u);

    CIdList ids;
    // The imported pump stands between the two components of PROJ, so grouping has to gather by
    // source and not merely cut the list where the source changes. The result is PROJ with two
    // keys, then IMP1 with one.
    ids.AddTail(Id(m_exchanger, "Main Area"));
    ids.AddTail(imported);
    ids.AddTail(Id(m_pump, "Main Area"));
    ids.AddTail(12345678);   // unknown to the tree: left out
    std::vector<ZovShell::ComponentGroup> groups;
    ASSERT_EQ(ZovShell::EvaluationOps::GroupComponentsBySource(*m_shell, &ids, groups), 1);
    // Has to stop the test on failure, as the lines below index both groups.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].source, "PROJ");
    EXPECT_EQ(groups[0].keys.GetCount(), 2);
    EXPECT_EQ(groups[1].source, "IMP1");

    EXPECT_EQ(ZovShell::EvaluationOps::WriteItemReportPages(*m_shell, &ids, "GROUPS.HTM", 0), 1);
    const std::string page = File("GROUPS.HTM");
    const std::size_t first = page.find("<h1>Plant</h1>");
    const std::size_t second = page.find("<h1>Plant (IMP1)</h1>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // Found at 0 from the front and again from the back: the header stands once, at the very start
    // of the file.
    EXPECT_EQ(page.find("<!DOCTYPE"), 0u);
    EXPECT_EQ(page.rfind("<!DOCTYPE"), 0u) << "the second group adds to the file";
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Takes the test's entry out of the import lists again.
    list2_delete_slot(names, numbers, "IMP1");
}

TEST_F(ItemReportTest, NamesAreShownAsText)
{
    CvlProject project(0, kProject, "BaseCase");
    CvlProjectObject exchanger(m_exchanger.c_str(), VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(exchanger.SetValue("Display Name", "E-101 <b>hot</b> & \"cold\""));
    CIdList ids;
    ids.AddTail(Id(m_exchanger, "Main Area"));
    // Only a negative result stops the test here; what matters is the text of the page.
    ASSERT_GE(ZovShell::EvaluationOps::WriteItemReportPages(*m_shell, &ids, "ESCAPED.HTM", 0), 0);
    const std::string page = File("ESCAPED.HTM");
    EXPECT_NE(page.find("E-101 &lt;b&gt;hot&lt;/b&gt; &amp; &quot;cold&quot;"), std::string::npos);
    // The escaped name in one place would not rule out a raw copy in another, so the tag itself
    // must be absent too.
    EXPECT_EQ(page.find("<b>hot"), std::string::npos);
}

// Follows one report through its two forms: while Plant_ccp.HTM exists it opens in a report
// window, and with Plant.ccp alone the external viewer is started.
TEST_F(ItemReportTest, TheCapitalCostReportOpensAsItsPageOrInTheViewer)
{
    ASSERT_TRUE(Exists("Plant_ccp.HTM"));
    EXPECT_EQ(ZovShell::EvaluationOps::ShowCapitalCostReportPage(*m_shell, "Plant.ccp"), 1);
    EXPECT_EQ(OpenPages(), (std::vector<std::string>{"Plant_ccp.HTM"}));
    // Shown again: the window is closed and the page opened anew.
    EXPECT_EQ(ZovShell::EvaluationOps::ShowCapitalCostReportPage(*m_shell, "Plant.ccp"), 1);
    EXPECT_EQ(Reports()->GetDocumentCount(), 1);

    // The window is closed before the files behind it are deleted.
    Reports()->CloseAllDocuments(FALSE);
    EXPECT_EQ(Reports()->GetDocumentCount(), 0);
    ZovShell::EvaluationOps::DeleteReportFile("Plant.ccp");
    EXPECT_FALSE(Exists("Plant.ccp"));
    EXPECT_FALSE(Exists("Plant_ccp.HTM"));
    // Only the text report is written back, so there is no page to open and the call turns to
    // VLEDIT32, still answering 1.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "Plant.ccp"), "report"));
    EXPECT_EQ(ZovShell::EvaluationOps::ShowCapitalCostReportPage(*m_shell, "Plant.ccp"), 1);
    EXPECT_EQ(RecordedArguments("VLEDIT32"),
              (std::vector<std::string>{"-A:Plexo", "-R", "-L", platform::PathJoin(m_folder, "Plant.ccp")}));
}

TEST_F(ItemReportTest, MarksWriteTheOppositeOfTheMenuStateToComponentsOnly)
{
    const DWORD_PTR exchanger = Id(m_exchanger, "Main Area");
    const DWORD_PTR pump = Id(m_pump, "Main Area");
    const DWORD_PTR area = m_shell->GetObjTree()->GetAreaId("PROJ", "Main Area");
    CIdList ids;
    ids.AddTail(exchanger);
    // An area between the two components must be passed over without keeping the pump after it
    // from being marked.
    ids.AddTail(area);
    ids.AddTail(pump);

    // A mixed selection found the state 0: every component becomes verified.
    m_shell->SetVerifiedState(0);
    EXPECT_EQ(ZovShell::EvaluationOps::SetUserVerifiedOnItems(*m_shell, &ids), 1);
    EXPECT_EQ(ProjectSlot(m_exchanger, "ZOV User Verified"), "Yes");
    EXPECT_EQ(ProjectSlot(m_pump, "ZOV User Verified"), "Yes");
    // Asked for alone, the area answers 0, although the list containing it answered 1.
    EXPECT_EQ(ZovShell::EvaluationOps::SetUserVerified(*m_shell, area), 0);
    // All verified: the state 1 writes "No".
    m_shell->SetVerifiedState(1);
    EXPECT_EQ(ZovShell::EvaluationOps::SetUserVerifiedOnItems(*m_shell, &ids), 1);
    EXPECT_EQ(ProjectSlot(m_exchanger, "ZOV User Verified"), "No");
    EXPECT_EQ(ProjectSlot(m_pump, "ZOV User Verified"), "No");

    m_shell->SetScheduleDetailsState(0);
    // The slot name is accepted in lower case and the value is found under CpScheduleDetails.
    // State 0 writes "1", the opposite, as with the verified mark.
    EXPECT_EQ(m_shell->SetScheduleDetails(exchanger, "cpscheduledetails"), 1);
    EXPECT_EQ(ProjectSlot(m_exchanger, "CpScheduleDetails"), "1");
    // Another name and an empty one are both refused, and the pump is still without the slot
    // afterwards.
    EXPECT_EQ(m_shell->SetScheduleDetails(pump, "CpOther"), 0);
    EXPECT_EQ(m_shell->SetScheduleDetails(pump, ""), 0);
    EXPECT_EQ(ProjectSlot(m_pump, "CpScheduleDetails"), "<none>");
    m_shell->SetScheduleDetailsState(1);
    // State 1 writes "0" to both components; the pump receives the slot here for the first time.
    EXPECT_EQ(ZovShell::EvaluationOps::SetScheduleDetailsOnItems(*m_shell, &ids, "CpScheduleDetails"), 1);
    EXPECT_EQ(ProjectSlot(m_exchanger, "CpScheduleDetails"), "0");
    EXPECT_EQ(ProjectSlot(m_pump, "CpScheduleDetails"), "0");
}

} // namespace
