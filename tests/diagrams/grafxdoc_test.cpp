// The graphics document base: the edit gate and its hooks, undo and redo of geometry, the item
// hooks with their progress, finding components by project object, regrouping, replacing a
// link's line, the pages and the page set-up command, and the message before its contents go.
#include "grafxdoc_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRCOMP.h"
#include "diagram/Grverts.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/SKGLBLS.h"
#include "diagram/STRCTACT.h"

#include "imports/list/idlist.h"
#include "platform/afxres.h"
#include "platform/dialogservice.h"
#include "platform/framewnd.h"
#include "platform/printinfo.h"
#include "platform/winapp.h"
#include "tests/platform/qt_test_env.h"

#include <functional>
#include <sstream>

namespace {

// An action of the connect-link kind that only notes that it ran.
class ConnectProbe : public SK_Action
{
public:
    // The flag is borrowed from the caller and written through on execution. An allowed probe
    // stays in the history, so it must not be executed again once the caller's flag is out of
    // scope.
    ConnectProbe(SK_View* view, SK_CompList* list, bool* ran) : SK_Action(view, list), m_ran(ran) {}
    // The document picks the hook by this id: the connect rows of the gate table expect
    // PrepareConnect to be asked because the probe answers 31033.
    int GetTextId() const override { return 31033; }
    // The drawing is left as it was, so the flag is the only sign that the probe got past the
    // gate.
    void Execute() override { *m_ran = true; }

private:
    bool* m_ran;
};

// The drawing as text: each top-level component's bounds.
std::string Drawing(SK_Composite* root)
{
    std::ostringstream text;
    // GetNext returns the component at pos and moves pos on; pos becomes null after the last one,
    // so an empty root gives an empty string. Only the top level is walked, and a group counts as
    // one rectangle.
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        const CRect b = root->GetNext(pos)->GetBounds();
        text << "[" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "]";
    }
    return text.str();
}

// One row of the gate table: how to build an action, what the document's hooks answer, and what
// must then be seen in the drawing, the history and the hook record.
struct GateCase
{
    const char* name;
    // Builds the action only when called, because each row gets a fresh document and view, and an
    // action made earlier would point at a view that is gone.
    std::function<SK_Action*(GrafxDocTest&, SK_Component* first, bool* ran)> make;
    int answer;
    bool executed;
    bool logged;
    // The hooks expected in order. An empty list means the document was not asked at all.
    std::vector<std::string> hooks;
};

using Gate = GrafxDocTest;

