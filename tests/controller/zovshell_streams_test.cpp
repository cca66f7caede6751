// Stream operations, palette imports and drops, spreadsheet documents and simulator block values.
#include "controller/itemops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/itemhooks.h"
#include "controller/pfddiagramhooks.h"
#include "tests/controller/objtree_fixture.h"

#include "imports/dialogs/standin_dialog.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/project_model/zovlib.h"
#include "imports/utility/utility.h"
#include "platform/document.h"

#include <algorithm>
#include <vector>

namespace {

// Starts from a loaded project with two components and seven streams, of which LINKED alone is
// connected. The model and the object tree hold the streams separately, so tests look into
// whichever side an operation should have changed.
class StreamsTest : public ObjTreeTest
{
protected:
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        MakeArea("Area A", {{"P-1", nullptr}, {"D-1", nullptr}});
        // Names are not unique: SIM exists in two classes, so a stream is found by name and class
        // together. The creation order is unsorted so that a sorted list can be told apart from
        // it.
        for (const auto& [name, classId] : std::vector<std::pair<const char*, int>>{
                 {"B", 3305}, {"A", 3305}, {"W", 3105}, {"SIM", 3005}, {"SIM", 3205}, {"T", 3205}, {"LINKED", 3305}})
            MakeStream(name, classId);
        CvlProject project(0, kProject, kScenario);
        CvlStream linked("LINKED", 3305, &project);
        // GetConnector hands over an object that the caller must delete, hence the smart pointer.
        std::unique_ptr<CvlConnector> inlet(linked.GetConnector("Inlet"));
        std::unique_ptr<CvlConnector> outlet(linked.GetConnector("Outlet"));
        // P-1's outlet feeds the stream's inlet, and the stream's outlet feeds D-1's inlet, so
        // LINKED has a component at both ends.
        ASSERT_TRUE(inlet->Connect(&project, CvlConnector(&project, "P-1", VL_CLASS_COMPONENT, "Outlet"), 100000000));
        ASSERT_TRUE(outlet->Connect(&project, CvlConnector(&project, "D-1", VL_CLASS_COMPONENT, "Inlet"), 100000000));
        m_shell->SetSimulatorType("Tarvo Plus");
        // The tree is made and loaded after the connections exist, so it is filled from the
        // finished model.
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
        m_shell->CreateProjectView(m_frame);
        // Works off whatever loading has queued, so a test that looks at the queues begins with
        // empty ones.
        m_shell->FlushTreeChanges();
    }

    // Answers the stream list with the choice, noting what was offered.
    void ChooseFromList(const char* choice, CString* offered)
    {
        // The function runs later, when the next dialog opens, and ends it with 1. The string
        // behind the pointer must live until then and is filled only at that moment.
        m_dialogs->AnswerNextDialog(1, [choice, offered](CObject* dialog) {
            auto* list = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->Title(), "Disconnected Streams");
            *offered = list->Fields().at(0).choices;
            EXPECT_TRUE(list->Set("value", choice));
        });
    }
};

TEST_F(StreamsTest, ChoosingAStreamListsSimulatorClassesFirstAndTakesTheFirstClassOfAName)
{
    CString offered;
    ChooseFromList("SIM", &offered);
    const DWORD_PTR chosen = m_shell->ChooseDisconnectedStream(1);
    // The classes come as 3005, 3205, 3105, 3305, which gives SIM, then SIM and T, then W, then A
    // and B. SIM appears twice because it is listed once per class.
    EXPECT_EQ(offered, "SIM\nSIM\nT\nW\nA\nB") << "connected LINKED left out; each class sorted";
    // The list returns a bare name, so the order of the classes has to settle which of two streams
    // with that name is meant.
    EXPECT_EQ(chosen, Tree().GetStreamId("PROJ", "SIM", 3005)) << "3005 wins over 3205";

    ChooseFromList("LINKED", &offered);
    EXPECT_EQ(m_shell->ChooseDisconnectedStream(0), Tree().GetStreamId("PROJ", "LINKED", 3305));
    EXPECT_NE(offered.Find("LINKED"), -1) << "with flag 0 connected streams are listed";

    ChooseFromList("", &offered);
    EXPECT_EQ(m_shell->ChooseDisconnectedStream(0), 0u) << "nothing chosen";
}

