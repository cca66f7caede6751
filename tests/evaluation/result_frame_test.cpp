// The result frame on real widgets: one frame with a tab per sheet, tab labels, switching tabs
// by label, a further sheet that fails, the regional settings followed by every sheet, "Set
// St&yle", relocation after a save under a new name, and the tab window made by class name.
#include "tests/evaluation/result_sheets_fixture.h"

#include "platform/atomicfile.h"
#include "platform/gridstylesheet.h"
#include "platform/wndclass.h"
#include "resources/resource_ids.h"

using namespace resources;

// Each test writes small sheets into the sandbox folder, opens them through the template and reads
// the outcome back from the frame, its tab window, the documents and their views. Sheets opened
// one after another get tabs in that order, which the index and label checks rely on. Answers to
// boxes and dialogs are queued before the call that raises them. Closing the frame by message and
// closing the documents in TearDown are different paths, and the relocation test depends on the
// first.
TEST_F(ResultSheetsTest, TabLabelsNameTheSheets)
{
    struct Case
    {
        const char* path;
        const char* label;
    };
    // Folder and letter case do not matter, nor does what follows the first dot, as
    // PROJSUM.backup.vls shows. One digit after EQUIP is carried into the label; with two digits,
    // as in EQUIP10.VLS, the label falls back to the file name with its extension.
    const Case cases[] = {
        {"/p/PROJSUM.VLS", "Project Summary"}, {"/p/execsum.vls", "Executive Summary"},
        {"/p/CashFlow.vlt", "Cashflow"},        {"/p/EQUIP.VLS", "Equipment"},
        {"/p/EQUIP2.VLS", "Equipment2"},        {"/p/equip9.vls", "Equipment9"},
        {"/p/EQUIP10.VLS", "EQUIP10.VLS"},      {"/p/MyReport.vls", "MyReport.vls"},
        {"PROJSUM.backup.vls", "Project Summary"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVlsDocTemplate::MakeTabName(c.path), CString(c.label)) << c.path;
}

TEST_F(ResultSheetsTest, SheetsBecomeTabsOfOneFrameAndTabsSwitchByLabel)
{
    for (const char* name : {"PROJSUM.VLS", "EXECSUM.VLS", "EQUIP2.VLS", "Costs.vls"})
        ASSERT_NE(m_template->OpenVlsFile(WriteGrid(name, 5, 3).c_str(), TRUE), nullptr) << name;
    EXPECT_EQ(TabLabels(), (std::vector<CString>{"Project Summary", "Executive Summary", "Equipment2", "Costs.vls"}));
    CVlsChildFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_frame->MDIGetActive(), frame) << "one frame holds them all";

    // The label matches in any letter case. Tabs count from 0, so the second sheet opened is tab
    // 1.
    EXPECT_TRUE(CVlsChildFrame::SwitchToTab(frame, "executive SUMMARY"));
    int active = -1;
    ASSERT_TRUE(frame->GetTabWnd().GetActiveTab(active));
    EXPECT_EQ(active, 1);
    EXPECT_EQ(frame->GetActiveViewWnd(), frame->GetTabWnd().GetTabWnd(1)) << "commands go to the shown sheet";
    // An unknown label must report failure and leave the shown tab alone, so the index is read
    // afresh afterwards.
    EXPECT_FALSE(CVlsChildFrame::SwitchToTab(frame, "Nothing"));
    ASSERT_TRUE(frame->GetTabWnd().GetActiveTab(active));
    EXPECT_EQ(active, 1);

    SetResultDocumentTitles(frame, "Results");
    // GetNextDoc moves the position on and makes it null after the last document, which ends the
    // loop.
    for (POSITION position = m_template->GetFirstDocPosition(); position;)
        EXPECT_EQ(m_template->GetNextDoc(position)->GetTitle(), CString("Results"));
}

