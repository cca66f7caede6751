// Merging a stored scenario into the open project: whole or by chosen areas, through a work copy
// of the source in the projects folder, and the refusals that leave the open project unchanged.
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "imports/dialogs/listmerge.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_security/passwordhash.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "project/projectsecurity.h"
#include "tests/controller/lifecycle_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Modes handed to DoMergeProject: 101 takes every area of the source, 151 asks which areas to
// take. The refusal test passes 102 to show that another value returns 0.
constexpr int kWholeProject = 101;
constexpr int kChosenAreas = 151;
constexpr int kPlotPlanDrawing = 3;

// Dialog answers are queued before the merge is called, because DoMergeProject shows its dialogs
// inside the call. The helpers that list areas and components read the project through a model of
// their own, apart from the shell under test.
class MergeProjectTest : public LifecycleTest
{
protected:
    // The target uses US_IP units, which the "Metric" source in the refusal test is made to differ
    // from.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreWithMainArea("Target", "US_IP");
        ASSERT_EQ(Open("Target"), 1);
    }
    // The sample stored as a save stores it: in its archives, with a project password when
    // given. The target is open again after.
    void StorePackedSample(const char* project, const char* password = "")
    {
        StoreSample(project);
        ASSERT_EQ(m_shell->CloseProject(0), 1);
        ASSERT_EQ(Open(project), 1);
        // The password goes into the working copy while the sample is open, so that the close
        // below packs it into the archive. It is stored as a hash, never as the plain text.
        if (*password) {
            security::Record record;
            record[security::kLevel] = security::kLevelPublic;
            record[security::kPassword] = pwd_hash_password(password);
            ASSERT_EQ(admin_write_security_record(Working(project).c_str(), "projinfo", record), 1);
        }
        ASSERT_EQ(m_shell->CloseProject(1), 1);
        ASSERT_TRUE(fs::exists(StoredFolder(project) + "/BaseCase.vzp"));
        ASSERT_EQ(Open("Target"), 1);
    }
    // The next project dialog chooses the stored scenario (or is cancelled).
    void Choose(const char* project, int button = IDOK)
    {
        using D = CYqwProjectDialog;
        platform::DialogActions actions;
        if (button == IDOK)
            actions.Type(D::IDC_LOCATION, Archive().c_str()).Type(D::IDC_PROJECT, project).Type(D::IDC_SCENARIO, "BaseCase");
        m_dialogs->DriveNextDialog(actions.Click(button), D::IDD);
    }
    // The next area choice shows its names and checks those given (or is cancelled).
    void ChooseAreas(std::vector<std::string> areas, int button = IDOK)
    {
        // The lambda runs later, when the dialog is up, so it holds its own copy of the area
        // names; a reference would outlive the parameter.
        m_dialogs->DriveNextDialog(
            platform::DialogActions()
                .Then([this, areas](CObject* dialog, platform::DialogDriver&) {
                    auto* list = dynamic_cast<CListBox*>(dynamic_cast<CDialog*>(dialog)->GetDlgItem(CListMergeDlg::IDC_NAMES));
                    ASSERT_NE(list, nullptr);
                    for (int i = 0; i < list->GetCount(); ++i) {
                        CString name;
                        list->GetText(i, name);
                        // Names are appended and never cleared, so a test that opens the area
                        // choice twice would see both lists in here.
                        m_offered.push_back(name.str());
                        // Sets every row on or off, so the outcome does not depend on what the
                        // dialog had selected at first.
                        list->SetSel(i, std::find(areas.begin(), areas.end(), name.str()) != areas.end());
                    }
                })
                .Click(button),
            CListMergeDlg::IDD);
    }
    // Returns the areas' object names in the project's own order, which the tests compare exactly.
    // These are not the display names offered in the area choice.
    static std::vector<std::string> Areas(const char* project)
    {
        CvlProject model(0, project, "BaseCase");
        CStrList names;
        model.GetAreas(names);
        std::vector<std::string> list;
        for (int i = 0; i < names.GetCount(); ++i)
            list.push_back(names.GetAt(i).str());
        return list;
    }
    static std::vector<std::string> Components(const char* project)
    {
        CvlProject model(0, project, "BaseCase");
        CStrList names;
        model.GetEquipment(names);
        std::vector<std::string> list;
        for (int i = 0; i < names.GetCount(); ++i)
            list.push_back(names.GetAt(i).str());
        return list;
    }
    static int ComponentCount(const char* project) { return static_cast<int>(Components(project).size()); }
    // The folder where a source scenario is unpacked for merging, named by the same rule as the
    // working folder of an open project.
    static std::string WorkFolder(const char* project) { return projmodel::WorkingFolder(project, "BaseCase"); }

    std::vector<std::string> m_offered;
};