TEST_F(StreamsTest, SimulatorChangesAddUpdateOrDeleteKnownStreams)
{
    // Made in the model after the tree was loaded, so the tree does not know it until the change
    // is applied.
    MakeStream("NEW", 3005);
    CStrList names, actions;
    // The small "add" must work like the capital one. GONE names a stream that does not exist, and
    // the last entry has no name; neither may stop the others.
    const std::vector<std::pair<const char*, const char*>> entries = {
        {"NEW", "add"}, {"A", "ADD"}, {"GONE", "DELETE"}, {"B", "DELETE"}, {"W", "MODIFY"}, {"", "ADD"}};
    for (const auto& [name, action] : entries) {
        names.AddTail(name);
        actions.AddTail(action);
    }
    // Runs parallel to the names and actions: the entry at a position belongs to the name at the
    // same position.
    const std::vector<int> classes = {3005, 3305, 3305, 3305, 3105, 3305};
    // Taken before the change, because a node removed and added again could otherwise not be told
    // from one that was kept.
    const DWORD_PTR a = Tree().GetStreamId("PROJ", "A", 3305);
    ASSERT_EQ(ZovShell::SimulatorOps::ApplyStreamChanges(*m_shell, names, classes, actions), 1);
    EXPECT_NE(Tree().GetStreamId("PROJ", "NEW", 3005), 0u);
    EXPECT_EQ(Tree().GetStreamId("PROJ", "A", 3305), a) << "a known stream added again keeps its node";
    EXPECT_EQ(Tree().GetStreamId("PROJ", "B", 3305), 0u) << "deleted at the flush";
    EXPECT_TRUE(m_shell->GetAddedQueue().IsEmpty()) << "flushed once at the end";
}

TEST_F(StreamsTest, DisconnectingNeedsASideAndFlushesOnlyWhenItActs)
{
    const DWORD_PTR linked = Tree().GetStreamId("PROJ", "LINKED", 3305);
    ZovShell::TreeOps::QueueAdded(*m_shell, linked);   // a waiting id shows whether a flush ran
    // The last two arguments choose the source and the sink end. With both 0 there is nothing to
    // disconnect.
    EXPECT_EQ(ZovShell::SimulatorOps::DisconnectStream(*m_shell, linked, 0, 0), 0);
    EXPECT_FALSE(m_shell->GetAddedQueue().IsEmpty()) << "no flush without a side";
    EXPECT_EQ(ZovShell::SimulatorOps::DisconnectStream(*m_shell, 12345, 1, 1), 0);

    // Only the source end is chosen here, so P-1 is let go and D-1 has to stay connected.
    ASSERT_EQ(ZovShell::SimulatorOps::DisconnectStream(*m_shell, linked, 1, 0), 1);
    EXPECT_TRUE(m_shell->GetAddedQueue().IsEmpty());
    // A newly opened project shows what was stored in the model, independent of the node in the
    // object tree.
    CvlProject project(0, kProject, kScenario);
    const CvlStream stream("LINKED", 3305, &project);
    std::unique_ptr<CvlConnectorList> sources(stream.GetConnectors(1, 1));
    std::unique_ptr<CvlConnectorList> sinks(stream.GetConnectors(2, 1));
    // No list and an empty list both mean that nothing is connected.
    EXPECT_TRUE(!sources || sources->IsEmpty()) << "the source end let go";
    ASSERT_TRUE(sinks);
    EXPECT_EQ(sinks->GetCount(), 1) << "the sink end kept";
}

