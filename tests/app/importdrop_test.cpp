// Dragging from the projects palette into the open project through the main frame: components
// dropped on an area land there as the import settings say, the question and the units check
// can stop a drop with nothing changed, a window that takes no drop changes nothing, and a
// protected scenario asks its password first.
#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "diagrams/pfddoc.h"
#include "diagrams/vlview.h"
#include "explorer/ZOVLstVw.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovtestview.h"
#include "explorer/zovviews.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "palettes/ImportPalette.h"
#include "palettes/importpalettehost.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "project/projectsecurity.h"
#include "resources/resource_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/input_events.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractScrollArea>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Serves as the label looked up in the trees and as the object name passed to GetEquipment, so the
// sample must use one text for both.
constexpr const char* kMainArea = "Main Area";
constexpr const char* kUtilitiesArea = "Utilities Area";

// Each test starts from two identical copies of the sample: "Open" becomes the open project and
// "Source" is what gets dragged. A test first makes its changes to stored files or document
// templates, then calls Start(), then lists the source scenario and drags from it.
class ImportDropTest : public ::testing::Test
{
protected:
    // Only files and the current project names are prepared here. The frame waits for Start(),
    // which leaves a test room to alter the stored projects before they are opened.
    void SetUp() override
    {
        PrepareMainFrameResources();
        // These settings are reached through free functions and do not belong to the fixture, so a
        // new fixture object would not clear what an earlier test left in them.
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        StoreSample("Open");
        StoreSample("Source");
    }
    void TearDown() override
    {
        // This also runs after a failed assertion, when the frame may never have been made.
        // Shell() is reached through the frame, so the project has to be closed before the window
        // is destroyed.
        if (m_frame && IsWindow(m_frame->m_hWnd)) {
            if (Shell().IsProjectOpen())
                Shell().CloseProject(0);
            m_frame->DestroyWindow();
        }
        for (POSITION position = m_app.GetFirstDocTemplatePosition(); position;)
            m_app.GetNextDocTemplate(position)->CloseAllDocuments(FALSE);
        // The frame's window is gone by now, so the application must not keep a pointer to it.
        m_app.m_pMainWnd = nullptr;
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    static std::string Stored(const char* project)
    {
        // The path is worked out on each call. Tests append "proj" or "std" to reach a file of the
        // scenario, or pass the directory itself to the security record functions.
        return platform::PathJoin(projmodel::ArchiveDir(), project, "BaseCase");
    }
    static void StoreSample(const char* project)
    {
        // Both projects come from the same sample, so a component dragged from "Source" meets one
        // of the same name in "Open". The import settings test depends on that clash.
        ASSERT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase"), Stored(project)));
    }

    // The project's component list and the process flow diagram open as the program opens them.
    void AddListAndDiagramTemplates()
    {
        // Call this before Start(): the component list test expects its list view to exist as soon
        // as the project has been opened.
        m_app.AddDocTemplate(new CMultiDocTemplate(resources::IDR_PROJECT_TYPE, RUNTIME_CLASS(CZovtestDoc),
                                                   RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CZovtestView)));
        m_app.AddDocTemplate(CreatePfdDocTemplate());
    }
    // The first open view of the kind.
    template <class View>
    View* OpenView()
    {
        // Goes through templates, then their documents, then their views, and lets dynamic_cast
        // pick the kind. The result is null when no such view is open, so callers assert on it
        // before use.
        for (POSITION templates = m_app.GetFirstDocTemplatePosition(); templates;) {
            CDocTemplate* docTemplate = m_app.GetNextDocTemplate(templates);
            for (POSITION documents = docTemplate->GetFirstDocPosition(); documents;) {
                CDocument* document = docTemplate->GetNextDoc(documents);
                for (POSITION views = document->GetFirstViewPosition(); views;)
                    if (auto* view = dynamic_cast<View*>(document->GetNextView(views)))
                        return view;
            }
        }
        return nullptr;
    }
    // The stored project's areas put in report groups: area, group title and number.
    void GroupStoredAreas(const char* project, const std::vector<std::tuple<const char*, const char*, int>>& groups)
    {
        // The stored file is edited directly, so this belongs before Start() opens the project.
        const std::string file = platform::PathJoin(Stored(project), "proj");
        {
            // The inner block ends the life of the project object before _vl_ld_34 is called on
            // the same file. Each area object points to this project and is destroyed first, at
            // the end of its loop pass.
            CvlProject stored(0, CvlProject::OnFile{file});
            ASSERT_TRUE(stored.IsValid());
            for (const auto& [area, title, number] : groups) {
                CvlProjectObject object(area, 0, &stored);
                ASSERT_TRUE(object.IsValid()) << area;
                ASSERT_TRUE(object.SetValue("ArReportGroupTitle", title));
                ASSERT_TRUE(object.SetValue("ArReportGroupNumber", std::to_string(number).c_str()));
                ASSERT_TRUE(object.Commit());
            }
        }
        _vl_ld_34(file.c_str());
    }

