// The process flow diagram document over a stored project: blocks from symbols with ports (or
// yellow rectangles), streams routed from port to port with their tags, the tables, stream lines
// and block positions kept in the project, the connectivity it edits, and the mends of cut and
// undo, reroutes and the P&ID.
#include "tests/diagrams/pfd_fixture.h"

namespace pfddiagramdoc_test {

// ---------------------------------------------------------------- the document

TEST_F(PfdDocTest, ABlockWithoutSymbolAtTheOriginIsAYellowRectangleCentredAt25And35)
{
    // No reference and no place given, so the component is stored without a symbol at (0,0).
    Component("V-1", nullptr);
    CPFDDoc& doc = Open(CPFDDoc::kProcessFlowDiagram, 0);
    SK_Component* block = doc.AddBlock("V-1", 7);
    ASSERT_NE(dynamic_cast<SK_RectComp*>(block), nullptr);
    EXPECT_EQ(Rgb(block->GetForegroundColor()), RGB(255, 255, 0));
    int cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(doc.Engine().GetBlockInfo(7, cx, cy, w, h));
    // A centre of (25,35) and a size of 30 by 50 put the top left corner at (25 - 15, 35 - 25) =
    // (10,10), the point checked on the component and in the project next.
    EXPECT_EQ(std::vector<int>({cx, cy, w, h}), std::vector<int>({25, 35, 30, 50}));
    EXPECT_EQ(block->GetBounds().TopLeft(), CPoint(10, 10));
    // The corner is written back over the stored (0,0), so the project agrees with the drawing.
    EXPECT_EQ(StoredPoint("V-1", 1), std::make_pair(10.0, 10.0));
    const VL_ItemInfo* info = VL_ItemInfo::Of(block);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetObjectId(), 7);
    EXPECT_EQ(info->Name(), "V-1");
    // The routing area holds every place of the document's pages.
    EXPECT_GE(doc.Routing().GetWidth(), doc.GetDocSize().cx);
    EXPECT_GE(doc.Routing().GetHeight(), doc.GetDocSize().cy);
    // An item the project does not hold and an empty name both give null.
    EXPECT_EQ(doc.AddBlock("No Such Item", 8), nullptr);
    EXPECT_EQ(doc.AddBlock("", 8), nullptr);
}

TEST_F(PfdDocTest, TablesGrowByEightAndAGapTakesTheLastEntry)
{
    for (int i = 1; i <= 9; ++i)
        Component(("B-" + std::to_string(i)).c_str(), nullptr, 100 * i, 100);
    CPFDDoc& doc = Open();
    for (int id : {1, 2, 3})
        ASSERT_TRUE(doc.AddBlock(("B-" + std::to_string(id)).c_str(), id));
    // The entries were 1, 2, 3. Taking out the middle one moves 3 into its position, so a position
    // is not a lasting handle to a block; the id is.
    ASSERT_TRUE(doc.RemoveBlock(2));
    EXPECT_EQ(doc.GetBlockCount(), 2);
    EXPECT_EQ(doc.GetBlockIdAt(1), 3) << "the last entry fills the gap";
    EXPECT_EQ(doc.FindBlockIndex(2), -1);
    // A position past the end gives 0, while an unknown id gives -1.
    EXPECT_EQ(doc.GetBlockIdAt(2), 0);
    // Six more blocks on the two left make eight, which fills the table without growing it.
    for (int id = 4; id <= 9; ++id)
        ASSERT_TRUE(doc.AddBlock(("B-" + std::to_string(id)).c_str(), id));
    EXPECT_EQ(doc.GetBlockCount(), 8);
    EXPECT_EQ(doc.GetBlockTableCapacity(), 8);
    // The id freed by the removal can be used again, and this ninth entry takes the capacity from
    // 8 to 16.
    ASSERT_TRUE(doc.AddBlock("B-2", 2));
    EXPECT_EQ(doc.GetBlockTableCapacity(), 16) << "the ninth block";
    int found = 0;
    EXPECT_TRUE(doc.FindBlockByName("B-2", found));
    EXPECT_EQ(found, 2);
    CString name;
    doc.GetBlockName(9, name);
    EXPECT_EQ(name, "B-9");
}

TEST_F(PfdDocTest, PortsComeFromTheSymbolsPinsWithTheTablesDirections)
{
    // The folder and extension of the reference are dropped: "PUMP" is looked up in the components
    // folder.
    Component("P-1", "D:\\lib\\PUMP.dwg", 200, 200);
    CPFDDoc& doc = Open(CPFDDoc::kProcessFlowDiagram, 0);
    SK_Component* block = doc.AddBlock("P-1", 1);
    ASSERT_NE(dynamic_cast<SK_SymbolComp*>(block), nullptr);
    // Pins decide how many ports there are: the table lists three, the symbol has four.
    EXPECT_EQ(doc.GetPortCount(), 4);
    // Direction 1 is "In", 2 is "Out", and 0 means the port has none.
    EXPECT_EQ(doc.GetPortDirection(1, 1), 1);
    EXPECT_EQ(doc.GetPortDirection(1, 2), 2);
    EXPECT_EQ(doc.GetPortDirection(1, 3), 0) << "a flow that is neither \"In\" nor \"Out\"";
    EXPECT_EQ(doc.GetPortDirection(1, 4), 0) << "a port missing from \"Port IDs\"";
    // The ports lie on the symbol where it was drawn: its pins' places.
    const CRect bounds = block->GetBounds();
    const POINT inlet = OrigPoint(doc, 1, 1), outlet = OrigPoint(doc, 1, 2);
    // The component's bounds need not end exactly on a pin, hence the tolerance of 5. The two pins
    // share y 15 in the symbol, so their heights are compared exactly.
    EXPECT_NEAR(inlet.x, bounds.left, 5);
    EXPECT_NEAR(outlet.x, bounds.right, 5);
    EXPECT_EQ(inlet.y, outlet.y);
    // Lo and Hi refer to the side along x: the inlet at x 0 faces left, the outlet at x 40 faces
    // right.
    EXPECT_TRUE(doc.Engine().IsLoXPort(1, 1));
    EXPECT_TRUE(doc.Engine().IsHiXPort(1, 2));
}

