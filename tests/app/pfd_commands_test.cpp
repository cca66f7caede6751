// The process flow diagram and the P&ID through the main frame: their commands' enable and tick
// rules, the view request 19, the status texts while the diagram fills, regenerating a project
// without components, the installed sample drawn as the user first sees it, and a stream drawn
// by the user that is still there after the project is saved and opened again.
#include "app/framemessages.h"
#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKFRAME.h"
#include "diagrams/pfddoc.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/appdirs.h"
#include "platform/cmdtarget.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/golden_image.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace resources;

namespace pfd_commands_test {

constexpr int kSourceEnd = 1;
constexpr int kSinkEnd = 2;
constexpr int kProcessStream = 3105;
constexpr int kViewPfd = 19;
constexpr const char* kSampleGolden = "pfd_sample.png";

// What the status display showed when the controller handed the document a list of items, and
// when the filled document was saved.
struct HeardStatus
{
    std::string title;
    std::string text;
    int percent;
    bool running;
};
std::vector<HeardStatus> g_heard;

void HearStatus()
{
    g_heard.push_back({status_title().str(), status_last_text().str(), status_percent(), status_is_running() != 0});
}

// The process flow document of the program, listening to the status display.
class StatusHearingPfdDoc : public CZOVPFDDoc
{
    DECLARE_DYNCREATE(StatusHearingPfdDoc)
public:
    BOOL OnObjectsAdded(CIdList* ids) override
    {
        HearStatus();
        return CZOVPFDDoc::OnObjectsAdded(ids);
    }
    BOOL OnSaveDocument(LPCTSTR path) override
    {
        HearStatus();
        return CZOVPFDDoc::OnSaveDocument(path);
    }
};
IMPLEMENT_DYNCREATE(StatusHearingPfdDoc, CZOVPFDDoc)

// The ends of a stream of the sample: component record names and port ids of their symbols.
struct SampleStream
{
    const char* name;
    int type;
    const char* source;
    int sourcePort;
    const char* sink;
    int sinkPort;
};
constexpr const char* kPump = "DCP CENTRIF   FEED PUMP";
constexpr const char* kHeater = "EHE FLOAT HEADFEED HEATER";
constexpr const char* kDrum = "DVT CYLINDER  FEED DRUM";
constexpr const char* kStripper = "DTW TRAYED    STRIPPER";
constexpr const char* kCompressor = "DGC CENTRIF   AIR COMPRESSOR";
const SampleStream kSampleStreams[] = {
    {"S1", 3105, kPump, 2, kHeater, 1},       // discharge to tube in
    {"S2", 3305, kHeater, 2, kDrum, 1},       // tube out to feed
    {"S3", 3105, kDrum, 3, kStripper, 1},     // liquid to feed
    {"S4", 3105, kStripper, 2, kCompressor, 1},   // overhead to suction
};
// Free ports the user joins: the stripper's bottoms and the pump's suction.
constexpr int kBottoms = 3;
constexpr int kSuction = 1;

class PfdCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
        platform::SetScreenDpi(96);
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        g_heard.clear();
        m_app.AddDocTemplate(new CMultiDocTemplate(IDR_PFD_TYPE, RUNTIME_CLASS(StatusHearingPfdDoc), RUNTIME_CLASS(SK_Frame),
                                                   RUNTIME_CLASS(CZOVPFDView)));
        Start();
    }
    void TearDown() override
    {
        CloseFrame();
        for (POSITION position = m_app.GetFirstDocTemplatePosition(); position;)
            m_app.GetNextDocTemplate(position)->CloseAllDocuments(FALSE);
        m_app.m_pMainWnd = nullptr;
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    void Start(const char* product = "Plexo")
    {
        m_frame = LoadMainFrame(m_app, product);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
    }
    void CloseFrame()
    {
        if (!m_frame || !IsWindow(m_frame->m_hWnd))
            return;
        if (Shell().IsProjectOpen())
            Shell().CloseProject(0);
        Shell().SetProjectOpen(0);
        m_frame->DestroyWindow();
        m_frame = nullptr;
        VlRegTerminateProduct();
    }
    ZovShell& Shell() { return *m_frame->GetShell(); }
    LRESULT Command(UINT id) { return m_frame->SendMessage(WM_COMMAND, id, 0); }
    platform::CommandState State(UINT id) { return platform::QueryCommandState(*m_frame, id); }

    // An installed scenario stored in the archive folder under the project's name, and opened.
    void OpenInstalled(const char* installed, const char* project)
    {
        ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), installed, "BaseCase"),
                                       platform::PathJoin(projmodel::ArchiveDir(), project, "BaseCase")));
        ASSERT_EQ(Shell().OpenProjectByName(project, "BaseCase", nullptr), 1);
    }
    void OpenSample() { OpenInstalled("sample_projects/Sample", "Plant"); }
    void OpenWithoutComponents() { OpenInstalled("template_projects/US_IP", "Bare"); }

    CZOVPFDDoc* Pfd() { return dynamic_cast<CZOVPFDDoc*>(Shell().GetProcessFlowDiagramDoc()); }
    CZOVPFDView* ViewOf(CZOVPFDDoc* document)
    {
        POSITION position = document ? document->GetFirstViewPosition() : nullptr;
        return position ? dynamic_cast<CZOVPFDView*>(document->GetNextView(position)) : nullptr;
    }
    int BlockOf(const char* component)
    {
        int id = 0;
        EXPECT_TRUE(Pfd()->FindBlockByName(component, id)) << component;
        return id;
    }
    POINT PortPoint(const char* component, int port)
    {
        int x = 0, y = 0, direction = 0, side = 0;
        EXPECT_TRUE(Pfd()->Engine().GetOrigPortInfo(static_cast<CPfdDrawing::Id>(BlockOf(component)), port, x, y, direction, side))
            << component << " port " << port;
        return {x, y};
    }
    std::vector<POINT> DrawnPath(const char* stream)
    {
        int id = 0;
        EXPECT_TRUE(Pfd()->FindStreamByName(stream, id)) << stream;
        std::vector<int> xs(kPfdMaxPathPoints), ys(kPfdMaxPathPoints);
        int count = 0;
        EXPECT_TRUE(Pfd()->Engine().GetStreamCoords(static_cast<CPfdDrawing::Id>(id), kPfdMaxPathPoints, count, xs.data(), ys.data()));
        std::vector<POINT> path;
        for (int i = 0; i < count; ++i)
            path.push_back({xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)]});
        return path;
    }
    // The stream's drawn path starts on its source port and ends on its sink port.
    void ExpectDrawnFromPortToPort(const char* stream, const char* source, int sourcePort, const char* sink, int sinkPort)
    {
        const std::vector<POINT> path = DrawnPath(stream);
        ASSERT_GE(path.size(), 2u) << stream;
        const POINT from = PortPoint(source, sourcePort), to = PortPoint(sink, sinkPort);
        EXPECT_EQ(std::make_pair(path.front().x, path.front().y), std::make_pair(from.x, from.y)) << stream;
        EXPECT_EQ(std::make_pair(path.back().x, path.back().y), std::make_pair(to.x, to.y)) << stream;
    }
    // The stream's end as the project keeps it: the block's name and the port id.
    std::pair<std::string, int> End(const char* stream, int type, int end)
    {
        CvlStream opened(stream, type, Pfd()->GetProject());
        int port = 0;
        CString block;
        Pfd()->GetStreamEnd(&opened, end, port, block);
        return {block.str(), port};
    }
    void ClickAt(POINT q)
    {
        CZOVPFDView* view = ViewOf(Pfd());
        ASSERT_NE(view, nullptr);
        view->LogicalToDevice(q);
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(q.x, q.y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(q.x, q.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(q.x, q.y));
    }
    // Add Stream names the stream "RECYCLE"; the user then clicks its source and its sink port.
    void DrawRecycleStream()
    {
        m_dialogs->AnswerNextDialog(IDOK, [](CObject* dialog) {
            auto* form = static_cast<CStandInDialog*>(dialog);
            EXPECT_TRUE(form->Set("Name", "RECYCLE"));
        });
        const std::size_t dialogs = m_dialogs->Dialogs().size();
        Command(ID_ADD_STREAM);
        ASSERT_EQ(m_dialogs->Dialogs().size(), dialogs + 1);
        ASSERT_TRUE(Pfd()->StreamDrawing().on);
        ClickAt(PortPoint(kStripper, kBottoms));
        ClickAt(PortPoint(kPump, kSuction));
        EXPECT_FALSE(Pfd()->StreamDrawing().on);
        int drawn = 0;
        ASSERT_TRUE(Pfd()->FindStreamByName("RECYCLE", drawn));
    }
    // The diagram drawn offscreen on the view's background, as the golden image was taken.
    std::unique_ptr<CImageDC> Render(int width, int height)
    {
        auto image = std::make_unique<CImageDC>(width, height, ViewOf(Pfd())->GetBackgroundColor(), 96);
        Pfd()->GetRoot()->Draw(image.get());
        return image;
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

// ---------------------------------------------------------------- commands and requests

TEST_F(PfdCommandsTest, TheDiagramCommandsAreEnabledAndTickedByProjectComponentsAndState)
{
    struct Case
    {
        const char* state;
        UINT id;
        bool enabled;
    };
    // 32780 asks for the edition only; the P&ID and regenerating need components; the mode
    // toggle needs an open project.
    const Case cases[] = {
        {"none", ID_VIEW_PROCESS_FLOW_DIAGRAM, true}, {"none", ID_VIEW_PID_DIAGRAM, false},
        {"none", ID_RUN_REGENERATE_PFD, false},       {"none", ID_PFD_VELMAR_MODE, false},
        {"bare", ID_VIEW_PROCESS_FLOW_DIAGRAM, true}, {"bare", ID_VIEW_PID_DIAGRAM, false},
        {"bare", ID_RUN_REGENERATE_PFD, false},       {"bare", ID_PFD_VELMAR_MODE, true},
        {"sample", ID_VIEW_PROCESS_FLOW_DIAGRAM, true}, {"sample", ID_VIEW_PID_DIAGRAM, true},
        {"sample", ID_RUN_REGENERATE_PFD, true},      {"sample", ID_PFD_VELMAR_MODE, true},
    };
    std::string opened = "none";
    for (const Case& c : cases) {
        if (opened != c.state) {
            if (Shell().IsProjectOpen()) {
                ASSERT_EQ(Shell().CloseProject(0), 1);
            }
            if (std::string(c.state) == "bare")
                OpenWithoutComponents();
            else
                OpenSample();
            opened = c.state;
        }
        EXPECT_EQ(State(c.id).enabled, c.enabled) << c.state << " " << c.id;
    }
    // Another product without the edition has no process flow diagram.
    CloseFrame();
    Start("RXT");
    EXPECT_FALSE(State(ID_VIEW_PROCESS_FLOW_DIAGRAM).enabled);
}

TEST_F(PfdCommandsTest, TheDiagramCommandsToggleTheirDiagramsWithTheirTicks)
{
    OpenSample();
    EXPECT_EQ(State(ID_VIEW_PROCESS_FLOW_DIAGRAM).check, 0);
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr);
    EXPECT_EQ(State(ID_VIEW_PROCESS_FLOW_DIAGRAM).check, 1);
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    EXPECT_EQ(Pfd(), nullptr);
    EXPECT_EQ(State(ID_VIEW_PROCESS_FLOW_DIAGRAM).check, 0);

    Command(ID_VIEW_PID_DIAGRAM);
    ASSERT_NE(Shell().GetPidDiagramDoc(), nullptr);
    EXPECT_EQ(State(ID_VIEW_PID_DIAGRAM).check, 1);
    Command(ID_VIEW_PID_DIAGRAM);
    EXPECT_EQ(Shell().GetPidDiagramDoc(), nullptr);

    const int mode = Shell().GetPfdVelmarMode();
    EXPECT_EQ(State(ID_PFD_VELMAR_MODE).check, mode);
    Command(ID_PFD_VELMAR_MODE);
    EXPECT_EQ(Shell().GetPfdVelmarMode(), 1 - mode);
    EXPECT_EQ(State(ID_PFD_VELMAR_MODE).check, 1 - mode);
}

TEST_F(PfdCommandsTest, WithoutAProjectTheProcessFlowCommandOpensNothingAndWritesNoFile)
{
    const std::filesystem::path here = std::filesystem::current_path();
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    EXPECT_EQ(Pfd(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(here / "Serialized.PFD"));
}

TEST_F(PfdCommandsTest, ViewRequest19OpensTheDiagramOnceAndThenBringsItForward)
{
    EXPECT_EQ(m_frame->SendMessage(frame_messages::kViewRequest, 0, kViewPfd), 1);
    EXPECT_EQ(Pfd(), nullptr) << "nothing opens without a project";
    OpenSample();
    m_frame->SendMessage(frame_messages::kViewRequest, 0, kViewPfd);
    CZOVPFDDoc* opened = Pfd();
    ASSERT_NE(opened, nullptr);
    m_frame->SendMessage(frame_messages::kViewRequest, 0, kViewPfd);
    EXPECT_EQ(Pfd(), opened) << "the open diagram is activated, not made anew";
}

TEST_F(PfdCommandsTest, FillingTellsTheStatusDisplayWhatItLoads)
{
    OpenSample();
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr);
    // The components, then the streams, under the one title; the save after the display ended.
    ASSERT_EQ(g_heard.size(), 3u);
    const char* const texts[] = {"Loading VELMAR project components.", "Loading streams information."};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(g_heard[i].running);
        EXPECT_EQ(g_heard[i].title, "Loading PFD...");
        EXPECT_EQ(g_heard[i].text, texts[i]);
    }
    EXPECT_EQ(g_heard[2].text, "Completed loading PFD");
    EXPECT_EQ(g_heard[2].percent, -1) << "closed";
    EXPECT_FALSE(g_heard[2].running);
}

