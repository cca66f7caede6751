// The project object tree: ids, kinds, parents, callbacks, mapping links and look-ups.
#include "imports/list/idlist.h"
#include "imports/list/strlist.h"
#include "imports/object_tree/objtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Tests the project tree of sources, areas, simulator models, components and streams, together
// with the component map that answers from it. The fixture builds one small tree and registers a
// callback that logs each notice, so a test can compare the exact order in which nodes come and
// go. Since the callback is a plain function without a context argument, it reaches the running
// test's log and tree through two global pointers. Other tests follow names, links and ids through
// renames, moves and deletes, and the last one builds a much larger tree of its own.
struct Event
{
    DWORD_PTR id;
    // As the tests below show, 7, 2, 5 and 1 tell of an added source, area, model and component,
    // and 8, 4, 6 and 3 of their removal.
    int reason;
    bool present;   // whether the tree held the node when it was told
    // Compares all three members, which lets a whole log be checked against an expected list in
    // one step.
    bool operator==(const Event&) const = default;
};

// Set by SetUp and cleared by TearDown. Record uses both without a test for null, so the tree must
// not call it outside that span.
std::vector<Event>* g_events = nullptr;
CZOVObjTree* g_tree = nullptr;

void Record(DWORD_PTR id, int reason)
{
    // Asks the tree while the notice is being given. A node is already found when its adding is
    // told and is still found when its removal is told.
    g_events->push_back({id, reason, g_tree->GetNode(id) != nullptr});
}

class ObjectTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both pointers must be set before the callback is registered, and the callback before the
        // first add, because each add may call Record at once. The log thus already holds the
        // fixture's own adds when a test begins.
        g_events = &m_events;
        g_tree = &m_tree;
        m_tree.SetCallBack(Record);
        m_source = m_tree.AddSource("PROJ", "PROJ", ZOV_ORIGIN_USER);
        m_area = m_tree.AddArea("PROJ", "Main Area", "Main", ZOV_ORIGIN_USER);
        m_model = m_tree.AddSimModel("PROJ", "Main Area", "B1", "Block 1", "FLASH");
        m_component = m_tree.AddMappedVlComp("PROJ", "Main Area", "DCP CENTRIF   P-1", m_model, "P-1", "DCP CENTRIF");
        m_stream = m_tree.AddStream("PROJ", "S1", 3105, "L-1");
    }
    void TearDown() override
    {
        // Keeps the pointers from outliving this fixture's members, as the next test brings its
        // own log and tree.
        g_events = nullptr;
        g_tree = nullptr;
    }
    CZOVObjTree m_tree;
    std::vector<Event> m_events;
    DWORD_PTR m_source = 0, m_area = 0, m_model = 0, m_component = 0, m_stream = 0;
};

TEST_F(ObjectTreeTest, AddsAreToldAfterAndRemovalsBeforeChildrenFirst)
{
    // Four notices for five adds: the stream made last in SetUp is not told.
    const std::vector<Event> added = {{m_source, 7, true}, {m_area, 2, true}, {m_model, 5, true}, {m_component, 1, true}};
    EXPECT_EQ(m_events, added);
    m_events.clear();
    CIdList ids, removed;
    ids.AddTail(m_source);
    // The answer counts the listed ids that were found, here the one source, while the removed
    // list names all five nodes that went with it.
    ASSERT_EQ(m_tree.Delete(&ids, &removed), 1);
    // Below a node, the last made goes first.
    const std::vector<Event> removals = {{m_model, 6, true}, {m_component, 3, true}, {m_area, 4, true}, {m_source, 8, true}};
    // The model goes before the component although it was made first, because the component does
    // not stand beside it but under the area's hidden holder.
    EXPECT_EQ(m_events, removals);
    EXPECT_EQ(removed.GetCount(), 5) << "the stream goes too, without a reason";
    EXPECT_EQ(m_tree.GetCount(), 0);
}

