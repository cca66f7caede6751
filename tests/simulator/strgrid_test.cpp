// The stream list on real windows: a project's streams in name order with the label template's
// columns, its layout kept in the ".str" file beside the list, and a damaged layout set aside.
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "platform/atomicfile.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "simulator/strgriddoc.h"
#include "tests/model/model_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <memory>

namespace {


// Each test gets a scenario folder with a label template and a list file, plus an application with
// one document template and a main frame. The tests add streams to the project, open the list and
// look at the grid.
class StreamListTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        velmar_test::EnsureGui();
        m_folder = MakeScenario("Plant");
        // Kept so that TearDown can go back to it.
        m_savedFolder = platform::CurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(m_folder));
        m_labels = platform::PathJoin(m_folder, "STRLIST.FIL");
        WriteLabels("Number of Labels = 3\n"
                    "\"Stream\"  \"Object Name\"  \"\"\n"
                    "\"Temperature\"  \"Temperature\"  \"%8.2f\"\n"
                    "\"Phase\"  \"Phase\"  \"\"\n");
        // These settings are static and outlive a test, so each one is set anew: a kind flag of 1
        // left by one test would filter the list of the next.
        CStrGridDoc::SetProjectName("Plant");
        CStrGridDoc::SetScenarioName("BaseCase");
        CStrGridDoc::SetStreamKindFlag(0);
        CStrGridDoc::SetDefaultFileName("proc");
        CStrGridDoc::SetLabelTemplateFile(m_labels.c_str());

        // The document template below is made from this id, so its string is registered first.
        AfxRegisterString(resources::IDR_STREAM_LIST_TYPE,
                          "\nStream\nStream\nStream List (*.slt)\n.slt\nStream.Document\nStream List Document");
        m_app.AddDocTemplate(CreateStrGridDocTemplate(resources::IDR_STREAM_LIST_TYPE));
        // The application is new for each test, so its first template is the one just added.
        POSITION position = m_app.GetFirstDocTemplatePosition();
        m_template = m_app.GetNextDocTemplate(position);
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        m_list = platform::PathJoin(m_folder, "STREAMS.SLT");
        // The list file holds only a comment; the rows come from the project.
        ASSERT_TRUE(platform::WriteFileAtomically(m_list, "# streams\n"));
    }
    void TearDown() override
    {
        // Documents close first, while the frame that holds their windows still exists.
        m_template->CloseAllDocuments(FALSE);
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        // Leaves the scenario folder before the base class cleans up.
        platform::SetCurrentFolder(m_savedFolder);
        ModelTest::TearDown();
    }

    void WriteLabels(const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomically(m_labels, text)); }

    // The temperature is the number that leads the name plus 0.5: "007" gives 7.5, "2b" gives 2.5,
    // and "abc", which has no number, gives 0.5. The phase follows from the class id.
    void AddStreams(std::initializer_list<std::pair<const char*, int>> streams)
    {
        // This project object ends with the function, so it is gone before a test opens the list.
        CvlProject project(0, "Plant", "BaseCase");
        ASSERT_TRUE(project.IsValid());
        for (const auto& [name, classId] : streams) {
            CvlStream stream(name, classId, &project, 1);
            ASSERT_TRUE(stream.IsValid()) << name;
            ASSERT_TRUE(stream.SetValue("Temperature", std::atof(name) + 0.5, "F")) << name;
            ASSERT_TRUE(stream.SetValue("Phase", classId == 3005 ? "Vapor" : "Liquid")) << name;
        }
    }

    // Gives null both when the open fails and when the document is of another type.
    CStrGridDoc* Open()
    {
        return dynamic_cast<CStrGridDoc*>(m_template->OpenDocumentFile(m_list.c_str()));
    }
    static CStrGridView* ViewOf(CStrGridDoc* document)
    {
        POSITION position = document->GetFirstViewPosition();
        return dynamic_cast<CStrGridView*>(document->GetNextView(position));
    }
    // One column's texts below the heading row, top to bottom (column 1: the stream names).
    static std::vector<std::string> Column(CStrGridView& view, ROWCOL col)
    {
        std::vector<std::string> texts;
        // Rows count from 1 and row 1 is the heading, so streams start at row 2. An empty grid
        // gives an empty list.
        for (ROWCOL row = 2; row <= view.GetRowCount(); ++row)
            texts.push_back(view.GetValueRowCol(row, col).str());
        return texts;
    }

    std::string m_folder;
    std::string m_savedFolder;
    std::string m_labels;
    std::string m_list;
    CWinApp m_app{"Streams"};
    CMDIFrameWnd* m_frame = nullptr;
    CDocTemplate* m_template = nullptr;
};