TEST_F(Gate, EachKindAsksItsHookAndARefusedActionNeitherRunsNorStays)
{
    // Wraps a component in a heap list of its own, which is passed on to the action's constructor.
    auto one = [](SK_Component* c) { return new SK_CompList(c); };
    const GateCase cases[] = {
        {"cut refused", [&](auto& t, auto* c, bool*) { return new SK_CutAct(t.view.get(), one(c)); }, 0, false, false, {"delete"}},
        {"cut allowed", [&](auto& t, auto* c, bool*) { return new SK_CutAct(t.view.get(), one(c)); }, 1, true, true, {"delete"}},
        {"delete refused", [&](auto& t, auto* c, bool*) { return new SK_DeleteAct(t.view.get(), one(c)); }, 0, false, false, {"delete"}},
        {"delete allowed", [&](auto& t, auto* c, bool*) { return new SK_DeleteAct(t.view.get(), one(c)); }, 1, true, true, {"delete"}},
        {"paste refused", [](auto& t, auto*, bool*) { return new SK_PasteAct(t.view.get(), new SK_CompList(new BoxComp(50, 0, 60, 10))); }, 0, false, false, {"paste"}},
        {"paste allowed", [](auto& t, auto*, bool*) { return new SK_PasteAct(t.view.get(), new SK_CompList(new BoxComp(50, 0, 60, 10))); }, 1, true, true, {"paste"}},
        {"connect refused", [&](auto& t, auto* c, bool* ran) { return new ConnectProbe(t.view.get(), one(c), ran); }, 0, false, false, {"connect"}},
        {"connect allowed", [&](auto& t, auto* c, bool* ran) { return new ConnectProbe(t.view.get(), one(c), ran); }, 1, true, true, {"connect"}},
        {"move", [&](auto& t, auto* c, bool*) { auto* a = new SK_MoveAct(one(c), 5, 0); a->SetView(t.view.get()); return a; }, 0, true, true, {"geometry"}},
        {"scale", [&](auto& t, auto* c, bool*) { auto* a = new SK_ScaleAct(one(c), 2, 2, 0); a->SetView(t.view.get()); return a; }, 0, true, true, {"geometry"}},
        {"move without effect", [](auto& t, auto*, bool*) { return new SK_MoveAct(t.view.get(), 5, 0); }, 1, false, false, {}},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each row first takes down the current
        // document and then builds a new one, with empty hooks and history. The last row's
        // document is left to the framework's own TearDown.
        TearDown();
        SetUp();
        SK_Component* first = Item(0, 1);
        Item(20, 2);
        document->answer = c.answer;
        // Taken after both items are placed and before the action exists, so a later difference
        // can only come from DoAction.
        const std::string before = Drawing(document->GetRoot());
        bool ran = false;
        const BOOL answered = document->DoAction(c.make(*this, first, &ran));
        // The comparison binds tighter than the "or": a row counts as executed if the drawing
        // changed or the probe set its flag. A move by 5 shows in the bounds, while an allowed
        // connect shows only in the flag.
        EXPECT_EQ(Drawing(document->GetRoot()) != before || ran, c.executed);
        EXPECT_EQ(Done(), c.logged ? 1u : 0u);
        EXPECT_EQ(document->hooks, c.hooks);
        // FALSE is expected only when a hook was asked and refused. "cut refused" has answer 0,
        // one hook and no execution, so it gives FALSE. "move" also has answer 0 but runs, as its
        // geometry hook is no gate, so it gives TRUE. "move without effect" does nothing, yet with
        // no hook asked it still gives TRUE.
        EXPECT_EQ(answered != FALSE, c.executed || c.answer != 0 || c.hooks.empty());
    }
}

TEST_F(Gate, AReplaceHandsTheItemOnSoTheNewComponentIsFoundByItsObject)
{
    SK_Component* old = Item(0, 42);
    // The temporary list is freed at the end of this statement, so it serves only to hand the
    // component over to the selection.
    view->GetSelection()->AddAll(std::make_unique<SK_CompList>(old).get());
    auto* replacement = new BoxComp(30, 0, 40, 10);
    auto* replace = new SK_ReplaceAct(view.get(), replacement);
    // The action takes what it will replace from the view's selection, so the old item has to be
    // selected before this call, and this call has to come before DoAction.
    replace->TakeSelection();
    document->DoAction(replace);
    // The old box carried 42 as well, so this holds only if the search no longer meets it in the
    // drawing.
    EXPECT_EQ(document->FindComponentByObjectId(42), replacement);
    EXPECT_EQ(document->geometryKinds, std::vector<int>{31045});
    EXPECT_NE(replacement->GetUserData(), nullptr);
    EXPECT_NE(replacement->GetUserData(), old->GetUserData()) << "a copy, not the same record";
}

TEST_F(Gate, UndoAndRedoOfAMoveEachTellTheDocumentOnceWithTheGeometryShown)
{
    SK_Component* box = Item(0, 7);
    document->watched = box;
    auto* move = new SK_MoveAct(new SK_CompList(box), 5, 0);
    // This constructor takes no view, so the action is given one before it is run.
    move->SetView(view.get());
    document->DoAction(move);
    Command(ID_EDIT_UNDO);   // undo
    Command(ID_EDIT_REDO);   // redo
    EXPECT_EQ(document->geometryKinds, (std::vector<int>{31041, 31041, 31041}));
    // Checked with ASSERT because the lines below index three entries; a missing hook call would
    // otherwise read past the end.
    ASSERT_EQ(document->watchedBounds.size(), 3u);
    const CRect moved = document->watchedBounds[0];
    CRect undone = moved;
    // The expected rectangle is derived from the noted one, not from the box's coordinates: the
    // move added 5 to left and right, so the undone state lies 5 back. A hook called before the
    // undo took effect would note the moved bounds here.
    undone.OffsetRect(-5, 0);
    EXPECT_EQ(document->watchedBounds[1], undone) << "the undone move is shown";
    EXPECT_EQ(document->watchedBounds[2], moved);
}