TEST_F(StreamsTest, AComponentsStreamsAreCollectedAndQueuedAsUpdated)
{
    const DWORD_PTR pump = ComponentId("Area A", "P-1");
    CIdList ids;
    ASSERT_EQ(ZovShell::SimulatorOps::CollectStreamConnections(*m_shell, pump, &ids, 0, 0), 1);
    // P-1 touches LINKED through its outlet; the unconnected streams must not be collected.
    ASSERT_EQ(ids.GetCount(), 1);
    EXPECT_EQ(ids.GetAt(0), Tree().GetStreamId("PROJ", "LINKED", 3305));
    // Without a list to fill, or with an id the tree does not know, the call answers 0.
    EXPECT_EQ(ZovShell::SimulatorOps::CollectStreamConnections(*m_shell, pump, nullptr, 0, 0), 0);
    EXPECT_EQ(ZovShell::SimulatorOps::CollectStreamConnections(*m_shell, 999, &ids, 0, 0), 0);
    EXPECT_EQ(ZovShell::SimulatorOps::ModifyStreamConnections(*m_shell, pump, 0), 1);
}

// A process flow diagram that notes the stream ends handed to it.
class ReconnectRecorder : public CDocument, public CPfdDiagramHooks
{
public:
    void SetDiagramDrawingType(int) override {}
    void SetDiagramObjectFile(const char*) override {}
    void OnDiagramFilled() override {}
    // Keeps the id with the end it was given, 1 for the source and 0 for the sink, so a test can
    // see what was passed on.
    int ReconnectStream(DWORD_PTR id, int sourceEnd) override
    {
        handed.emplace_back(id, sourceEnd);
        return 1;
    }
    std::vector<std::pair<DWORD_PTR, int>> handed;
};

TEST_F(StreamsTest, ReconnectingHandsTheEndToAnOpenDiagramAndOpensNone)
{
    const DWORD_PTR a = Tree().GetStreamId("PROJ", "A", 3305);
    EXPECT_EQ(m_shell->ReconnectStream(a, 1), 1) << "a stream in the tree answers 1 without a diagram";
    EXPECT_EQ(m_shell->GetProcessFlowDiagramDoc(), nullptr) << "no diagram is opened for it";
    EXPECT_EQ(m_shell->ReconnectStream(424242, 1), 0) << "not in the tree";

    ReconnectRecorder diagram;
    // The slot takes a document while the call goes to the diagram's hooks, so the recorder has to
    // be both.
    m_shell->SetProcessFlowDiagramDoc(&diagram);
    EXPECT_EQ(m_shell->ReconnectStream(a, 0), 1);
    EXPECT_EQ(m_shell->ReconnectStream(424242, 1), 0);
    // The diagram is a local, so the slot must be emptied before it goes out of scope.
    m_shell->SetProcessFlowDiagramDoc(nullptr);
    const std::vector<std::pair<DWORD_PTR, int>> expected = {{a, 0}};
    EXPECT_EQ(diagram.handed, expected) << "only the known stream, with the sink end";
}

// Every id each update notification named.
class UpdateRecorder : public CItemHooks
{
public:
    // Ids are appended over all notifications, repeats included; a null list adds nothing.
    BOOL OnObjectsUpdated(CIdList* ids) override
    {
        for (int i = 0; ids && i < ids->GetCount(); ++i)
            updated.push_back(ids->GetAt(i));
        return TRUE;
    }
    std::vector<DWORD_PTR> updated;
};

TEST_F(StreamsTest, AComponentMovedToAnotherAreaHasItsStreamsUpdated)
{
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area("Area B", VL_CLASS_AREA, &project, 1);
        ASSERT_TRUE(area.IsValid() && area.Commit());
    }
    // The area was committed to the model above, but the tree is already loaded and needs its own
    // node.
    const DWORD_PTR areaB = Tree().AddArea("PROJ", "Area B", "Area B", ZOV_ORIGIN_USER);
    UpdateRecorder recorder;
    ASSERT_EQ(m_shell->RegisterDocument(&recorder), 1);
    const DWORD_PTR linked = Tree().GetStreamId("PROJ", "LINKED", 3305);
    ASSERT_NE(ZovShell::ItemOps::MoveComponentToArea(*m_shell, ComponentId("Area A", "P-1"), areaB, 1), 0u);
    // Has to happen before the recorder goes out of scope, as the shell keeps a pointer to it.
    m_shell->UnregisterDocument(&recorder);
    // Searches and does not compare the whole list, because the move may report other ids as well.
    EXPECT_NE(std::find(recorder.updated.begin(), recorder.updated.end(), linked), recorder.updated.end());
}

