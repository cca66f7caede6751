// Dragging from the projects palette into the open project through the main frame: components
// dropped on an area land there as the import settings say, the question and the units check
// can stop a drop with nothing changed, a window that takes no drop changes nothing, and a
// protected scenario asks its password first.
#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "palettes/ImportPalette.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "project/projectsecurity.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/input_events.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractScrollArea>

#include <string>
#include <vector>

namespace {

constexpr const char* kMainArea = "Main Area";

class ImportDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        StoreSample("Open");
        StoreSample("Source");
    }
    void TearDown() override
    {
        if (m_frame && IsWindow(m_frame->m_hWnd)) {
            if (Shell().IsProjectOpen())
                Shell().CloseProject(0);
            m_frame->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    static std::string Stored(const char* project)
    {
        return platform::PathJoin(projmodel::ArchiveDir(), project, "BaseCase");
    }
    static void StoreSample(const char* project)
    {
        ASSERT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase"), Stored(project)));
    }

    // The main frame with its palettes and trees, the project "Open" open and shown.
    void Start()
    {
        m_frame = LoadMainFrame(m_app);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
        m_frame->MoveWindow(0, 0, 1200, 800);
        Shell().CreatePalettes();
        m_frame->DockControlBars();
        ASSERT_EQ(Shell().OpenProjectByName("Open", "BaseCase", nullptr), 1);
        if (!Shell().GetActiveProjectView()) {
            ASSERT_TRUE(Shell().CreateWorkspaceViews());
        }
        Shell().SelectProjectView();
        if (!Tree().FindItem(AreaId(kMainArea))) {
            CIdList shown;
            Shell().GetAreaIds(shown);
            Shell().GetComponentIds(&shown);
            Shell().QueueAddedList(&shown);
            Shell().FlushTreeChanges();
        }
        velmar_test::RunEventsFor(50);
        Palette().InitImportTree(FALSE);
    }
    ZovShell& Shell() { return *m_frame->GetShell(); }
    CZOVProjView& Tree() { return *Shell().GetActiveProjectView(); }
    CImportPalette& Palette() { return *m_frame->GetProjectsPalette(); }

    DWORD_PTR AreaId(const char* shown)
    {
        CIdList areas;
        Shell().GetAreaIds(areas);
        for (int i = 0; i < areas.GetCount(); ++i)
            if (const CZOVObjTreeNode* node = Tree().GetNode(areas.GetAt(i));
                node && node->DisplayName() && std::string(node->DisplayName()) == shown)
                return areas.GetAt(i);
        return 0;
    }
    // The texts of the project tree's items below an area's item.
    std::vector<std::string> ShownUnder(const char* area)
    {
        std::vector<std::string> texts;
        const HTREEITEM item = Tree().FindItem(AreaId(area));
        for (HTREEITEM child = item ? Tree().GetChildItem(item) : nullptr; child; child = Tree().GetNextSiblingItem(child))
            texts.push_back(Tree().GetItemText(child).str());
        return texts;
    }
    // The components of the open project's area, from its project file.
    int ComponentCount(const char* area)
    {
        CvlProject project(0, "Open", "BaseCase");
        CStrList components;
        project.GetEquipment(components, area);
        return components.GetCount();
    }

    HTREEITEM PaletteItem(HTREEITEM from, const std::string& text)
    {
        for (HTREEITEM item = from; item; item = Palette().GetNextSiblingItem(item)) {
            if (Palette().GetItemText(item).str() == text)
                return item;
            if (HTREEITEM below = PaletteItem(Palette().GetChildItem(item), text))
                return below;
        }
        return nullptr;
    }
    // The stored scenario "Source/BaseCase" in the palette, listed down to its components.
    HTREEITEM ListSource()
    {
        const HTREEITEM project = PaletteItem(Palette().GetRootItem(), "Source");
        EXPECT_NE(project, nullptr);
        Palette().ListScenarios(project);
        const HTREEITEM scenario = Palette().GetChildItem(project);
        EXPECT_TRUE(Palette().ListScenarioOf(scenario));
        return scenario;
    }
    void Select(const std::vector<HTREEITEM>& items)
    {
        ASSERT_FALSE(items.empty());
        Palette().SelectItem(items.front());
        for (HTREEITEM item : items)
            Palette().SetItemSelected(item, TRUE);
    }

    // Where the palette's items are: its tree's viewport.
    QWidget* PaletteItemsWidget()
    {
        QWidget* tree = platform::InputWidget(Palette());
        auto* area = qobject_cast<QAbstractScrollArea*>(tree);
        return area ? area->viewport() : tree;
    }
    // A mouse event where the palette's items are, one step later than the last.
    void SendToItems(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons down,
                     Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        QWidget* target = PaletteItemsWidget();
        QMouseEvent event(type, at, at, target->mapToGlobal(at), button, down, held);
        event.setTimestamp(m_time += 50);
        QApplication::sendEvent(target, &event);
    }
    // A point on the item's label, a new press's time away from the last event.
    QPointF LabelPoint(HTREEITEM item)
    {
        RECT label {};
        Palette().EnsureVisible(item);
        EXPECT_TRUE(Palette().GetItemRect(item, &label, TRUE));
        m_time += 1000;
        return QPointF(label.left + 6, (label.top + label.bottom) / 2);
    }
    // Presses on the item's label and moves away with the button down, as a user starts a drag.
    void StartDrag(HTREEITEM item)
    {
        const QPointF at = LabelPoint(item);
        SendToItems(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 6; ++step)
            SendToItems(QEvent::MouseMove, at + QPointF(5 * step, step), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(Palette().IsDragging());
    }
    // A click on the item's label with the modifier keys held.
    void Click(HTREEITEM item, Qt::KeyboardModifiers held)
    {
        const QPointF at = LabelPoint(item);
        SendToItems(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, held);
        SendToItems(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, held);
    }
    std::vector<CString> SelectedLabels()
    {
        std::vector<CString> labels;
        for (HTREEITEM item : Palette().GetSelectedItems())
            labels.push_back(Palette().GetItemText(item));
        return labels;
    }
    // The palette holds the mouse: the moves and the release come to it, at a screen point.
    void SendToPalette(UINT message, POINT screen)
    {
        POINT client = screen;
        ::ScreenToClient(Palette().m_hWnd, &client);
        Palette().SendMessage(message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0,
                              MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
    }
    POINT OnTreeItem(HTREEITEM item)
    {
        RECT label {};
        Tree().EnsureVisible(item);
        EXPECT_TRUE(Tree().GetItemRect(item, &label, TRUE));
        POINT at {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        ::ClientToScreen(Tree().m_hWnd, &at);
        return at;
    }
    // The release comes to the palette that holds the mouse; the tree's items, where the press
    // was, hear the button go up as well, as a window system without a grab would tell them.
    void DropOn(POINT screen)
    {
        SendToPalette(WM_MOUSEMOVE, screen);
        SendToPalette(WM_LBUTTONUP, screen);
        SendToItems(QEvent::MouseButtonRelease, QPointF(-1, -1), Qt::LeftButton, Qt::NoButton);
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
    quint64 m_time = 0;
};

TEST_F(ImportDropTest, ComponentsDroppedOnAnAreaLandThereAsTheImportSettingsSay)
{
    struct Case
    {
        const char* setting;   // a value under "Settings\Import" set to 1, or none
        int added;
        const char* shownLast;   // the project tree's last item under the area
        const char* typedName;   // the name the user gives when asked
    };
    // The sample's "Main Area" shows FEED DRUM, FEED PUMP and FEED HEATER; the pump comes again.
    const Case cases[] = {
        {nullptr, 1, "FEED PUMP (2)", nullptr},
        {"KeepOrigDispName", 1, "FEED PUMP", nullptr},
        {"Overwrite", 0, "FEED PUMP", nullptr},
        {"PromptUserCompName", 1, "SPARE PUMP", "SPARE PUMP"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "defaults");
        VlRegSetUserInfoDW("Settings\\Import", "KeepOrigDispName", 0);
        VlRegSetUserInfoDW("Settings\\Import", "Overwrite", 0);
        VlRegSetUserInfoDW("Settings\\Import", "PromptUserCompName", 0);
        if (c.setting)
            VlRegSetUserInfoDW("Settings\\Import", c.setting, 1);
        const int before = ComponentCount(kMainArea);
        const std::size_t shownBefore = ShownUnder(kMainArea).size();
        ListSource();
        Select({PaletteItem(Palette().GetRootItem(), "FEED PUMP")});
        StartDrag(PaletteItem(Palette().GetRootItem(), "FEED PUMP"));
        const std::size_t asked = m_dialogs->Boxes().size();
        m_dialogs->AnswerNextBox(IDYES);
        if (c.typedName)
            m_dialogs->AnswerNextDialog(IDOK, [&c](CObject* dialog) {
                auto* asking = dynamic_cast<CStandInDialog*>(dialog);
                ASSERT_NE(asking, nullptr);
                EXPECT_EQ(asking->Get("value"), "FEED PUMP (3)") << "the name it would get is offered";
                asking->Set("value", c.typedName);
            });
        DropOn(OnTreeItem(Tree().FindItem(AreaId(kMainArea))));
        ASSERT_EQ(m_dialogs->Boxes().size(), asked + 1);
        EXPECT_EQ(m_dialogs->Boxes().back().text, "Component \"FEED PUMP\" will be imported.  Do you want to continue?");
        EXPECT_EQ(m_dialogs->Boxes().back().caption, "Import");
        EXPECT_FALSE(Palette().IsDragging());
        EXPECT_EQ(ComponentCount(kMainArea), before + c.added);
        const std::vector<std::string> shown = ShownUnder(kMainArea);
        ASSERT_EQ(shown.size(), shownBefore + c.added);
        EXPECT_NE(shown.back().find(c.shownLast), std::string::npos) << shown.back();
    }
}

TEST_F(ImportDropTest, SeveralComponentsAskOnceAndANoChangesNothing)
{
    Start();
    ListSource();
    const std::vector<HTREEITEM> three = {PaletteItem(Palette().GetRootItem(), "FEED DRUM"),
                                          PaletteItem(Palette().GetRootItem(), "FEED PUMP"),
                                          PaletteItem(Palette().GetRootItem(), "STRIPPER")};
    Select(three);
    EXPECT_EQ(Palette().GetSelectedItems().size(), 3u);
    const int before = ComponentCount(kMainArea);
    StartDrag(three[0]);
    EXPECT_EQ(Palette().GetDraggedLabels().size(), 3u);
    m_dialogs->AnswerNextBox(IDNO);
    DropOn(OnTreeItem(Tree().FindItem(AreaId(kMainArea))));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "3 Components will be imported.  Do you want to continue?");
    EXPECT_EQ(ComponentCount(kMainArea), before);
    EXPECT_EQ(Tree().GetDropHilightItem(), nullptr);

    m_dialogs->AnswerNextBox(IDYES);
    Select(three);
    StartDrag(three[0]);
    ASSERT_EQ(Palette().GetDraggedLabels().size(), 3u);
    DropOn(OnTreeItem(Tree().FindItem(AreaId(kMainArea))));
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u) << "asked once for the three";
    EXPECT_EQ(ComponentCount(kMainArea), before + 3) << "all in the area dropped on";
}

TEST_F(ImportDropTest, AWindowThatTakesNoDropChangesNothingAndADragTakesOneKindOfItem)
{
    Start();
    ListSource();
    const HTREEITEM pump = PaletteItem(Palette().GetRootItem(), "FEED PUMP");
    Select({pump});
    const int before = ComponentCount(kMainArea);
    StartDrag(pump);
    RECT palette {};
    Palette().GetWindowRect(&palette);
    DropOn(POINT {palette.left + 5, palette.top + 5});
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << "the palette takes no drop";
    EXPECT_FALSE(Palette().IsDragging());
    EXPECT_EQ(ComponentCount(kMainArea), before);

    // Components go with components only: an area selected with them stays behind.
    Select({pump, PaletteItem(Palette().GetRootItem(), kMainArea), PaletteItem(Palette().GetRootItem(), "STRIPPER")});
    StartDrag(pump);
    const std::vector<CString> dragged = Palette().GetDraggedLabels();
    ASSERT_EQ(dragged.size(), 2u);
    EXPECT_EQ(dragged[0], "FEED PUMP");
    EXPECT_EQ(dragged[1], "STRIPPER");
    DropOn(POINT {palette.left + 5, palette.top + 5});
}

TEST_F(ImportDropTest, TheUserSelectsAreasOnlyComponentsOnlyOrOneScenario)
{
    Start();
    const HTREEITEM scenario = ListSource();
    using Labels = std::vector<CString>;
    Click(PaletteItem(Palette().GetRootItem(), "FEED PUMP"), Qt::NoModifier);
    Click(PaletteItem(Palette().GetRootItem(), "STRIPPER"), Qt::ControlModifier);
    EXPECT_EQ(SelectedLabels(), (Labels {"FEED PUMP", "STRIPPER"}));
    Click(PaletteItem(Palette().GetRootItem(), kMainArea), Qt::ControlModifier);
    EXPECT_EQ(SelectedLabels(), Labels {kMainArea}) << "an area leaves the components";
    Click(PaletteItem(Palette().GetRootItem(), "Utilities Area"), Qt::ControlModifier);
    EXPECT_EQ(SelectedLabels(), (Labels {kMainArea, "Utilities Area"}));
    Click(scenario, Qt::ControlModifier);
    EXPECT_EQ(SelectedLabels(), Labels {"BaseCase"}) << "a scenario goes alone";
}

TEST_F(ImportDropTest, AUnitsMismatchShowsItsMessageAndImportsNothing)
{
    // The same custom unit with another factor in the source's standard basis.
    for (const auto& [project, factor] : {std::pair{"Open", "2.5004"}, std::pair{"Source", "2.5014"}}) {
        CvlProjectConfigItem item(0, 2234, platform::PathJoin(Stored(project), "std").c_str(), nullptr, "Source",
                                  nullptr, nullptr, 1);
        ASSERT_TRUE(item.IsValid());
        ASSERT_TRUE(item.SetValue("Custom Length", "1\nM"));
        ASSERT_TRUE(item.SetValue("Custom Length Factor", factor));
        ASSERT_TRUE(item.Commit());
        _vl_ld_34(platform::PathJoin(Stored(project), "std").c_str());
    }
    Start();
    const HTREEITEM project = PaletteItem(Palette().GetRootItem(), "Source");
    Palette().ListScenarios(project);
    const HTREEITEM scenario = Palette().GetChildItem(project);
    Select({scenario});
    const int before = ComponentCount(kMainArea);
    StartDrag(scenario);
    m_dialogs->AnswerNextBox(IDOK);
    DropOn(OnTreeItem(Tree().FindItem(AreaId(kMainArea))));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Unable to import the selected scenario.  The Units of Measure for this "
                                          "project are not the same as the Units of Measure in the current project.");
    EXPECT_EQ(m_dialogs->Boxes()[0].caption, "Import Error");
    EXPECT_EQ(ComponentCount(kMainArea), before);
}

TEST_F(ImportDropTest, AProtectedScenarioAsksItsPasswordAndARefusalImportsNothing)
{
    security::Record record;
    admin_read_security_record(Stored("Source").c_str(), "projinfo", record);
    record[security::kPassword] = pwd_hash_password("Secret");
    ASSERT_EQ(admin_write_security_record(Stored("Source").c_str(), "projinfo", record), 1);
    Start();
    const HTREEITEM project = PaletteItem(Palette().GetRootItem(), "Source");
    Palette().ListScenarios(project);
    const HTREEITEM scenario = Palette().GetChildItem(project);
    Select({scenario});
    CStrList areasBefore;
    CvlProject(0, "Open", "BaseCase").GetAreas(areasBefore);
    StartDrag(scenario);
    m_dialogs->AnswerNextDialog(0);   // the password prompt is cancelled
    DropOn(OnTreeItem(Tree().FindItem(AreaId(kMainArea))));
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u) << "the password was asked";
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << "no question after a refusal";
    CStrList areasAfter;
    CvlProject(0, "Open", "BaseCase").GetAreas(areasAfter);
    EXPECT_EQ(areasAfter.GetCount(), areasBefore.GetCount());
}

} // namespace
