// The process streams list as a toggle: opened from the installed list and label template, closed,
// and opened again from the scenario's own list file; asked for by name; styled and printed as
// any grid.
#include "evaluation/vlsframe.h"
#include "imports/project_model/stream.h"
#include "platform/afxres.h"
#include "platform/commdlg.h"
#include "platform/gridstylesheet.h"
#include "platform/mdi.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "simulator/strgriddoc.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace resources;

namespace {

// The main window, hearing the view requests (message 1227) other programs make.
class RequestRecordingFrame : public CMDIFrameWnd
{
public:
    // The requested view's number arrives in the LPARAM. It is recorded in order of arrival, so
    // the tests can also prove that a request was never made.
    LRESULT OnViewRequest(WPARAM, LPARAM kind)
    {
        requests.push_back(static_cast<int>(kind));
        return 1;
    }
    std::vector<int> requests;
    DECLARE_MESSAGE_MAP()
};

// Without this entry message 1227 would not reach OnViewRequest and the list of requests would
// stay empty.
BEGIN_MESSAGE_MAP(RequestRecordingFrame, CMDIFrameWnd)
    ON_MESSAGE(1227, &RequestRecordingFrame::OnViewRequest)
END_MESSAGE_MAP()

class StreamsListCommandTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        // The string must exist before the template is created with the same id, since a document
        // template takes its names and file extension from it. The parts are separated by line
        // breaks, and the first one is empty.
        AfxRegisterString(IDR_STREAM_LIST_TYPE,
                          "\nStream\nStream\nStream List (*.slt)\n.slt\nStream.Document\nStream List Document");
        m_app.AddDocTemplate(CreateStrGridDocTemplate(IDR_STREAM_LIST_TYPE));
        // Held as a raw pointer and never deleted here: an MFC frame window deletes itself once
        // DestroyWindow has run.
        m_frame = new RequestRecordingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        CvlProject project(0, kProject, "BaseCase");
        // Stores one stream in the open scenario. Its name, S-1, is what the tests later look for
        // in the first row below the heading.
        CvlStream stream("S-1", 3105, &project, 1);
        ASSERT_TRUE(stream.IsValid());
        ASSERT_TRUE(stream.SetValue("Temperature", 40.0, "C"));
    }
    void TearDown() override
    {
        // The order is deliberate. The shell lets go of the window handle first, the documents
        // close while their main window still exists, and the application's pointer is cleared
        // before the frame is destroyed.
        m_shell->SetMainWindow(nullptr);
        POSITION position = m_app.GetFirstDocTemplatePosition();
        m_app.GetNextDocTemplate(position)->CloseAllDocuments(FALSE);
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        EvaluationTest::TearDown();
    }

    // Gives null when the command fails, when no document was opened, or when the document is not
    // a string grid, so one check in the caller covers all three. It relies on the stream list
    // being the first registered template.
    CStrGridDoc* OpenList()
    {
        if (m_shell->OpenProcessStreamsList(1) != 1)
            return nullptr;
        POSITION position = m_app.GetFirstDocTemplatePosition();
        CDocTemplate* streams = m_app.GetNextDocTemplate(position);
        POSITION doc = streams->GetFirstDocPosition();
        return doc ? dynamic_cast<CStrGridDoc*>(streams->GetNextDoc(doc)) : nullptr;
    }
    static CStrGridView* GridOf(CDocument* document)
    {
        // GetNextView moves the position on, so it needs a variable of its own. The result is null
        // if the first view is not a string grid.
        POSITION view = document->GetFirstViewPosition();
        return dynamic_cast<CStrGridView*>(document->GetNextView(view));
    }

    CWinApp m_app{"Streams"};
    RequestRecordingFrame* m_frame = nullptr;
};