TEST_F(PfdDocTest, StreamColoursGoByTypeAndAreGreyInThePid)
{
    struct Case
    {
        int drawingType, streamType;
        COLORREF color;
    };
    // Type 3105 appears under both drawing types, green in the first and grey in the second; the
    // others are tried in the process flow diagram.
    const Case cases[] = {
        {1, 3105, RGB(0, 255, 0)}, {2, 3105, RGB(192, 192, 192)}, {1, 3005, RGB(255, 255, 0)},
        {1, 3205, RGB(255, 255, 0)}, {1, 3305, RGB(255, 255, 255)}, {1, 1705, RGB(255, 0, 0)},
    };
    CPFDDoc& doc = Open();
    for (const Case& c : cases) {
        // One document serves for all cases: the colour is worked out from the drawing type at the
        // time of the call.
        doc.SetDrawingType(c.drawingType);
        EXPECT_EQ(Rgb(doc.GetStreamColor(c.streamType)), c.color) << c.drawingType << " " << c.streamType;
    }
}

TEST_F(PfdDocTest, BlockTagsLeaveOutTheDisplayKeysFirst14Characters)
{
    struct Case
    {
        const char* display;
        const char* tag;
    };
    // Exactly 14 characters are shown whole, since cutting them would leave nothing; the fifteenth
    // is the first to be shown alone. "PUMP-00000001" has 13 characters, so the cut also takes the
    // space after it.
    const Case cases[] = {{"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"}, {"ABCDEFGHIJKLMNO", "O"}, {"PUMP-00000001 Feed pump", "Feed pump"}};
    int id = 1;
    for (const Case& c : cases) {
        Component(("T-" + std::to_string(id)).c_str(), nullptr, 100 * id, 100, c.display);
        ++id;
    }
    CPFDDoc& doc = Open();
    // Counts from 1 again so that the names match the components stored by the loop above.
    id = 1;
    for (const Case& c : cases) {
        const std::string name = "T-" + std::to_string(id);
        ASSERT_TRUE(doc.AddBlock(name.c_str(), id));
        CString tag;
        doc.GetBlockTagText(id, tag);
        EXPECT_EQ(tag, c.tag) << c.display;
        // The tag is a component of its own, found under the block's id plus a fixed offset. Its
        // item info must hold the shortened text too.
        const VL_ItemInfo* info = VL_ItemInfo::Of(doc.FindComponentByObjectId(id + CPFDDoc::kTagIdOffset));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Name(), c.tag);
        ++id;
    }
}

TEST_F(PfdDocTest, RemovingABlockRemovesItsTagEvenWithoutItsComponent)
{
    Component("T-1", nullptr, 100, 100, "TAG-000000001 Tank");
    CPFDDoc& doc = Open();
    ASSERT_TRUE(doc.AddBlock("T-1", 1));
    // Takes away the drawn rectangle alone; the block's table entry and its tag are still there.
    ASSERT_TRUE(doc.DeleteComponentById(1));
    ASSERT_NE(doc.FindComponentByObjectId(1 + CPFDDoc::kTagIdOffset), nullptr);
    // The result tells whether a component was removed, not whether the block was known. The tag
    // has to go in either case, or it would stay on the drawing with no block to belong to.
    EXPECT_EQ(doc.RemoveBlock(1), 0) << "the block had no component";
    EXPECT_EQ(doc.FindComponentByObjectId(1 + CPFDDoc::kTagIdOffset), nullptr);
}

// ---------------------------------------------------------------- storage

TEST(PfdPointList, FormatAndStrictParse)
{
    const int xs[] = {0, 100}, ys[] = {0, -5};
    CString text;
    // The text is the number of points, then each pair as x,y, with a semicolon after every part
    // including the last.
    ASSERT_TRUE(FormatStreamPointList(2, xs, ys, kPfdPointListCapacity, text));
    EXPECT_EQ(text, "2;0,0;100,-5;");
    EXPECT_FALSE(FormatStreamPointList(0, xs, ys, kPfdPointListCapacity, text)) << "no points are not written";

    struct Case
    {
        const char* text;
        bool good;
        int count;
    };
    // The refused texts are, in order, a count of 3 with two points, a comma after the count, a
    // last pair without its semicolon, and no text at all. A damaged line is thus refused as a
    // whole, not read in part.
    const Case cases[] = {
        {"2;0,0;100,-5;", true, 2}, {"3;0,0;100,-5;", false, 0}, {"2,0,0;1,1;", false, 0},
        {"1;5,7", false, 0},        {"1;5,7;", true, 1},          {"", false, 0},
    };
    for (const Case& c : cases) {
        int n = -1, rx[256], ry[256];
        EXPECT_EQ(ParseStreamPointList(c.text, 256, n, rx, ry) != 0, c.good) << c.text;
        // The count is checked for good texts alone, as a refused one promises nothing about it.
        if (c.good) {
            EXPECT_EQ(n, c.count) << c.text;
        }
    }

    // 60 points of about nine characters each pass 511 characters: not written.
    std::vector<int> long_xs(60), long_ys(60);
    // Each point takes ten characters, as in "1000,2000;", so with "60;" in front the whole text
    // would need 603.
    for (int i = 0; i < 60; ++i) {
        long_xs[static_cast<std::size_t>(i)] = 1000 + i;
        long_ys[static_cast<std::size_t>(i)] = 2000 + i;
    }
    EXPECT_FALSE(FormatStreamPointList(60, long_xs.data(), long_ys.data(), kPfdPointListCapacity, text));
    // Even when refused, the text stays within the capacity.
    EXPECT_LT(text.GetLength(), kPfdPointListCapacity);
}