TEST_F(Gate, ARedoThatIsRefusedStaysInTheHistory)
{
    SK_Component* box = Item(0, 7);
    document->DoAction(new SK_DeleteAct(view.get(), new SK_CompList(box)));
    Command(ID_EDIT_UNDO);
    // Set only after the delete and its undo, so that the redo is the one step that meets a
    // refusal.
    document->answer = 0;
    Command(ID_EDIT_REDO);   // the redo is refused; the undone delete must not be freed
    EXPECT_EQ(RootCount(), 1);
    document->answer = 1;
    // Works only if the refused redo left the action on the undone list; the same delete now runs
    // and empties the root.
    Command(ID_EDIT_REDO);
    EXPECT_EQ(RootCount(), 0);
}

// ---------------------------------------------------------------- item hooks

TEST_F(GrafxDocTest, ListsOfAddedItemsShowThePleaseWaitShareAndReachTheDerivedHook)
{
    CIdList ids;
    for (DWORD_PTR id : {7, 8, 9})
        ids.AddTail(id);
    EXPECT_TRUE(document->OnObjectsAdded(&ids));
    EXPECT_EQ(document->added, (std::vector<DWORD_PTR>{7, 8, 9}));
    using P = GateDoc::Progress;
    // The shares are cut to whole percent: 1 of 3 is 33, 2 of 3 is 66, 3 of 3 is 100. The derived
    // hook reads them itself, so the first item already sees 33: the display is advanced before
    // the hook is called, not after.
    EXPECT_EQ(document->progress,
              (std::vector<P>{{33, 4, "Please wait..."}, {66, 4, "Please wait..."}, {100, 4, "Please wait..."}}));
    EXPECT_EQ(status_last_text().str(), "Ready") << "done, outside a progress run of the caller's";
    // Inside the caller's run the caller ends the display.
    status_init("Loading");
    EXPECT_TRUE(document->OnObjectsAdded(&ids));
    EXPECT_EQ(status_last_text().str(), "Please wait...");
    status_close();
    // A null list is answered with FALSE by all three list hooks.
    EXPECT_FALSE(document->OnObjectsAdded(nullptr));
    EXPECT_FALSE(document->OnObjectsUpdated(nullptr));
    EXPECT_FALSE(document->OnObjectsDeleted(nullptr));
    EXPECT_TRUE(document->OnObjectsDeleted(&ids));
}

TEST_F(GrafxDocTest, ComponentsAreFoundByTheirNonzeroObjectIdAtAnyDepth)
{
    // Item attaches a VL_ItemInfo only for a nonzero id, so this box gets none and the searches
    // have to pass over it.
    Item(0, 0);   // a record without object
    document->GetRoot()->AddTail(new BoxComp(20, 0, 30, 10));   // plain drawing
    auto* group = new SK_Composite;
    auto* nested = new BoxComp(40, 0, 50, 10);
    nested->SetUserData(new VL_ItemInfo(0, "nested", 5));
    group->AddTail(nested);
    document->GetRoot()->AddTail(group);
    SK_Component* nine = Item(60, 9);

    EXPECT_EQ(document->FindComponentByObjectId(5), nested);
    EXPECT_EQ(document->FindComponentByObjectId(0), nullptr);
    EXPECT_EQ(document->FindComponentByObjectId(6), nullptr);

    CIdList ids;
    // The ids are put in against the drawing order, 9 before 5, so the order of the result shows
    // which of the two is followed. The 0 must add nothing, which leaves two components found.
    ids.AddTail(9);
    ids.AddTail(5);
    ids.AddTail(0);
    SK_CompList found;
    EXPECT_TRUE(document->CollectComponentsByObjectIds(&ids, &found));
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(found.GetHeadComponent(), nested);   // in drawing order
    EXPECT_EQ(found.GetTailComponent(), nine);
    EXPECT_FALSE(document->CollectComponentsByObjectIds(nullptr, &found));
}