TEST_F(PfdCommandsTest, RegeneratingWithoutComponentsAnswersZeroAndStillReopensTheDiagram)
{
    OpenWithoutComponents();
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr) << "an empty diagram still opens";
    // Every opening makes the diagram's file anew from the template.
    const std::string file = Pfd()->GetPathName().str();
    ASSERT_TRUE(DeleteFile(file.c_str()));
    EXPECT_EQ(Shell().GeneratePfdPositions(), 0);
    ASSERT_NE(Pfd(), nullptr);
    EXPECT_TRUE(platform::FileExists(file)) << "closed and opened again";
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    EXPECT_EQ(Shell().GeneratePfdPositions(), 0);
    EXPECT_EQ(Pfd(), nullptr) << "a closed diagram stays closed";
}

// ---------------------------------------------------------------- the sample as drawn

TEST_F(PfdCommandsTest, TheSampleOpensWithItsStreamsFromPortToPortAndLooksAsItsGoldenImage)
{
    OpenSample();
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr);
    ASSERT_EQ(Pfd()->GetBlockCount(), 5);
    ASSERT_EQ(Pfd()->GetStreamCount(), 4);
    for (const SampleStream& stream : kSampleStreams) {
        SCOPED_TRACE(stream.name);
        EXPECT_EQ(End(stream.name, stream.type, kSourceEnd), std::make_pair(std::string(stream.source), stream.sourcePort));
        EXPECT_EQ(End(stream.name, stream.type, kSinkEnd), std::make_pair(std::string(stream.sink), stream.sinkPort));
        ExpectDrawnFromPortToPort(stream.name, stream.source, stream.sourcePort, stream.sink, stream.sinkPort);
    }

    constexpr int kWidth = 1400, kHeight = 900;
    const CRect bounds = Pfd()->GetRoot()->GetBounds();
    ASSERT_LE(bounds.right, kWidth);
    ASSERT_LE(bounds.bottom, kHeight);
    const std::unique_ptr<CImageDC> drawn = Render(kWidth, kHeight);
    velmar_test::ExpectLooksAsGolden(*drawn, kSampleGolden);
    // Every block's tag lies whole within the drawing, the blocks at its left edge included.
    for (const char* block : {kPump, kHeater, kDrum, kStripper, kCompressor}) {
        SK_Component* tag = Pfd()->FindComponentByObjectId(static_cast<DWORD_PTR>(BlockOf(block) + CPFDDoc::kTagIdOffset));
        ASSERT_NE(tag, nullptr) << block;
        EXPECT_GE(tag->GetBounds().left, 0) << block;
    }

    // The same comparison sees a stream moved: S3's path bent 40 units down and back.
    const std::vector<POINT> path = DrawnPath("S3");
    std::vector<POINT> moved = {path.front(), {path.front().x, path.front().y + 40}, {path.back().x, path.front().y + 40},
                                path.back()};
    int s3 = 0;
    ASSERT_TRUE(Pfd()->FindStreamByName("S3", s3));
    ASSERT_EQ(Pfd()->ApplyDraggedPath(s3, static_cast<int>(moved.size()), moved.data()), 1);
    EXPECT_GT(velmar_test::PixelsDifferingFromGolden(*Render(kWidth, kHeight), kSampleGolden), 0);
}

