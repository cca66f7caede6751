// Areas and components added, removed and renamed so that the project model, the object files,
// the cached area lists and the object tree stay in step; and the cached lists of an older
// project's file converted on the way in.
#include "controller/treeops.h"
#include "tests/controller/objtree_fixture.h"
#include "controller/projectfileinfo.h"
#include "tests/controller/simulator_files.h"

#include "imports/dialogs/standin_dialog.h"
#include "imports/spec_mapping/componentselectdlg.h"
#include "platform/atomicfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using simfiles::Key;

class AreasComponentsTest : public ObjTreeTest
{
protected:
    // The base fixture's shell comes first, then an empty tree, the project's nodes in it and the
    // cached area lists. The tests compare all of these with the files.
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
        ASSERT_EQ(m_shell->LoadAreaLists("proj", "PROJ"), 1);
    }
    // Returns the id of the new node, or 0 when the component is refused.
    DWORD_PTR AddPump(const char* name, const char* area = "Main Area")
    {
        return m_shell->AddComponent("proj", name, "PROJ", nullptr, nullptr, nullptr, "DCP CENTRIF", area, 0, 0);
    }
    // The texts of every box shown since the test began, in order, so a test can check both the
    // wording and that nothing else was said.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_dialogs->Boxes())
            texts.push_back(box.text.str());
        return texts;
    }
    // The next component-name dialog ends with answer after the name is set.
    void AnswerNameDialog(int answer, const char* name)
    {
        // The callback keeps only the pointer, so the name has to live until the dialog opens; the
        // tests pass literals.
        m_dialogs->AnswerNextDialog(answer, [name](CObject* dialog) {
            auto* d = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(d, nullptr);
            d->Set("name", name);
        });
    }
};

// The three calls differ in the argument before objectName: 1 shows a box for a duplicate, 0 stays
// silent and hands back the name of the existing area.
TEST_F(AreasComponentsTest, AnAreaNameShownAlreadyIsRefusedToldOnlyFromTheProjectView)
{
    // Starting from a value that is not empty shows that the refused call clears it.
    CString objectName = "stale";
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->AddArea("proj", "Main Area", "PROJ", "GRADE", "10", "10", "", 1, objectName, 1), 0u);
    EXPECT_EQ(objectName, "");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unit Area Main Area already exists"}));
    EXPECT_EQ(m_shell->AddArea("proj", "Main Area", "PROJ", "GRADE", "10", "10", "", 0, objectName, 1), 0u);
    EXPECT_EQ(objectName, "Main Area") << "other callers are given the area shown so";
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);

    const DWORD_PTR id = m_shell->AddArea("proj", "Second", "PROJ", "GRADE", "10", "12", "", 1, objectName, 1);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(objectName, "Second");
    // A new area must reach both records of the file and the cached lists, not just the tree.
    EXPECT_EQ(simfiles::ReadSlot("proj", "List of area items", "Second"), "PROJVIEW");
    EXPECT_EQ(simfiles::ReadSlot("proj", "Area display names", "Second"), "Second");
    EXPECT_GE(m_shell->FindArea("Second", "PROJ"), 0);
}

// The longest name accepted is 511 characters. One of 512, or one with a control character, is
// refused for areas and components alike, since a shortened name could match another item.
TEST_F(AreasComponentsTest, NamesThatCannotBeKeptWholeAreRefusedNotCut)
{
    const std::string tooLong(512, 'A');
    const std::string withControl = std::string("Area") + '\x01';
    for (const std::string& name : {tooLong, withControl}) {
        // Each refusal shows a box, so an answer is queued before each call: two names by two
        // calls make the four boxes counted below.
        m_dialogs->AnswerNextBox(IDOK);
        CString objectName;
        EXPECT_EQ(m_shell->AddArea("proj", name.c_str(), "PROJ", "GRADE", "", "", "", 0, objectName, 1), 0u);
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(AddPump(name.c_str()), 0u);
    }
    EXPECT_EQ(m_dialogs->Boxes().size(), 4u);
    EXPECT_FALSE(simfiles::HasSlot("proj", "List of area items", tooLong));
    const std::string longest(511, 'B');
    CString objectName;
    EXPECT_NE(m_shell->AddArea("proj", longest.c_str(), "PROJ", "GRADE", "", "", "", 0, objectName, 1), 0u);
}

