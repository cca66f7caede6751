// The list-row records of the object tree's nodes, the tree's callback, component map keys and
// the upgrade of an old area list.
#include "controller/mappingops.h"
#include "controller/treeops.h"
#include "tests/controller/objtree_fixture.h"

#include "controller/itemlistinfo.h"
#include "imports/project_model/bulk.h"
#include "platform/msgbox.h"

#include <vector>

namespace {

using Slots = std::vector<std::pair<const char*, const char*>>;

// Every caller opens the file first and closes it after: _vl_ld_32 and _vl_ld_34 around an
// existing file, _vl_af3_11 and _vl_af3_4 around one written from scratch. A failed ASSERT leaves
// only this helper, so the calling test is marked failed but still runs on.
void WriteRecord(const std::string& file, const char* record, const Slots& slots)
{
    ASSERT_NE(_vl_ld_20(file.c_str(), record), 0) << record;
    for (const auto& [slot, value] : slots)
        ASSERT_NE(_vl_ld_13(file.c_str(), record, slot, value), 0) << slot;
}

// Area A holds two contrasting components: P-1 has nearly all its slots filled, P-2 has the values
// that round, count as "No" or are missing. The tree is loaded at the end of SetUp, so a test that
// writes more to the files must refresh or reload before it looks at a row.
class ItemRowsTest : public ObjTreeTest
{
protected:
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        MakeArea("Area A", {{"P-1", nullptr}, {"P-2", nullptr}});
        CvlProject project(0, kProject, kScenario);
        const std::string file = project.ProjectFile();
        ASSERT_NE(_vl_ld_32(file.c_str()), 0);
        // The values are picked for how they are shown. A line break becomes two spaces, so
        // "12500\nUSD" is expected as "12500  USD". "12.0" is a number and shows as "12"; "R-4.5"
        // is not, so it is cut at its point to "R-4".
        WriteRecord(file, "P-1",
                    {{"DIRECT COSTS", "12500\nUSD"},
                     {"CpUserTag", "P-1A"},
                     {"CpStructureTag", "ST-7"},
                     {"ZOV User Verified", "YES"},
                     {"CpScheduleDetails", "1"},
                     {"__vl__ORDER_NUMBER", "12.0"},
                     {"__vl__REFERENCE_NUMBER", "R-4.5"},
                     {"SUMMARY COSTS", "9,000  USD  extra"},
                     {"CpQuotedCost", "1000"},
                     {"CpNumberItems", "3 units.x  "}});
        // P-2 has no CpUserTag here, which sends the lookup on to its private record. Its numbers
        // test the rounding: "7.6" gives "8", "2.5" gives "2" and "-0.4" gives "-0". For
        // CpScheduleDetails "yes" is expected to count as "No", because P-1's "1" is the value
        // that means "Yes".
        WriteRecord(file, "P-2",
                    {{"ZOV User Verified", "no"},
                     {"CpScheduleDetails", "yes"},
                     {"__vl__ORDER_NUMBER", "7.6"},
                     {"__vl__REFERENCE_NUMBER", "2.5"},
                     {"CpNumberItems", "-0.4"}});
        // The private records beside them: read only for a slot the record itself lacks.
        WriteRecord(file, "#vl#P-1", {{"CpUserTag", "hidden by the record's"}});
        // Supplies the tag that P-2's own record lacks; its line break shows as two spaces as
        // well.
        WriteRecord(file, "#vl#P-2", {{"CpUserTag", "T-2\nfrom the private record"}});
        ASSERT_NE(_vl_ld_34(file.c_str()), 0);
        {
            // The inner scope ends the area object once its values are committed, before the tree
            // is loaded. "2.5x" is not a number, and on an area it is expected to stay whole,
            // unlike the component text "R-4.5".
            CvlProjectObject area("Area A", VL_CLASS_AREA, &project);
            area.SetValue("ArReportGroupTitle", "Utilities");
            area.SetValue("ArReportGroupNumber", "4");
            area.SetValue("__vl__REFERENCE_NUMBER", "2.5x");
            area.Commit();
        }
        // Edited bulks of P-1: piping (7125) and civil (7155).
        const std::string bulk = platform::PathJoin(m_folder, projmodel::kBulkFile);
        ASSERT_EQ(_vl_af3_11(bulk.c_str()), OBJF_OK);
        // The two bulk numbers appear in P-1's row as the letters P and C, after the Q that its
        // CpQuotedCost gives. P-2 gets no bulk record, so its text stays empty.
        WriteRecord(bulk, projmodel::BulkSetRecord("P-1", 7125).c_str(), {{"Item 1", "x"}});
        WriteRecord(bulk, projmodel::BulkSetRecord("P-1", 7155).c_str(), {{"Item 1", "x"}});
        ASSERT_EQ(_vl_af3_4(bulk.c_str()), OBJF_OK);
        // Errors: the project's two keys, then one for P-1.
        const std::string errors = platform::PathJoin(m_folder, "Errors");
        ASSERT_EQ(_vl_af3_11(errors.c_str()), OBJF_OK);
        // A CpErrors slot holds keys, one to a line, and the "Errors" record turns each key into
        // its message. The keys stand as E2, E1 on purpose: the messages must come in the order of
        // this list, not in that of the "Errors" record.
        WriteRecord(errors, "Project Errors", {{"CpErrors", "E2\nE1"}});
        WriteRecord(errors, "P-1", {{"CpErrors", "E3"}});
        WriteRecord(errors, "Errors",
                    {{"E1", "Warning: check units"}, {"E2", "Error: no currency"}, {"E3", "Info: estimated"}});
        ASSERT_EQ(_vl_af3_4(errors.c_str()), OBJF_OK);