TEST_F(PfdDocTest, ALineTooLongForItsTextIsNotStored)
{
    CvlStream stream("S-1", kProcessStream, m_project.get(), 1);
    // A line is stored beforehand so that the refused write can be seen to leave it as it was,
    // neither emptied nor cut short.
    ASSERT_TRUE(stream.SetDwgLine(1, "2;0,0;5,0;"));
    CPFDDoc& doc = Open();
    std::vector<int> xs(60), ys(60);
    for (int i = 0; i < 60; ++i) {
        xs[static_cast<std::size_t>(i)] = 1000 + i;
        ys[static_cast<std::size_t>(i)] = 2000 + i;
    }
    EXPECT_FALSE(doc.StoreStreamLine("S-1", kProcessStream, 60, xs.data(), ys.data()));
    EXPECT_EQ(StoredLine("S-1"), "2;0,0;5,0;");
    // The same arrays with a count of two fit, which shows that the length of the text was the
    // reason for the refusal.
    ASSERT_TRUE(doc.StoreStreamLine("S-1", kProcessStream, 2, xs.data(), ys.data()));
    EXPECT_EQ(StoredLine("S-1"), "2;1000,2000;1001,2001;");
    int n = 0, rx[256], ry[256], tx = 0, ty = 0;
    ASSERT_TRUE(doc.ReadStreamLine("S-1", kProcessStream, 256, n, rx, ry, tx, ty));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rx[1], 1001);
    // No stream of this name exists, so there is nothing to read.
    EXPECT_FALSE(doc.ReadStreamLine("S-9", kProcessStream, 256, n, rx, ry, tx, ty));
}

TEST_F(PfdDocTest, SymbolPathsAndPortTablesComeFromTheComponentsFolder)
{
    CPFDDoc& doc = Open();
    struct Case
    {
        const char* reference;
        int twoD;
        std::string path;
    };
    // The last folder separator, of either kind, and the extension in either case bound the
    // symbol's name. Two-dimensional symbols put "2d" before ".sym"; no such file is written by
    // SetUp, so the path is composed without looking for it. A reference that ends in a separator
    // has no name and gives an empty path.
    const Case cases[] = {
        {"D:\\lib\\HEATX.DWG", 0, platform::PathJoin(m_symbols, "HEATX.sym")},
        {"D:\\lib\\HEATX.DWG", 1, platform::PathJoin(m_symbols, "HEATX2d.sym")},
        {"/lib/PUMP.dwg", 0, platform::PathJoin(m_symbols, "PUMP.sym")},
        {"D:\\lib\\", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        doc.Set2DSymbols(c.twoD);
        CString path;
        EXPECT_EQ(doc.GetSymbolPath(c.reference, path) != 0, !c.path.empty()) << c.reference;
        EXPECT_EQ(path.str(), c.path) << c.reference;
    }
    doc.Set2DSymbols(0);
    CStrList ids, flows;
    // The table is asked for by the symbol's path with its ".sym", although it was stored under
    // the bare name.
    doc.ReadPortTable(platform::PathJoin(m_symbols, "HEATX.sym").c_str(), ids, flows);
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids.GetAt(1), "2");
    EXPECT_EQ(flows.GetAt(0), "In");
    // The lists still hold the two entries from before, so a count of 0 shows that a missing table
    // empties them rather than leaving another symbol's ports.
    doc.ReadPortTable(platform::PathJoin(m_symbols, "NONE.sym").c_str(), ids, flows);
    EXPECT_EQ(ids.GetCount(), 0);

    // No folder set, by the user or the installation.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ComponentsDir", ""));
    ASSERT_TRUE(VlRegSetProductInfo(HKEY_LOCAL_MACHINE, "InstallDir", "ComponentsDir", ""));
    CString path;
    EXPECT_FALSE(doc.GetSymbolPath("D:\\lib\\HEATX.DWG", path)) << "an empty folder setting";
}

// ---------------------------------------------------------------- routes

// Two blocks fed straight to the engine: the source's port at (0,0) on its right side, the
// sink's at (x,40) on its left side.
void TwoFacingPorts(CPFDDoc& doc, int sinkX)
{
    // Blocks are given by centre and size: a width of 40 around x -20 ends at x 0, and around
    // sinkX + 20 it begins at sinkX, so each port is on its block's edge. Port directions are 2
    // for the source and 1 for the sink.
    doc.Engine().AddBlockToMaster(1, -20, 0, 40, 40);
    doc.Engine().AddNewPort(1, 1, 2, 0, 0);
    doc.Engine().AddBlockToMaster(2, sinkX + 20, 40, 40, 40);
    doc.Engine().AddNewPort(2, 1, 1, sinkX, 40);
}