TEST_F(ResultSheetsTest, AFurtherSheetThatFailsLosesOnlyItsOwnTab)
{
    ASSERT_NE(m_template->OpenVlsFile(WriteGrid("PROJSUM.VLS", 2, 2).c_str(), TRUE), nullptr);
    ASSERT_NE(m_template->OpenVlsFile(WriteGrid("EXECSUM.VLS", 2, 2).c_str(), TRUE), nullptr);
    // The name is a valid sheet name and the file exists, so the opening can fail only on its
    // content.
    ASSERT_TRUE(platform::WriteFileAtomically(Path("EQUIP.VLS"), "not a sheet"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_template->OpenVlsFile(Path("EQUIP.VLS").c_str(), TRUE), nullptr);
    EXPECT_EQ(TabLabels(), (std::vector<CString>{"Project Summary", "Executive Summary"}));
    // A failed opening must leave no document behind either, not just no tab.
    EXPECT_EQ(m_template->GetDocumentCount(), 2);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.str().find("EQUIP.VLS"), std::string::npos);
    // The frame still works: another sheet joins it.
    ASSERT_NE(m_template->OpenVlsFile(WriteGrid("CASHFLOW.VLS", 2, 2).c_str(), TRUE), nullptr);
    EXPECT_EQ(TabLabels().size(), 3u);
}

TEST_F(ResultSheetsTest, EverySheetFollowsANewRegionalSetting)
{
    // Keeping the documents lets the loop below check the sheets on hidden tabs as well as the
    // shown one.
    std::vector<CDocument*> documents;
    for (const char* name : {"PROJSUM.VLS", "EXECSUM.VLS", "CASHFLOW.VLS"})
        documents.push_back(m_template->OpenVlsFile(WriteSheet(name, {{1, 1, "Total"}, {2, 1, "1234567.25"}}).c_str(), TRUE));
    CVlsChildFrame* frame = Frame();
    ASSERT_TRUE(CVlsChildFrame::SwitchToTab(frame, "Executive Summary"));
    // The default locale is shared by the whole process; TearDown puts the earlier one back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RefreshResultSheets(frame);
    for (CDocument* document : documents) {
        CVlsGridView* view = ViewOf(document);
        // Row comes first here, while the cells written above give column first: {2, 1, ...} is
        // row 1, column 2. The stored 1234567.25 is shown with German points and decimal comma.
        EXPECT_EQ(view->GetValueRowCol(1, 2), CString("1.234.567,25"));
        EXPECT_EQ(view->GetValueRowCol(1, 1), CString("Total"));
        EXPECT_TRUE(view->IsReadOnly());
    }
}