TEST_F(StreamsTest, EditingAStreamQueuesItOnlyWhenTheEditorChangedIt)
{
    const DWORD_PTR a = Tree().GetStreamId("PROJ", "A", 3305);
    // Ends the editor with 0, as if cancelled; the 1 below stands for an accepted change.
    m_dialogs->AnswerNextDialog(0);
    EXPECT_EQ(ZovShell::SimulatorOps::EditStream(*m_shell, a), 0);
    m_dialogs->AnswerNextDialog(1);
    EXPECT_NE(ZovShell::SimulatorOps::EditStream(*m_shell, a), 0);
    EXPECT_EQ(ZovShell::SimulatorOps::EditStream(*m_shell, 424242), 0) << "no node: no editor";
}

// ---- Palette imports and drops ----

class DropTest : public ObjTreeTest
{
protected:
    // Gives a component a position and a size in drawing 1. Without the commit the values would
    // not be there for the shell or for PointOf, which open the project anew.
    static void Place(const char* name, double x, double y, double w, double h)
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject component(name, VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(component.IsValid()) << name;
        component.SetDwgInsertionPoint(1, x, y);
        component.SetDwgExtent(1, w, h);
        component.Commit();
    }
    // Opens the project again on every call, so it sees positions the shell has stored and not a
    // copy held by the test.
    static std::pair<double, double> PointOf(const char* name)
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject component(name, VL_CLASS_COMPONENT, &project);
        double x = 0, y = 0;
        component.GetDwgInsertionPoint(1, x, y);
        return {x, y};
    }
};

TEST_F(DropTest, DroppedComponentsKeepTheirLayoutWithTheGroupCornerAtTheDropPoint)
{
    MakeArea("Area A", {{"OLD", nullptr}});
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    m_shell->CreateProjectView(m_frame);
    m_shell->FlushTreeChanges();
    Place("OLD", 100, 100, 20, 10);
    // The import made two components; the model tells the callback of each.
    MakeArea("Area A", {{"N-1", nullptr}, {"N-2", nullptr}});
    // The position is the middle of a component: 10 with a size of 4 covers 8 to 12. N-2 covers 28
    // to 32 and 18 to 22, which sets the far corner of the group.
    Place("N-1", 10, 10, 4, 4);
    Place("N-2", 30, 20, 4, 4);
    // The second argument is the kind: 1 for a component, 2 for an area, 3 for a stream. The empty
    // name and the unknown kind 9 below queue nothing, so two ids wait.
    PaletteInsertCallback("N-1", 1);
    PaletteInsertCallback("N-2", 1);
    PaletteInsertCallback("", 1);
    PaletteInsertCallback("N-1", 9);
    ASSERT_EQ(m_shell->GetAddedQueue().GetCount(), 2);

    const int drop[2] = {500, 600};
    // The corner moves from (8, 8) to (500, 600), a shift of 492 and 592. N-1 goes from 10, 10 to
    // 502, 602 and N-2 from 30, 20 to 522, 612.
    ASSERT_EQ(m_shell->SelectPendingObjects(drop), 1);
    // The group's box was (8, 8)-(32, 22): its corner moves to the drop point.
    EXPECT_EQ(PointOf("N-1"), std::make_pair(502.0, 602.0));
    EXPECT_EQ(PointOf("N-2"), std::make_pair(522.0, 612.0));
    // OLD is not waiting in the queue, so it is not moved.
    EXPECT_EQ(PointOf("OLD"), std::make_pair(100.0, 100.0));

    // Without a point the group goes to the right and bottom edge of the others, (110, 105).
    ASSERT_EQ(m_shell->SelectPendingObjects(nullptr), 1);
    // The same two ids are placed a second time, so placing does not empty the queue. The edge
    // comes from OLD: 100 plus half of 20, and 100 plus half of 10.
    EXPECT_EQ(PointOf("N-1"), std::make_pair(112.0, 107.0));
    EXPECT_EQ(PointOf("N-2"), std::make_pair(132.0, 117.0));
    EXPECT_EQ(PointOf("OLD"), std::make_pair(100.0, 100.0));
}