TEST_F(GrafxDocTest, RegroupingKeepsTheItemOnTheNewCompositeAsTwoUndoableSteps)
{
    auto* block = new SK_Composite;
    block->AddTail(new BoxComp(0, 0, 10, 10));
    block->AddTail(new BoxComp(20, 0, 30, 10));
    block->SetUserData(new VL_ItemInfo(0, "B1", 11));
    document->GetRoot()->AddTail(block);
    auto* pin = new BoxComp(40, 0, 45, 5);
    document->GetRoot()->AddTail(pin);

    // Without a block there is nothing to regroup: the answer is null and the pin stays where it
    // is, ready for the real call.
    EXPECT_EQ(document->RegroupWithComponent(nullptr, pin), nullptr);
    SK_Composite* regrouped = document->RegroupWithComponent(block, pin);
    ASSERT_NE(regrouped, nullptr);
    EXPECT_NE(regrouped, block);
    // The block's two boxes and the pin now lie side by side in one new composite; the pin is not
    // wrapped around the old block, which would give a count of 2.
    EXPECT_EQ(regrouped->GetCount(), 3);
    EXPECT_EQ(RootCount(), 1);
    EXPECT_EQ(document->FindComponentByObjectId(11), regrouped);
    // The record has left the old composite, so object 11 belongs to one component only.
    EXPECT_EQ(block->GetUserData(), nullptr);
    EXPECT_EQ(Done(), 2u);
    EXPECT_TRUE(document->hooks.empty()) << "no gate hook for the regrouping";
}

TEST_F(GrafxDocTest, ALinksLineIsReplacedInItsOldAttributesWithItsEndsOnItsPins)
{
    CPen* solid = SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1);
    auto* from = new SK_PinComp(0, 0, solid);
    auto* to = new SK_PinComp(40, 10, solid);
    const POINT first[] = {{0, 0}, {40, 10}};
    auto* link = new SK_LinkComp(first, 2, SK_Document::GetDefaultGraphic());
    // A pen unlike the pins' pen, so that finding it on the link after the replacement proves it
    // was carried over. The later check compares pointers and so relies on the catalog giving the
    // same pen for the same arguments.
    link->GetLineGraphic()->SetPen(SK_Document::GetSharedCatalog()->GetPen(0, 3));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (SK_Component* c : {static_cast<SK_Component*>(from), static_cast<SK_Component*>(to), static_cast<SK_Component*>(link)})
        document->GetRoot()->AddTail(c);
    SK_PinComp *start, *end;
    link->GetPins(start, end);
    start->Connect(from);
    end->Connect(to);

    // The ends are deliberately off the pins, (2,2) against (0,0) and (38,12) against (40,10), to
    // show that they are pulled onto them.
    const POINT route[] = {{2, 2}, {0, 20}, {30, 20}, {38, 12}};
    // One point makes no line, so the call is refused, as it is for a null link.
    EXPECT_FALSE(document->ReplaceLinkLine(link, route, 1));
    EXPECT_FALSE(document->ReplaceLinkLine(nullptr, route, 4));
    ASSERT_TRUE(document->ReplaceLinkLine(link, route, 4));
    std::vector<std::pair<LONG, LONG>> path;
    for (const POINT& p : link->GetVertices())
        path.emplace_back(p.x, p.y);
    // The two inner points are kept as given; only the first and last are replaced by the pin
    // positions.
    EXPECT_EQ(path, (std::vector<std::pair<LONG, LONG>>{{0, 0}, {0, 20}, {30, 20}, {40, 10}}));
    EXPECT_EQ(link->GetLineGraphic()->GetPen(), SK_Document::GetSharedCatalog()->GetPen(0, 3));
    EXPECT_EQ(static_cast<SK_CompGraphic*>(link->GetGraphic())->GetCount(), 3);   // the line and the two pins
    EXPECT_EQ(link->GetStartTarget(), from);
    EXPECT_EQ(link->GetEndTarget(), to);
}

