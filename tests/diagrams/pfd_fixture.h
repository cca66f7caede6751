// The process flow diagram over a stored project: a document bound to the test's project with
// its view, symbols with port tables in the components folder, components and streams joined
// by connectors, and readers of what the document stored.
#pragma once

#include "tests/model/model_fixture.h"

#include "diagrams/pfddiagramdoc.h"
#include "diagrams/vliteminfo.h"
#include "diagrams/vlview.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SYMCOMP.h"
#include "diagram/Vertcomp.h"

#include "imports/base_object/genericobject.h"
#include "imports/display_name/displaymapper.h"
#include "imports/list/strlist.h"
#include "imports/list/tlist.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pfddiagramdoc_test {

// SetUp creates the project under these names and TestPfdDoc hands the same ones to the document,
// so the two must stay equal or the document would look in another project. The area is opened
// without the creating argument, so the stored scenario has to hold one of this name.
constexpr const char* kProject = "Plant";
constexpr const char* kScenario = "BaseCase";
constexpr const char* kArea = "Main Area";
// Streams are looked up by name and type together, so a stream made with this type must be opened
// with it again.
constexpr int kProcessStream = 3105;

// A document bound to the test's project, as the program side binds it.
class TestPfdDoc : public CPFDDoc
{
public:
    const char* GetProjectName() override { return kProject; }
    const char* GetScenarioName() override { return kScenario; }
};

// Point i is (xs[i], ys[i]), so both vectors keep the same length. Equality covers length, order
// and coordinates.
struct Path
{
    std::vector<int> xs, ys;
    bool operator==(const Path&) const = default;
};