TEST_F(ObjectTreeTest, IdsAreNeverGivenTwiceAndDuplicatesOrOrphansAreRefused)
{
    // Refused adds answer 0, which is no node's id. The area exists already once upper and lower
    // case are treated alike.
    EXPECT_EQ(m_tree.AddArea("proj", "MAIN AREA", "again", ZOV_ORIGIN_USER), 0u) << "names fold case";
    EXPECT_EQ(m_tree.AddArea("OTHER", "Area", "x", ZOV_ORIGIN_USER), 0u) << "no such source";
    EXPECT_EQ(m_tree.AddVlComp("PROJ", "Nowhere", "X"), 0u);
    EXPECT_EQ(m_tree.AddVlComp("PROJ", "Main Area", ""), 0u);
    EXPECT_EQ(m_tree.AddMappedVlComp("PROJ", "Main Area", "X", m_component), 0u) << "a component is no model";
    CIdList ids;
    ids.AddTail(m_component);
    m_tree.Delete(&ids, nullptr);
    const DWORD_PTR again = m_tree.AddVlComp("PROJ", "Main Area", "DCP CENTRIF   P-1", "P-1", "DCP CENTRIF");
    // The stream had the highest id so far. The component returns under its old name but with an
    // id above that, so a stored old id cannot come to mean the new node.
    EXPECT_GT(again, m_stream) << "a new id, above every id given before";
    EXPECT_EQ(m_tree.GetVlCompId("proj", "main area", "dcp centrif   p-1"), again);
}

TEST_F(ObjectTreeTest, AComponentsParentIsItsAreasHiddenHolderNeverReachedById)
{
    CZOVObjTreeNode* component = m_tree.GetNode(m_component);
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->IsVelmarComp());
    // Parent gives the direct parent, which for a component is the hidden holder with id 0, while
    // ZOVParent passes over the holder and gives the area. Code that wants the area must use the
    // second.
    CZOVObjTreeNode* holder = component->Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Id(), 0u);
    EXPECT_FALSE(holder->IsArea() || holder->IsSource() || holder->IsVelmarComp() || holder->IsSimModel() || holder->IsStream());
    EXPECT_EQ(holder->Parent(), m_tree.GetNode(m_area));
    EXPECT_EQ(component->ZOVParent(), m_tree.GetNode(m_area));
    EXPECT_EQ(m_tree.GetNode(m_model)->ZOVParent(), m_tree.GetNode(m_area));
    EXPECT_EQ(m_tree.GetNode(m_area)->ZOVParent(), m_tree.GetNode(m_source));
    EXPECT_EQ(m_tree.GetNode(m_source)->ZOVParent(), nullptr);
    // The holder has id 0, yet asking for 0 finds nothing, so 0 can stand for no node wherever an
    // id is returned.
    EXPECT_EQ(m_tree.GetNode(0), nullptr);
}

// Components listed in a row leave their areas together; what stays keeps its order, and an
// area listed among them still goes after those before it, its children first.
TEST_F(ObjectTreeTest, ADeleteOfManyKeepsTheOrderOfWhatStaysAndOfTheNotices)
{
    const DWORD_PTR other = m_tree.AddArea("PROJ", "Other", "Other", ZOV_ORIGIN_USER);
    std::vector<DWORD_PTR> inMain, inOther;
    for (const char* name : {"M1", "M2", "M3"})
        inMain.push_back(m_tree.AddVlComp("PROJ", "Main Area", name));
    for (const char* name : {"O1", "O2", "O3", "O4"})
        inOther.push_back(m_tree.AddVlComp("PROJ", "Other", name));
    m_events.clear();
    CIdList ids, removed;
    // Seven entries, of which M1 is listed twice and 9999 is unknown, leaving five that count. The
    // area Other stands between components so that the order around it is tested too.
    for (DWORD_PTR id : {inOther[0], inMain[0], inMain[0], inOther[2], other, inMain[2], DWORD_PTR{9999}})
        ids.AddTail(id);
    EXPECT_EQ(m_tree.Delete(&ids, &removed), 5) << "found once each";
    constexpr int kComponentGone = 3, kAreaGone = 4;
    // O1, M1 and O3 go as listed. When the turn comes to Other, its remaining children O4 and O2
    // go first, the last made before the earlier one, then the area itself, and M3 last.
    const std::vector<Event> notices = {{inOther[0], kComponentGone, true}, {inMain[0], kComponentGone, true},
                                        {inOther[2], kComponentGone, true}, {inOther[3], kComponentGone, true},
                                        {inOther[1], kComponentGone, true}, {other, kAreaGone, true},
                                        {inMain[2], kComponentGone, true}};
    EXPECT_EQ(m_events, notices);
    std::vector<DWORD_PTR> removedIds;
    for (int i = 0; i < removed.GetCount(); ++i)
        removedIds.push_back(removed.GetAt(i));
    // The same order as the notices, with the two children that were not listed themselves but
    // went with their area.
    EXPECT_EQ(removedIds, (std::vector<DWORD_PTR>{inOther[0], inMain[0], inOther[2], inOther[3], inOther[1], other, inMain[2]}));
    CIdList staying;
    ASSERT_TRUE(m_tree.GetAreaVlCompIds(m_area, staying));
    std::vector<DWORD_PTR> stayingIds;
    for (int i = 0; i < staying.GetCount(); ++i)
        stayingIds.push_back(staying.GetAt(i));
    // M1 and M3 are gone, so the fixture's component and M2 remain, in the order they were added.
    EXPECT_EQ(stayingIds, (std::vector<DWORD_PTR>{m_component, inMain[1]}));
    EXPECT_EQ(m_tree.GetNode(other), nullptr);
    EXPECT_EQ(m_tree.GetVlCompId("PROJ", "Main Area", "M2"), inMain[1]);
}

