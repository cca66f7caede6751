// Configurations of the standard basis: item sets and their entries, consets kept current, link
// numbers, the item cache, and installing specification files under their codes.
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture whose tests all start from a freshly made "Plant" scenario. Set and Item build handles
// on the same "STD" file. The tests mostly change the configuration through one handle and check
// it through another built afterwards, so a result has to be visible outside the object that made
// it.
class ConfigTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_folder = MakeScenario("Plant");
        // FindPDItem takes neither project nor scenario, so the tests that call it depend on this
        // pair having been made current.
        CvlZOVLib::SetCurrentProjectScenario("Plant", "BaseCase");
    }
    // The 5.109 form: file "STD", the project named, the current scenario.
    std::unique_ptr<CvlProjectConfigItemSet> Set(int setClass)
    {
        return std::make_unique<CvlProjectConfigItemSet>(0, setClass, "STD", nullptr, nullptr, "Plant", nullptr, 0, nullptr);
    }
    // Takes the same arguments as Set, except that the fifth names the entry where Set passes
    // null. The object comes back even when no such entry exists, so callers ask IsValid when that
    // matters.
    std::unique_ptr<CvlProjectConfigItem> Item(int classId, const char* name)
    {
        return std::make_unique<CvlProjectConfigItem>(0, classId, "STD", nullptr, name, "Plant", nullptr, 0, nullptr);
    }
    // Folder of the scenario as MakeScenario returned it; the installation test looks here for the
    // copied file and for projinfo.
    std::string m_folder;
};

TEST_F(ConfigTest, TheTemplateBasisHasAPrimeContractorAndTheFirstConset)
{
    CvlCache cache(0, "STD", "Plant", "BaseCase");
    CvlItemCache* contractors = cache.ItemCache(2302);
    ASSERT_NE(contractors, nullptr);
    ASSERT_EQ(contractors->Length(), 1);
    CString name;
    ASSERT_TRUE(contractors->Item(0)->GetValue("CsContractorName", name));
    EXPECT_EQ(name, "PRIME CONTRACTOR");
    EXPECT_EQ(contractors->GetTextAt(0), "Item 1");
    EXPECT_EQ(contractors->Item("Item 1"), contractors->Item(0)) << "owned by the cache, found both ways";
    // Positions count from 0, so with one item position 1 is already past the end and gives null.
    EXPECT_EQ(contractors->Item(1), nullptr);

    CvlProjectConfig scope(0, 2352, "STD", nullptr, "Plant");
    ASSERT_TRUE(scope.IsValid());
    double last = 0;
    ASSERT_TRUE(scope.GetValue("Last Conset Number", last));
    EXPECT_EQ(last, 1);
    CStrList groups;
    ASSERT_TRUE(scope.GetGroupList(groups));
    ASSERT_EQ(groups.GetCount(), 1);
    EXPECT_EQ(groups.GetAt(0), "1");
    // The group name is also the item name: conset 1 is group "1" of class 2352 and item "1" of
    // class 2373.
    EXPECT_TRUE(Item(2373, "1")->IsValid());

    std::unique_ptr<CvlProjectConfigItem> links = Item(2372, "1");
    std::unique_ptr<CvlObjectInfoList> workforces(links->GetLinks(2000700));
    ASSERT_NE(workforces, nullptr);
    // Instantiate hands over a new object that the caller must delete, hence the unique_ptr around
    // it.
    std::unique_ptr<CvlObject> workforce(workforces->At(0)->Instantiate(links.get()));
    ASSERT_NE(workforce, nullptr);
    EXPECT_EQ(workforce->ClassId(), 2371);
    EXPECT_EQ(static_cast<CvlProjectConfigItem*>(workforce.get())->SlotName(), "1");

    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectConfig general(&project, 2230);
    CString currency;
    ASSERT_TRUE(general.GetValue("Currency Symbol", currency));
    EXPECT_EQ(currency, "USD");
    EXPECT_FALSE(CvlZOVLib::IsPipelineProject("Plant", "BaseCase"));
}