TEST_F(StreamsListCommandTest, OpensClosesAndOpensAgainFromTheScenariosList)
{
    EXPECT_EQ(m_shell->OpenProcessStreamsList(0), 0) << "nothing to close";
    ASSERT_EQ(m_shell->OpenProcessStreamsList(1), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 1);
    ASSERT_TRUE(Exists("STREAMS.SLT")) << "copied from the installed list";
    POSITION position = m_app.GetFirstDocTemplatePosition();
    CDocTemplate* streams = m_app.GetNextDocTemplate(position);
    ASSERT_EQ(streams->GetDocumentCount(), 1);
    POSITION doc = streams->GetFirstDocPosition();
    auto* document = dynamic_cast<CStrGridDoc*>(streams->GetNextDoc(doc));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Process Streams List");
    EXPECT_FALSE(document->HasError()) << "the installed label template is usable";
    POSITION view = document->GetFirstViewPosition();
    auto* grid = dynamic_cast<CStrGridView*>(document->GetNextView(view));
    ASSERT_NE(grid, nullptr);
    // Row 1 is the heading, so the first stream stands in row 2.
    EXPECT_EQ(grid->GetValueRowCol(2, 1), "S-1");
    // A second open also returns 1, which is why the document count is checked: it must stay at
    // one.
    EXPECT_EQ(m_shell->OpenProcessStreamsList(1), 1) << "an open list is brought to the front";
    EXPECT_EQ(streams->GetDocumentCount(), 1);

    EXPECT_EQ(m_shell->OpenProcessStreamsList(0), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 0);
    EXPECT_EQ(streams->GetDocumentCount(), 0);

    // Written while the list is closed. The text differs from the installed list, so a fresh copy
    // over it would show up in the comparison below.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "STREAMS.SLT"), "# the scenario's own list\n"));
    ASSERT_EQ(m_shell->OpenProcessStreamsList(1), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 1);
    EXPECT_EQ(File("STREAMS.SLT"), "# the scenario's own list\n") << "an existing list is not replaced";
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(StreamsListCommandTest, OtherProgramsAskForTheListOrAViewByName)
{
    // The shell needs the main window's handle to send view requests; SetUp does not give it one.
    m_shell->SetMainWindow(m_frame->GetSafeHwnd());
    EXPECT_EQ(m_shell->ShowViewByName(nullptr), 0);
    EXPECT_EQ(m_shell->ShowViewByName(""), 0);
    // A number returns 0 even when its request is sent. The recorded list alone tells "19", which
    // was passed on, from "-3", which was not.
    EXPECT_EQ(m_shell->ShowViewByName("19"), 0);
    EXPECT_EQ(m_shell->ShowViewByName("-3"), 0);
    EXPECT_EQ(m_frame->requests, std::vector<int>{19}) << "a positive number is a view request";
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 0);
    EXPECT_EQ(m_shell->ShowViewByName("STREAMS LIST"), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 1);
    EXPECT_EQ(m_shell->OpenProcessStreamsList(0), 1);

    // Without an open project nothing is shown or asked for.
    m_shell->SetProjectOpen(0);
    EXPECT_EQ(m_shell->ShowViewByName("STREAMS LIST"), 0);
    EXPECT_EQ(m_shell->ShowViewByName("20"), 0);
    m_shell->SetProjectOpen(1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 0);
    EXPECT_EQ(m_frame->requests, std::vector<int>{19});
}

TEST_F(StreamsListCommandTest, SetStyleChangesTheSelectedCellsOnlyAndTheListPrintsAsAGrid)
{
    CStrGridDoc* document = OpenList();
    ASSERT_NE(document, nullptr);
    CStrGridView* grid = GridOf(document);
    ASSERT_NE(grid, nullptr);
    // The range is given as top, left, bottom, right: row 2, columns 1 and 2. The current cell is
    // then set inside it.
    grid->SelectRange(CGXRange(2, 1, 2, 2));
    grid->SetCurrentCell(2, 1);

    // Cancelled: nothing changes and the list stays read-only.
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(CGXStyleSheet::IDC_GX_INTERIOR, "FFFF00").Escape());
    // The call returns 0 here and after Enter as well, so the styles have to show whether the
    // change was taken.
    EXPECT_EQ(SetStyleOfGridDocument(document), 0);
    EXPECT_TRUE(grid->IsReadOnly());
    EXPECT_FALSE(grid->ComposeStyleRowCol(2, 1).m_interior);

    // Confirmed: the selected cells get the background and keep their font and values.
    m_dialogs->DriveNextDialog(platform::DialogActions().Type(CGXStyleSheet::IDC_GX_INTERIOR, "FFFF00").Enter());
    EXPECT_EQ(SetStyleOfGridDocument(document), 0);
    ASSERT_EQ(m_dialogs->Driven().size(), 2u);
    EXPECT_EQ(m_dialogs->Driven()[1].shown.caption, CString("Cells"));
    EXPECT_TRUE(grid->IsReadOnly());
    for (ROWCOL col : {1u, 2u}) {
        EXPECT_EQ(grid->ComposeStyleRowCol(2, col).m_interior, std::optional<COLORREF>(RGB(255, 255, 0)));
        // The font is checked beside the background because the dialog edits a whole style:
        // applying it must not drop attributes the user left alone.
        EXPECT_EQ(grid->ComposeStyleRowCol(2, col).m_font.m_face, std::optional<CString>("Courier New"));
    }
    EXPECT_FALSE(grid->ComposeStyleRowCol(1, 1).m_interior) << "the heading row was not selected";
    EXPECT_EQ(grid->GetValueRowCol(2, 1), "S-1");

    // Print and preview reach the list's grid through the main window's command routing.
    const std::string pdf = platform::PathJoin(m_folder, "streams.pdf");
    // The callback sets the output path before the dialog returns IDOK, so the print goes into a
    // PDF file whose existence can be checked.
    m_dialogs->AnswerNextDialog(IDOK, [&](CObject* dialog) {
        static_cast<CPrintDialog*>(dialog)->m_settings.outputPath = pdf.c_str();
    });
    EXPECT_TRUE(m_frame->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(platform::FileExists(pdf));
    EXPECT_TRUE(m_frame->OnCmdMsg(ID_FILE_PRINT_PREVIEW, CN_COMMAND, nullptr, nullptr));
    // An answer left over would mean that one of the expected dialogs never appeared.
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

} // namespace