TEST_F(ObjectTreeTest, AMovedComponentKeepsItsMappingUnderItsNewId)
{
    const DWORD_PTR target = m_tree.AddArea("PROJ", "Target", "Target", ZOV_ORIGIN_USER);
    // Added under the new area before the old node goes (Part of the move's order).
    const DWORD_PTR moved = m_tree.AddMappedVlComp("PROJ", "Target", "DCP CENTRIF   P-1", m_model, "P-1", "DCP CENTRIF");
    // For a moment two components of the same name are mapped to one model, in different areas;
    // the second must not be refused because of the first.
    ASSERT_NE(moved, 0u);
    CIdList old;
    old.AddTail(m_component);
    // Removing the old node must take away its own link and no other. The two links share a name,
    // so a removal by name alone could cut the new component's link as well.
    m_tree.Delete(&old, nullptr);
    CIdList mapped;
    ASSERT_TRUE(m_tree.GetSimModelMapIds(m_model, mapped));
    ASSERT_EQ(mapped.GetCount(), 1);
    EXPECT_EQ(mapped.GetAt(0), moved);
    DWORD_PTR model = 0;
    ASSERT_TRUE(m_tree.GetVlCompSimParent(moved, model));
    EXPECT_EQ(model, m_model);
    EXPECT_TRUE(m_tree.IsMappedVlComp(moved));
    // The model's links are found by component name, whatever its case, and the name now leads to
    // the new id.
    EXPECT_EQ(m_tree.GetNode(m_model)->FindLink("dcp centrif   p-1"), moved);
    CIdList inTarget;
    ASSERT_TRUE(m_tree.GetAreaVlCompIds(target, inTarget));
    EXPECT_EQ(inTarget.GetAt(0), moved);
    // Both overloads of the model's mapped ids.
    CIdList models, byList;
    models.AddTail(m_model);
    ASSERT_TRUE(m_tree.GetSimModelMapIds(models, byList));
    EXPECT_EQ(byList.GetAt(0), moved);
}

TEST_F(ObjectTreeTest, QueriesOfAnotherKindOrUnknownIdsAnswerZeroAndWriteNothing)
{
    // Zero, an id that was never given, and a real node of another kind: the three ways in which
    // an id can fail a query.
    for (DWORD_PTR id : {DWORD_PTR(0), DWORD_PTR(9999), m_stream}) {
        // Filled in advance so that a query which clears or overwrites its outputs before failing
        // is noticed.
        CString a = "kept", b = "kept", c = "kept";
        EXPECT_FALSE(m_tree.GetInfoVlComp(id, a, b, c)) << id;
        EXPECT_FALSE(m_tree.GetInfoArea(id, a, b)) << id;
        EXPECT_FALSE(m_tree.GetInfoSimModel(id, a, b, c)) << id;
        EXPECT_FALSE(m_tree.GetInfoSource(id, a)) << id;
        EXPECT_EQ(a, "kept");
    }
    CIdList ids;
    EXPECT_FALSE(m_tree.GetSourceAreas("NOPE", ids));
    EXPECT_FALSE(m_tree.GetAreaVlCompIds(m_source, ids));
    EXPECT_FALSE(m_tree.GetSimModelMapIds(m_component, ids));
    // One list served three refused queries, and not one of them put anything into it.
    EXPECT_TRUE(ids.IsEmpty());
    // The class is part of what identifies a stream: S1 exists under 3105, so asking under 3305
    // gives 0.
    EXPECT_EQ(m_tree.GetStreamId("PROJ", "S1", 3305), 0u);
    EXPECT_EQ(m_tree.GetStreamId("proj", "s1", 3105), m_stream);
    CString source, name;
    int classId = 0;
    ASSERT_TRUE(m_tree.GetInfoStream(m_stream, source, name, &classId));
    EXPECT_EQ(classId, 3105);
}