// ---------------------------------------------------------------- a user's stream kept

TEST_F(PfdCommandsTest, AStreamDrawnByTheUserIsThereAfterSaveAndReopen)
{
    OpenSample();
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr);
    DrawRecycleStream();
    EXPECT_EQ(m_dialogs->Boxes().size(), 0u);

    Command(ID_PROJECT_SAVE);
    ASSERT_EQ(Shell().CloseProject(0), 1);
    EXPECT_EQ(Pfd(), nullptr);
    ASSERT_EQ(Shell().OpenProjectByName("Plant", "BaseCase", nullptr), 1);
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr);
    EXPECT_EQ(Pfd()->GetStreamCount(), 5);
    EXPECT_EQ(End("RECYCLE", kProcessStream, kSourceEnd), std::make_pair(std::string(kStripper), kBottoms));
    EXPECT_EQ(End("RECYCLE", kProcessStream, kSinkEnd), std::make_pair(std::string(kPump), kSuction));
    ExpectDrawnFromPortToPort("RECYCLE", kStripper, kBottoms, kPump, kSuction);
}

// A stream drawn and the diagram saved is a change a project save would keep: the close asks.
// After the project's own save nothing is left to ask about.
TEST_F(PfdCommandsTest, ADiagramSavedAfterTheProjectWasMakesTheCloseAsk)
{
    OpenSample();
    Command(ID_VIEW_PROCESS_FLOW_DIAGRAM);
    ASSERT_NE(Pfd(), nullptr);
    Command(ID_PROJECT_SAVE);
    EXPECT_FALSE(Shell().HasUnsavedChanges());
    Pfd()->SetModifiedFlag(TRUE);
    EXPECT_TRUE(Shell().HasUnsavedChanges()) << "a modified document";
    Pfd()->SetModifiedFlag(FALSE);
    EXPECT_FALSE(Shell().HasUnsavedChanges());
    DrawRecycleStream();
    ASSERT_TRUE(Pfd()->OnSaveDocument(Pfd()->GetPathName().c_str()));
    Pfd()->SetModifiedFlag(FALSE);
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(Shell().ConfirmCloseProject(), IDNO);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Do you wish to save any changes to this project?");
}

} // namespace pfd_commands_test