        // The rows are built during the load, so it has to follow all the writing above.
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    }

    // Gives the row of a tree id. The reference is good only until that row is rebuilt or removed,
    // since a rebuild deletes the old record.
    const CZOVItemListInfo& Row(DWORD_PTR id)
    {
        const CZOVItemListInfo* info = m_shell->GetItemListInfo(id);
        EXPECT_NE(info, nullptr);
        // Stands in for a missing row, so that the test fails on the EXPECT above instead of
        // crashing on a null pointer.
        static const CZOVItemListInfo empty;
        return info ? *info : empty;
    }
};

TEST_F(ItemRowsTest, ComponentRowsTakeTheirSlotsIntoFields)
{
    const CZOVItemListInfo& p1 = Row(ComponentId("Area A", "P-1"));
    const CZOVItemListInfo& p2 = Row(ComponentId("Area A", "P-2"));
    // The actual values are copied into the table as CString, and each line is checked with
    // EXPECT, so one wrong field does not hide the others.
    const std::tuple<const char*, CString, const char*> cases[] = {
        {"direct cost with its unit", p1.GetDirectCost(), "12500  USD"},
        {"user tag: the record's before the private record's", p1.GetUserTag(), "P-1A"},
        {"user tag only in the private record", p2.GetUserTag(), "T-2  from the private record"},
        {"structure tag", p1.GetStructureTag(), "ST-7"},
        {"verified in capitals", p1.GetVerified(), "Yes"},
        {"verified no", p2.GetVerified(), "No"},
        {"scheduling 1", p1.GetScheduleDetails(), "Yes"},
        {"scheduling yes is not 1", p2.GetScheduleDetails(), "No"},
        {"order number read as a number", p1.GetOrderNumber(), "12"},
        {"order number %.0f rounds", p2.GetOrderNumber(), "8"},
        {"reference number not a number: cut", p1.GetReferenceNumber(), "R-4"},
        {"%.0f rounds a half to even", p2.GetReferenceNumber(), "2"},
        {"%.0f keeps the sign of a negative number rounded to 0", p2.GetNumberItems(), "-0"},
        {"equipment cost: first piece", p1.GetEquipmentCost(), "9,000"},
        {"bulks: quoted, piping, civil", p1.GetInstallationBulks(), "Q  P  C"},
        {"no bulks, no quote", p2.GetInstallationBulks(), ""},
        {"report group of the area", p1.GetReportGroupTitle(), "Utilities"},
        {"number of items: trimmed, cut", p1.GetNumberItems(), "3 units"},
        {"status", p1.GetStatus(), "OK"},
    };
    for (const auto& [what, actual, expected] : cases)
        EXPECT_EQ(actual, expected) << what;
    // Just E3 belongs to P-1. The two keys under "Project Errors" must not turn up in a
    // component's row; they belong to the source.
    ASSERT_EQ(p1.GetErrInfo().GetMessages().size(), 1u);
    EXPECT_EQ(p1.GetErrInfo().GetSeverity(), CZOVCompErrInfo::kInformation);
}