TEST_F(ObjectTreeTest, ListsAndTheComponentMapFollowTheTree)
{
    CIdList impact;
    ASSERT_TRUE(m_tree.GetSourceImpactIds("PROJ", impact));
    // The source itself is not in its impact list; the four nodes are those below it, at whatever
    // depth.
    EXPECT_EQ(impact.GetCount(), 4) << "area, model, component and stream";
    CIdList simulator;
    ASSERT_TRUE(m_tree.GetSourceImpactIds("PROJ", simulator, ZOV_ORIGIN_SIMULATOR));
    EXPECT_EQ(simulator.GetCount(), 1);
    CStrList keys;
    ASSERT_TRUE(m_tree.GetCmpMap()->GetKeys("PROJ", "Main Area", keys));
    EXPECT_EQ(keys.GetAt(0), "DCP CENTRIF   P-1");
    // This look-up ignores case, unlike Contains and ContainsName in the next test, which compare
    // exactly.
    EXPECT_TRUE(m_tree.GetCmpMap()->ContainsAnywhere("dcp centrif   p-1"));
    ASSERT_TRUE(m_tree.SetDisplayName(m_component, "Feed pump"));
    EXPECT_STREQ(m_tree.GetNode(m_component)->DisplayName(), "Feed pump");
    EXPECT_EQ(m_tree.GetNode(m_source)->NodeType(), ZOV_NODE_SOURCE);
}

// A new component's key is tested against the area's display keys and its object name against
// every component's, each through the tree's index: the index must follow renames, removals and
// names that two areas share.
TEST_F(ObjectTreeTest, TheComponentMapFindsKeysAndNamesThroughRenamesAndRemovals)
{
    CvlCompMap& map = *m_tree.GetCmpMap();
    ASSERT_TRUE(m_tree.AddArea("PROJ", "Other Area", "Other", ZOV_ORIGIN_USER));
    // The same name may stand in two areas, since a component's name has to be unique just within
    // its own. The twin lets the test see whether a change in one area disturbs the other.
    const DWORD_PTR twin = m_tree.AddVlComp("PROJ", "Other Area", "DCP CENTRIF   P-1", "P-1", "DCP CENTRIF");
    ASSERT_NE(twin, 0u);
    struct Case
    {
        const char* area;
        const char* key;
        int found;
    };
    const auto check = [&](const char* when, std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(map.Contains("PROJ", c.area, c.key), c.found) << when << ": " << c.area << " [" << c.key << "]";
    };
    // The key is matched byte for byte: a small p or two missing blanks make it a different key.
    // The model takes 14 characters, so the 11 of "DCP CENTRIF" are followed by three blanks and
    // then the display name.
    check("added", {{"Main Area", "DCP CENTRIF   P-1", 1},
                    {"Main Area", "DCP CENTRIF   p-1", 0},
                    {"Main Area", "DCP CENTRIF P-1", 0},
                    {"Nowhere", "DCP CENTRIF   P-1", 0},
                    {"Other Area", "DCP CENTRIF   P-1", 1}});
    EXPECT_EQ(map.ContainsName("DCP CENTRIF   P-1"), 1);
    EXPECT_EQ(map.ContainsName("dcp centrif   p-1"), 0) << "object names are compared byte for byte";

    ASSERT_TRUE(m_tree.SetDisplayName(m_component, "Feed pump"));
    // Renaming P-1 to "Feed pump" replaces the old key with "DCP CENTRIF   Feed pump", in this
    // area alone. The object name does not change with it.
    check("renamed", {{"Main Area", "DCP CENTRIF   P-1", 0},
                      {"Main Area", "DCP CENTRIF   Feed pump", 1},
                      {"Other Area", "DCP CENTRIF   P-1", 1}});

    CIdList gone;
    gone.AddTail(m_component);
    ASSERT_EQ(m_tree.Delete(&gone, nullptr), 1);
    check("one removed", {{"Main Area", "DCP CENTRIF   Feed pump", 0}, {"Other Area", "DCP CENTRIF   P-1", 1}});
    // Two components had this name and one is gone, so the map must keep the name until the last
    // holder leaves.
    EXPECT_EQ(map.ContainsName("DCP CENTRIF   P-1"), 1) << "the other area's component keeps the name";

    // The list still holds the id removed before, so it is emptied to let the count of 1 below
    // stand for the area.
    gone.RemoveAll();
    gone.AddTail(m_tree.GetAreaId("PROJ", "Other Area"));
    ASSERT_EQ(m_tree.Delete(&gone, nullptr), 1);
    EXPECT_EQ(map.ContainsName("DCP CENTRIF   P-1"), 0) << "gone with its area";
    // With both holders gone the name is free again, and the add must bring back the name and the
    // area key together.
    EXPECT_NE(m_tree.AddVlComp("PROJ", "Main Area", "DCP CENTRIF   P-1", "P-1", "DCP CENTRIF"), 0u);
    check("added again", {{"Main Area", "DCP CENTRIF   P-1", 1}});
}