TEST_F(ConfigTest, TwoConsetsAddedInARowEachGetTheirGroupItemAndNumber)
{
    // Each pass reads the last number and names the next entry from it: last 1 gives "Item 2" and
    // conset 2, then last 2 gives "Item 3" and conset 3. The second pass works only if the first
    // one's number was stored.
    for (int conset : {2, 3}) {
        SCOPED_TRACE(conset);
        CvlProjectConfig scope(0, 2352, "STD", nullptr, "Plant");
        double last = 0;
        scope.GetValue("Last Conset Number", last);
        const std::string entry = "Item " + std::to_string(static_cast<int>(last) + 1);
        for (int set : {2303, 2306, 2304})
            ASSERT_TRUE(Set(set)->AddEntry(entry.c_str())) << set;
        // The sets that added the entries were temporaries and are gone by now. Commit runs on a
        // newly built 2303 set, and the new conset number, group and 2373 item are expected after
        // it.
        ASSERT_TRUE(Set(2303)->Commit());
        // Read through a new object, because scope fetched its number before the entries were
        // added.
        CvlProjectConfig after(0, 2352, "STD", nullptr, "Plant");
        ASSERT_TRUE(after.GetValue("Last Conset Number", last));
        EXPECT_EQ(last, conset);
        EXPECT_TRUE(Item(2373, std::to_string(conset).c_str())->IsValid());
    }
    CvlProjectConfig scope(0, 2352, "STD", nullptr, "Plant");
    CStrList groups;
    scope.GetGroupList(groups);
    EXPECT_EQ(groups.GetCount(), 3);
    EXPECT_EQ(groups.GetAt(2), "3");
    // An entry without a name takes the number after the last one.
    std::unique_ptr<CvlProjectConfigItemSet> scopes = Set(2303);
    // Entries "Item 1" to "Item 3" exist at this point, so the unnamed one becomes "Item 4", at
    // the end of the list.
    ASSERT_TRUE(scopes->AddEntry());
    CStrList entries;
    scopes->GetEntries(entries);
    EXPECT_EQ(entries.GetAt(entries.GetCount() - 1), "Item 4");
    EXPECT_EQ(CvlProjectConfigItemSet::EntryNumberOf("Item 12"), 12);
}

TEST_F(ConfigTest, LinksKeepTheirNumbersInTheOrderTheyWereMade)
{
    std::unique_ptr<CvlProjectConfigItemSet> units = Set(2319);
    // Entries 1 to 3 become unit 1 with subordinate 0, entries 4 to 6 unit 2 with subordinate 0,
    // and entries 7 to 9 unit 1 with subordinate 1. Columns run 1, 2, 3 within each group; entry
    // 5, for example, gets (5 - 1) % 3 + 1 = 2.
    for (int entry = 1; entry <= 9; ++entry) {
        const std::string name = "Item " + std::to_string(entry);
        ASSERT_TRUE(units->AddEntry(name.c_str()));
        std::unique_ptr<CvlProjectConfigItem> item(units->InstantiateEntry(name.c_str()));
        // Two unit substations and a subordinate unit under the first, three entries each.
        const int unit = entry <= 3 ? 1 : (entry <= 6 ? 2 : 1);
        ASSERT_TRUE(item->SetValue("PdId", static_cast<double>(unit)));
        ASSERT_TRUE(item->SetValue("PdSubordinateId", entry > 6 ? 1.0 : 0.0));
        ASSERT_TRUE(item->SetValue("PdUnitSubstationColumnNumber", static_cast<double>((entry - 1) % 3 + 1)));
    }
    ASSERT_TRUE(units->Commit());
    CvlCache cache(0, "STD", "Plant", "BaseCase");
    EXPECT_EQ(cache.ItemCache(2319)->Length(), 9);
    // Three entries match each pair that exists, and the answer is the first of them: "Item 4" out
    // of 4 to 6, "Item 7" out of 7 to 9. A unit that does not exist gives an empty name, not an
    // error.
    EXPECT_EQ(CvlZOVLib::FindPDItem(2, 0), "Item 4");
    EXPECT_EQ(CvlZOVLib::FindPDItem(1, 1), "Item 7");
    EXPECT_EQ(CvlZOVLib::FindPDItem(5, 0), "");

    std::unique_ptr<CvlProjectConfigItem> conset = Item(2373, "1");
    std::unique_ptr<CvlProjectConfigItem> first = Item(2277, "Item 1");
    std::unique_ptr<CvlProjectConfigItem> second = Item(2277, "Item 4");
    // Item 4 is linked before Item 1 on purpose. If the links were made in name order, numbering
    // by creation could not be told from numbering by name.
    ASSERT_TRUE(conset->SetLink(2000300, *second, 1, 1, 1));
    ASSERT_TRUE(conset->SetLink(2000300, *first, 1, 1, 1));
    ASSERT_TRUE(conset->SetLink(2000300, *second, 1, 1, 1)) << "linked again: keeps its number";
    std::unique_ptr<CvlObjectInfoList> links(conset->GetLinks(2000300, 0));
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->GetCount(), 2);
    EXPECT_EQ(links->At(0)->ObjectName(), "Item 4");
    EXPECT_EQ(links->At(0)->Number(), 1);
    EXPECT_EQ(links->At(1)->Number(), 2);
    ASSERT_TRUE(conset->DeleteLink(2000300, *second, 0));
    ASSERT_TRUE(conset->SetLink(2000300, *second, 1, 1, 1));
    // The list is fetched again because the earlier one was taken before the link was deleted.
    // Item 1 still holds number 2, and Item 4 comes back behind it with 3; its old number 1 is not
    // reused.
    links.reset(conset->GetLinks(2000300, 0));
    EXPECT_EQ(links->At(1)->Number(), 3) << "a link made again gets a new number";
    // A link type with no links gives a null pointer, not an empty list, so callers must test the
    // result before using it.
    EXPECT_EQ(conset->GetLinks(2000400, 0), nullptr);
    int setClass = 0;
    ASSERT_TRUE(CvlZOVLib::GetProjConfSetClassFromEntryClass(2277, setClass));
    EXPECT_EQ(setClass, 2319);
    EXPECT_FALSE(CvlZOVLib::GetProjConfSetClassFromEntryClass(155, setClass));
}