TEST_F(StreamListTest, ListsEveryStreamInNameOrderWithTheTemplatesColumns)
{
    // Added out of order, so that the sorted result cannot come from the order of adding.
    AddStreams({{"10", 3105}, {"7", 3105}, {"abc", 3005}, {"007", 3105}, {"9", 3005}, {"2b", 3105}});
    velmar_test::ScriptedDialogs dialogs;
    CStrGridDoc* document = Open();
    ASSERT_NE(document, nullptr);
    CStrGridView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(dialogs->Boxes().empty());
    // The rows are already filled when the open returns, so the texts can be read without waiting.
    EXPECT_FALSE(document->IsFillPending());

    // Equal names ("7", "007") are both shown, in the project's order.
    EXPECT_EQ(Column(*view, 1), (std::vector<std::string>{"7", "007", "9", "10", "2b", "abc"}));
    EXPECT_EQ(Column(*view, 2), (std::vector<std::string>{"    7.50  F", "    7.50  F", "    9.50  F", "   10.50  F",
                                                          "    2.50  F", "    0.50  F"}));
    EXPECT_EQ(Column(*view, 3), (std::vector<std::string>{"Liquid", "Liquid", "Vapor", "Liquid", "Liquid", "Vapor"}));
    // Three columns from the template and one more at the end without a heading.
    EXPECT_EQ(view->GetColCount(), 4u);
    EXPECT_EQ(view->GetValueRowCol(1, 1), "Stream");
    EXPECT_EQ(view->GetValueRowCol(1, 2), "Temperature");
    EXPECT_EQ(view->GetValueRowCol(1, 4), "") << "the last column has no heading";
    EXPECT_EQ(view->GetFrozenRows(), 1u);
    EXPECT_EQ(view->GetFrozenCols(), 1u);
    for (ROWCOL col : {1u, 2u, 3u})
        EXPECT_EQ(view->GetColWidth(col), 100) << col;
    // Row 3, column 2 is the temperature of the second stream.
    const CGXStyle cell = view->ComposeStyleRowCol(3, 2);
    EXPECT_EQ(cell.m_font.m_face, CString("Courier New"));
    EXPECT_EQ(cell.m_hAlign, std::optional<UINT>(DT_RIGHT));
    EXPECT_TRUE(view->IsReadOnly());
    LONG top = 0, left = 0, bottom = 0, right = 0;
    // The margins come back in the order top, left, bottom, right; only the left one differs, 63
    // against 25.
    document->GetGridParam()->GetPrintMargins(top, left, bottom, right);
    EXPECT_EQ(std::vector<LONG>({top, left, bottom, right}), std::vector<LONG>({25, 63, 25, 25}));
}

// With the flag at 1 the streams of class 3005 remain and "10", of class 3105, drops out. The two
// left are still sorted, "9" before "abc".
TEST_F(StreamListTest, TheStreamKindFlagListsSimulatorStreamsOnly)
{
    AddStreams({{"10", 3105}, {"abc", 3005}, {"9", 3005}});
    CStrGridDoc::SetStreamKindFlag(1);
    CStrGridDoc* document = Open();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Column(*ViewOf(document), 1), (std::vector<std::string>{"9", "abc"}));
}