TEST_F(PfdDocTest, RoutesJoinTheSymbolPointsAndAreSimplified)
{
    // With automatic routing off the quick route is taken, which needs no search and so gives
    // fixed points.
    CPFDDoc& doc = Open(CPFDDoc::kProcessFlowDiagram, 0, 0);
    TwoFacingPorts(doc, 100);
    int n = 0, xs[256], ys[256], tx = 0, ty = 0;
    // The quick route (10,0) (50,0) (50,40) (90,40) between the surface points, with the symbol
    // points added, simplified to four points.
    ASSERT_TRUE(doc.RouteStream(1, 1, 2, 1, 3, n, xs, ys, tx, ty));
    // The surface points are 10 outside the ports. With the symbol points (0,0) and (100,40) added
    // there are six points; (10,0) and (90,40) are in the middle of straight runs and drop out,
    // leaving the bends at x 50, half-way between 10 and 90.
    EXPECT_EQ(Path({std::vector<int>(xs, xs + n), std::vector<int>(ys, ys + n)}), Path({{0, 50, 50, 100}, {0, 0, 40, 40}}));
    // Later searches keep clear of the route as it was returned, not of the drawn path.
    const int routeXs[] = {10, 50, 50, 90}, routeYs[] = {0, 0, 40, 40};
    // The routing area holds the four points from surface to surface, so a check against the drawn
    // path fails although both cover the same bends.
    EXPECT_TRUE(doc.Routing().HoldsPath(4, routeXs, routeYs));
    EXPECT_FALSE(doc.Routing().HoldsPath(n, xs, ys));

    // A free sink end: a stub from the source's symbol point to the shell thickness outside it.
    ASSERT_TRUE(doc.RouteStream(1, 1, 0, 0, 3, n, xs, ys, tx, ty));
    EXPECT_EQ(Path({std::vector<int>(xs, xs + n), std::vector<int>(ys, ys + n)}), Path({{0, 20}, {0, 0}}));
    EXPECT_FALSE(doc.RouteStream(1, 1, 1, 1, 3, n, xs, ys, tx, ty)) << "a port to itself";
    EXPECT_FALSE(doc.RouteStream(0, 0, 0, 0, 3, n, xs, ys, tx, ty)) << "no end attached";
}

TEST_F(PfdDocTest, WithoutAnyRouteTheZPathRunsThroughTheMiddle)
{
    CPFDDoc& doc = Open(CPFDDoc::kProcessFlowDiagram, 0, 1);
    // The odd distance tests the rounding of the middle.
    TwoFacingPorts(doc, 101);
    // The sink's surface point (91,40) walled in on all four sides.
    RoutingArea& area = doc.Routing();
    // The four rectangles form a closed ring from (80,20) to (99,60) around the surface point, so
    // a search cannot get in. They are added after the blocks and before the route is asked for.
    area.AddSolidRect(80, 84, 20, 60);
    area.AddSolidRect(96, 99, 20, 60);
    area.AddSolidRect(80, 99, 20, 24);
    area.AddSolidRect(80, 99, 56, 60);
    int n = 0, xs[256], ys[256], tx = 0, ty = 0;
    ASSERT_TRUE(doc.RouteStream(1, 1, 2, 1, 3, n, xs, ys, tx, ty));
    // The fallback takes no notice of the walls: its last run at y 40 goes straight through them.
    // The middle of 0 and 101 is 50.5, cut to 50, and the surface points 10 and 91 give the same.
    EXPECT_EQ(Path({std::vector<int>(xs, xs + n), std::vector<int>(ys, ys + n)}), Path({{0, 50, 50, 101}, {0, 0, 40, 40}}));
}

TEST(PfdSimplify, StraightRunsCollapseAndADiagonalPathIsKept)
{
    struct Case
    {
        Path in, out;
    };
    // In the first case (10,0) and (20,5) are inside straight runs, so five points become three:
    // the two ends and the bend at (20,0).
    const Case cases[] = {
        {{{0, 10, 20, 20, 20}, {0, 0, 0, 5, 9}}, {{0, 20, 20}, {0, 0, 9}}},
        {{{0, 0, 0, 5}, {0, 0, 0, 0}}, {{0, 5}, {0, 0}}},               // a zero-length segment goes with its run
        {{{0, 10, 20, 30}, {0, 0, 5, 5}}, {{0, 10, 20, 30}, {0, 0, 5, 5}}},   // one diagonal: untouched
    };
    for (const Case& c : cases) {
        Path path = c.in;
        int n = static_cast<int>(path.xs.size());
        // Works in place: the count goes in as the old length and comes back as the new one, and
        // the vectors are cut to it afterwards.
        SimplifyOrthogonalPath(n, path.xs.data(), path.ys.data());
        path.xs.resize(static_cast<std::size_t>(n));
        path.ys.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(path, c.out);
    }
}

TEST_F(PfdDocTest, APidTagStandsFourAboveWhereTheRoutingAreaPutsIt)
{
    CPFDDoc& doc = Open(CPFDDoc::kPid, 0, 0);
    TwoFacingPorts(doc, 100);
    int n = 0, xs[256], ys[256], tx = 0, ty = 0;
    ASSERT_TRUE(doc.RouteStream(1, 1, 2, 1, 3, n, xs, ys, tx, ty));
    int ax = 0, ay = 0;
    // Asks the routing area for the place again with the path just returned, as a reference to
    // compare the document's tag with.
    ASSERT_TRUE(doc.Routing().PlaceTag(n, xs, ys, 3, CPFDDoc::kStreamTagSize, &ax, &ay, true, true));
    EXPECT_EQ(tx, ax);
    // y grows downwards, so 4 less is higher on the page; x is left alone.
    EXPECT_EQ(ty, ay - 4);
}