// ---------------------------------------------------------------- pages and page set-up

class Pages : public GrafxDocTest
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        platform::SetScreenDpi(96);
        // The program printer is shared by the whole process, so its settings are copied before
        // being changed. The flag tells "no printer was set" apart from a saved one, and TearDown
        // then restores null.
        if (const DEVMODE* printer = platform::ProgramPrinter())
            m_savedPrinter = *printer, m_hadPrinter = true;
        DEVMODE letter;
        letter.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        letter.dmPaperSize = DMPAPER_LETTER;
        letter.dmOrientation = DMORIENT_LANDSCAPE;
        platform::SetProgramPrinter(&letter);
        // Runs after the printer is set, so the document is created with landscape letter paper in
        // force.
        GrafxDocTest::SetUp();
    }
    void TearDown() override
    {
        GrafxDocTest::TearDown();
        platform::SetProgramPrinter(m_hadPrinter ? &m_savedPrinter : nullptr);
    }

private:
    CWinApp m_app{"Velmar"};
    DEVMODE m_savedPrinter;
    bool m_hadPrinter = false;
};

TEST_F(Pages, ADiagramIsNineteenByNinePagesOfItsPaperUpright)
{
    document->SetPaperSize(DMORIENT_PORTRAIT, FALSE);
    document->SetUpPages();
    EXPECT_EQ(document->GetPagesAcross(), 19);
    EXPECT_EQ(document->GetPagesDown(), 9);
    // At 96 units to the inch a page is 8.5 * 96 = 816 wide and 11 * 96 = 1056 high; 19 * 816 =
    // 15504 and 9 * 1056 = 9504.
    EXPECT_EQ(document->GetDocSize(), CSize(15504, 9504));
    EXPECT_EQ(document->GetOrientation(), DMORIENT_PORTRAIT) << "even though the printer lies on its side";
    float w, h;
    document->GetPaperSize(w, h);
    EXPECT_EQ(w, 8.5f);
    EXPECT_EQ(h, 11.0f);
}

TEST_F(Pages, PageSetUpConvertsMarginsThroughTheInchAndTakesTheOrientation)
{
    velmar_test::ScriptedDialogs dialogs;
    document->SetUnits(0);   // hundredths of a millimetre
    document->SetMargins(0.5f, 0.5f, 0.5f, 0.5f);
    // The script has to be in place before the command is sent, since the dialog is opened and
    // answered inside that call.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     // The margin is kept in inches and shown in the dialog's
                                     // unit: 0.5 inch is 12.7 mm, or 1270 hundredths.
                                     EXPECT_EQ(driver.Snapshot().Find(edt4)->text.str(), "1270");
                                 })
                                 .Type(edt4, "2540")
                                 .Check(rad2, 1)
                                 .Click(IDOK));
    document->OnCmdMsg(ID_FILE_PAGE_SETUP, CN_COMMAND, nullptr, nullptr);
    float left, right, top, bottom;
    document->GetMargins(left, right, top, bottom);
    // The typed 2540 hundredths are 25.4 mm, which is 1 inch. The right margin was not typed into
    // and has to come back through the conversion still at 0.5.
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_FLOAT_EQ(right, 0.5f);
    EXPECT_EQ(document->GetUnits(), 0);
    EXPECT_EQ(document->GetOrientation(), DMORIENT_LANDSCAPE);

    document->SetUnits(1);   // thousandths of an inch
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_EQ(driver.Snapshot().Find(edt4)->text.str(), "1000");
                                     EXPECT_EQ(driver.Snapshot().Find(edt6)->text.str(), "500");
                                 })
                                 .Check(rad1, 1)
                                 .Click(IDOK));
    document->OnCmdMsg(ID_FILE_PAGE_SETUP, CN_COMMAND, nullptr, nullptr);
    document->GetMargins(left, right, top, bottom);
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_EQ(document->GetOrientation(), DMORIENT_PORTRAIT);

    dialogs->DriveNextDialog(platform::DialogActions().Type(edt4, "3000").Click(IDCANCEL));
    document->OnCmdMsg(ID_FILE_PAGE_SETUP, CN_COMMAND, nullptr, nullptr);
    document->GetMargins(left, right, top, bottom);
    EXPECT_FLOAT_EQ(left, 1.0f) << "a cancelled set-up changes nothing";
}