TEST_F(ConfigTest, AnAreaLinkedToAConsetOpensAsAnAreaOfTheProject)
{
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject area("Linked", VL_CLASS_AREA, &project, 1);
    ASSERT_TRUE(area.SetDefaultAreaLinks());
    // The link was made from the area's side and is read here from the conset's side, under link
    // type 2000200.
    std::unique_ptr<CvlObjectInfoList> areas(Item(2373, "1")->GetLinks(2000200));
    ASSERT_NE(areas, nullptr);
    ASSERT_EQ(areas->GetCount(), 1);
    std::unique_ptr<CvlObject> linked(areas->At(0)->Instantiate(&project));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->ObjectName(), "Linked");
    EXPECT_EQ(linked->ClassId(), VL_CLASS_AREA);
}

TEST_F(ConfigTest, InstallingUnderACodeCopiesTheFileAndRecordsTheValue)
{
    const std::string library = m_sandbox.Path("library");
    ASSERT_TRUE(platform::MakeFolders(library));
    std::string specs = "TABLE CUSTOM\n";
    // The text has a heading line and three spec lines. The expected count of 3 shows that the
    // heading is not counted.
    for (int i = 0; i < 3; ++i)
        specs += "S" + std::to_string(i) + "\tspec\n";
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(library, "pipes.dat"), specs));
    int count = 0;
    ASSERT_TRUE(vlSetProjectConfig("Plant", "BaseCase", platform::PathJoin(library, "pipes.dat").c_str(), 22011, &count));
    EXPECT_EQ(count, 3);
    // The copy takes its name from the code, not from the source: pipes.dat installed under 22011
    // arrives as PIPESPEC.DAT, byte for byte.
    EXPECT_EQ(Bytes(platform::PathJoin(m_folder, "PIPESPEC.DAT")), specs);
    // Adds S3 to S999 to the three lines already there, making 1000 specs, the smallest number
    // over the limit. The call still succeeds; only the count of -1 reports the excess.
    for (int i = 3; i < 1000; ++i)
        specs += "S" + std::to_string(i) + "\tspec\n";
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(library, "pipes.dat"), specs));
    ASSERT_TRUE(vlSetProjectConfig("Plant", "BaseCase", platform::PathJoin(library, "pipes.dat").c_str(), 22011, &count));
    EXPECT_EQ(count, -1) << "more than 999";

    // Under code 2705 the third argument is a plain value, not a path. It is recorded in projinfo
    // with the code as its key, and the count pointer may be null.
    ASSERT_TRUE(vlSetProjectConfig("Plant", "BaseCase", "Quenta", 2705, nullptr));
    CString value;
    ASSERT_TRUE(_vl_ld_31(platform::PathJoin(m_folder, "projinfo").c_str()));
    EXPECT_TRUE(_vl_ld_10(platform::PathJoin(m_folder, "projinfo").c_str(), "#vl#Project Configuration", "2705", value));
    EXPECT_EQ(value, "Quenta");
    _vl_ld_33(platform::PathJoin(m_folder, "projinfo").c_str());

    EXPECT_FALSE(vlSetProjectConfig("Plant", "BaseCase", "x", 12345, nullptr)) << "unknown code";
    EXPECT_FALSE(vlSetProjectConfig("Nobody", "BaseCase", "x", 2705, nullptr)) << "unknown project";
    // A refused call must also leave no trace: asking for an unknown project may not create its
    // working folder.
    EXPECT_FALSE(platform::FolderExists(projmodel::WorkingFolder("Nobody", "BaseCase")));
}

} // namespace