// ---------------------------------------------------------------- connectivity

TEST_F(PfdDocTest, AStreamsSourceEndIsNotConnectedToAnInletPort)
{
    Component("P-1", "PUMP.dwg", 100, 100);
    Component("P-2", "PUMP.dwg", 300, 100);
    CvlStream stream("S", kProcessStream, m_project.get(), 1);
    CPFDDoc& doc = Open();
    // No stream is drawn here: the connections are made in the project, and the blocks are needed
    // for their ids and ports.
    Fill({"P-1", "P-2"}, {});
    struct Case
    {
        int end, block, port, connected;
    };
    // End 1 is the source and end 2 the sink. The cases share one stream and run in order: the two
    // refusals must leave both ends free, or the two connections after them could not be made.
    const Case cases[] = {
        {1, 2, 1, 0},   // source end on an "In" port: refused
        {2, 2, 2, 0},   // sink end on an "Out" port: refused
        {1, 1, 2, 1},   // source end on an "Out" port
        {2, 2, 3, 1},   // a port without direction takes either end
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.ConnectStreamEnd(&stream, c.end, c.block, c.port), c.connected) << c.end << " " << c.port;
    int port = 0;
    CString block;
    // Reads the ends back from the stream, which shows that the refused attempts left nothing
    // behind.
    doc.GetStreamEnd(&stream, 1, port, block);
    EXPECT_EQ(port, 2);
    EXPECT_EQ(block, "P-1");
    doc.GetStreamEnd(&stream, 2, port, block);
    EXPECT_EQ(port, 3);
    EXPECT_EQ(block, "P-2");

    // A sink already connected takes no free inlet; once let go it does.
    EXPECT_EQ(doc.ConnectSinkToFreeInlet(&stream, 2, 1), 0);
    doc.DisconnectStreamSink(&stream);
    doc.GetStreamEnd(&stream, 2, port, block);
    EXPECT_EQ(port, 0);
    // Port 3 has no direction. ConnectStreamEnd accepted it above, but this call insists on an
    // "In" port.
    EXPECT_EQ(doc.ConnectSinkToFreeInlet(&stream, 2, 3), 0) << "not an inlet";
    EXPECT_EQ(doc.ConnectSinkToFreeInlet(&stream, 2, 1), 1);
    doc.DisconnectStreamSource(&stream);
    doc.GetStreamEnd(&stream, 1, port, block);
    // An end that is not connected reads as port 0 and an empty block name.
    EXPECT_EQ(block, "");
}

TEST_F(PfdDocTest, TwoConnectorsInOneDirectionReadAsUnconnected)
{
    Component("P-1", "PUMP.dwg", 100, 100);
    Component("P-2", "PUMP.dwg", 300, 100);
    CvlStream stream("S", kProcessStream, m_project.get(), 1);
    // Both connectors on the stream's side are inlets, each joined to the discharge of a different
    // pump, so the stream has two sources and neither can be preferred.
    for (const auto& [owner, port, end] : {std::tuple{"P-1", "Discharge", "Inlet"}, std::tuple{"P-2", "Discharge", "Inlet 2"}}) {
        CvlProjectObject item(owner, VL_CLASS_COMPONENT, m_project.get());
        std::unique_ptr<CvlConnector> there(item.GetConnector(port, 1));
        std::unique_ptr<CvlConnector> here(stream.GetConnector(end, 1));
        ASSERT_TRUE(there->Connect(m_project.get(), *here, 100000000));
    }
    CPFDDoc& doc = Open();
    // Starts from values that are not the expected ones, so the test sees that both outputs are
    // cleared and not just left alone.
    int port = 9;
    CString block("x");
    doc.GetStreamEnd(&stream, 1, port, block);
    EXPECT_EQ(port, 0);
    EXPECT_EQ(block, "");
}

TEST_F(PfdDocTest, UniqueStreamNamesCountOnPast99)
{
    CPFDDoc& doc = Open();
    // The count starts at 2 even though no stream "S" is stored.
    EXPECT_EQ(doc.MakeUniqueStreamName("S", kProcessStream), "S_2");
    // The object is a temporary and is gone at once; creating it is enough for the stream to stay
    // in the project and take up its name.
    for (const char* name : {"S_2", "S_3"})
        CvlStream(name, kProcessStream, m_project.get(), 1);
    EXPECT_EQ(doc.MakeUniqueStreamName("S", kProcessStream), "S_4");
    for (int i = 4; i <= 99; ++i)
        CvlStream(("S_" + std::to_string(i)).c_str(), kProcessStream, m_project.get(), 1);
    // With 2 to 99 taken, the number goes on to three digits instead of giving up or using a name
    // twice.
    EXPECT_EQ(doc.MakeUniqueStreamName("S", kProcessStream), "S_100");
    EXPECT_EQ(doc.MakeUniqueStreamName("S", 3305), "S_2") << "names are free per type";
}

