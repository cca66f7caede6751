// The plot plan of an open project: opened by the controller from the installed template after
// the generator placed what was new, filled with the project's areas and equipment, reopened
// with the user's moves kept; its base scale; and, once open, the document's item hooks
// (dimension lines with Ctrl and Shift, tips) and the zoom it remembers.
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "diagrams/ppdoc.h"

#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/objtree_fixture.h"
#include "tools/make_templates/blocktemplate.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GEOMACT.h"
#include "imports/drawing_dialogs/scaledlg.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/dc.h"
#include "platform/mdi.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace plotplan_program_test {

constexpr const char* kProject = "Yard";

TEST(PlotPlanTemplate, TheInstalledEmptyPlotPlanIsANewDocumentSavedAsItIs)
{
    velmar_test::EnsureGui();
    XdgSandbox sandbox;
    const std::string written = sandbox.Path("EMPTY.PPD");
    std::string error;
    ASSERT_TRUE(templategen::WriteEmptyPlotPlan(written, &error)) << error;
    EXPECT_EQ(platform::ReadWholeFile(written), platform::ReadWholeFile(std::string(VELMAR_DATA_DIR) + "/template/EMPTY.PPD"))
        << "run velmar_make_block_template data";
}

// The installed sample (two areas, five components) open with the plot plan's template
// installed, a main window the documents find the controller through, and the object tree.
class PlotPlanProgramTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        platform::SetScreenDpi(96);
        resources::RegisterProgramDialogs();
        const std::string install = m_sandbox.Path("install");
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(install, "template")));
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/template/EMPTY.PPD").c_str(),
                             platform::PathJoin(install, "template", "EMPTY.PPD").c_str(), FALSE));
        VlRegSetUserInfo("InstallDir", "SourceDir", install.c_str());
        VlRegClearAllCaches();
        m_app.AddDocTemplate(CreatePlotPlanDocTemplate());
        StoreProject();
        ASSERT_EQ(Open(kProject), 1);
        m_frame = new ShellTestFrame<CMDIFrameWnd>;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_frame->m_shell = m_shell.get();
        m_app.m_pMainWnd = m_frame;
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
        m_shell->FlushTreeChanges();
    }
    void TearDown() override
    {
        ZovShell::ViewOps::ClosePlotPlan(*m_shell);
        if (m_shell && m_shell->IsProjectOpen())
            m_shell->CloseProject(0);
        m_shell->SetMainWindow(nullptr);
        m_app.m_pMainWnd = nullptr;
        if (m_frame)
            m_frame->DestroyWindow();
        LifecycleTest::TearDown();
    }

    virtual void StoreProject() { StoreSample(kProject); }

    CZOVPPDoc* Plan() const { return dynamic_cast<CZOVPPDoc*>(m_shell->GetPlotPlanDoc()); }
    CZOVObjTree& Tree() const { return *m_shell->GetObjTree(); }
    CPlotPlanView* View() const
    {
        POSITION position = Plan()->GetFirstViewPosition();
        return dynamic_cast<CPlotPlanView*>(Plan()->GetNextView(position));
    }
    CIdList Areas() const
    {
        CIdList ids;
        Tree().GetSourceAreas("PROJ", ids);
        return ids;
    }
    CIdList Components() const
    {
        CIdList ids;
        Tree().GetSourceVlCompIds("PROJ", ids);
        return ids;
    }
    // The first component the plot plan shows, and its shape.
    DWORD_PTR ShownComponent() const
    {
        const CIdList ids = Components();
        for (int i = 0; i < ids.GetCount(); ++i)
            if (Plan()->FindComponentByObjectId(ids.GetAt(i)))
                return ids.GetAt(i);
        return 0;
    }
    SK_Component* Shape(DWORD_PTR id) const { return Plan()->FindComponentByObjectId(id); }
    // A component made in the project's first area as the palettes' insertion makes one (with
    // its display name), then added through the tree; its id, 0 when it did not come.
    DWORD_PTR AddEquipmentThroughTheTree(const char* name)
    {
        const CString areaName = Tree().GetNode(Areas().GetAt(0))->Name();
        {
            CvlProject project(0, kProject, "BaseCase");
            CvlProjectObject area(areaName.c_str(), VL_CLASS_AREA, &project);
            CvlProjectObject component(name, VL_CLASS_COMPONENT, &area, 1);
            if (!component.IsValid() || !component.SetValue("Display Name", (std::string("DCP CENTRIF   ") + name).c_str()))
                return 0;
            area.Commit();
        }
        if (m_shell->AddComponentNode(name) != 1)
            return 0;
        m_shell->FlushTreeChanges();
        const CIdList ids = Components();
        for (int i = 0; i < ids.GetCount(); ++i)
            if (std::string(Tree().GetNode(ids.GetAt(i))->Name()) == name)
                return ids.GetAt(i);
        return 0;
    }
    static CString StoredValue(const char* name, int classId, const char* slot)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(name, classId, &project);
        CString value;
        object.GetValue(slot, value);
        return value;
    }
    // Opens the plot plan and expects the item drawn inside the first area.
    void ExpectShownInsideTheFirstArea(DWORD_PTR item)
    {
        ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
        const DWORD_PTR area = Areas().GetAt(0);
        ASSERT_NE(Shape(item), nullptr);
        ASSERT_NE(Shape(area), nullptr);
        const CRect bounds = CPlotPlanDoc::GetShapeBounds(Shape(item));
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(bounds, CPlotPlanDoc::GetShapeBounds(Shape(area))));
        EXPECT_EQ(inside, bounds) << "drawn inside its area";
    }
    void RightClick(DWORD_PTR id, UINT flags) { Plan()->OnComponentRButtonDown(View(), Shape(id), CPoint(1, 1), flags); }

    CWinApp m_app{"Plot plans"};
    ShellTestFrame<CMDIFrameWnd>* m_frame = nullptr;
};

