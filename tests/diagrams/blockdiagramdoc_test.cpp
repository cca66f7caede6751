// The block flow diagram document over a hand-made block-diagram file: boxes, streams, labels and
// edge arrows as the file gives them, the stored text of vertices read strictly, and a moved box
// stored back or sent back, with its streams routed anew.
#include "grafxdoc_fixtures.h"

#include "diagrams/blockdiagramdoc.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/TEXTCOMP.h"

#include "imports/base_object/odb.h"
#include "imports/block_layout/diagram.h"
#include "imports/object_file/object_file.h"
#include "tests/unique_temp_folder.h"

#include <map>
#include <string>
#include <vector>

namespace blockdiagramdoc_test {

using Records = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// Each test writes its own small object file with Make, draws blocks and streams from it by name,
// and then checks either the drawn components or the slots stored back. The numbers given to Block
// and AddStream stand in for project ids, and FindComponentByObjectId finds components by them
// afterwards.
class BlockDocTest : public ::testing::Test
{
protected:
    // Has to run before any other helper, since it creates the document and the view. Each record
    // is added before its slots, because a slot is addressed by the name of its record.
    void Make(const Records& records)
    {
        const std::string file = folder.Path("BLKDIG");
        ASSERT_EQ(_vl_af3_11(file.c_str()), OBJF_OK);
        for (const auto& [record, slots] : records) {
            ASSERT_TRUE(_vl_ld_20(file.c_str(), record.c_str()));
            for (const auto& [slot, value] : slots)
                ASSERT_TRUE(_vl_ld_13(file.c_str(), record.c_str(), slot.c_str(), value.c_str()));
        }
        ASSERT_EQ(_vl_af3_4(file.c_str()), OBJF_OK);
        // These settings belong to Diagram itself and not to a document, so each Make sets them
        // again for its own folder, and does so before the document is built and reads its extent.
        Diagram::SetUserInstance(0);
        Diagram::SetProcFileName(folder.Path("proc").c_str());
        Diagram::SetBlkDigFileName(file.c_str());
        document = std::make_unique<CBlockDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        document->LoadExtent();
        view = std::make_unique<VL_View>();
        document->AddView(view.get());
    }

    // May run twice in one test: the extent test calls it by hand between two documents. The null
    // check and the resets let the second call, or one after a Make that stopped early, pass over
    // what does not exist.
    void TearDown() override
    {
        if (document) {
            document->GetGlobal()->ClearHistory(nullptr);
            // The document holds a plain pointer to the view, so the view is taken off its list
            // before being destroyed; the document goes last.
            document->RemoveView(view.get());
        }
        view.reset();
        document.reset();
    }

    // A block drawn and linked to its item id, as the program side does.
    SK_Composite* Block(const char* name, int id)
    {
        // AddBlock gives null for a name that has no record in the file. The null is passed on to
        // the caller, and no item info is made for it.
        SK_Composite* block = document->AddBlock(name, SK_Document::GetSharedCatalog()->GetColor(0, 255, 0));
        if (block)
            block->SetUserData(new VL_ItemInfo(0, name, id));
        return block;
    }

    // Reads through the document's own block database, so a test sees what a move has just written
    // without opening the file a second time.
    std::string Stored(const char* object, const char* slot)
    {
        CString value;
        document->GetBlockDatabase()->GetValue(object, slot, value);
        return value.str();
    }

    // Pairs compare with == and print their numbers when an expectation fails.
    static std::vector<std::pair<LONG, LONG>> Points(const std::vector<POINT>& points)
    {
        std::vector<std::pair<LONG, LONG>> pairs;
        for (const POINT& p : points)
            pairs.emplace_back(p.x, p.y);
        return pairs;
    }

    // Finds a direct child by type. The count in skip goes down only when the cast succeeds, so
    // children of other types do not use it up: skip 0 gives the first T, skip 1 the second, and
    // null comes back when there are too few.
    template <typename T>
    static T* Child(SK_Composite* composite, int skip = 0)
    {
        for (POSITION position = composite->GetHeadPosition(); position;)
            if (auto* child = dynamic_cast<T*>(composite->GetNext(position)); child && skip-- == 0)
                return child;
        return nullptr;
    }