// The component map's index is made at its first question: what was added, renamed and removed
// before then is answered as the tree stands, and changes after it are followed.
TEST_F(ObjectTreeTest, TheComponentMapAnswersForChangesMadeBeforeItsFirstQuestion)
{
    // Fetching the map asks it nothing. The adds, the rename and the delete that follow all come
    // before the first Contains.
    CvlCompMap& map = *m_tree.GetCmpMap();
    const DWORD_PTR renamed = m_tree.AddVlComp("PROJ", "Main Area", "DCP CENTRIF   P-2", "P-2", "DCP CENTRIF");
    const DWORD_PTR removed = m_tree.AddVlComp("PROJ", "Main Area", "DCP CENTRIF   P-3", "P-3", "DCP CENTRIF");
    ASSERT_TRUE(renamed && removed);
    ASSERT_TRUE(m_tree.SetDisplayName(renamed, "Spare pump"));
    CIdList gone;
    gone.AddTail(removed);
    ASSERT_EQ(m_tree.Delete(&gone, nullptr), 1);

    struct Case
    {
        const char* key;
        int found;
    };
    for (const Case& c : {Case{"DCP CENTRIF   P-1", 1}, Case{"DCP CENTRIF   Spare pump", 1}, Case{"DCP CENTRIF   P-2", 0},
                          Case{"DCP CENTRIF   P-3", 0}})
        EXPECT_EQ(map.Contains("PROJ", "Main Area", c.key), c.found) << c.key;
    // P-2 is found by object name although its key has become "Spare pump", because SetDisplayName
    // leaves the object name as it was. P-3 was removed and must not be found either way.
    EXPECT_EQ(map.ContainsName("DCP CENTRIF   P-2"), 1);
    EXPECT_EQ(map.ContainsName("DCP CENTRIF   P-3"), 0);
    EXPECT_EQ(map.ContainsName("B1"), 0) << "a simulator model is no component";

    // Once made, the index follows the tree.
    EXPECT_NE(m_tree.AddVlComp("PROJ", "Main Area", "DCP CENTRIF   P-3", "P-3", "DCP CENTRIF"), 0u);
    // P-3 was just answered with 0; the new component must correct that answer, so the map cannot
    // go on using what it collected at the first question.
    EXPECT_EQ(map.ContainsName("DCP CENTRIF   P-3"), 1);
    EXPECT_EQ(map.Contains("PROJ", "Main Area", "DCP CENTRIF   P-3"), 1);
}