TEST_F(ItemRowsTest, AreaAndSourceRowsAndErrorsReplacedOnRefresh)
{
    const CZOVItemListInfo& area = Row(Tree().GetAreaId("PROJ", "Area A"));
    EXPECT_EQ(area.GetReportGroupTitle(), "Utilities");
    EXPECT_EQ(area.GetReportGroupNumber(), "4");
    EXPECT_EQ(area.GetReferenceNumber(), "2.5x") << "an area's text is not cut";

    const DWORD_PTR source = Tree().GetSourceId("PROJ");
    // The pointer is taken before the refresh and read again after it, so this test also needs the
    // refresh to fill the existing record in place. Replacing the record would leave the pointer
    // dangling.
    CZOVItemListInfo* row = m_shell->GetItemListInfo(source);
    ASSERT_NE(row, nullptr);
    // If the refresh added to the old messages instead of starting afresh, there would be three of
    // them and this one would come first.
    row->GetErrInfo().AddMessage("Fatal: stale");
    ASSERT_EQ(ZovShell::TreeOps::RefreshAllItemAttributes(*m_shell), 1);
    const auto& messages = row->GetErrInfo().GetMessages();
    ASSERT_EQ(messages.size(), 2u) << "earlier messages are gone";
    EXPECT_EQ(messages[0], "Error: no currency");
    EXPECT_EQ(messages[1], "Warning: check units");
    // The severity is that of the gravest message, not of the last: the error comes first in the
    // list and the warning after it.
    EXPECT_EQ(row->GetErrInfo().GetSeverity(), CZOVCompErrInfo::kError);
}

namespace {

// Everything a component's row shows, in one text.
std::string RowText(const CZOVItemListInfo& row)
{
    // Each field ends with "|" and each message with ";", so an empty field still leaves its mark
    // and a value that moved to the neighbouring field changes the text.
    std::string text;
    // The addresses can be taken because these getters return references into the row, which
    // outlives the loop.
    for (const CString* field :
         {&row.GetStatus(), &row.GetDirectCost(), &row.GetUserTag(), &row.GetStructureTag(), &row.GetVerified(),
          &row.GetScheduleDetails(), &row.GetOrderNumber(), &row.GetReferenceNumber(),
          &row.GetInstallationBulks(), &row.GetEquipmentCost(), &row.GetReportGroupTitle(), &row.GetNumberItems()})
        text += field->str() + "|";
    for (const CString& message : row.GetErrInfo().GetMessages())
        text += message.str() + ";";
    return text;
}

} // namespace

