// The program side of the process flow diagram without a project: the install settings it reads
// at binding and writes at closing, the routing and placement switches with their commands, the
// component codes it draws, the P&ID's file names and the installed empty template.
#include "diagrams/pfddoc.h"

#include "tests/model/model_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/unique_temp_folder.h"
#include "tools/make_templates/blocktemplate.h"

#include "diagram/COMPOSITE.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKSYSCLR.h"
#include "imports/registry/vlregistry.h"
#include "platform/dib.h"
#include "platform/files.h"
#include "resources/resource_ids.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace pfdprogram_test {

std::string InstallSetting(const char* name)
{
    char text[256] = {};
    return VlRegGetInstallSetting(name, text, sizeof text) ? std::string(text) : std::string("<none>");
}

// Works on a document and a view that the fixture owns itself, with no project behind them. Open
// replaces the previous pair, so a test can open several documents in turn and see what one leaves
// to the next.
class PfdProgramTest : public ModelTest
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        ModelTest::SetUp();
    }
    void TearDown() override
    {
        // The document and its view go first, while the model they were opened under is still set
        // up.
        Close();
        ModelTest::TearDown();
    }

    CZOVPFDDoc& Open()
    {
        Close();
        document = std::make_unique<CZOVPFDDoc>();
        // The settings are read while the document is opened, so a test has to store them before
        // it calls Open. The view takes them over only in OnInitialUpdate, which the test calls
        // itself.
        EXPECT_TRUE(document->OnNewDocument());
        view = std::make_unique<CZOVPFDView>();
        document->AddView(view.get());
        return *document;
    }
    // Does nothing when nothing is open, so Open and TearDown can both call it freely.
    void Close()
    {
        // Only some tests create a window; for the others the handle is null.
        if (view && view->GetSafeHwnd())
            view->DestroyWindow();
        // The view is detached before it is deleted, or the document would be left with a pointer
        // to a view that is gone.
        if (document)
            document->RemoveView(view.get());
        view.reset();
        document.reset();
    }
    // Asks the document for the state of a command, as a menu does before it is shown. FALSE keeps
    // a command without an update handler from being greyed for that reason alone.
    CCmdUI Update(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(document.get(), FALSE);
        return ui;
    }

    std::unique_ptr<CZOVPFDDoc> document;
    std::unique_ptr<CZOVPFDView> view;
};

TEST_F(PfdProgramTest, SettingsAreReadAtBindingAndMissingOrBadOnesKeepTheirDefaults)
{
    struct Case
    {
        const char* zoom;
        const char* ports;
        int zoomLevel;
        int portsVisible;
    };
    // A zoom of 0, a text that is no number and an empty text all give 40. Of the port texts only
    // "off", in whatever case, hides the ports; "anything" shows them.
    const Case cases[] = {
        {"0", "On", 40, 1}, {"abc", "oFF", 40, 0}, {"75", "Off", 75, 0}, {"", "anything", 40, 1},
    };
    for (const Case& c : cases) {
        VlRegSetInstallSetting("PFD Zoom Level", c.zoom);
        VlRegSetInstallSetting("PFD Ports Visible", c.ports);
        CZOVPFDDoc& doc = Open();
        EXPECT_EQ(doc.GetZoomLevel(), c.zoomLevel) << c.zoom;
        EXPECT_EQ(doc.GetPortsVisible(), c.portsVisible) << c.ports;
        view->OnInitialUpdate();
        // The view holds its zoom as a factor, so 40 % is 0.4. It is compared with a tolerance
        // because of the float arithmetic.
        EXPECT_NEAR(view->GetZoom() * 100.0f, static_cast<float>(c.zoomLevel), 1e-3) << c.zoom;
        EXPECT_EQ(view->GetPinsVisible(), c.portsVisible) << c.ports;
    }
}

TEST_F(PfdProgramTest, ClosingStoresTheTruncatedZoomAndThePortsOfTheFirstView)
{
    CZOVPFDDoc& doc = Open();
    // 0.555 is 55.5 %, which is stored as 55 and not rounded to 56.
    view->SetZoom(0.555f);
    view->SetPinsVisible(0);
    // Both values were changed in the view alone, so the document has to fetch them from there.
    doc.SaveSettings();
    EXPECT_EQ(InstallSetting("PFD Zoom Level"), "55");
    EXPECT_EQ(InstallSetting("PFD Ports Visible"), "Off");
    // The next document opens with what the last one left.
    CZOVPFDDoc& next = Open();
    EXPECT_EQ(next.GetZoomLevel(), 55);
    EXPECT_EQ(next.GetPortsVisible(), 0);
}