TEST_F(MergeProjectTest, AWholeStoredProjectMergesThroughItsWorkCopy)
{
    StorePackedSample("Packed");
    Choose("Packed");
    EXPECT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, kWholeProject), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
    // Both projects have a "Main Area", so the incoming one is renamed with the prefix "#1#".
    // "Utilities Area" meets no namesake and keeps its name.
    EXPECT_EQ(Areas("Target"), (std::vector<std::string>{"Main Area", "#1#Main Area", "Utilities Area"}));
    EXPECT_EQ(ComponentCount("Target"), 5);
    // The merging shell's own tree takes each new component, with no main window to find it by.
    ASSERT_NE(m_shell->GetObjTree(), nullptr);
    for (const std::string& component : Components("Target"))
        EXPECT_NE(m_shell->FindComponentId(component.c_str()), 0u) << component;
    // The work copy stays, unpacked, for the next merge to remake.
    EXPECT_TRUE(fs::exists(WorkFolder("Packed") + "/proj.tjq"));
    EXPECT_FALSE(fs::exists(WorkFolder("Packed") + "/BaseCase.vzp"));

    // The same source again starts from a fresh work copy and merges again.
    std::ofstream(WorkFolder("Packed") + "/left-over.txt") << "x";
    Choose("Packed");
    EXPECT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, kWholeProject), 1);
    EXPECT_FALSE(fs::exists(WorkFolder("Packed") + "/left-over.txt"));
    // Merging the same source again adds its five components a second time, 5 + 5 = 10, rather
    // than replacing the ones already merged.
    EXPECT_EQ(ComponentCount("Target"), 10);
}

TEST_F(MergeProjectTest, ChosenAreasAreOfferedByTheirDisplayNames)
{
    const std::string stored = StoreSample("Source");
    const std::string proj = platform::PathJoin(stored, "proj");
    // Gives the stored areas display names that differ from their object names before the merge
    // reads them, so the two kinds of name cannot be confused in the checks.
    ASSERT_TRUE(_vl_ld_32(proj.c_str()));
    ASSERT_TRUE(_vl_ld_13(proj.c_str(), "Area display names", "Utilities Area", "Boiler House"));
    ASSERT_TRUE(_vl_ld_13(proj.c_str(), "Area display names", "Main Area", "Process"));
    ASSERT_TRUE(_vl_ld_34(proj.c_str()));
    Choose("Source");
    ChooseAreas({"Boiler House"});
    EXPECT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, kChosenAreas), 1);
    // The dialog offers display names, while the merged area arrives under its object name
    // "Utilities Area". Only the two components of that area come along, out of the sample's five.
    EXPECT_EQ(m_offered, (std::vector<std::string>{"Process", "Boiler House"}));
    EXPECT_EQ(Areas("Target"), (std::vector<std::string>{"Main Area", "Utilities Area"}));
    EXPECT_EQ(ComponentCount("Target"), 2);
}