    // The main frame with its palettes and trees, the project "Open" open and shown.
    void Start()
    {
        // The frame comes first because Shell(), Palette() and Tree() all go through it. The
        // palettes must exist before the bars are docked, and the project must be open before its
        // views and tree are used.
        m_frame = LoadMainFrame(m_app);
        m_frame->InitWorkspaceManager();
        m_frame->ShowWithSavedState(1, SW_SHOWNORMAL);
        // Drops are aimed at screen points computed from window and item rectangles, so the
        // windows need a real size.
        m_frame->MoveWindow(0, 0, 1200, 800);
        Shell().CreatePalettes();
        m_frame->DockControlBars();
        ASSERT_EQ(Shell().OpenProjectByName("Open", "BaseCase", nullptr), 1);
        // Views are created only when opening the project has not already made an active project
        // view.
        if (!Shell().GetActiveProjectView()) {
            ASSERT_TRUE(Shell().CreateWorkspaceViews());
        }
        Shell().SelectProjectView();
        // AreaId() gives 0 while the tree has no node for the area, and then the tree is filled by
        // hand. One list passes through the area and component calls into the queue, and the flush
        // comes before anything looks for items.
        if (!Tree().FindItem(AreaId(kMainArea))) {
            CIdList shown;
            ZovShell::TreeOps::GetAreaIds(Shell(), shown);
            Shell().GetComponentIds(&shown);
            ZovShell::TreeOps::QueueAddedList(Shell(), &shown);
            Shell().FlushTreeChanges();
        }
        // Gives pending window events a turn before a test reads item positions.
        velmar_test::RunEventsFor(50);
        Palette().InitImportTree(FALSE);
    }
    // These three accessors dereference without a check, so they are valid only after Start() has
    // made the frame and its project view.
    ZovShell& Shell() { return *m_frame->GetShell(); }
    CZOVProjView& Tree() { return *Shell().GetActiveProjectView(); }
    CImportPalette& Palette() { return *m_frame->GetProjectsPalette(); }