// A test first puts components and streams into the stored project, then calls Open for a document
// and Fill to draw them. Results are read from two sides: EnginePath and OrigPoint ask the drawing
// engine, StoredLine and StoredPoint ask the project, so a test can tell a drawn change from a
// saved one.
class PfdDocTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_symbols = platform::PathJoin(Projects(), "..", "symbols");
        ASSERT_TRUE(platform::MakeFolders(m_symbols));
        // The document resolves a component's drawing reference through this setting; with an
        // empty one GetSymbolPath fails.
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ComponentsDir", m_symbols.c_str()));
        // A pump: inlet on the left, outlet on the right, a seal without direction on top and
        // a port its table does not list at the bottom.
        WriteSymbol("PUMP", 40, 30, {{1, 0, 15}, {2, 40, 15}, {3, 20, 0}, {4, 20, 30}});
        WriteTable("PUMP", "1\n2\n3", "In\nOut\nUtility", "Suction\nDischarge\nSeal");
        // A vessel: feed on the left, vapour on top, liquid at the bottom.
        WriteSymbol("VESSEL", 30, 60, {{1, 0, 30}, {2, 15, 0}, {3, 15, 60}});
        WriteTable("VESSEL", "1\n2\n3", "In\nOut\nOut", "Feed\nVapour\nLiquid");
        WriteSymbol("HEATX", 60, 20, {{1, 0, 10}, {2, 60, 10}});
        WriteTable("HEATX", "1\n2", "In\nOut", "Tube In\nTube Out");

        // The order matters: the scenario is stored, then cached, then opened as a project, and
        // the area is opened as a child of that project.
        StoreScenario(kProject);
        ASSERT_TRUE(vlCacheCreateProject(kProject, kScenario, 0, nullptr));
        m_project = std::make_unique<CvlProject>(0, kProject, kScenario);
        ASSERT_TRUE(m_project->IsValid());
        m_area = std::make_unique<CvlProjectObject>(kArea, VL_CLASS_AREA, m_project.get());
        ASSERT_TRUE(m_area->IsValid());
    }

    // The area was built on the project's pointer, so it goes first. DisplayMapper is shared by
    // the whole process, so its names are dropped here before another test can see them.
    void TearDown() override
    {
        Close();
        m_area.reset();
        m_project.reset();
        DisplayMapper::Clean();
        vlCacheDeleteProject(kProject, nullptr);
        ModelTest::TearDown();
    }

    // A port number and its place in the symbol's own coordinates, whose origin is the top left
    // corner of the outline.
    struct Pin
    {
        int port, x, y;
    };
    // Draws an outline of the given size and one pin for each port. The pin's item info carries
    // the port number, which is how a port is later tied to its place: pump port 2 at (40,15) is
    // on the right edge of the 40 by 30 outline.
    void WriteSymbol(const char* name, int width, int height, const std::vector<Pin>& pins)
    {
        SK_SymbolDocument symbol;
        ASSERT_TRUE(symbol.OnNewDocument());
        SK_Composite* root = symbol.GetRoot();
        root->AddTail(new SK_RectComp(RECT{0, 0, width, height}, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1)));
        for (const Pin& pin : pins) {
            auto* made = new SK_PinComp(static_cast<float>(pin.x), static_cast<float>(pin.y), SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
            (void)made->SetUserData(new VL_ItemInfo(pin.port, "", 0));
            root->AddTail(made);
        }
        ASSERT_TRUE(symbol.OnSaveDocument(platform::PathJoin(m_symbols, std::string(name) + ".sym").c_str()));
    }
    // The three lists are paired by position: for the pump, id 2 goes with "Out" and "Discharge".
    // Streams are joined by port name, while the engine and the document's calls use the id.
    void WriteTable(const char* name, const char* ids, const char* flows, const char* names)
    {
        CvlGenericObject table(0, platform::PathJoin(m_symbols, name).c_str(), "__$PORTS_QUICK_BY_ATTRIBUTE_", 1);
        ASSERT_TRUE(table.IsValid());
        table.SetValue("Port IDs", ids);
        table.SetValue("Flow Directions", flows);
        table.SetValue("Port Names", names);
        ASSERT_TRUE(table.Commit());
    }

    // A component of the area; a reference names its symbol for both drawing types.
    void Component(const char* name, const char* reference, int x = 0, int y = 0, const char* display = nullptr)
    {
        CvlProjectObject component(name, VL_CLASS_COMPONENT, m_area.get(), 1);
        ASSERT_TRUE(component.IsValid());
        // Type 1 is the process flow diagram and type 2 the P&ID. A null reference leaves the
        // component without a symbol, to be drawn as a plain rectangle.
        for (int type : {1, 2}) {
            if (reference) {
                ASSERT_TRUE(component.SetDwgReferenceObject(type, reference, 0));
            }
        }
        // The place is set for type 1 alone; a P&ID test that depends on a place sets its own.
        ASSERT_TRUE(component.SetDwgInsertionPoint(1, x, y));
        if (display) {
            ASSERT_TRUE(component.SetValue("Display Name", display));
        }
    }

    // A stream in its own line, its ends on the components' named connectors (none for null).
    void Stream(const char* name, const char* from, const char* fromPort, const char* to, const char* toPort,
                const char* line = nullptr)
    {
        CvlStream stream(name, kProcessStream, m_project.get(), 1);
        ASSERT_TRUE(stream.IsValid());
        // A stream without a line name is not drawn, so its own name serves when no line is given.
        ASSERT_TRUE(stream.SetLineName(line ? line : name));
        auto join = [&](const char* component, const char* port, const char* end) {
            if (!component)
                return;
            CvlProjectObject item(component, VL_CLASS_COMPONENT, m_project.get());
            std::unique_ptr<CvlConnector> there(item.GetConnector(port, 1));
            std::unique_ptr<CvlConnector> here(stream.GetConnector(end, 1));
            ASSERT_TRUE(there->Connect(m_project.get(), *here, 100000000));
        };
        // The ends are named from the stream's side: the component it comes from joins its
        // "Inlet", the one it goes to its "Outlet".
        join(from, fromPort, "Inlet");
        join(to, toPort, "Outlet");
    }

    // Closes the previous document first, so a reference from an earlier call is dead afterwards,
    // while the project keeps what that document stored. The settings are in place before any
    // block or stream is added. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    TestPfdDoc& Open(int drawingType = CPFDDoc::kProcessFlowDiagram, int autoPlace = 1, int autoRoute = 1)
    {
        Close();
        document = std::make_unique<TestPfdDoc>();
        EXPECT_TRUE(document->OnNewDocument());
        document->SetDrawingType(drawingType);
        document->SetAutoPlace(autoPlace);
        document->SetAutoRoute(autoRoute);
        view = MakeView();
        document->AddView(view.get());
        return *document;
    }
    // The view a document opens with: a plain diagram view, without a window.
    virtual std::unique_ptr<VL_View> MakeView() { return std::make_unique<VL_View>(); }
    // Runs on an empty fixture too, since Open and TearDown both call it. The view is taken off
    // the document before it is destroyed, so the document is not left with a dead pointer.
    void Close()
    {
        if (view && view->GetSafeHwnd())
            view->DestroyWindow();
        if (document) {
            document->GetGlobal()->ClearHistory(nullptr);
            document->RemoveView(view.get());
        }
        view.reset();
        document.reset();
    }

    // Every block, then every stream of the project, as the program side fills the diagram.
    void Fill(const std::vector<std::string>& blocks, const std::vector<std::string>& streams)
    {
        // Block ids follow the list from 1, so {"P-1", "V-1", "E-1"} become 1, 2 and 3; stream ids
        // are chosen by the document. Blocks come first because streams are routed to their ports.
        int id = 1;
        for (const std::string& block : blocks)
            ASSERT_NE(document->AddBlock(block.c_str(), id++), nullptr) << block;
        for (const std::string& name : streams) {
            CvlStream stream(name.c_str(), kProcessStream, m_project.get());
            ASSERT_TRUE(document->OnStreamAdded(&stream)) << name;
        }
    }

    // Reads into room for 256 points, then cuts both vectors to the count returned.
    Path EnginePath(int streamId)
    {
        int n = 0;
        Path path{std::vector<int>(256), std::vector<int>(256)};
        EXPECT_TRUE(document->Engine().GetStreamCoords(static_cast<CPfdDrawing::Id>(streamId), 256, n, path.xs.data(), path.ys.data()));
        path.xs.resize(static_cast<std::size_t>(n));
        path.ys.resize(static_cast<std::size_t>(n));
        return path;
    }
    // Opens the stream afresh, so the text comes from the project and not from the document's
    // tables.
    std::string StoredLine(const char* stream, int type = 1)
    {
        CvlStream opened(stream, kProcessStream, m_project.get());
        CString text;
        opened.GetDwgLine(type, text);
        return text.str();
    }
    std::pair<double, double> StoredPoint(const char* component, int type)
    {
        CvlProjectObject item(component, VL_CLASS_COMPONENT, m_project.get());
        // Stays at (-1,-1) if no point is read.
        double x = -1, y = -1;
        item.GetDwgInsertionPoint(type, x, y);
        return {x, y};
    }
    static POINT OrigPoint(CPFDDoc& doc, int block, int port)
    {
        int x = 0, y = 0, direction = 0, side = 0;
        EXPECT_TRUE(doc.Engine().GetOrigPortInfo(static_cast<CPfdDrawing::Id>(block), port, x, y, direction, side));
        return {x, y};
    }
    // CLR_INVALID equals no RGB value, so a missing colour fails the comparison instead of being
    // dereferenced.
    static COLORREF Rgb(const COLORREF* color) { return color ? *color : CLR_INVALID; }

    std::string m_symbols;
    // Members are destroyed in reverse order, so the area goes before its project and the view
    // before its document, as in TearDown and Close.
    std::unique_ptr<CvlProject> m_project;
    std::unique_ptr<CvlProjectObject> m_area;
    std::unique_ptr<TestPfdDoc> document;
    std::unique_ptr<VL_View> view;
};

} // namespace pfddiagramdoc_test