// In both cases the document still opens, with its error flag set and one message shown.
TEST_F(StreamListTest, AnUnusableProjectOrTemplateGivesAnEmptyWorkingGrid)
{
    AddStreams({{"1", 3105}});
    struct Case
    {
        const char* project;
        const char* labels;
        const char* message;
    };
    const std::string noCount = m_labels + ":\n\nNumber of labels is not specified";
    const Case cases[] = {
        {"Missing", nullptr, "Could not access project, Missing.\n"},
        {"Plant", "\"Stream\" \"Object Name\" \"\"\n", noCount.c_str()},
    };
    for (const Case& c : cases) {
        CStrGridDoc::SetProjectName(c.project);
        // Null keeps the good template from SetUp, so the first case fails through its project
        // alone.
        if (c.labels)
            WriteLabels(c.labels);
        velmar_test::ScriptedDialogs dialogs;
        // The answer is queued before the open, because the box appears while Open is still
        // running.
        dialogs->AnswerNextBox(IDOK);
        CStrGridDoc* document = Open();
        ASSERT_NE(document, nullptr) << c.project;
        EXPECT_TRUE(document->HasError());
        ASSERT_EQ(dialogs->Boxes().size(), 1u);
        EXPECT_EQ(dialogs->Boxes()[0].text, c.message);
        // Not even the heading row is there.
        EXPECT_EQ(ViewOf(document)->GetRowCount(), 0u) << "the grid stays empty";
        // The next case then begins without a document from this one.
        m_template->CloseAllDocuments(FALSE);
    }
}

TEST_F(StreamListTest, TheLayoutIsKeptBesideTheListWhenItsWindowClosesAndReadOnTheNextOpen)
{
    AddStreams({{"1", 3105}, {"2", 3105}});
    CStrGridDoc* document = Open();
    ASSERT_NE(document, nullptr);
    // Colours the first stream's name cell, a change that belongs to the layout and not to the
    // project's data.
    ViewOf(document)->SetStyleRange(CGXRange(2, 1), CGXStyle().SetInterior(RGB(255, 255, 0)));
    CMDIChildWnd* child = m_frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    // The layout is written when the window closes, so the test closes the child window as a user
    // would, and the document goes with it.
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);
    const std::string layout = platform::PathJoin(m_folder, "STREAMS.str");
    ASSERT_TRUE(platform::FileExists(layout));

    document = Open();
    ASSERT_NE(document, nullptr);
    // The colour can only come from the layout file, as the first document is gone.
    EXPECT_EQ(ViewOf(document)->ComposeStyleRowCol(2, 1).m_interior, std::optional<COLORREF>(RGB(255, 255, 0)));
    EXPECT_EQ(Column(*ViewOf(document), 1), (std::vector<std::string>{"1", "2"})) << "values come from the project";
}

TEST_F(StreamListTest, ADamagedLayoutIsSetAsideAndTheListStillOpens)
{
    AddStreams({{"1", 3105}});
    const std::string layout = platform::PathJoin(m_folder, "STREAMS.str");
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 4 bytes and the 7 of "garbage" make 11.
    ASSERT_TRUE(platform::WriteFileAtomically(layout, std::string("\xff\xff\x01\x00garbage", 11)));
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextBox(IDOK);
    CStrGridDoc* document = Open();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    // The message names the file under which the damaged layout was put aside.
    EXPECT_NE(dialogs->Boxes()[0].text.str().find("STREAMS.str.damaged"), std::string::npos) << dialogs->Boxes()[0].text;
    EXPECT_FALSE(platform::FileExists(layout));
    // The damaged file is moved with its bytes unchanged, so nothing of it is lost.
    EXPECT_EQ(platform::ReadWholeFile(layout + ".damaged"), std::string("\xff\xff\x01\x00garbage", 11));
    EXPECT_EQ(Column(*ViewOf(document), 1), (std::vector<std::string>{"1"}));
}

} // namespace