// Compares the tree built up during the merge with names worked out afresh from the project's
// data, first for components and then for areas.
TEST_F(MergeProjectTest, MergedItemsShowInTheTreeByTheNamesTheyHaveInTheProject)
{
    StoreSample("Source");
    Choose("Source");
    ASSERT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, kWholeProject), 1);
    const CZOVObjTree* objects = m_shell->GetObjTree();
    ASSERT_NE(objects, nullptr);
    CvlProject target(0, "Target", "BaseCase");
    for (const std::string& name : Components("Target")) {
        SCOPED_TRACE(name);
        const CZOVObjTreeNode* node = objects->GetNode(m_shell->FindComponentId(name.c_str()));
        ASSERT_NE(node, nullptr);
        const CString shown = ZovShell::TreeOps::ComponentDisplayText(CvlProjectObject(name.c_str(), VL_CLASS_COMPONENT, &target));
        // Guards the next check: if the display name equalled the object name, a tree that showed
        // the wrong one of the two would still pass.
        EXPECT_NE(shown.str(), name) << "the sample's components show names of their own";
        EXPECT_STREQ(node->DisplayName(), shown.c_str());
    }
    CIdList areas;
    ZovShell::TreeOps::GetAreaIds(*m_shell, areas);
    // The target's own main area plus the two merged ones.
    ASSERT_EQ(areas.GetCount(), 3);
    for (int i = 0; i < areas.GetCount(); ++i) {
        const CZOVObjTreeNode* node = objects->GetNode(areas.GetAt(i));
        ASSERT_NE(node, nullptr);
        CString shown;
        ASSERT_TRUE(CvlProjectObject(node->Name(), 0, &target).GetDisplayName(shown)) << node->Name();
        EXPECT_STREQ(node->DisplayName(), shown.c_str()) << node->Name();
    }
}

// Each merged component is sized and placed on the plot plan as it comes: a size, the rectangle
// shape, and a place of its own in its area.
TEST_F(MergeProjectTest, MergedComponentsAreSizedAndPlacedOnThePlotPlan)
{
    StoreSample("Source");
    Choose("Source");
    ASSERT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, kWholeProject), 1);
    CvlProject target(0, "Target", "BaseCase");
    // Places are kept per area, so two components may share coordinates when they lie in different
    // areas.
    std::map<std::string, std::set<std::string>> placesByArea;
    for (const std::string& name : Components("Target")) {
        SCOPED_TRACE(name);
        const CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &target);
        CString size, place, shape, area;
        EXPECT_TRUE(component.GetValue("__vl_Plot_Plan_Extents_Pnt", size));
        EXPECT_FALSE(size.IsEmpty());
        EXPECT_TRUE(component.GetValue("__vl_Plot_Plan_Equip_RW_Insertion_Pnt", place));
        EXPECT_TRUE(component.GetDwgReferenceObject(kPlotPlanDrawing, shape));
        EXPECT_EQ(shape.str(), "_$RECT$_");
        ASSERT_TRUE(component.GetParentAreaObjectName(area));
        // insert reports false in second when the place is already in the set, which is how two
        // components on one spot of an area are caught.
        EXPECT_TRUE(placesByArea[area.str()].insert(place.str()).second) << "a place of its own: " << place.str();
    }
}

// The plot-plan sizing alone: a component without a size gets one; an id the tree does not know
// as a component gets nothing.
TEST_F(MergeProjectTest, PlotPlanSizingGivesAComponentItsSizeAndAnswersZeroForOtherIds)
{
    StoreSample("Source");
    Choose("Source");
    ASSERT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, kWholeProject), 1);
    const std::string name = Components("Target").front();
    CvlProject target(0, "Target", "BaseCase");
    CString area;
    {
        // The merge has already sized the component, so its size is blanked and committed first.
        // Otherwise the check below would find the old size and prove nothing.
        CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &target);
        ASSERT_TRUE(component.GetParentAreaObjectName(area));
        component.SetValue("__vl_Plot_Plan_Extents_Pnt", "");
        ASSERT_TRUE(component.Commit());
    }
    const CZOVObjTree& tree = *m_shell->GetObjTree();
    // The id is looked up by area and name together, which is why the parent area was read above.
    const DWORD_PTR id = tree.GetVlCompId("PROJ", area.c_str(), name.c_str());
    ASSERT_NE(id, 0u);
    EXPECT_NE(ZovShell::TreeOps::InitPlotPlanEquipmentInfo(*m_shell, id), 0);
    const CvlProjectObject sized(name.c_str(), VL_CLASS_COMPONENT, &target);
    CString size;
    EXPECT_TRUE(sized.GetValue("__vl_Plot_Plan_Extents_Pnt", size));
    EXPECT_FALSE(size.IsEmpty());
    // An area's id is a real id in the tree but not a component's, so it must answer 0 just as id
    // 0 does.
    EXPECT_EQ(ZovShell::TreeOps::InitPlotPlanEquipmentInfo(*m_shell, tree.GetAreaId("PROJ", area.c_str())), 0);
    EXPECT_EQ(ZovShell::TreeOps::InitPlotPlanEquipmentInfo(*m_shell, 0), 0);
}