TEST_F(PfdDocTest, ASplitStreamNamesItsBaseStreamAndNeverTakesAnExistingOneOver)
{
    Component("P-1", "PUMP.dwg", 100, 100);
    Component("P-2", "PUMP.dwg", 300, 100);
    CPFDDoc& doc = Open();
    Fill({"P-1", "P-2"}, {});
    // The stream should run from port 2 of block 1 to port 1 of block 2. It has no line name, so
    // it is not drawn and the result is 0, yet the stream itself is created, as the lookup below
    // shows.
    EXPECT_EQ(doc.CreateSplitStream("S_2", kProcessStream, 1, 2, 2, 1, "S"), 0) << "a stream needs its line to be drawn";
    // S_3 is given a line name, so that a missing line cannot be the reason for the 0 that
    // follows.
    CvlStream("S_3", kProcessStream, m_project.get(), 1).SetLineName("S_3");
    EXPECT_EQ(doc.CreateSplitStream("S_3", kProcessStream, 1, 2, 2, 1, "S"), 0) << "an existing stream is not taken over";
    // Opened without the creating argument, so it is valid only if the call above made the stream.
    CvlStream split("S_2", kProcessStream, m_project.get());
    ASSERT_TRUE(split.IsValid());
    CString value;
    split.GetValue("type", value);
    // The base stream is kept twice: by its plain name under "type" and with a leading "@" under
    // "Base Stream".
    EXPECT_EQ(value, "S");
    split.GetValue("Base Stream", value);
    EXPECT_EQ(value, "@S");
}

// ---------------------------------------------------------------- mends and the whole diagram

class PfdPlantTest : public PfdDocTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it writes the symbols and opens the project and area
        // that the components are put into.
        PfdDocTest::SetUp();
        // The display names begin with 13 characters and a space, the part a tag leaves out, so
        // this block's tag reads "Feed pump".
        Component("P-1", "D:\\lib\\PUMP.dwg", 100, 200, "PUMP-00000001 Feed pump");
        Component("V-1", "D:\\lib\\VESSEL.dwg", 400, 100, "VESSEL-000001 Drum");
        Component("E-1", "D:\\lib\\HEATX.dwg", 700, 300, "HEATX-0000001 Cooler");
        // The plant is a chain from pump to vessel to exchanger, and S3 leaves the exchanger with
        // a free end. A change to the vessel therefore touches two streams.
        Stream("S1", "P-1", "Discharge", "V-1", "Feed");
        Stream("S2", "V-1", "Liquid", "E-1", "Tube In");
        Stream("S3", "E-1", "Tube Out", nullptr, nullptr);
    }

    void FillPlant() { Fill({"P-1", "V-1", "E-1"}, {"S1", "S2", "S3"}); }

    // The whole project file as bytes: two equal readings mean that nothing was written in
    // between.
    std::string ProjectFile() { return Bytes(m_project->FnWithPath().str()); }
    // The route held as an obstacle in the routing area. It differs from EnginePath, which gives
    // the simplified path as drawn between the symbol points.
    static Path RouteOf(const CPFDDoc& doc, int streamId)
    {
        Path route;
        for (const POINT& point : doc.GetStreamRoute(streamId)) {
            route.xs.push_back(point.x);
            route.ys.push_back(point.y);
        }
        return route;
    }
};

TEST_F(PfdPlantTest, EveryStreamRunsOrthogonallyFromPortToPortWithItsTag)
{
    CPFDDoc& doc = Open();
    FillPlant();
    ASSERT_EQ(doc.GetStreamCount(), 3);
    struct Ends
    {
        int source, sourcePort, sink, sinkPort;
    };
    // Blocks are numbered as FillPlant adds them: pump 1, vessel 2, exchanger 3. S2 leaves the
    // vessel by port 3, "Liquid", and a sink of 0 marks the free end of S3, for which the end
    // point is not compared.
    const Ends ends[] = {{1, 2, 2, 1}, {2, 3, 3, 1}, {3, 2, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const int id = doc.GetStreamIdAt(i);
        SCOPED_TRACE("stream " + std::to_string(id));
        const Path path = EnginePath(id);
        ASSERT_GE(path.xs.size(), 2u);
        // A segment is horizontal or vertical when its two points share one coordinate.
        for (std::size_t k = 0; k + 1 < path.xs.size(); ++k)
            EXPECT_TRUE(path.xs[k] == path.xs[k + 1] || path.ys[k] == path.ys[k + 1]) << "segment " << k;
        const POINT from = OrigPoint(doc, ends[i].source, ends[i].sourcePort);
        EXPECT_EQ(std::make_pair(path.xs.front(), path.ys.front()), std::make_pair(int(from.x), int(from.y)));
        if (ends[i].sink) {
            const POINT to = OrigPoint(doc, ends[i].sink, ends[i].sinkPort);
            EXPECT_EQ(std::make_pair(path.xs.back(), path.ys.back()), std::make_pair(int(to.x), int(to.y)));
        }
        EXPECT_NE(dynamic_cast<SK_LinkComp*>(doc.FindComponentByObjectId(id)), nullptr);
        // Stream tags use the same id offset as block tags. These streams have no display text of
        // their own, so the tag shows the name.
        const VL_ItemInfo* tag = VL_ItemInfo::Of(doc.FindComponentByObjectId(id + CPFDDoc::kTagIdOffset));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->Name(), "S" + std::to_string(i + 1));
        EXPECT_EQ(Rgb(doc.FindComponentByObjectId(id)->GetForegroundColor()), RGB(0, 255, 0));
    }

    // Drawn offscreen: each stream's line shows green half-way along its first segment.
    CImageDC image(1200, 800, RGB(0, 0, 0), 96);
    doc.GetRoot()->Draw(&image);
    for (int i = 0; i < 3; ++i) {
        const Path path = EnginePath(doc.GetStreamIdAt(i));
        // Averaging both coordinates gives the middle of the segment whichever way it runs.
        const int x = (path.xs[0] + path.xs[1]) / 2, y = (path.ys[0] + path.ys[1]) / 2;
        EXPECT_EQ(image.GetDevicePixel(x, y), RGB(0, 255, 0)) << "stream " << i;
    }

    // Filled again from the stored lines: the same paths, and nothing written.
    std::vector<Path> first;
    // The paths are copied now because the next Open destroys this document, after which doc must
    // not be used.
    for (int i = 0; i < 3; ++i)
        first.push_back(EnginePath(doc.GetStreamIdAt(i)));
    // The first filling routed the streams and stored their lines. Taken after that, the bytes
    // show whether a second filling writes again.
    const std::string before = ProjectFile();
    CPFDDoc& again = Open();
    FillPlant();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EnginePath(again.GetStreamIdAt(i)), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ProjectFile(), before);
}