TEST_F(PlotPlanProgramTest, TheSampleShowsItsAreasEquipmentAndLabels)
{
    EXPECT_TRUE(m_shell->ProjectHasAreas());
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    ASSERT_NE(Plan(), nullptr);
    EXPECT_NE(m_shell->FindRegisteredDocument(Plan()), nullptr);
    ASSERT_GT(Areas().GetCount(), 0);
    for (const CIdList& ids : {Areas(), Components()})
        for (int i = 0; i < ids.GetCount(); ++i) {
            SK_Component* shape = Shape(ids.GetAt(i));
            ASSERT_NE(shape, nullptr) << Tree().GetNode(ids.GetAt(i))->Name();
            EXPECT_NE(Plan()->GetItemRecord(shape)->GetLabelId(), 0u) << Tree().GetNode(ids.GetAt(i))->Name();
            // Nothing lies on the drawing's edge, where the view would cut it.
            const CRect bounds = CPlotPlanDoc::GetShapeBounds(shape);
            EXPECT_GT(bounds.left, 0) << Tree().GetNode(ids.GetAt(i))->Name();
            EXPECT_GT(bounds.top, 0) << Tree().GetNode(ids.GetAt(i))->Name();
        }
    // Every item lies inside its area.
    for (int a = 0; a < Areas().GetCount(); ++a) {
        const CRect areaBounds = CPlotPlanDoc::GetShapeBounds(Shape(Areas().GetAt(a)));
        CIdList members;
        Tree().GetAreaVlCompIds(Areas().GetAt(a), members);
        for (int i = 0; i < members.GetCount(); ++i) {
            const CRect bounds = CPlotPlanDoc::GetShapeBounds(Shape(members.GetAt(i)));
            CRect inside;
            inside.IntersectRect(bounds, areaBounds);
            EXPECT_EQ(inside, bounds) << Tree().GetNode(members.GetAt(i))->Name();
        }
    }
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working(kProject), std::string(kProject) + ".PPD")));
    EXPECT_EQ(m_shell->ShowPlotPlan(0), 1);
    EXPECT_EQ(Plan(), nullptr);
}

TEST_F(PlotPlanProgramTest, ReopeningKeepsTheUsersMoves)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    const DWORD_PTR item = ShownComponent();
    ASSERT_NE(item, 0u);
    Plan()->DoAction(new SK_MoveAct(new SK_CompList(Shape(item)), 12, 7));
    const CRect moved = CPlotPlanDoc::GetShapeBounds(Shape(item));
    ASSERT_EQ(ZovShell::ViewOps::ClosePlotPlan(*m_shell), 1);
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    EXPECT_EQ(CPlotPlanDoc::GetShapeBounds(Shape(item)), moved);
}