TEST_F(ResultSheetsTest, SetStyleChangesOnlyWhatTheUserChangedAndLeavesTheGridReadOnly)
{
    CDocument* document = m_template->OpenVlsFile(WriteGrid("PROJSUM.VLS", 4, 3).c_str(), TRUE);
    CVlsGridView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    // The selection spans the bold column 1 and the plain column 2, so a dialog that wrote back
    // every field would make them alike and be caught below.
    view->SelectRange(CGXRange(1, 1, 2, 2));
    view->SetCurrentCell(1, 1);

    // Cancelled: nothing changes.
    m_dialogs->DriveNextDialog(platform::DialogActions().Check(CGXStyleSheet::IDC_GX_FONT_BOLD, 0).Escape());
    // Bold was unticked before Escape, so there is a real change to drop; (1,1) must still be
    // bold.
    document->OnCmdMsg(ID_SET_STYLE, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(view->IsReadOnly());
    EXPECT_EQ(view->ComposeStyleRowCol(1, 1).m_font.m_bold, std::optional<bool>(true));
    ASSERT_EQ(m_dialogs->Driven().size(), 1u);
    EXPECT_EQ(m_dialogs->Driven()[0].shown.caption, CString("Cells"));

    // Confirmed: only the background changes, on the selected cells; column 1 stays bold and
    // every value stays.
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(CGXStyleSheet::IDC_GX_INTERIOR, "FFFF00").Enter());
    document->OnCmdMsg(ID_SET_STYLE, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(view->IsReadOnly());
    // The typed FFFF00 reads as red FF, green FF, blue 00, hence RGB(255, 255, 0).
    for (ROWCOL row : {1u, 2u})
        for (ROWCOL col : {1u, 2u})
            EXPECT_EQ(view->ComposeStyleRowCol(row, col).m_interior, std::optional<COLORREF>(RGB(255, 255, 0)));
    // Row 3 lies outside the selection and must have no background set at all.
    EXPECT_FALSE(view->ComposeStyleRowCol(3, 1).m_interior);
    EXPECT_EQ(view->ComposeStyleRowCol(2, 1).m_font.m_bold, std::optional<bool>(true));
    // An unset bold and an explicit false both count as plain here.
    EXPECT_FALSE(view->ComposeStyleRowCol(2, 2).m_font.m_bold.value_or(false));
    EXPECT_EQ(view->GetValueRowCol(2, 2), CString("r2c2"));

    // A colour that is no colour is refused in the dialog itself.
    m_dialogs->AnswerNextBox(IDOK);
    // The first Enter meets "red" and raises the box answered above; the dialog stays open, so the
    // script can empty the field and leave with Escape.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(CGXStyleSheet::IDC_GX_TEXT_COLOR, "red")
                                   .Enter()
                                   .Type(CGXStyleSheet::IDC_GX_TEXT_COLOR, "")
                                   .Escape());
    document->OnCmdMsg(ID_SET_STYLE, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(view->ComposeStyleRowCol(1, 2).m_textColor);
    EXPECT_TRUE(m_dialogs->Errors().empty());
}

TEST_F(ResultSheetsTest, AfterASaveUnderANewNameTheArchivesGoToTheNewFolder)
{
    ASSERT_NE(m_template->OpenVlsFile(WriteGrid("PROJSUM.VLS", 2, 2).c_str(), TRUE), nullptr);
    ASSERT_NE(m_template->OpenVlsFile(WriteGrid("EXECSUM.VLS", 2, 2).c_str(), TRUE), nullptr);
    const std::string moved = Path("moved");
    ASSERT_TRUE(platform::MakeFolders(moved));
    // The argument is the path of the project file, but the archives land beside it under their
    // own sheet names.
    m_template->RelocateDocuments(platform::PathJoin(moved, "project.yqw").c_str());
    // Closing the frame is what writes the archives; CloseAllDocuments(FALSE) would write none and
    // the checks below would fail.
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(moved, "PROJSUM.VLT")));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(moved, "EXECSUM.VLT")));
    EXPECT_FALSE(platform::FileExists(Path("PROJSUM.VLT")));
}

TEST_F(ResultSheetsTest, TheTabWindowCanBeMadeByItsClassName)
{
    EXPECT_EQ(CString(CVlsTabWnd::RegisterClass()), CString("CVlsTabWnd"));
    // Registering a second time must be harmless and give the same name.
    EXPECT_EQ(CString(CVlsTabWnd::RegisterClass()), CString("CVlsTabWnd"));
    CWnd* made = platform::CreateWindowByClassName("CVlsTabWnd", m_frame, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), 7);
    // The cast yields null both for a failed creation and for a window of another class, so one
    // check covers both.
    ASSERT_NE(dynamic_cast<CVlsTabWnd*>(made), nullptr);
    EXPECT_EQ(made->SendMessage(0x786, 1, 2), 0);
    made->DestroyWindow();   // deletes the object made by name (the leak check sees it otherwise)
    // One call undoes both registrations: afterwards the name creates nothing.
    CVlsTabWnd::UnregisterClass();
    EXPECT_EQ(platform::CreateWindowByClassName("CVlsTabWnd", m_frame, WS_CHILD, CRect(0, 0, 1, 1), 8), nullptr);
}