// The base document's stream notices: outside the drawing mode a new stream takes the next id
// and a changed one keeps its own; while a stream is drawn, the mode draws it, under the id it
// was handed.
TEST_F(PfdPlantTest, StreamNoticesFollowTheDrawingMode)
{
    // One stream alone is filled in, so S2 and S3 are still unknown to the document when their
    // notices arrive.
    CPFDDoc& doc = Open();
    Fill({"P-1", "V-1", "E-1"}, {"S1"});
    const int first = doc.GetStreamIdAt(0);
    EXPECT_EQ(first, CPFDDoc::kFirstStreamId);

    CvlStream s1("S1", kProcessStream, m_project.get());
    // A changed stream is redrawn, and it must be found under the same id afterwards or references
    // by id would be lost.
    EXPECT_TRUE(doc.OnStreamChanged(&s1));
    int id = 0;
    ASSERT_TRUE(doc.FindStreamByName("S1", id));
    EXPECT_EQ(id, first);   // redrawn under its own id

    CvlStream s2("S2", kProcessStream, m_project.get());
    // With the mode on, the added notice is answered with 1 but puts nothing in the table.
    doc.StreamDrawing().on = 1;
    EXPECT_EQ(doc.OnStreamAdded(&s2), 1);
    EXPECT_EQ(doc.GetStreamCount(), 1);   // left to the mode
    // The changed notice is what draws the stream in this mode, and it takes the id set here
    // instead of the next free one.
    doc.StreamDrawing().givenId = 7777;
    EXPECT_TRUE(doc.OnStreamChanged(&s2));
    ASSERT_TRUE(doc.FindStreamByName("S2", id));
    EXPECT_EQ(id, 7777);
    // Both fields are reset, so that S3 is numbered by the document again.
    doc.StreamDrawing().on = 0;
    doc.StreamDrawing().givenId = 0;

    CvlStream s3("S3", kProcessStream, m_project.get());
    EXPECT_TRUE(doc.OnStreamAdded(&s3));
    ASSERT_TRUE(doc.FindStreamByName("S3", id));
    // The handed id 7777 does not move the numbering on: S3 gets the id straight after S1's.
    EXPECT_EQ(id, first + 1);
}

TEST_F(PfdPlantTest, ACutBlockComesBackWithUndoAndStillMovesItsStreams)
{
    CPFDDoc& doc = Open();
    FillPlant();
    SK_Component* vessel = doc.FindComponentByObjectId(2);
    ASSERT_NE(vessel, nullptr);
    int cx = 0, cy = 0, w = 0, h = 0;
    // The centre is read before the cut, since the engine does not know the block afterwards. It
    // then serves as the point to probe for an occupying block.
    ASSERT_TRUE(doc.Engine().GetBlockInfo(2, cx, cy, w, h));
    const int ports = doc.GetPortCount();

    // The cut goes through DoAction so that it enters the history and can be undone; removing the
    // block directly would not test that.
    ASSERT_TRUE(doc.DoAction(new SK_CutAct(view.get(), new SK_CompList(vessel))));
    EXPECT_EQ(doc.FindBlockIndex(2), -1);
    EXPECT_EQ(doc.GetPortCount(), ports - 3) << "the ports go with the block";
    CPfdDrawing::Id hit = 0;
    // The place must be free for routing as well, or streams would still go around a block that is
    // no longer there.
    EXPECT_FALSE(doc.Engine().GetIdOfOccupyingBlkOuter(0, cx, cy, hit));

    SK_Action undo(view.get());
    doc.Undo(&undo);
    ASSERT_NE(doc.FindComponentByObjectId(2), nullptr);
    // The drawn component alone is not enough: the block must be back in the document's table, its
    // three ports in the engine and its area occupied, or its streams could not be routed again.
    EXPECT_GE(doc.FindBlockIndex(2), 0);
    EXPECT_EQ(doc.GetPortCount(), ports);
    ASSERT_TRUE(doc.Engine().GetIdOfOccupyingBlkOuter(0, cx, cy, hit));
    EXPECT_EQ(hit, 2u);

    // Redone, the cut takes the block out again; undone again, it comes back again.
    SK_Action* undone = doc.GetGlobal()->GetLastUndone(view->GetRoot());
    ASSERT_NE(undone, nullptr);
    ASSERT_TRUE(doc.DoAction(undone));
    EXPECT_EQ(doc.FindBlockIndex(2), -1);
    EXPECT_FALSE(doc.Engine().GetIdOfOccupyingBlkOuter(0, cx, cy, hit));
    doc.Undo(&undo);
    EXPECT_GE(doc.FindBlockIndex(2), 0);
    EXPECT_EQ(doc.GetPortCount(), ports);

    // Moving it reroutes both of its streams from its new place.
    const Path before = EnginePath(doc.GetStreamIdAt(0));
    ASSERT_TRUE(doc.DoAction(new SK_MoveAct(new SK_CompList(doc.FindComponentByObjectId(2)), 0, 200)));
    const Path after = EnginePath(doc.GetStreamIdAt(0));
    EXPECT_NE(after, before);
    // The port is read after the move, so it gives the new place the stream has to end at.
    const POINT feed = OrigPoint(doc, 2, 1);
    EXPECT_EQ(std::make_pair(after.xs.back(), after.ys.back()), std::make_pair(int(feed.x), int(feed.y)));
    // A stored line ends with its last point, here the vessel's feed. The leading semicolon makes
    // the match cover a whole pair: without it "5,7;" would also match the end of "15,7;".
    const std::string end = ";" + std::to_string(feed.x) + "," + std::to_string(feed.y) + ";";
    const std::string line = StoredLine("S1");
    // Keeps the unsigned subtraction below from wrapping if the line is too short.
    ASSERT_GE(line.size(), end.size());
    EXPECT_EQ(line.substr(line.size() - end.size()), end) << "the new line is stored";
}