TEST_F(DropTest, WithoutAPointOnAnEmptyProjectTheGroupStartsAtTheOrigin)
{
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    m_shell->CreateProjectView(m_frame);
    m_shell->FlushTreeChanges();
    MakeArea("Area A", {{"N-1", nullptr}});
    Place("N-1", 50, 40, 10, 6);
    PaletteInsertCallback("Area A", 2);
    PaletteInsertCallback("N-1", 1);
    ASSERT_EQ(m_shell->SelectPendingObjects(nullptr), 1);
    // There is no other component to line up with, so the group's corner goes to 0, 0 and the
    // middle lies half the size further: 10 / 2 and 6 / 2.
    EXPECT_EQ(PointOf("N-1"), std::make_pair(5.0, 3.0));
}

TEST_F(DropTest, AnImportedStreamWaitsWithTheAddedItems)
{
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    m_shell->CreateProjectView(m_frame);
    m_shell->FlushTreeChanges();
    MakeStream("IMPORTED", 3305, "L-9");
    // The callback passes a name without a class, so the class has to be found in the model by
    // that name.
    PaletteInsertCallback("IMPORTED", 3);
    const DWORD_PTR id = Tree().GetStreamId("PROJ", "IMPORTED", 3305);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(m_shell->GetAddedQueue().Contains(id));
    // A name the model does not have adds no node.
    EXPECT_EQ(m_shell->AddStreamNode("NO SUCH"), 0);
}

// ---- Spreadsheet documents ----

TEST_F(ObjTreeTest, SpreadsheetsAreFoundByComponentNameAndByTheFirstModelTestThatKnowsIt)
{
    // Open spreadsheets are kept outside the fixture, so any left over would spoil the counts
    // below.
    CloseAllOpenedGXGridSpecDocs(0);
    CZOVObjTree tree;
    m_shell->SetObjTree(&tree);
    tree.AddSource("PROJ", "PROJ", ZOV_ORIGIN_USER);
    tree.AddArea("PROJ", "A", "A", ZOV_ORIGIN_USER);
    // The last text is what the class is derived from. The second component has it empty and
    // therefore belongs to no class spreadsheet.
    const DWORD_PTR vessel = tree.AddVlComp("PROJ", "A", "V-1", "", "DVT CYLINDER");
    const DWORD_PTR plain = tree.AddVlComp("PROJ", "A", "X-1", "", "");
    EXPECT_EQ(ZovShell::ViewOps::ClassSpreadsheetOf(*m_shell, vessel), 25013);
    EXPECT_EQ(ZovShell::ViewOps::ClassSpreadsheetOf(*m_shell, plain), 0);
    EXPECT_EQ(m_shell->IsAnyClassSpreadsheetOpen(), 0);
    EXPECT_EQ(m_shell->CloseAllSpreadsheetDocs(1), 1) << "nothing to close";

    CString vessels;
    // A class spreadsheet is opened under the default name of its class, while a component's own
    // is opened under the component's name.
    ASSERT_TRUE(CvlZOVLib::GetDefaultMultiCompNameByClass(25013, vessels));
    OpenGXGridSpecDoc("V-1");
    OpenGXGridSpecDoc(vessels.c_str());
    EXPECT_EQ(ZovShell::ViewOps::IsComponentSpreadsheetOpen(*m_shell, vessel), 1);
    // Two different documents answer for the same id: this one is found through the class of V-1
    // and the one before through its name.
    EXPECT_EQ(m_shell->IsClassSpreadsheetOpen(vessel), 1);
    EXPECT_EQ(m_shell->IsAnyClassSpreadsheetOpen(), 1);
    EXPECT_EQ(ZovShell::ViewOps::IsComponentSpreadsheetOpen(*m_shell, 777), 0);
    ZovShell::ViewOps::CloseComponentSpreadsheet(*m_shell, 777, 0);
    ZovShell::ViewOps::CloseClassSpreadsheets(*m_shell, nullptr, 0);
    EXPECT_EQ(GetOpenDocumentsCount(), 2) << "unknown ids and empty lists close nothing";
    CIdList ids;
    ids.AddTail(vessel);
    // Closes the document named V-1; the class document stays open until the next call closes it.
    ZovShell::ViewOps::CloseComponentSpreadsheets(*m_shell, &ids, 0);
    ZovShell::ViewOps::CloseClassSpreadsheets(*m_shell, &ids, 0);
    EXPECT_EQ(GetOpenDocumentsCount(), 0);
    // The tree is a local of this test, so the shell has to let go of it before it is destroyed.
    m_shell->SetObjTree(nullptr);
}