// Equipment added while the plot plan is closed is placed at once, in the next cell of its area,
// and the next opening shows it there.
TEST_F(PlotPlanProgramTest, EquipmentAddedThroughTheTreeAfterAnOpeningIsPlacedAndShown)
{
    constexpr const char* kAdded = "PP ADDED PUMP";
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    ASSERT_EQ(ZovShell::ViewOps::ClosePlotPlan(*m_shell), 1);
    const DWORD_PTR added = AddEquipmentThroughTheTree(kAdded);
    ASSERT_NE(added, 0u);
    EXPECT_FALSE(StoredValue(kAdded, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_RW_Insertion_Pnt").IsEmpty());
    ExpectShownInsideTheFirstArea(added);
}

// Before the plot plan was ever opened the item's area has no place yet: it is placed first, and
// the first opening places the rest around it.
TEST_F(PlotPlanProgramTest, EquipmentAddedBeforeAnyOpeningPlacesItsAreaToo)
{
    constexpr const char* kAdded = "PP EARLY PUMP";
    const CString areaName = Tree().GetNode(Areas().GetAt(0))->Name();
    ASSERT_TRUE(StoredValue(areaName.c_str(), VL_CLASS_AREA, "__vl_Plot_Plan_Area_RW_Insertion_Pnt").IsEmpty());
    const DWORD_PTR added = AddEquipmentThroughTheTree(kAdded);
    ASSERT_NE(added, 0u);
    EXPECT_FALSE(StoredValue(kAdded, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_RW_Insertion_Pnt").IsEmpty());
    EXPECT_FALSE(StoredValue(areaName.c_str(), VL_CLASS_AREA, "__vl_Plot_Plan_Area_RW_Insertion_Pnt").IsEmpty());
    ExpectShownInsideTheFirstArea(added);
    for (const CIdList& ids : {Areas(), Components()})
        for (int i = 0; i < ids.GetCount(); ++i)
            EXPECT_NE(Shape(ids.GetAt(i)), nullptr) << Tree().GetNode(ids.GetAt(i))->Name();
}

// The first area holds three items in two rows of two cells: the second added item starts a
// third row, and the area grows so that each item lies inside it with the margin below, in the
// open plot plan as drawn and when it opens again; its earlier items stay shown.
TEST_F(PlotPlanProgramTest, EquipmentAddedToAFullAreaGrowsTheAreaAroundIt)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    const DWORD_PTR area = Areas().GetAt(0);
    CIdList members;
    Tree().GetAreaVlCompIds(area, members);
    ASSERT_EQ(members.GetCount(), 3);
    std::vector<DWORD_PTR> items;
    for (int i = 0; i < members.GetCount(); ++i)
        items.push_back(members.GetAt(i));
    for (const char* name : {"PP ROW PUMP 1", "PP ROW PUMP 2", "PP ROW PUMP 3"}) {
        items.push_back(AddEquipmentThroughTheTree(name));
        ASSERT_NE(items.back(), 0u) << name;
    }
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening ? "opened again" : "open while added");
        ASSERT_NE(Shape(area), nullptr);
        const CRect areaBounds = CPlotPlanDoc::GetShapeBounds(Shape(area));
        for (DWORD_PTR item : items) {
            ASSERT_NE(Shape(item), nullptr) << Tree().GetNode(item)->Name();
            const CRect bounds = CPlotPlanDoc::GetShapeBounds(Shape(item));
            CRect inside;
            inside.IntersectRect(bounds, areaBounds);
            EXPECT_EQ(inside, bounds) << Tree().GetNode(item)->Name() << " lies inside its area";
            EXPECT_LT(bounds.bottom, areaBounds.bottom) << "with a margin below";
        }
        ASSERT_EQ(ZovShell::ViewOps::ClosePlotPlan(*m_shell), 1);
        ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    }
}

// Items added in a row under one batch (as a merge adds them) take the cells they would take
// added one at a time: after the members placed before the batch, and in the cell of an item
// whose shape went after it was placed (what a merge copies into it may take it away).
TEST_F(PlotPlanProgramTest, ItemsAddedInABatchTakeTheCellsTheyWouldTakeOneByOne)
{
    constexpr const char* kInsertion = "__vl_Plot_Plan_Equip_RW_Insertion_Pnt";
    const auto placeOf = [](const char* name) { return StoredValue(name, VL_CLASS_COMPONENT, kInsertion); };
    const auto dropShape = [](const char* name) {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject item(name, VL_CLASS_COMPONENT, &project);
        return item.SetDwgReferenceObject(3, "", 3) && item.Commit();
    };
    // One by one, and the second item's shape taken away: its cell is the next free one.
    ASSERT_NE(AddEquipmentThroughTheTree("PP ONE 1"), 0u);
    ASSERT_NE(AddEquipmentThroughTheTree("PP ONE 2"), 0u);
    const CString first = placeOf("PP ONE 1"), second = placeOf("PP ONE 2");
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_NE(first, second);
    ASSERT_TRUE(dropShape("PP ONE 2"));

    const ZovShell::TreeOps::PlotPlanBatch batch(*m_shell);
    ASSERT_NE(AddEquipmentThroughTheTree("PP BATCH 1"), 0u);
    EXPECT_EQ(placeOf("PP BATCH 1"), second) << "after the member placed before the batch";
    ASSERT_TRUE(dropShape("PP BATCH 1"));
    ASSERT_NE(AddEquipmentThroughTheTree("PP BATCH 2"), 0u);
    EXPECT_EQ(placeOf("PP BATCH 2"), second) << "in the cell of the item that lost its shape";
    ASSERT_NE(AddEquipmentThroughTheTree("PP BATCH 3"), 0u);
    const CString third = placeOf("PP BATCH 3");
    EXPECT_FALSE(third.IsEmpty());
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(PlotPlanProgramTest, TheOpenedPlotPlanIsTitledAfterTheProject)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    CString caption;
    m_shell->GetProjectCaption(caption);
    EXPECT_EQ(Plan()->GetTitle().str(), caption.str() + " Plot Plan Diagram");
}

TEST_F(PlotPlanProgramTest, AProjectNameThatLeavesTheFolderIsRefused)
{
    for (const char* name : {"a/b", "a\\b", "..", "../Yard"}) {
        EXPECT_EQ(ZovShell::TreeOps::OpenPlotPlan(*m_shell, name), 0) << name;
        EXPECT_EQ(Plan(), nullptr) << name;
    }
}

TEST_F(PlotPlanProgramTest, TheBaseScaleClosesAsksAndReopensAnOpenPlotPlan)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    platform::DialogActions actions;
    actions.Then([this](CObject*, platform::DialogDriver&) { EXPECT_EQ(Plan(), nullptr) << "closed while asking"; });
    actions.Type(CScaleDlg::kRealWorldValue, "20").Type(CScaleDlg::kRealWorldUnits, "feet").Enter();
    m_dialogs->DriveNextDialog(actions, resources::IDD_PLOT_PLAN_SCALE);
    m_shell->SetPlotPlanBaseScale();
    ASSERT_NE(Plan(), nullptr) << "open again";
    double stored = 0;
    CString storedUnit;
    CvlProject project(m_shell->GetUserInstance(), kProject, "BaseCase");
    ASSERT_TRUE(project.GetValue("__vl_Plot_Plan_Real_World_Ref_Value", stored, storedUnit));
    EXPECT_EQ(stored, 20.0);
    EXPECT_EQ(storedUnit, "feet");
    // The reopened plot plan works at its remembered zoom: the reference follows the zoom, so
    // that an inch on the screen still shows 20 feet at magnification 1.
    PlotPlanUnit unit = 0;
    double value = 0;
    Plan()->GetScale().GetRealWorldReference(unit, value);
    EXPECT_NEAR(value * Plan()->GetScale().GetMagnification(), 20.0, 1e-6);
    EXPECT_EQ(unit, kPlotPlanFeet);
}