// Many nodes, most removed in a scattered order, some ids added back out of order: every node
// left is still found by id and by name, in id order, and nothing removed is found.
TEST_F(ObjectTreeTest, EachNodeNamesItsSourceAreaModelAndLine)
{
    struct Expected
    {
        DWORD_PTR id;
        const char* source;
        const char* area;
        const char* model;
        const char* line;
    };
    // Model gives the block type for a simulator model and the item code for a component. What
    // does not apply to a node comes back as an empty string rather than null, which EXPECT_STREQ
    // tells apart.
    for (const Expected& e : {Expected{m_source, "PROJ", "", "", ""}, Expected{m_area, "PROJ", "Main Area", "", ""},
                              Expected{m_model, "PROJ", "Main Area", "FLASH", ""},
                              Expected{m_component, "PROJ", "Main Area", "DCP CENTRIF", ""},
                              Expected{m_stream, "PROJ", "", "", "L-1"}}) {
        const CZOVObjTreeNode* node = m_tree.GetNode(e.id);
        ASSERT_NE(node, nullptr);
        EXPECT_STREQ(node->SourceName(), e.source) << e.id;
        EXPECT_STREQ(node->AreaName(), e.area) << e.id;
        EXPECT_STREQ(node->Model(), e.model) << e.id;
        EXPECT_STREQ(node->LineName(), e.line) << e.id;
    }
    CString source, area, name, display, itemCode;
    ASSERT_TRUE(m_tree.GetInfoVlComp(m_component, source, area, name, &display, &itemCode));
    // Joined with bars so that a single comparison covers all five outputs and shows at once if
    // two of them are swapped.
    EXPECT_EQ(source + "|" + area + "|" + name + "|" + display + "|" + itemCode,
              "PROJ|Main Area|DCP CENTRIF   P-1|P-1|DCP CENTRIF");
}

TEST(ObjectTreeIndexTest, LookUpsStayRightThroughScatteredRemovalsAndIdsAddedOutOfOrder)
{
    CZOVObjTree tree;
    tree.AddSource("PROJ", "PROJ", ZOV_ORIGIN_USER);
    std::vector<std::pair<std::string, std::string>> names;   // area, component
    std::vector<DWORD_PTR> ids;
    for (int area = 0; area < 20; ++area) {
        const std::string areaName = "Area " + std::to_string(area);
        ASSERT_NE(tree.AddArea("PROJ", areaName.c_str(), "", ZOV_ORIGIN_USER), 0u);
        for (int i = 0; i < 50; ++i) {
            // Each name occurs 20 times, once for each area, so a look-up that ignores the area
            // would return the wrong id.
            names.emplace_back(areaName, "P-" + std::to_string(i));   // the same names in every area
            ids.push_back(tree.AddVlComp("PROJ", areaName.c_str(), names.back().second.c_str()));
            ASSERT_NE(ids.back(), 0u);
        }
    }
    CIdList gone;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (i % 7 != 3)
            gone.AddTail(ids[i]);
    // No listed area or source is involved, so the count of ids found must equal the length of the
    // list.
    ASSERT_EQ(tree.Delete(&gone, nullptr), gone.GetCount());
    ASSERT_TRUE(tree.AddNode(ids[0])) << "a removed id may be taken again as a bare node";
    // The order is deliberate: a low id, then 5000, then another low one. The tree has to place
    // ids[1] below 5000 to keep its nodes in id order.
    ASSERT_TRUE(tree.AddNode(5000));
    ASSERT_TRUE(tree.AddNode(ids[1]));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto& [area, name] = names[i];
        const bool kept = i % 7 == 3;
        EXPECT_EQ(tree.GetVlCompId("proj", area.c_str(), name.c_str()), kept ? ids[i] : 0u) << area << name;
        // This holds for ids[0] and ids[1] too, although they were just added back: GetNode
        // answers null for a bare node, while Contains, asked below, says that the id is taken.
        EXPECT_EQ(tree.GetNode(ids[i]) != nullptr, kept) << ids[i];
        if (kept) {
            EXPECT_STREQ(tree.GetNode(ids[i])->AreaName(), area.c_str());
        }
    }
    EXPECT_TRUE(tree.Contains(ids[0]) && tree.Contains(5000) && !tree.Contains(ids[2]));
    std::vector<DWORD_PTR> order;
    // The walk includes bare nodes, as the 5000 at the end shows, and it visits as many nodes as
    // GetCount reports.
    tree.ForEachNode([&](const CZOVObjTreeNode& node) { order.push_back(node.Id()); });
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(static_cast<int>(order.size()), tree.GetCount());
    EXPECT_EQ(order.back(), 5000u);
    // P-0 of Area 0 was removed above, so its name is free. The bare node raised the highest id in
    // use to 5000, and the next one given must lie beyond it.
    EXPECT_GT(tree.AddVlComp("PROJ", "Area 0", "P-0"), 5000u) << "later ids go above a bare node's";
}

} // namespace