    // Moves through DoAction and not on the component itself, so that the document's own answer to
    // a move takes place: storing it, sending it back, routing streams. True does not mean that
    // the block stayed where it was put; a move that is sent back gives true as well.
    bool MoveBy(SK_Component* component, float dx, float dy)
    {
        return document->DoAction(new SK_MoveAct(new SK_CompList(component), dx, dy));
    }

    // Declared first and therefore destroyed last, after the document that works on a file inside
    // it.
    UniqueTempFolder folder;
    std::unique_ptr<CBlockDoc> document;
    std::unique_ptr<VL_View> view;
};

// The width is odd. Around x 100 the edges are expected at 80 and 120, which is 20 to either side;
// height 20 around y 50 gives 40 and 60.
const std::vector<std::pair<std::string, std::string>> kBlock41 = {{"Insertion Point", "100,50,0"}, {"Width", "41"}, {"Height", "20"}};

TEST_F(BlockDocTest, ABlockIsItsRectangleAroundTheInsertionPointWithItsNameInside)
{
    Make({{"B1", kBlock41}});
    SK_Composite* block = Block("B1", 7);
    ASSERT_NE(block, nullptr);
    POINT corners[4];
    Child<SK_RectComp>(block)->GetCorners(corners);
    // Takes the least and greatest of the four corners, so the test does not depend on the order
    // in which GetCorners lists them.
    LONG left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const POINT& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    EXPECT_EQ((std::vector<LONG>{left, right, top, bottom}), (std::vector<LONG>{80, 120, 40, 60}));
    float x = 0, y = 0;
    // Sending (0, 0) through the text's transformer gives its origin in the document: 2 to the
    // right of the left edge 80 and 8 below the top edge 40.
    Child<SK_TextComp>(block)->GetGraphic()->GetTransformer()->Transform(0, 0, x, y);
    EXPECT_EQ(x, 82);
    EXPECT_EQ(y, 48);
    EXPECT_FALSE(block->IsReshapeAllowed());
    // Drawing the block also enters it in the routing area as one solid rectangle.
    EXPECT_EQ(document->GetRoutingArea()->GetSolidRectCount(), 1);
    EXPECT_EQ(Block("missing", 8), nullptr);
}

TEST_F(BlockDocTest, TheExtentComesFromBothMaximumsOrIsTheDefault)
{
    // With Yloc absent the given 1500 is not used either: both sides fall back to 1000.
    Make({{"**MAXIMUMS**", {{"Xloc", "1500"}}}});
    EXPECT_EQ(document->GetExtentWidth(), 1000);
    EXPECT_EQ(document->GetExtentHeight(), 1000);
    // Takes the first view and document down in order. Without this, the next Make would destroy
    // the old document while its view was still attached.
    TearDown();
    Make({{"**MAXIMUMS**", {{"Xloc", "1500"}, {"Yloc", "700"}}}});
    EXPECT_EQ(document->GetExtentWidth(), 1500);
    EXPECT_EQ(document->GetExtentHeight(), 700);
}

TEST_F(BlockDocTest, VerticesAreReadOnlyWhenTheCountAndEveryVertexAreWellFormed)
{
    // The count and the number of vertices agree here, so it is the size alone that gets this text
    // refused.
    std::string many = "257";
    for (int i = 0; i < 257; ++i)
        many += ";1,2,0";
    // A closing semicolon is accepted. Refused are a count of zero, a count of 3 with two
    // vertices, a number with a letter behind it, a vertex without its z, and text with no count
    // at all.
    const struct
    {
        std::string text;
        int count;   // -1: refused
    } cases[] = {
        {"3;10,20,0;50,20,0;50,80,0", 3},
        {"2;10,20,0;50,20,0;", 2},
        {"0", -1},
        {many, -1},
        {"3;10,20,0;50,20,0", -1},
        {"2;10,20,0;5x,20,0", -1},
        {"2;10,20;50,20,0", -1},
        {"abc", -1},
    };
    for (const auto& c : cases) {
        const auto vertices = CBlockDoc::ParseVertices(c.text.c_str());
        EXPECT_EQ(vertices ? static_cast<int>(vertices->size()) : -1, c.count) << c.text.substr(0, 40);
    }
    const int xs[] = {10, 50, 50}, ys[] = {20, 20, 80}, zs[] = {0, 0, 0};
    // Formatting gives back the text of the first case above, without a closing semicolon.
    EXPECT_EQ(CBlockDoc::FormatVertices(3, xs, ys, zs), "3;10,20,0;50,20,0;50,80,0");
}

TEST_F(BlockDocTest, AStreamToTheRightEdgeHasItsArrowInsideTheExtent)
{
    Make({{"B1", kBlock41},
          {"S1", {{"Vertices", "2;120,50,0;990,50,0"}, {"Status", "To Right"}, {"Source Block", "B1"}, {"Tag Position", "300,40"}}}});
    // The registry's first number is 100, so the stream's arrow and label get 101 and 102 below.
    // The stream itself is added under 55, which keeps its project id apart from all three.
    document->Registry().Register("B#B1");   // 100
    Block("B1", 100);
    ASSERT_EQ(document->AddStream("S1", 55), 1);
    EXPECT_EQ(document->Registry().FindArrow("S1"), 101);
    EXPECT_EQ(document->Registry().FindLabel("S1"), 102);
    // The arrow is picked out by the name in its item info. Components without item info give null
    // and are passed over.
    SK_Component* arrow = nullptr;
    for (POSITION p = document->GetRoot()->GetHeadPosition(); p;) {
        SK_Component* c = document->GetRoot()->GetNext(p);
        if (const VL_ItemInfo* info = VL_ItemInfo::Of(c); info && info->Name() == "RIGHT")
            arrow = c;
    }
    ASSERT_NE(arrow, nullptr);
    const std::vector<POINT> outline = Child<SK_PolygonComp>(static_cast<SK_Composite*>(arrow))->GetVertices();
    LONG tail = outline[0].x, tip = outline[0].x;
    for (const POINT& p : outline) {
        tail = std::min(tail, p.x);
        tip = std::max(tip, p.x);
    }
    // The file gives no maximums, so the extent is 1000 wide. The arrow covers 988 to 1000: its
    // tip lies on the edge, although the stream ends at 990.
    EXPECT_EQ(tail, 988);
    EXPECT_EQ(tip, 1000);
    // The stream is found by its project id, not by the label's or the arrow's number.
    auto* stream = dynamic_cast<SK_LinkComp*>(document->FindComponentByObjectId(55));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(document->RemoveStream(55), 1);
    EXPECT_EQ(document->FindComponentByObjectId(55), nullptr);
}

TEST_F(BlockDocTest, AStreamBetweenTwoBlocksHasNoArrowAndItsPinsInsideTheBlocks)
{
    // The stream runs from B1's right edge, 100 + 20 = 120, to B2's left edge, 300 - 20 = 280.
    Make({{"B1", kBlock41},
          {"B2", {{"Insertion Point", "300,50,0"}, {"Width", "40"}, {"Height", "20"}}},
          {"S1", {{"Vertices", "2;120,50,0;280,50,0"}, {"Source Block", "B1"}, {"Sink Block", "B2"}, {"Tag Position", "200,40"}}}});
    // The registry names the blocks here; the program side answers from the project instead.
    document->Registry().Register("B#B1");   // 100
    document->Registry().Register("B#B2");   // 101
    Block("B1", 100);
    Block("B2", 101);
    ASSERT_EQ(document->AddStream("S1", 100 + 2), 1);
    // Zero means that no arrow was registered, as both ends of the stream are blocks.
    EXPECT_EQ(document->Registry().FindArrow("S1"), 0);
    auto* stream = dynamic_cast<SK_LinkComp*>(document->FindComponentByObjectId(102));
    ASSERT_NE(stream, nullptr);
    // The user can select a stream but not drag it; its route changes when one of its blocks
    // moves.
    EXPECT_TRUE(stream->IsSelectAllowed());
    EXPECT_FALSE(stream->IsMoveAllowed());
    for (int id : {100, 101}) {
        auto* block = static_cast<SK_Composite*>(document->FindComponentByObjectId(id));
        ASSERT_NE(block, nullptr);
        EXPECT_NE(Child<SK_PinComp>(block), nullptr) << id;
    }
    EXPECT_EQ(Points(stream->GetVertices()).front(), (std::pair<LONG, LONG>{120, 50}));
    EXPECT_EQ(Points(stream->GetVertices()).back(), (std::pair<LONG, LONG>{280, 50}));
}

TEST_F(BlockDocTest, AFreeMoveIsStoredAndAMoveOntoAnotherBlockIsSentBack)
{
    Make({{"B1", {{"Insertion Point", "200,200,0"}, {"Width", "40"}, {"Height", "20"}}},
          {"B2", {{"Insertion Point", "400,200,0"}, {"Width", "40"}, {"Height", "20"}}}});
    document->Registry().Register("B#B1");
    document->Registry().Register("B#B2");
    SK_Composite* first = Block("B1", 100);
    Block("B2", 101);
    // From (200, 200) this leads to (100, 50), which is free, so the new point is written to the
    // file.
    ASSERT_TRUE(MoveBy(first, -100, -150));   // corners (80, 40) to (120, 60)
    EXPECT_EQ(Stored("B1", "Insertion Point"), "100,50,0");

    // Looked up by id again, so the test does not depend on the same object still standing for the
    // block after a move.
    SK_Component* moved = document->FindComponentByObjectId(100);
    // 100 + 300 and 50 + 150 give (400, 200), exactly where B2 stands. Both the stored point and
    // the drawn left edge, 80, must stay as before.
    ASSERT_TRUE(MoveBy(moved, 300, 150));   // onto B2
    EXPECT_EQ(Stored("B1", "Insertion Point"), "100,50,0");
    POINT corners[4];
    Child<SK_RectComp>(static_cast<SK_Composite*>(document->FindComponentByObjectId(100)))->GetCorners(corners);
    EXPECT_EQ(std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}), 80);
}