TEST_F(AreasComponentsTest, AnOlderFilesListOfItemsIsConvertedWithDisplayNamesOfItsAreas)
{
    // Puts the file into its older form: the two newer records are taken out, and "List of items"
    // is written in their place.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    _vl_ld_25("proj", "List of area items");
    _vl_ld_25("proj", "Area display names");
    ASSERT_NE(_vl_ld_34("proj"), 0);
    // The old slot holds no value, so the display name has to come from the slot name itself.
    simfiles::WriteRecord("proj", "List of items", {{"Main Area", ""}});
    ASSERT_EQ(m_shell->LoadAreaLists("proj", "PROJ"), 1);
    EXPECT_FALSE(simfiles::HasRecord("proj", "List of items"));
    EXPECT_TRUE(simfiles::HasSlot("proj", "List of area items", "Main Area"));
    EXPECT_EQ(simfiles::ReadSlot("proj", "Area display names", "Main Area"), "Main Area");
    ASSERT_EQ(m_shell->GetCachedAreas().size(), 1u);
    EXPECT_EQ(m_shell->GetCachedAreas()[0].displayName, "Main Area");
}

// The first keeps its plain name and the second gets "#1#" in front, in its object name as well as
// in the name shown. Without that, both would share one slot in the area's record.
TEST_F(AreasComponentsTest, ASecondComponentOfTheSameNameInAnAreaIsNumbered)
{
    const DWORD_PTR first = AddPump("Feed");
    const DWORD_PTR second = AddPump("Feed");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(std::string(Tree().GetNode(first)->Name()), Key("DCP CENTRIF", "Feed"));
    EXPECT_EQ(std::string(Tree().GetNode(second)->Name()), Key("DCP CENTRIF", "#1#Feed"));
    EXPECT_STREQ(Tree().GetNode(second)->DisplayName(), "#1#Feed");
    EXPECT_TRUE(simfiles::HasSlot("proj", "Main Area", Key("DCP CENTRIF", "#1#Feed")));
    const std::vector<CString>* items = nullptr;
    // FindArea returns an index, negative when there is no such area, and points items at the
    // cached list.
    ASSERT_GE(m_shell->FindArea("Main Area", "PROJ", &items), 0);
    EXPECT_EQ(items->size(), 2u);
}

// The file and the node count are noted first, so a refusal that comes after the user has chosen
// an item can be shown to leave no trace.
TEST_F(AreasComponentsTest, APipelineRuleRefusalLeavesNoRecordNodeOrOtherFileOpen)
{
    const std::string before = platform::ReadWholeFile("proj.tjq").value_or("");
    const int nodes = Tree().GetCount();
    // A pipe line, which only a pipeline area takes, chosen by the search for a process area.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(CComponentSelectDlg::kName, "Line 1")
                                   .Type(CComponentSelectDlg::kSearch, "pipe line")
                                   .Enter(),
                               CComponentSelectDlg::IDD);
    m_dialogs->AnswerNextBox(IDOK);
    CString classLabel, subClassLabel, thirdLabel, classCode;
    EXPECT_EQ(ZovShell::TreeOps::CreateComponentUnderNode(*m_shell, Tree().GetAreaId("PROJ", "Main Area"), classLabel, subClassLabel,
                                                thirdLabel, classCode, 0),
              0u);
    EXPECT_EQ(BoxTexts().back(), "Item not allowed in anything other than a pipeline area.  Item not created.");
    EXPECT_EQ(Tree().GetCount(), nodes);
    // Writes out whatever is still pending before the file is compared, so an object left behind
    // by the refused item would show up as a difference.
    l_obj_commit();
    EXPECT_EQ(platform::ReadWholeFile("proj.tjq").value_or(""), before);
    // An empty key breaks no rule and gives 0; a pump in an area that is not a pipeline gives 1.
    EXPECT_EQ(ZovShell::TreeOps::CheckPipelineAreaRule(*m_shell, "", "Main Area"), 0);
    EXPECT_EQ(ZovShell::TreeOps::CheckPipelineAreaRule(*m_shell, Key("DCP", "Pump").c_str(), "Main Area"), 1);
}