// Builds the rows in two ways, one at a time and then in a single pass over the tree, and wants
// the same text from both. The second area has its own title and bulk, so a value carried over
// from one item to the next in the single pass would show.
TEST_F(ItemRowsTest, RefreshingEveryRowAtOnceShowsWhatEachRowBuiltAloneShows)
{
    MakeArea("Area B", {{"P-3", nullptr}});
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area("Area B", VL_CLASS_AREA, &project);
        area.SetValue("ArReportGroupTitle", "Offsites");
        area.Commit();
    }
    // SetUp has already written this file, so it is opened for a change and keeps P-1's two bulk
    // records.
    const std::string bulk = platform::PathJoin(m_folder, projmodel::kBulkFile);
    ASSERT_NE(_vl_ld_32(bulk.c_str()), 0);
    WriteRecord(bulk, projmodel::BulkSetRecord("P-3", 7105).c_str(), {{"Item 1", "x"}});
    ASSERT_NE(_vl_ld_34(bulk.c_str()), 0);
    // SetUp's tree was loaded before Area B was made, so it has to be created and loaded again for
    // P-3 to have an id.
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);

    const std::pair<const char*, const char*> components[] = {{"Area A", "P-1"}, {"Area A", "P-2"}, {"Area B", "P-3"}};
    // Holds finished texts and not references, because the refresh below changes the rows
    // themselves.
    std::vector<std::string> alone;
    for (const auto& [area, name] : components) {
        ASSERT_EQ(m_shell->RebuildItemListInfo(ComponentId(area, name)), 1) << name;
        alone.push_back(RowText(Row(ComponentId(area, name))));
    }
    ASSERT_EQ(ZovShell::TreeOps::RefreshAllItemAttributes(*m_shell), 1);
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(RowText(Row(ComponentId(components[i].first, components[i].second))), alone[i])
            << components[i].second;
    EXPECT_EQ(Row(ComponentId("Area A", "P-2")).GetReportGroupTitle(), "Utilities");
    EXPECT_EQ(Row(ComponentId("Area B", "P-3")).GetReportGroupTitle(), "Offsites") << "each area's own title";
    // Bulk 7105 is shown as "%". P-3 has no quoted cost and no other bulk, so nothing stands
    // beside it.
    EXPECT_EQ(Row(ComponentId("Area B", "P-3")).GetInstallationBulks(), "%");
}

// A key has 11 letters and hyphens, one to four digits and a line break, so the 1500 keys make a
// slot of 22,890 characters.
TEST_F(ItemRowsTest, ALongErrorKeyListIsReadWhole)
{
    // Far past any fixed buffer: every key gives its message.
    std::string keys;
    const std::string errors = platform::PathJoin(m_folder, "Errors");
    ASSERT_NE(_vl_ld_32(errors.c_str()), 0);
    for (int i = 0; i < 1500; ++i) {
        const std::string key = "KEY-NUMBER-" + std::to_string(i);
        keys += key + "\n";
        ASSERT_NE(_vl_ld_13(errors.c_str(), "Errors", key.c_str(), ("Warn " + key).c_str()), 0);
    }
    // SetUp gave P-2 no record in this file, so one is created before its slot is set.
    ASSERT_NE(_vl_ld_20(errors.c_str(), "P-2"), 0);
    ASSERT_NE(_vl_ld_13(errors.c_str(), "P-2", "CpErrors", keys.c_str()), 0);
    ASSERT_NE(_vl_ld_34(errors.c_str()), 0);
    const DWORD_PTR p2 = ComponentId("Area A", "P-2");
    ASSERT_EQ(ZovShell::TreeOps::RefreshItemAttribute(*m_shell, p2), 1);
    const auto& messages = m_shell->GetItemListInfo(p2)->GetErrInfo().GetMessages();
    // The count shows that no key was lost, and the last message that the end of the list was read
    // in full, not cut within a key.
    ASSERT_EQ(messages.size(), 1500u);
    EXPECT_EQ(messages.back(), "Warn KEY-NUMBER-1499");
}