TEST_F(BlockDocTest, AMovedBlocksStreamIsReroutedWithItsEndsOnTheirPins)
{
    Make({{"B1", {{"Insertion Point", "100,100,0"}, {"Width", "40"}, {"Height", "20"}}},
          {"B2", {{"Insertion Point", "300,100,0"}, {"Width", "40"}, {"Height", "20"}}},
          {"S1", {{"Vertices", "2;120,100,0;280,100,0"}, {"Source Block", "B1"}, {"Sink Block", "B2"}, {"Tag Position", "200,90"}}}});
    document->Registry().Register("B#B1");
    document->Registry().Register("B#B2");
    Block("B1", 100);
    Block("B2", 101);
    ASSERT_EQ(document->AddStream("S1", 102), 1);
    // B2 goes from y 100 to 300, so the stream's last point has to follow to (280, 300) while its
    // first stays at (120, 100). The bends between them are left to the router and not checked.
    ASSERT_TRUE(MoveBy(document->FindComponentByObjectId(101), 0, 200));
    EXPECT_EQ(Stored("B2", "Insertion Point"), "300,300,0");
    const std::string vertices = Stored("S1", "Vertices");
    const auto parsed = CBlockDoc::ParseVertices(vertices.c_str());
    ASSERT_TRUE(parsed) << vertices;
    EXPECT_EQ(parsed->front().x, 120);
    EXPECT_EQ(parsed->front().y, 100);
    EXPECT_EQ(parsed->back().x, 280);
    EXPECT_EQ(parsed->back().y, 300);
    auto* stream = dynamic_cast<SK_LinkComp*>(document->FindComponentByObjectId(102));
    ASSERT_NE(stream, nullptr);
    // The drawn link has to end where the stored vertices do.
    EXPECT_EQ(Points(stream->GetVertices()).back(), (std::pair<LONG, LONG>{280, 300}));
}

TEST_F(BlockDocTest, AGroupOfTheUsersOwnMovedWritesNothing)
{
    Make({{"B1", {{"Insertion Point", "200,200,0"}, {"Width", "40"}, {"Height", "20"}}}});
    auto* group = new SK_Composite;
    // The rectangle covers just the area of B1, 180 to 220 by 190 to 210, but the group carries no
    // item info. Its move must not be taken for one of B1.
    group->AddTail(new SK_RectComp(RECT{180, 190, 220, 210}, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1)));
    document->GetRoot()->AddTail(group);
    ASSERT_TRUE(MoveBy(group, 50, 50));
    EXPECT_EQ(Stored("B1", "Insertion Point"), "200,200,0");
}

} // namespace blockdiagramdoc_test