TEST_F(PfdPlantTest, ARerouteWritesUnderTheStreamsOwnLineName)
{
    // S1's tag shows "S2", the name of another stream's line.
    ASSERT_EQ(DisplayMapper::OpenCreate(platform::PathJoin(Projects(), "..").c_str()), 1);
    // Set before the document is filled, so that the tag is made with the display text. From then
    // on the tag's text and the stream's name differ, and the stored line must follow the name.
    ASSERT_TRUE(DisplayMapper::AddNode("S1", "S2"));
    CPFDDoc& doc = Open();
    FillPlant();
    const std::string other = StoredLine("S2");
    ASSERT_FALSE(other.empty());
    const int s1 = doc.GetStreamIdAt(0);
    // Moves the pump in the engine alone, without an action, so nothing is rerouted until the next
    // call asks for it.
    doc.Engine().MoveBlockWithinMaster(1, 100, 500);
    doc.RerouteStream(s1);
    // Had the tag's text been used as the key, the new path would have overwritten the line of the
    // real S2.
    EXPECT_EQ(StoredLine("S2"), other);
    const Path path = EnginePath(s1);
    CString expected;
    // The expected text is formed from the path the engine now holds, which ties the stored line
    // to the drawn one.
    ASSERT_TRUE(FormatStreamPointList(static_cast<int>(path.xs.size()), path.xs.data(), path.ys.data(), 512, expected));
    EXPECT_EQ(StoredLine("S1"), expected.str());
    CString text;
    doc.GetItemName(s1, text);
    EXPECT_EQ(text, "S2") << "the tag keeps the display text";
}

TEST_F(PfdPlantTest, AFailedRerouteKeepsTheOldLineDrawn)
{
    CPFDDoc& doc = Open();
    FillPlant();
    const int s1 = doc.GetStreamIdAt(0);
    const Path before = EnginePath(s1);
    // Neither end is on a known port any more: no route.
    doc.Engine().DeleteBlock(1);
    doc.Engine().DeleteBlock(2);
    // Copied before the reroute, to compare with what is held after it fails.
    const Path route = RouteOf(doc, s1);
    ASSERT_FALSE(route.xs.empty());
    doc.RerouteStream(s1);
    EXPECT_NE(doc.FindComponentByObjectId(s1), nullptr);
    EXPECT_NE(doc.FindComponentByObjectId(s1 + CPFDDoc::kTagIdOffset), nullptr);
    // The old line is given up only once there is a new one; otherwise a failed search would leave
    // the stream invisible.
    EXPECT_EQ(EnginePath(s1), before);
    // Its route stays an obstacle, and goes with the stream.
    EXPECT_EQ(RouteOf(doc, s1), route);
    const int points = static_cast<int>(route.xs.size());
    // A line that is still drawn must keep later routes away from it.
    EXPECT_TRUE(doc.Routing().HoldsPath(points, route.xs.data(), route.ys.data()));
    EXPECT_EQ(doc.RemoveStream(s1), 1);
    // Without this, a removed stream would go on blocking the routes of others.
    EXPECT_FALSE(doc.Routing().HoldsPath(points, route.xs.data(), route.ys.data()));
}

TEST_F(PfdPlantTest, AMoveInThePidLeavesTheProcessFlowPlace)
{
    CvlProjectObject pump("P-1", VL_CLASS_COMPONENT, m_project.get());
    // The fixture stores a place for the process flow diagram alone, so the P&ID gets its own here
    // before the document is opened.
    ASSERT_TRUE(pump.SetDwgInsertionPoint(2, 100, 200));
    // Taken before anything is drawn, so that a write during filling would be noticed as well as
    // one during the move.
    const auto pfd = StoredPoint("P-1", 1);
    CPFDDoc& doc = Open(CPFDDoc::kPid);
    FillPlant();
    ASSERT_TRUE(doc.DoAction(new SK_MoveAct(new SK_CompList(doc.FindComponentByObjectId(1)), 0, 160)));
    EXPECT_EQ(StoredPoint("P-1", 1), pfd);
    // The move goes 160 down from a stored y of 200, to about 360. A limit of 300 shows that it
    // was saved without relying on the exact place.
    EXPECT_GT(StoredPoint("P-1", 2).second, 300.0);
}

} // namespace pfddiagramdoc_test