    // Compares the whole display name, and skips ids that have no tree node or no name. An unknown
    // area gives 0.
    DWORD_PTR AreaId(const char* shown)
    {
        CIdList areas;
        ZovShell::TreeOps::GetAreaIds(Shell(), areas);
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
        // Only direct children are listed, in tree order, so back() is the last item shown under
        // the area. A missing area and an area without children both give an empty list.
        const HTREEITEM item = Tree().FindItem(AreaId(area));
        for (HTREEITEM child = item ? Tree().GetChildItem(item) : nullptr; child; child = Tree().GetNextSiblingItem(child))
            texts.push_back(Tree().GetItemText(child).str());
        return texts;
    }
    static std::vector<std::string> Names(const CStrList& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i).str());
        return names;
    }
    // The components of the open project's area, from its project file.
    std::vector<std::string> Components(const char* area)
    {
        // A new project object is made for every call, apart from the one the shell holds, so the
        // result tells what was stored and not what the tree shows. The list outlives that
        // temporary object.
        CStrList components;
        CvlProject(0, "Open", "BaseCase").GetEquipment(components, area);
        return Names(components);
    }
    int ComponentCount(const char* area) { return static_cast<int>(Components(area).size()); }
    // The open project's areas (object names).
    std::vector<std::string> Areas()
    {
        CStrList areas;
        CvlProject(0, "Open", "BaseCase").GetAreas(areas);
        return Names(areas);
    }
    // What is in after and not in before.
    static std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& after)
    {
        // Compares by name and keeps the order of the second list: {A, B} against {A, B, C} gives
        // {C}. Names that disappeared are not reported, so tests compare the whole list where an
        // area must stay unchanged.
        std::vector<std::string> added;
        for (const std::string& name : after)
            if (std::find(before.begin(), before.end(), name) == before.end())
                added.push_back(name);
        return added;
    }
    // The first item of the project tree whose text holds the text.
    HTREEITEM TreeItemShowing(HTREEITEM from, const std::string& text)
    {
        // Checks an item, then everything below it, then its next sibling. A partial match is
        // enough, unlike in PaletteItem(), so a group is found even if its label carries more than
        // the title. A null start ends the recursion.
        for (HTREEITEM item = from; item; item = Tree().GetNextSiblingItem(item)) {
            if (Tree().GetItemText(item).str().find(text) != std::string::npos)
                return item;
            if (HTREEITEM below = TreeItemShowing(Tree().GetChildItem(item), text))
                return below;
        }
        return nullptr;
    }
    static POINT CenterOf(CWnd& window)
    {
        RECT shown {};
        window.GetWindowRect(&shown);
        return POINT {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    }
    // Drags the items and drops them at the screen point, answering Yes to the question.
    void DragAndDrop(const std::vector<HTREEITEM>& items, POINT screen)
    {
        // The answer has to be queued before DropOn(), because the question is asked and answered
        // inside that call. The press lands on the first item, which is part of the selection, so
        // the others are dragged with it.
        Select(items);
        StartDrag(items.front());
        m_dialogs->AnswerNextBox(IDYES);
        DropOn(screen);
    }

    HTREEITEM PaletteItem(HTREEITEM from, const std::string& text)
    {
        // Takes the first item whose whole text matches, parents before children. Areas and
        // components are looked up only after ListSource() has listed them.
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
        // Listing goes level by level: the project's scenarios first, then the content of the
        // scenario. Look items up again after calling this, as the tests do, and do not keep older
        // handles.
        const HTREEITEM project = PaletteItem(Palette().GetRootItem(), "Source");
        EXPECT_NE(project, nullptr);
        Palette().ListScenarios(project);
        // The first child is enough, since SetUp() stores only "BaseCase" under this project.
        const HTREEITEM scenario = Palette().GetChildItem(project);
        EXPECT_TRUE(Palette().ListScenarioOf(scenario));
        return scenario;
    }
    void Select(const std::vector<HTREEITEM>& items)
    {
        // Sets the selection directly, without mouse events, so a test can select an area together
        // with components, a mix that clicking does not produce.
        ASSERT_FALSE(items.empty());
        Palette().SelectItem(items.front());
        for (HTREEITEM item : items)
            Palette().SetItemSelected(item, TRUE);
    }

    // Where the palette's items are: its tree's viewport.
    QWidget* PaletteItemsWidget()
    {
        // A Qt scroll area receives mouse input on its viewport, and item coordinates are relative
        // to that. The widget itself is used when it is no scroll area.
        QWidget* tree = platform::InputWidget(Palette());
        auto* area = qobject_cast<QAbstractScrollArea*>(tree);
        return area ? area->viewport() : tree;
    }
    // A mouse event where the palette's items are, one step later than the last.
    void SendToItems(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons down,
                     Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        // The button argument is the one that changed and is NoButton for a move, while down holds
        // the buttons still pressed after the event. sendEvent() returns only when the event has
        // been handled, so a drop is complete once the release has been sent.
        QWidget* target = PaletteItemsWidget();
        QMouseEvent event(type, at, at, target->mapToGlobal(at), button, down, held);
        event.setTimestamp(m_time += 50);
        QApplication::sendEvent(target, &event);
    }
    // A point on the item's label, a new press's time away from the last event.
    QPointF LabelPoint(HTREEITEM item)
    {
        RECT label {};
        // Scrolling moves the items, so the item is made visible before its rectangle is read.
        Palette().EnsureVisible(item);
        EXPECT_TRUE(Palette().GetItemRect(item, &label, TRUE));
        // Keeps a press from counting as the second half of a double click. From a time of 0 the
        // first press is stamped 1050, and a press that follows an event at 1100 is stamped 2150.
        m_time += 1000;
        return QPointF(label.left + 6, (label.top + label.bottom) / 2);
    }
    // Presses on the item's label and moves away with the button down, as a user starts a drag.
    void StartDrag(HTREEITEM item)
    {
        const QPointF at = LabelPoint(item);
        SendToItems(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // Six small moves end 30 pixels right and 6 down, far enough to count as a drag. The
        // button stays down, so a DropOn() must follow to end it.
        for (int step = 1; step <= 6; ++step)
            SendToItems(QEvent::MouseMove, at + QPointF(5 * step, step), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(Palette().IsDragging());
    }
    // A click on the item's label with the modifier keys held.
    void Click(HTREEITEM item, Qt::KeyboardModifiers held)
    {
        // Press and release share one point, with no move between them, so no drag begins.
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
    POINT OnTreeItem(HTREEITEM item)
    {
        // The rectangle is in the tree's client coordinates, but DropOn() expects a screen point,
        // hence the conversion.
        RECT label {};
        Tree().EnsureVisible(item);
        EXPECT_TRUE(Tree().GetItemRect(item, &label, TRUE));
        POINT at {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        ::ClientToScreen(Tree().m_hWnd, &at);
        return at;
    }
    // The palette's items hold the mouse since the drag began: the move to the screen point and
    // the release there come to them, in their own coordinates, as the display's grab sends them.
    void DropOn(POINT screen)
    {
        // The point usually lies outside the palette, so the mapped coordinates may be negative or
        // larger than the widget.
        const QPointF at = PaletteItemsWidget()->mapFromGlobal(QPointF(screen.x, screen.y));
        // The move comes before the release so that the palette has seen the pointer over the
        // target when the button goes up.
        SendToItems(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        SendToItems(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // Members are destroyed in reverse order, so the sandbox outlives the dialogs script and the
    // application that work inside it.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    // Set by Start() and ended through DestroyWindow() in TearDown(); nothing here deletes it.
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
    // All cases share one open project, so their order matters. The area shows 3 items at first,
    // then 4, 5, 5 and 6. The last case is offered "FEED PUMP (3)" because the first one already
    // left a "FEED PUMP (2)".
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "defaults");
        // All three values are reset so that the setting of the previous case does not carry over.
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
        // Boxes() keeps those of the earlier cases, so the new question is counted from here.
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
    // The handles serve both drags, since the refused drop leaves the palette's items as they
    // were.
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
    // A refused drop must also clear the mark on the item under the pointer.
    EXPECT_EQ(Tree().GetDropHilightItem(), nullptr);

    m_dialogs->AnswerNextBox(IDYES);
    Select(three);
    StartDrag(three[0]);
    ASSERT_EQ(Palette().GetDraggedLabels().size(), 3u);
    DropOn(OnTreeItem(Tree().FindItem(AreaId(kMainArea))));
    // The count covers the whole test: one box for the refused drop and one for the accepted drop.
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
    // A point just inside the palette's own corner, so the release is over a window that is no
    // target.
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
    // Ends the second drag where nothing is taken, so no answer needs to be queued and no drag is
    // left running at teardown.
    DropOn(POINT {palette.left + 5, palette.top + 5});
}

TEST_F(ImportDropTest, TheUserSelectsAreasOnlyComponentsOnlyOrOneScenario)
{
    Start();
    const HTREEITEM scenario = ListSource();
    using Labels = std::vector<CString>;
    // The plain click starts a new selection. Control then extends it while the kind stays the
    // same, and replaces it when an item of another kind is clicked.
    Click(PaletteItem(Palette().GetRootItem(), "FEED PUMP"), Qt::NoModifier);
    Click(PaletteItem(Palette().GetRootItem(), "STRIPPER"), Qt::ControlModifier);
    // The extra parentheses keep the macro from splitting its argument at the comma, which braces
    // do not prevent.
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
        // Both projects get the same unit text and only the factors differ, by 0.001, so the
        // mismatch must come from comparing the values.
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
    // The single expected box is the error message. The usual import question must not follow it,
    // as the count below checks.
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
    // The record is read first and written back with only the password replaced, so its other
    // entries are kept. It holds the hash, not the plain text.
    admin_read_security_record(Stored("Source").c_str(), "projinfo", record);
    record[security::kPassword] = pwd_hash_password("Secret");
    ASSERT_EQ(admin_write_security_record(Stored("Source").c_str(), "projinfo", record), 1);
    Start();
    const HTREEITEM project = PaletteItem(Palette().GetRootItem(), "Source");
    Palette().ListScenarios(project);
    const HTREEITEM scenario = Palette().GetChildItem(project);
    Select({scenario});
    CStrList areasBefore;
    // Areas are counted here, because importing a whole scenario would bring areas and not just
    // components.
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

TEST_F(ImportDropTest, ComponentsDroppedOnTheComponentListAskOnceAndLandInTheAreaSelectedInTheTree)
{
    AddListAndDiagramTemplates();
    Start();
    CZOVListView* list = OpenView<CZOVListView>();
    ASSERT_NE(list, nullptr);
    // "Utilities Area" is chosen because the drum and the pump sit in "Main Area" in the sample.
    // Finding them here shows that the tree's selection decides, not the area they came from.
    Tree().SelectItem(Tree().FindItem(AreaId(kUtilitiesArea)));
    ListSource();
    const std::vector<std::string> main = Components(kMainArea), utilities = Components(kUtilitiesArea);
    DragAndDrop({PaletteItem(Palette().GetRootItem(), "FEED DRUM"), PaletteItem(Palette().GetRootItem(), "FEED PUMP"),
                 PaletteItem(Palette().GetRootItem(), "STRIPPER")},
                CenterOf(*list));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "3 Components will be imported.  Do you want to continue?");
    EXPECT_EQ(Added(utilities, Components(kUtilitiesArea)).size(), 3u) << "all in the area selected in the tree";
    EXPECT_EQ(Components(kMainArea), main);
}

TEST_F(ImportDropTest, ADropOnTheFlowDiagramPassesItsLogicalPointAndLandsInTheSelectedArea)
{
    AddListAndDiagramTemplates();
    Start();
    ASSERT_EQ(ZovShell::ViewOps::OpenPfd(Shell()), 1);
    CZOVPFDView* diagram = OpenView<CZOVPFDView>();
    ASSERT_NE(diagram, nullptr);
    // Zooming pulls the logical point away from the device point. The check below requires more
    // than 20 units between them, or passing the wrong one could go unnoticed.
    diagram->SetZoom(2.0f);
    Tree().SelectItem(Tree().FindItem(AreaId(kMainArea)));
    const POINT screen = CenterOf(*diagram);
    POINT device = screen;
    ::ScreenToClient(diagram->m_hWnd, &device);
    POINT logical {};
    vl_device_to_logical(diagram, device, logical);
    ASSERT_GT(std::abs(logical.x - device.x) + std::abs(logical.y - device.y), 20) << "the points tell apart";

    // The target is asked for directly because the stored project is only checked for the new
    // component, not for its position. The real drop below uses the same screen point.
    const std::optional<ImportDropTarget> target = MakeImportPaletteHost(Shell())->FindDropTarget(screen);
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(target->hasPosition);
    EXPECT_EQ(target->position[0], logical.x);
    EXPECT_EQ(target->position[1], logical.y);
    EXPECT_EQ(target->area, kMainArea) << "the area selected in the tree";

    ListSource();
    const std::vector<std::string> before = Components(kMainArea);
    DragAndDrop({PaletteItem(Palette().GetRootItem(), "FEED PUMP")}, screen);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(Added(before, Components(kMainArea)).size(), 1u);
}

TEST_F(ImportDropTest, OnAReportGroupAnAreaJoinsTheGroupAndAComponentGoesToItsFirstArea)
{
    GroupStoredAreas("Open", {{kMainArea, "Process", 1}, {kUtilitiesArea, "Offsites", 2}});
    Start();
    // The groups were stored before Start(), and this confirms that the grouped kind of tree was
    // made. The steps below need its group items.
    ASSERT_NE(dynamic_cast<CZOVRGProjView*>(&Tree()), nullptr) << "the project tree shows the report groups";
    // Looked up anew for each use, since the first import changes the tree and could leave an old
    // handle stale.
    const auto offsites = [this] { return TreeItemShowing(Tree().GetRootItem(), "Offsites"); };
    ASSERT_NE(offsites(), nullptr);

    ListSource();
    const std::vector<std::string> areas = Areas();
    DragAndDrop({PaletteItem(Palette().GetRootItem(), kMainArea)}, OnTreeItem(offsites()));
    const std::vector<std::string> addedAreas = Added(areas, Areas());
    ASSERT_EQ(addedAreas.size(), 1u);
    {
        CvlProject project(0, "Open", "BaseCase");
        const CvlProjectObject area(addedAreas[0].c_str(), 0, &project);
        CString title, number;
        EXPECT_TRUE(area.GetValue("ArReportGroupTitle", title));
        EXPECT_TRUE(area.GetValue("ArReportGroupNumber", number));
        EXPECT_EQ(title, "Offsites");
        EXPECT_EQ(std::atoi(number.c_str()), 2);
    }

    ListSource();
    // Taken again after the area import. "Offsites" now holds "Utilities Area" and the imported
    // area, so the pump's landing place shows that the first of the two is used.
    const std::vector<std::string> main = Components(kMainArea), utilities = Components(kUtilitiesArea);
    DragAndDrop({PaletteItem(Palette().GetRootItem(), "FEED PUMP")}, OnTreeItem(offsites()));
    EXPECT_EQ(Added(utilities, Components(kUtilitiesArea)).size(), 1u) << "the group's first area takes it";
    EXPECT_EQ(Components(kMainArea), main);
}

} // namespace