TEST_F(PfdProgramTest, PlacementOffTurnsTheEnginesRoutingOffAndGreysTheRoutingCommand)
{
    VlRegSetInstallSetting("PFD Auto Route", "On");
    VlRegSetInstallSetting("PFD Auto Place", "On");
    CZOVPFDDoc& doc = Open();
    // GetAutoRoute tells what the engine does, GetAutoRouting further down what the user chose.
    // The two differ while placement is off.
    ASSERT_EQ(doc.GetAutoRoute(), 1);
    EXPECT_TRUE(Update(resources::ID_USE_AUTOMATIC_ROUTING).m_bEnabled);
    EXPECT_EQ(Update(resources::ID_USE_AUTOMATIC_ROUTING).m_nCheck, 1);

    // Runs the command as a menu would. Each call turns the switch over.
    doc.OnCmdMsg(resources::ID_USE_AUTOMATIC_PLACEMENT, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(doc.GetAutoPlacement(), 0);
    EXPECT_EQ(doc.GetAutoRoute(), 0) << "the engine routes no more";
    EXPECT_EQ(doc.GetAutoRouting(), 1) << "the user's choice is kept";
    EXPECT_FALSE(Update(resources::ID_USE_AUTOMATIC_ROUTING).m_bEnabled);
    EXPECT_FALSE(Update(resources::ID_REROUTE_ALL_STREAMS).m_bEnabled);
    EXPECT_EQ(Update(resources::ID_USE_AUTOMATIC_PLACEMENT).m_nCheck, 0);
    // The setting is stored at once by the command and does not wait for the document to close.
    EXPECT_EQ(InstallSetting("PFD Auto Place"), "Off");

    doc.OnCmdMsg(resources::ID_USE_AUTOMATIC_PLACEMENT, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(doc.GetAutoRoute(), 1);
    EXPECT_TRUE(Update(resources::ID_USE_AUTOMATIC_ROUTING).m_bEnabled);

    // Routing switched off by the user stays off when placement comes back.
    doc.OnCmdMsg(resources::ID_USE_AUTOMATIC_ROUTING, CN_COMMAND, nullptr, nullptr);
    // Going off and on again must bring back the user's choice, which is now off, and not simply
    // turn routing on.
    doc.SetAutoPlacement(0);
    doc.SetAutoPlacement(1);
    EXPECT_EQ(doc.GetAutoRoute(), 0);
    EXPECT_EQ(InstallSetting("PFD Auto Route"), "Off");
}

TEST_F(PfdProgramTest, TheFirstDocumentMakesTheSharedPaletteFromTheInstalledColourTable)
{
    // The palette is shared by all documents. One left by an earlier test would be kept, and
    // nothing would be made here.
    sk_syscolors.m_palette.reset();
    VlRegSetUserInfo("InstallDir", "SourceDir", VELMAR_DATA_DIR);
    // Cleared after the folder was changed, so that no value cached from the old one is used.
    VlRegClearAllCaches();
    Open();
    ASSERT_NE(sk_syscolors.m_palette, nullptr);
    const CPalette* made = sk_syscolors.m_palette.get();
    ASSERT_EQ(made->GetEntryCount(), 256);
    PALETTEENTRY entries[4];
    ASSERT_EQ(made->GetPaletteEntries(0, 4, entries), 4u);
    EXPECT_EQ(RGB(entries[2].peRed, entries[2].peGreen, entries[2].peBlue), RGB(192, 192, 192));
    EXPECT_EQ(RGB(entries[3].peRed, entries[3].peGreen, entries[3].peBlue), RGB(0, 0, 128));
    // Later documents keep it, wherever the install folder is.
    VlRegSetUserInfo("InstallDir", "SourceDir", "/nowhere");
    VlRegClearAllCaches();
    Open();
    // The same object and not merely an equal one: the second document did not make its own, even
    // though the folder now leads nowhere.
    EXPECT_EQ(sk_syscolors.m_palette.get(), made);
    // Later tests must not inherit a palette made here.
    sk_syscolors.m_palette.reset();
}

TEST(PfdComponentFilter, CodesBeginningDECYAndTheYardPipesAreDrawn)
{
    struct Case
    {
        const char* code;
        bool drawn;
    };
    // The first letter decides, in capitals only. The pipes that begin with B need their
    // four-character start: "BP  PIPE" with two spaces is drawn, "BP PIPE" with one is not.
    const Case cases[] = {
        {"DVT CYLINDER", true}, {"EHE BEU", true},  {"CP CENTRIF", true},     {"YSTACK", true},
        {"PPUMP", false},       {"AAGITATOR", false}, {"BPIPYARD PIPE", true}, {"BP  YARD PIPE", true},
        {"BPIPPIPE", true},     {"BP  PIPE", true},   {"BP PIPE", false},      {"dvt lower case", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZOVPFDDoc::IsDrawnComponentCode(c.code), c.drawn) << '"' << c.code << '"';
    // A null code counts as not drawn, just like an empty one.
    EXPECT_FALSE(CZOVPFDDoc::IsDrawnComponentCode(nullptr));
}

TEST(PfdPidPath, APidFileNameHoldsPidFollowedByTheExtension)
{
    struct Case
    {
        const char* path;
        bool pid;
    };
    // PID must stand directly before the extension, both in capitals. A folder called PID does not
    // make its files P&IDs.
    const Case cases[] = {
        {"/p/PlantPID.PFD", true}, {"/p/Serialized.PFD", false}, {"/p/PlantPID.pfd", false},
        {"/p/PlantPid.PFD", false}, {"/PID/Serialized.PFD", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZOVPFDDoc::IsPidPath(c.path), c.pid) << c.path;
}

TEST(PfdTemplate, TheInstalledEmptyDiagramIsANewDocumentSavedAsItIs)
{
    velmar_test::EnsureGui();
    const UniqueTempFolder folder;
    const std::string written = folder.Path("EMPTY.PFD");
    std::string error;
    // Written to a temporary folder, so the installed template is only read.
    ASSERT_TRUE(templategen::WriteEmptyProcessFlowDiagram(written, &error)) << error;
    const std::string installed = std::string(VELMAR_DATA_DIR) + "/template/EMPTY.PFD";
    // Compared byte for byte, so a change in how a new document is saved shows up here until the
    // template is generated again.
    EXPECT_EQ(platform::ReadWholeFile(written), platform::ReadWholeFile(installed)) << "run velmar_make_block_template data";
}

// A filled drawing larger than the window is zoomed out to show all of it, not below 10 %; one
// that fits keeps the opening zoom, and so does any drawing while the settings keep the zoom of
// the last diagram closed.
TEST_F(PfdProgramTest, AFilledDrawingLargerThanItsWindowIsZoomedOutToShowAllOfIt)
{
    struct Case
    {
        const char* storedZoom;
        RECT drawing;
        float zoom;   // 0: the fit of the window
    };
    // In a window of 400 by 300, 500 x 300 at 40 % takes 200 x 120 and keeps its zoom. 2000 x 500
    // needs about 0.2, as 400/2000 is less than 300/500. A width of 100000 would need 0.004 and
    // stops at 0.1.
    const Case cases[] = {
        {"", {20, 20, 2000, 500}, 0.0f},
        {"", {20, 20, 400, 3000}, 0.0f},
        {"", {20, 20, 500, 300}, 0.4f},
        {"", {20, 20, 100000, 100}, 0.1f},
        {"75", {20, 20, 2000, 500}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedZoom << " " << c.drawing.right << "x" << c.drawing.bottom);
        // An empty text means no stored zoom, so the diagram opens at the default and may be
        // fitted. With "75" it stays at 0.75 although the drawing does not fit.
        VlRegSetInstallSetting("PFD Zoom Level", c.storedZoom);
        CZOVPFDDoc& doc = Open();
        // The fit is worked out from the client area, so this test needs a real window.
        ASSERT_TRUE(view->Create(nullptr, "pfd", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view->OnInitialUpdate();
        doc.GetRoot()->AddTail(new SK_RectComp(c.drawing, nullptr));
        doc.OnDiagramFilled();
        if (c.zoom > 0) {
            EXPECT_FLOAT_EQ(view->GetZoom(), c.zoom);
            continue;
        }
        CRect client;
        view->GetClientRect(&client);
        // Measured from the origin to the right edge, so the margin in front of the drawing counts
        // as part of what must be seen.
        const float across = static_cast<float>(c.drawing.right) * view->GetZoom();
        const float down = static_cast<float>(c.drawing.bottom) * view->GetZoom();
        EXPECT_LE(across, static_cast<float>(client.Width()));
        EXPECT_LE(down, static_cast<float>(client.Height()));
        // The tighter direction must fill more than nine tenths of the window. At a zoom of 0.2,
        // 2000 x 500 fills the whole width but only a third of the height, so the larger ratio is
        // the one tested.
        EXPECT_GT(std::max(across / static_cast<float>(client.Width()), down / static_cast<float>(client.Height())), 0.9f)
            << "no smaller than it must be";
    }
}

} // namespace pfdprogram_test