TEST_F(Pages, PageSetUpOffersTheMarginsRoundedToTheDialogsUnitNotCut)
{
    // 0.7 inch is 699.99999 thousandths and 1777.99997 hundredths of a millimetre in single
    // precision: cut to whole units it would read 699 and 1777.
    const struct
    {
        int inches;
        const char* offered;
    } cases[] = {{1, "700"}, {0, "1778"}};
    velmar_test::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        document->SetUnits(c.inches);
        document->SetMargins(0.7f, 0.7f, 0.7f, 0.7f);
        // Filled by the script through its reference capture while the command below runs; if no
        // dialog appears it stays empty and the comparison fails.
        std::string offered;
        dialogs->DriveNextDialog(platform::DialogActions()
                                     .Then([&](CObject*, platform::DialogDriver& driver) {
                                         offered = driver.Snapshot().Find(edt4)->text.str();
                                     })
                                     .Click(IDCANCEL));
        document->OnCmdMsg(ID_FILE_PAGE_SETUP, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(offered, c.offered) << "units in inches: " << c.inches;
    }
}

// ---------------------------------------------------------------- contents cleared

// A main window that notes the documents it is told about.
class NotedWindow : public CFrameWnd
{
public:
    // Keeps the raw message parameters so that the test can check them after the call.
    LRESULT OnCleared(WPARAM wParam, LPARAM lParam)
    {
        told.push_back({wParam, lParam});
        return 1;
    }
    std::vector<std::pair<WPARAM, LPARAM>> told;
    DECLARE_MESSAGE_MAP()
};

// Routes the document's message to OnCleared; without this entry the window would record nothing.
BEGIN_MESSAGE_MAP(NotedWindow, CFrameWnd)
    ON_MESSAGE(CVLGrafxDoc::kContentsClearedMessage, &NotedWindow::OnCleared)
END_MESSAGE_MAP()

TEST_F(GrafxDocTest, DeletingTheContentsTellsTheMainWindowFirst)
{
    velmar_test::EnsureGui();
    CWinApp program("Velmar");
    CWinApp* app = AfxGetApp();
    auto* window = new NotedWindow;   // a frame deletes itself when destroyed
    ASSERT_TRUE(window->Create(nullptr, "main"));
    CWnd* before = app->m_pMainWnd;
    // The document looks for the program's main window, so the noting window takes that place for
    // the length of the call.
    app->m_pMainWnd = window;
    Item(0, 3);
    document->DeleteContents();
    // Put back before the window is destroyed, so that the program does not keep a pointer to a
    // deleted frame.
    app->m_pMainWnd = before;
    // Copied out now because DestroyWindow deletes the window, and its list with it.
    const auto told = window->told;
    window->DestroyWindow();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, 0u);
    // The message carries the address of the CDocument part, so the pointer is converted to that
    // base before being turned into a number; a derived pointer need not have the same value.
    EXPECT_EQ(told[0].second, reinterpret_cast<LPARAM>(static_cast<CDocument*>(document.get())));
    EXPECT_EQ(document->GetRoot(), nullptr);
}

} // namespace