// Goes through the ways a merge can end early. Each must return 0, show the expected message or
// none, and leave the target open with the same areas.
TEST_F(MergeProjectTest, EachRefusalSaysWhyAndChangesNothing)
{
    StoreSample("Source");
    ASSERT_TRUE(CopyTemplateWithMainArea("US_Metric", StoredFolder("Metric")));
    StorePackedSample("Secret", "secret");
    // Another session's working copy of "Held", its lock live.
    ASSERT_TRUE(platform::MakeFolders(WorkFolder("Held")));
    StoreSample("Held");
    const std::string heldLock = WorkFolder("Held") + "/PROJECT.LCK";
    std::ofstream(heldLock) << "IVY|far-away\n";
    // flock locks belong to the open file description, so a lock taken through this descriptor
    // blocks another open of the same file even within one process. That lets the test play the
    // other session. The descriptor stays open until the end, since closing it drops the lock.
    const int holder = ::open(heldLock.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    struct Case
    {
        const char* name;
        int mode;
        std::function<void()> answer;
        const char* box;   // the message, or none
    };
    // A null box means that no fixed text is compared. The live-session case still shows a box,
    // but only part of its text is checked. The password case answers two dialogs in turn, the
    // project choice and then the password. The unknown mode queues nothing, because it must be
    // refused before any dialog appears.
    const Case cases[] = {
        {"dialog cancelled", kWholeProject, [this] { Choose("", IDCANCEL); },
         "Please select a project/scenario for merging.Merging is aborted"},
        {"the open scenario", kWholeProject, [this] { Choose("Target"); },
         "The open scenario cannot be merged into itself.Merging is aborted"},
        {"a live session's", kWholeProject, [this] { Choose("Held"); }, nullptr},
        {"other units", kWholeProject, [this] { Choose("Metric"); },
         "Units or pipeline flags for current project and merging project are different.Merging will be aborted"},
        {"area choice cancelled", kChosenAreas,
         [this] {
             Choose("Source");
             ChooseAreas({}, IDCANCEL);
         },
         "Merging aborted by user"},
        {"password cancelled", kWholeProject,
         [this] {
             Choose("Secret");
             m_dialogs->AnswerNextDialog(0);
         },
         nullptr},
        {"another mode", 102, [] {}, nullptr},
    };
    const std::vector<std::string> areas = Areas("Target");
    const auto working = StoredFiles(Working("Target"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of boxes grows over the whole test, so each case is measured against the count
        // before it.
        const std::size_t boxes = m_dialogs->Boxes().size();
        c.answer();
        const bool held = std::string(c.name) == "a live session's";
        // An answer is queued only where a box is expected, so none is left over for a later case
        // to pick up.
        if (c.box || held)
            m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(ZovShell::SimulatorOps::DoMergeProject(*m_shell, c.mode), 0);
        // Fatal, because the text checks below read the last box and would otherwise look at one
        // from an earlier case.
        ASSERT_EQ(m_dialogs->Boxes().size(), boxes + (c.box || held ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(LastBoxText(), c.box);
        }
        if (held) {
            EXPECT_NE(LastBoxText().find("is in use by"), std::string::npos) << LastBoxText();
        }
        EXPECT_EQ(Areas("Target"), areas);
        EXPECT_TRUE(m_shell->IsProjectOpen());
    }
    // The refusal must leave a folder it does not own alone, while the work copy unpacked for
    // "Secret" was made by the merge itself and is removed. After a merge that succeeds the work
    // copy stays.
    EXPECT_TRUE(fs::exists(heldLock)) << "the live session's copy is not deleted";
    EXPECT_FALSE(fs::exists(WorkFolder("Secret"))) << "a refused password takes the work copy away";
    EXPECT_TRUE(fs::exists(Working("Target") + "/proj.tjq"));
    ::close(holder);
}

} // namespace