TEST_F(PlotPlanProgramTest, CtrlAndShiftWithTheRightButtonSwitchDimensionLines)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    const DWORD_PTR item = ShownComponent();
    ASSERT_NE(item, 0u);
    RightClick(item, MK_CONTROL);
    EXPECT_TRUE(Plan()->HasInnerDimensions(item));
    RightClick(item, MK_CONTROL);
    EXPECT_FALSE(Plan()->HasInnerDimensions(item));
    RightClick(item, MK_SHIFT);
    EXPECT_TRUE(Plan()->HasOuterDimensions(item));
    RightClick(item, MK_CONTROL | MK_SHIFT);
    EXPECT_TRUE(Plan()->HasInnerDimensions(item)) << "Ctrl wins";
    EXPECT_TRUE(Plan()->HasOuterDimensions(item));

    // A dimension line is no project item: the right button leaves it alone.
    CItemInformation* record = Plan()->FindItemRecord(item);
    SK_Component* dimension = Plan()->FindComponentByObjectId(record->GetDimLineAt(0));
    const INT_PTR count = Plan()->GetRoot()->GetCount();
    EXPECT_EQ(Plan()->OnComponentRButtonDown(View(), dimension, CPoint(1, 1), MK_CONTROL), 1);
    EXPECT_EQ(Plan()->GetRoot()->GetCount(), count);
}