// Runs the callback with the numbers 0 to 9 and looks at whether the component has a record
// afterwards.
TEST_F(ItemRowsTest, CallbackReasonsBuildOrReleaseRecordsAndIgnoreTheRest)
{
    const DWORD_PTR p1 = ComponentId("Area A", "P-1");
    for (int reason = 0; reason <= 9; ++reason) {
        // Each round starts without a record, so one found afterwards was built by this reason and
        // not left by the round before. It also means that a reason that releases and one that is
        // ignored look the same here: no record.
        ObjectTreeCallback(p1, ZOV_TREE_COMPONENT_REMOVED);
        ASSERT_EQ(m_shell->GetItemListInfo(p1), nullptr);
        ObjectTreeCallback(p1, reason);
        const bool builds = reason == 1 || reason == 2 || reason == 5 || reason == 7;
        EXPECT_EQ(m_shell->GetItemListInfo(p1) != nullptr, builds) << "reason " << reason;
    }
    // A rebuild replaces the record (the old one deleted: the leak checker watches).
    ObjectTreeCallback(p1, ZOV_TREE_COMPONENT_ADDED);
    // The false tag marks the old record. It must be gone after the next callback, which names
    // another reason but the same id. The record is fetched anew each time because the rebuild
    // deletes the old one.
    m_shell->GetItemListInfo(p1)->SetUserTag("stale");
    ObjectTreeCallback(p1, ZOV_TREE_AREA_ADDED);
    EXPECT_EQ(m_shell->GetItemListInfo(p1)->GetUserTag(), "P-1A");
    // Streams never get one.
    MakeStream("S9", 3305);
    CvlProject project(0, kProject, kScenario);
    const CvlStream stream("S9", 3305, &project);
    const DWORD_PTR id = m_shell->AddStreamToTree(&stream, 0);
    ASSERT_NE(id, 0u);
    // The id is a valid one, as checked above, so the 0 comes from the node being a stream and not
    // from an unknown id.
    EXPECT_EQ(m_shell->RebuildItemListInfo(id), 0);
}

TEST(CutAtDecimalPointTest, EndsTheTextAtItsFirstPoint)
{
    // The text is changed in place. Only the first point counts, so "1.2.3" leaves "1"; without a
    // point nothing changes, and a point at the start leaves an empty text.
    const std::pair<const char*, const char*> cases[] = {{"12.50", "12"}, {"1.2.3", "1"}, {"none", "none"}, {".5", ""}};
    for (const auto& [text, expected] : cases) {
        CString cut = text;
        CutAtDecimalPoint(cut);
        EXPECT_EQ(cut, expected) << text;
    }
}

// ---- Map keys and the area list ----

class MapKeysTest : public ObjTreeTest
{
};

// A map key is a code filled with blanks to 14 characters, followed by a name: "DCP" gets 11
// blanks. A longer code would be cut to 14.
std::string Padded(const char* code) { std::string key = code; key.resize(14, ' '); return key; }

// The number goes between the code and the name as "#n#", so the code keeps its 14 characters.
TEST_F(MapKeysTest, AKeyTakenGetsTheFirstFreeNumber)
{
    CZOVObjTree tree;
    m_shell->SetObjTree(&tree);
    tree.AddSource("PROJ", "PROJ", ZOV_ORIGIN_USER);
    tree.AddArea("PROJ", "A", "A", ZOV_ORIGIN_USER);
    const std::string pump = Padded("DCP");
    // Takes the plain key and number 1 both for the name "P-1" and for an empty name, so the next
    // free number is 2 in each case.
    for (const std::string& name : {pump + "P-1", pump + "#1#P-1", pump, pump + "#1#"})
        ASSERT_NE(tree.AddVlComp("PROJ", "A", name.c_str()), 0u);

    const std::pair<std::string, std::string> cases[] = {
        {pump + "P-1", pump + "#2#P-1"},   // the name and "#1#" taken
        {pump + "P-2", pump + "P-2"},      // free as it is
        {pump, pump + "#2#"},              // empty name part: numbered the same way
    };
    for (const auto& [given, expected] : cases) {
        CString key = given.c_str();
        // The key is passed in and comes back changed in the same variable; a key that was free
        // comes back as it was.
        EXPECT_EQ(ZovShell::MappingOps::MakeUniqueMapKey(*m_shell, "P", nullptr, key, 0), 1) << given;
        EXPECT_EQ(key.str(), expected) << given;
    }
    CString empty;
    // An empty key is refused with 0, and so is an empty second argument further down, even with a
    // key that is otherwise good.
    EXPECT_EQ(ZovShell::MappingOps::MakeUniqueMapKey(*m_shell, "P", nullptr, empty, 0), 0);
    CString key = (pump + "P-1").c_str();
    EXPECT_EQ(ZovShell::MappingOps::MakeUniqueMapKey(*m_shell, "", nullptr, key, 0), 0);
    // The answer is 1 for a free key and 0 for a taken one, the other way round from a "found"
    // test.
    EXPECT_EQ(ZovShell::MappingOps::IsNotInComponentMap(*m_shell, "P", nullptr, "k", (pump + "P-1").c_str()), 0);
    EXPECT_EQ(ZovShell::MappingOps::IsNotInComponentMap(*m_shell, "P", nullptr, "k", (pump + "P-7").c_str()), 1);
    // The tree is a local variable, so the shell must let go of it before the function ends, or it
    // would keep a pointer to a dead object.
    m_shell->SetObjTree(nullptr);
}