// Each kind of trace is set up beside a neighbour that must survive, so removing too much fails as
// well as removing too little.
TEST_F(AreasComponentsTest, RemovingAComponentTakesItsReportFileRecordsAndMappingName)
{
    const DWORD_PTR id = AddPump("Feed");
    ASSERT_NE(id, 0u);
    const std::string name = Tree().GetNode(id)->Name();
    {
        // Project, area and component are built from the outside in, each given its parent. The
        // block ends their lives before the component is removed.
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project);
        CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &area);
        ASSERT_TRUE(component.IsValid());
        component.SetValue("ITEM COSTS REPORT FILE", "FEED.CCI");
        component.Commit();
    }
    ASSERT_TRUE(platform::MakeFolders("REPORTS.$$$"));
    ASSERT_TRUE(platform::WriteFileAtomically("REPORTS.$$$/FEED.CCI", "report\n"));
    ASSERT_TRUE(platform::WriteFileAtomically("REPORTS.$$$/OTHER.CCI", "report\n"));
    simfiles::WriteRecord("REP_GEN", name, {{"x", "1"}});
    simfiles::WriteRecord("REP_GEN", "Kept", {{"x", "1"}});
    simfiles::WriteRecord("PROJ", "Sizing", {{"x", "1"}});
    // One slot holds two mapped names, one a line. Only the removed component's line may go, which
    // leaves "P-9\n".
    simfiles::WriteRecord("projmap", "Mapped Names (Source-VELMAR)", {{"B1", name + "\nP-9\n"}});

    CIdList deleted;
    ASSERT_EQ(m_shell->RemoveComponent(id, &deleted), 1);
    EXPECT_TRUE(deleted.Contains(id));
    EXPECT_FALSE(platform::FileExists("REPORTS.$$$/FEED.CCI"));
    EXPECT_TRUE(platform::FileExists("REPORTS.$$$/OTHER.CCI"));
    EXPECT_FALSE(simfiles::HasRecord("REP_GEN", name));
    EXPECT_TRUE(simfiles::HasRecord("REP_GEN", "Kept"));
    EXPECT_EQ(simfiles::ReadSlot("projmap", "Mapped Names (Source-VELMAR)", "B1"), "P-9\n");
    // Pending changes are written before the area's record is read from the file.
    l_obj_commit();
    EXPECT_FALSE(simfiles::HasSlot("proj", "Main Area", name));
    const std::vector<CString>* items = nullptr;
    ASSERT_GE(m_shell->FindArea("Main Area", "PROJ", &items), 0);
    EXPECT_TRUE(items->empty());
    EXPECT_EQ(m_shell->RemoveComponent(Tree().GetAreaId("PROJ", "Main Area"), &deleted), 0) << "not a component";
}

// The answers are used in the order queued: "Spare" is taken, the box says so, and the name dialog
// comes back for "Booster".
TEST_F(AreasComponentsTest, ARenameToANameTakenInTheAreaAsksAgainAndAShortKeyIsKept)
{
    const DWORD_PTR feed = AddPump("Feed");
    ASSERT_NE(AddPump("Spare"), 0u);
    AnswerNameDialog(1, "Spare");
    m_dialogs->AnswerNextBox(IDOK);
    AnswerNameDialog(1, "Booster");
    EXPECT_EQ(ZovShell::TreeOps::RenameComponent(*m_shell, feed, nullptr), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Component 'Spare' already exists"}));
    EXPECT_STREQ(Tree().GetNode(feed)->DisplayName(), "Booster");
    const std::string name = Tree().GetNode(feed)->Name();
    // The slot stays under the object's name while its value becomes the new display key, so the
    // object can still be found after a rename.
    EXPECT_EQ(simfiles::ReadSlot("proj", "Main Area", name), Key("DCP CENTRIF", "Booster"));

    // A display key too short to hold its code leaves the name alone.
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project);
        CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &area);
        // "DCP Short" lacks the full-width code that Key puts before a name, so there is no name
        // part to edit. The rename returns 0, and no dialog answer is queued for it.
        component.SetValue("Display Name", "DCP Short");
        component.Commit();
    }
    EXPECT_EQ(ZovShell::TreeOps::RenameComponent(*m_shell, feed, nullptr), 0);
    EXPECT_STREQ(Tree().GetNode(feed)->DisplayName(), "Booster");
}

} // namespace