TEST_F(PlotPlanProgramTest, AnAreasTipNamesIt)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    const DWORD_PTR area = Areas().GetAt(0);
    const CZOVObjTreeNode* node = Tree().GetNode(area);
    const std::string shown = node->DisplayName() ? node->DisplayName() : node->Name();
    CString tip;
    CRect rect;
    ASSERT_EQ(Plan()->OnComponentHook(View(), Shape(area), CPoint(), tip, rect, nullptr), 1);
    EXPECT_EQ(tip.str(), "Area: " + shown);
}

TEST_F(PlotPlanProgramTest, TheZoomIsRememberedAndStepsFromItKeepLengths)
{
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    EXPECT_FLOAT_EQ(View()->GetZoom(), 0.4f) << "40 % without a setting";
    // A step from the remembered zoom, then a move of 96 units: stored as 96 units at 100 %.
    ASSERT_TRUE(View()->ZoomIn(10));
    const DWORD_PTR item = ShownComponent();
    CItemInformation* record = Plan()->FindItemRecord(item);
    const CString name = record->GetName();
    CString shown;
    int code = 0;
    RECT before{}, after{};
    {
        PlotPlanStore reader;
        PlotPlanScale scale;
        ASSERT_TRUE(reader.OpenProject(m_shell->GetUserInstance(), kProject, "BaseCase", scale));
        ASSERT_TRUE(reader.ReadEquipment(name.c_str(), shown, code, before));
    }
    Plan()->DoAction(new SK_MoveAct(new SK_CompList(Shape(item)), 96, 0));
    {
        PlotPlanStore reader;
        PlotPlanScale scale;
        ASSERT_TRUE(reader.OpenProject(m_shell->GetUserInstance(), kProject, "BaseCase", scale));
        ASSERT_TRUE(reader.ReadEquipment(name.c_str(), shown, code, after));
    }
    EXPECT_EQ(after.left - before.left, 96);

    View()->ApplyZoom(0.75f);
    ASSERT_EQ(ZovShell::ViewOps::ClosePlotPlan(*m_shell), 1);
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    EXPECT_FLOAT_EQ(View()->GetZoom(), 0.75f);
}

// A new project's one empty area, given five items one by one before the plot plan is ever
// opened, as a new user does: each item is shown inside the area, and no label lies over
// another item's label or over the area's.
class NewProjectPlotPlanTest : public PlotPlanProgramTest
{
protected:
    void StoreProject() override { StoreWithMainArea(kProject, "US_IP"); }
};

TEST_F(NewProjectPlotPlanTest, FiveItemsAddedOneByOneAreShownInsideTheirAreaWithLabelsApart)
{
    std::vector<DWORD_PTR> items;
    for (const char* name : {"E-101", "K-101", "P-101", "T-101", "V-101"}) {
        items.push_back(AddEquipmentThroughTheTree(name));
        ASSERT_NE(items.back(), 0u) << name;
    }
    ASSERT_EQ(m_shell->ShowPlotPlan(1), 1);
    const DWORD_PTR area = Areas().GetAt(0);
    ASSERT_NE(Shape(area), nullptr);
    const CRect areaBounds = CPlotPlanDoc::GetShapeBounds(Shape(area));
    std::vector<std::pair<std::string, CRect>> labels;
    const auto labelOf = [this](DWORD_PTR id) {
        CItemInformation* record = Plan()->GetItemRecord(Shape(id));
        SK_Component* label = record ? Plan()->FindComponentByObjectId(record->GetLabelId()) : nullptr;
        return label ? label->GetBounds() : CRect();
    };
    labels.emplace_back("area", labelOf(area));
    for (DWORD_PTR item : items) {
        const std::string name = Tree().GetNode(item)->Name();
        ASSERT_NE(Shape(item), nullptr) << name;
        const CRect bounds = CPlotPlanDoc::GetShapeBounds(Shape(item));
        CRect inside;
        inside.IntersectRect(bounds, areaBounds);
        EXPECT_EQ(inside, bounds) << name << " lies inside its area";
        labels.emplace_back(name, labelOf(item));
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_FALSE(labels[i].second.IsRectEmpty()) << labels[i].first << " has a label";
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(labels[i].second, labels[j].second))
                << labels[i].first << " and " << labels[j].first << " labels overlap";
        }
    }
}

} // namespace plotplan_program_test