// ---- Simulator block values ----

TEST_F(ObjTreeTest, PumpBlocksOfFractionFormatsGetTheirEfficiencyAsAPercentage)
{
    struct Case
    {
        const char* format;
        const char* code;
        const char* efficiency;
        const char* expected;   // null: no "PUMP % EFFICIENCY"
    };
    // 0.75 becomes 75 only where both the format and the block code fit: CP fails on the code,
    // Tarvo Quenta on the format. The text "high" cannot be turned into a percentage, so nothing
    // is added for it.
    const Case cases[] = {
        {"Tarvo Plus", "EPX", "0.75", "75"}, {"tarvotech", "DCP1", "0.5", "50"}, {"Tarvo Plus", "CP", "0.75", nullptr},
        {"Tarvo Quenta", "EPX", "0.75", nullptr}, {"Tarvo Plus", "EVP", "high", nullptr},
    };
    for (const Case& c : cases) {
        m_shell->SetSimulatorType(c.format);
        CStrList names, values;
        names.AddTail("EFFICIENCY");
        values.AddTail(c.efficiency);
        // The call creates both lists and the caller owns them, which is why they go into smart
        // pointers straight away.
        CStrList* componentNames = nullptr;
        CStrList* componentValues = nullptr;
        ASSERT_EQ(ZovShell::SimulatorOps::BlockFieldsToComponentValues(*m_shell, c.code, &names, &values, &componentNames, &componentValues), 1);
        std::unique_ptr<CStrList> ownedNames(componentNames), ownedValues(componentValues);
        ASSERT_TRUE(ownedNames && ownedValues);
        // The percentage is appended to the lists passed in; the new component lists stay empty
        // for these blocks.
        EXPECT_TRUE(ownedNames->IsEmpty() && ownedValues->IsEmpty());
        EXPECT_EQ(values.GetAt(0), c.efficiency) << "EFFICIENCY stays";
        if (!c.expected) {
            EXPECT_EQ(names.GetCount(), 1) << c.format << " " << c.code << " " << c.efficiency;
            continue;
        }
        ASSERT_EQ(names.GetCount(), 2) << c.code;
        EXPECT_EQ(names.GetAt(1), "PUMP % EFFICIENCY");
        EXPECT_EQ(values.GetAt(1), c.expected);
    }
}

TEST(UtilityNumbersTest, WholeTextsConvertAndNumbersWriteShort)
{
    // A value that no good text here produces, so a failed conversion that still wrote to it would
    // be noticed.
    double value = -1;
    for (const char* bad : {"", "  ", "0.75x", "x", "1e999"})
        EXPECT_EQ(convert_todouble(bad, value), 0) << bad;
    EXPECT_EQ(value, -1);
    // Blanks around a number are accepted, while blanks alone, trailing letters and a number too
    // large for a double are not.
    EXPECT_EQ(convert_todouble(" 0.75 ", value), 1);
    EXPECT_EQ(value, 0.75);
    // A whole number is written without a decimal point, which the percentage of a pump block
    // relies on.
    EXPECT_EQ(compiler_float_to_string(0.7 * 100), "70");
    EXPECT_EQ(compiler_float_to_string(0.125), "0.125");
}

} // namespace