// With the plain name and the numbers 1 to 9998 taken, the search has to get past 9999 names and
// still return a free one.
TEST_F(MapKeysTest, WithEveryNumberUpTo9998TakenTheKeyIsStillUnique)
{
    CZOVObjTree tree;
    m_shell->SetObjTree(&tree);
    tree.AddSource("PROJ", "PROJ", ZOV_ORIGIN_USER);
    tree.AddArea("PROJ", "A", "A", ZOV_ORIGIN_USER);
    const std::string pump = Padded("DCP");
    ASSERT_NE(tree.AddVlComp("PROJ", "A", (pump + "P").c_str()), 0u);
    for (int number = 1; number <= 9998; ++number)
        ASSERT_NE(tree.AddVlComp("PROJ", "A", (pump + "#" + std::to_string(number) + "#P").c_str()), 0u);
    CString key = (pump + "P").c_str();
    ASSERT_EQ(ZovShell::MappingOps::MakeUniqueMapKey(*m_shell, "P", nullptr, key, 0), 1);
    EXPECT_EQ(key.str(), pump + "#9999#P");
    m_shell->SetObjTree(nullptr);
}

TEST_F(MapKeysTest, AnOldAreaListIsUpgradedAndAreasWithoutARecordLeaveBothLists)
{
    const std::string file = platform::PathJoin(m_folder, "old");
    ASSERT_EQ(_vl_af3_11(file.c_str()), OBJF_OK);
    // The old single list mixes area names with other entries. Of its four names just "Area 1"
    // gets a record of its own below, and that is what carries it into the two new lists; "Gone",
    // "cards" and "Display Name" are dropped.
    WriteRecord(file, "List of items", {{"Area 1", ""}, {"Gone", ""}, {"cards", "x"}, {"Display Name", "d"}});
    WriteRecord(file, "Area 1", {{"P-1", ""}});
    ASSERT_EQ(_vl_af3_4(file.c_str()), OBJF_OK);

    ASSERT_EQ(ZovShell::MappingOps::UpgradeAreaList(file.c_str()), 1);
    EXPECT_EQ(_vl_ld_57(file.c_str()), 0) << "released again";
    // The upgrade has released the file, so it is loaded again for reading, and released by
    // _vl_ld_33 once the lists are checked.
    ASSERT_NE(_vl_ld_31(file.c_str()), 0);
    EXPECT_EQ(_vl_ld_27(file.c_str(), "List of items"), 0);
    for (const char* record : {"List of area items", "Area display names"}) {
        // The list returned belongs to the caller; the unique_ptr deletes it after each round.
        std::unique_ptr<CStrList> names(lo_load_list2(file.c_str(), record));
        ASSERT_TRUE(names) << record;
        ASSERT_EQ(names->GetCount(), 1) << record;
        EXPECT_EQ(names->GetAt(0), "Area 1") << record;
    }
    _vl_ld_33(file.c_str());
    // The answer has to be queued before the call that can put up the message box.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::MappingOps::UpgradeAreaList(platform::PathJoin(m_folder, "missing").c_str()), 0)
        << "a file that cannot be loaded has no area list";
}

} // namespace
