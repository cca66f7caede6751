// A diagram view in a window driven by mouse events with set times: selecting by click, Shift
// click and sweep, moving, stretching by a handle, placing copies with the component tool and
// rotating, each edit one undoable action.
#include "diagram_fixtures.h"

#include "diagram/SKPALETTE.h"
#include "diagram/COMPTL.h"
#include "diagram/GEOMACT.h"
#include "diagram/MANIP.h"
#include "diagram/Manips.h"
#include "diagram/ROTATETL.h"
#include "diagram/SCALETL.h"
#include "diagram/SELECTTL.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/STRTCHTL.h"
#include "diagram/SYMCOMP.h"

#include "platform/cursor.h"
#include "platform/winapp.h"
#include "resources/cursors.h"
#include "tests/platform/input_events.h"

#include <memory>
#include <vector>

namespace {

class ViewInput : public DocumentTest
{
protected:
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        resources::RegisterProgramCursors();
        DocumentTest::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "input", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view->OnInitialUpdate();
        view->SetSnapToGrid(0);   // points exactly where the pointer is
        user = std::make_unique<velmar_test::MouseUser>(*view);
    }

    void TearDown() override
    {
        user.reset();
        view->GetSelection()->Clear();
        view->DestroyWindow();
        DocumentTest::TearDown();
    }

    SK_Action* LastDone() { return document->GetGlobal()->GetLastDone(document->GetRoot()); }
    int DoneCount()
    {
        SK_ActionList *done = nullptr, *undone = nullptr;
        document->GetGlobal()->GetLists(document->GetRoot(), done, undone);
        return static_cast<int>(done->size());
    }
    void Undo() { document->GetGlobal()->Undo(document->GetRoot(), 1); }
    bool Selected(SK_Component* c) { return view->GetSelection()->Includes(c) != 0; }
    static HCURSOR Cursor(UINT id) { return LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }

    // A symbol of one box at (x, y) .. (x + 40, y + 30) with its label "Tag" 35 units below the
    // box's top.
    SK_SymbolComp* AddLabelledSymbol(float x, float y)
    {
        auto* symbol = new SK_SymbolComp("S");
        symbol->AddTail(new BoxComp(x, y, x + 40, y + 30));
        document->GetRoot()->AddTail(symbol);
        symbol->SetLabelText("Tag", CPoint(0, 35));
        return symbol;
    }
    std::vector<SK_Component*> SelectionList()
    {
        std::vector<SK_Component*> list;
        for (POSITION pos = view->GetSelection()->GetHeadPosition(); pos;)
            list.push_back(view->GetSelection()->GetNextComponent(pos));
        return list;
    }

    std::unique_ptr<velmar_test::MouseUser> user;
    quint64 now = 10000;   // the clock of the user's events
    quint64 Later(quint64 ms = 1000) { return now += ms; }
};

TEST_F(ViewInput, AClickSelectsAndAQuickClickOnTheSelectionChangesNothing)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    user->Click(60, 55, Later());
    EXPECT_TRUE(Selected(box));
    EXPECT_EQ(view->GetSelection()->GetCount(), 1);
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
    user->Click(60, 55, Later());
    EXPECT_TRUE(Selected(box));
    EXPECT_EQ(DoneCount(), 0);
    EXPECT_EQ(view->GetManipulator(), nullptr);
    user->Click(300, 250, Later());   // empty paper clears the selection
    EXPECT_EQ(view->GetSelection()->GetCount(), 0);
}

TEST_F(ViewInput, ShiftClickTogglesAndAShiftSweepKeepsTheSelectionAndToggles)
{
    BoxComp* a = AddBox(20, 20, 50, 50);
    BoxComp* b = AddBox(100, 20, 130, 50);
    BoxComp* c = AddBox(200, 20, 230, 50);
    user->Click(35, 35, Later());
    user->Hold(Qt::ShiftModifier);
    user->Click(115, 35, Later());
    EXPECT_TRUE(Selected(a) && Selected(b));
    user->Click(35, 35, Later());
    EXPECT_FALSE(Selected(a));
    EXPECT_TRUE(Selected(b));
    // A Shift sweep keeps the selection and toggles what lies wholly inside: b and c.
    user->Drag(90, 10, 240, 60, Later());
    user->Hold(Qt::NoModifier);
    EXPECT_FALSE(Selected(a) || Selected(b));
    EXPECT_TRUE(Selected(c));
    EXPECT_EQ(DoneCount(), 0);   // selecting is no edit
}

TEST_F(ViewInput, ASweepSelectsWhatLiesWithinIt)
{
    BoxComp* inside = AddBox(30, 30, 60, 60);
    BoxComp* across = AddBox(90, 30, 160, 60);
    user->Drag(20, 20, 120, 80, Later());
    EXPECT_TRUE(Selected(inside));
    EXPECT_FALSE(Selected(across));
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
}

// A sweep that holds a label wholly but only meets its symbol selects the label; one that
// holds both selects the symbol alone, the label going with it.
TEST_F(ViewInput, ASweptLabelIsSelectedInPlaceOfTheSymbolItOnlyTouches)
{
    SK_SymbolComp* symbol = AddLabelledSymbol(100, 50);
    SK_SymbolTextComp* label = symbol->GetLabel(0);
    ASSERT_NE(label, nullptr);
    const CRect tag = label->GetBounds();
    ASSERT_GT(tag.top, 80) << "the label lies below the box";

    user->Drag(tag.left - 5, 70, tag.right + 5, tag.bottom + 5, Later());
    EXPECT_EQ(SelectionList(), std::vector<SK_Component*>{label});

    const CRect whole = symbol->GetBounds();
    user->Drag(whole.left - 10, whole.top - 10, whole.right + 10, whole.bottom + 10, Later());
    EXPECT_EQ(SelectionList(), std::vector<SK_Component*>{symbol});

    // With Shift and the symbol selected, the sweep that only meets it trades it for its label.
    user->Hold(Qt::ShiftModifier);
    user->Drag(tag.left - 5, 70, tag.right + 5, tag.bottom + 5, Later());
    user->Hold(Qt::NoModifier);
    EXPECT_EQ(SelectionList(), std::vector<SK_Component*>{label});
    EXPECT_EQ(DoneCount(), 0);
}

// The select tool asked directly for a press: on the label it selects the label, not the
// symbol the hit test finds; Shift takes it back; on the box it selects the symbol.
TEST_F(ViewInput, TheSelectToolsPressOnALabelSelectsTheLabel)
{
    SK_SymbolComp* symbol = AddLabelledSymbol(100, 50);
    SK_SymbolTextComp* label = symbol->GetLabel(0);
    const CPoint onLabel = label->GetBounds().CenterPoint();
    // Whether the press made a manipulator (a rubber band, which it should not here).
    const auto press = [&](CPoint at, int shift) {
        SK_Event event;
        event.point = at;
        event.shift = shift;
        auto transformer = std::make_unique<SK_Transformer>();
        std::unique_ptr<SK_Manipulator> made(view->GetSelectTool()->CreateManipulator(view.get(), event, transformer.get()));
        if (made)
            transformer.release();   // the manipulator's now
        return made != nullptr;
    };
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        view->SetZoom(static_cast<float>(zoom));
        const CPoint labelPoint(static_cast<int>(onLabel.x * zoom), static_cast<int>(onLabel.y * zoom));
        EXPECT_FALSE(press(labelPoint, 0));
        EXPECT_EQ(SelectionList(), std::vector<SK_Component*>{label});
        EXPECT_FALSE(press(labelPoint, MK_SHIFT));
        EXPECT_TRUE(SelectionList().empty()) << "a Shift press on the selected label deselects it";
        EXPECT_FALSE(press(CPoint(static_cast<int>(120 * zoom), static_cast<int>(60 * zoom)), 0));
        EXPECT_EQ(SelectionList(), std::vector<SK_Component*>{symbol});
        view->GetSelection()->Clear();
    }
    view->SetZoom(1.0f);
}

// A real mouse flicked fast reports steps far longer than 6 units: the first is swallowed, and
// the drag still ends where the pointer let go, whether more moves came or none.
TEST_F(ViewInput, AFastFlickStillMovesTheComponentToWhereThePointerLetGo)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    const CRect before = box->GetBounds();
    struct Case
    {
        const char* name;
        std::vector<CSize> steps;   // from the press
    };
    const Case cases[] = {
        {"three long steps", {{30, 20}, {70, 40}, {100, 60}}},
        {"one long step", {{100, 60}}},
    };
    CPoint at(60, 55);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect start = box->GetBounds();
        quint64 t = Later();
        user->Press(at.x, at.y, t);
        for (const CSize& step : c.steps)
            user->Move(at.x + step.cx, at.y + step.cy, t += 10, true);
        const CPoint end = at + c.steps.back();
        user->Release(end.x, end.y, t += 10);
        CRect moved = start;
        const CSize shift = end - at;
        moved.OffsetRect(shift.cx, shift.cy);
        EXPECT_EQ(box->GetBounds(), moved);
        EXPECT_EQ(view->GetMode(), SK_View::kIdle);
        at = end;
    }
    EXPECT_EQ(DoneCount(), 2);
    Undo();
    Undo();
    EXPECT_EQ(box->GetBounds(), before);
}

TEST_F(ViewInput, ADragMovesByItsOffsetAsOneActionThatUndoes)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    const CRect before = box->GetBounds();
    user->Drag(60, 55, 90, 75, Later());
    CRect moved = before;
    moved.OffsetRect(30, 20);
    EXPECT_EQ(box->GetBounds(), moved);
    ASSERT_EQ(DoneCount(), 1);
    ASSERT_NE(dynamic_cast<SK_MoveAct*>(LastDone()), nullptr);
    float dx, dy;
    static_cast<SK_MoveAct*>(LastDone())->GetOffset(dx, dy);
    EXPECT_EQ(dx, 30.0f);
    EXPECT_EQ(dy, 20.0f);
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
    Undo();
    EXPECT_EQ(box->GetBounds(), before);
}

TEST_F(ViewInput, ACornerHandleStretchesWithTheOppositeCornerFixed)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    user->Click(60, 55, Later());
    ASSERT_NE(box->GetHandles(), nullptr);
    float x0, y0, x1, y1;
    box->GetGraphic()->GetBounds(x0, y0, x1, y1);
    const CRect grip = box->GetBounds();   // the stretch works on this box
    const CPoint handle(grip.right - 1, grip.bottom - 1);

    user->Move(handle.x, handle.y, Later(), false);
    EXPECT_EQ(view->GetViewCursor(), Cursor(100));   // the bottom-right zone's cursor
    user->Drag(handle.x, handle.y, handle.x + 40, handle.y + 30, Later());

    auto* scale = dynamic_cast<SK_ScaleAct*>(LastDone());
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetGravity(), 0);   // anchored at the top-left corner
    float sx, sy;
    scale->GetFactors(sx, sy);
    EXPECT_FLOAT_EQ(sx, float(handle.x + 40 - grip.left) / float(grip.Width()));
    EXPECT_FLOAT_EQ(sy, float(handle.y + 30 - grip.top) / float(grip.Height()));
    float n0, m0, n1, m1;
    box->GetGraphic()->GetBounds(n0, m0, n1, m1);
    EXPECT_NEAR(n0, x0, 1e-3);   // the fixed corner stays
    EXPECT_NEAR(m0, y0, 1e-3);
    EXPECT_GT(n1, x1 + 30);
    Undo();
    box->GetGraphic()->GetBounds(n0, m0, n1, m1);
    EXPECT_FLOAT_EQ(n1, x1);
    EXPECT_FLOAT_EQ(m1, y1);
}

TEST_F(ViewInput, ComponentToolClickPlacesACopyAndKeepsTheToolWhileItsDragReturnsToSelect)
{
    BoxComp prototype(0, 0, 20, 10);
    SK_CompTool* tool = view->GetCompTool();
    tool->SetPrototype(&prototype);
    view->SetTool(tool);
    EXPECT_EQ(view->GetMode(), SK_View::kPlacing);
    EXPECT_EQ(view->GetViewCursor(), Cursor(103));

    // The copy hangs from the pointer: the rectangle of its size starts at the press.
    const CSize half(prototype.GetBounds().Width() / 2, prototype.GetBounds().Height() / 2);
    user->Click(100, 100, Later());
    ASSERT_EQ(document->GetRoot()->GetCount(), 1);
    float cx, cy;
    document->GetRoot()->GetTail()->GetGraphic()->GetCenter(cx, cy);
    EXPECT_FLOAT_EQ(cx, 100 + half.cx);
    EXPECT_FLOAT_EQ(cy, 100 + half.cy);
    EXPECT_EQ(view->GetMode(), SK_View::kPlacing);
    EXPECT_EQ(view->GetTool(), tool);

    user->Drag(200, 150, 230, 170, Later());
    ASSERT_EQ(document->GetRoot()->GetCount(), 2);
    document->GetRoot()->GetTail()->GetGraphic()->GetCenter(cx, cy);
    EXPECT_FLOAT_EQ(cx, 230 + half.cx);
    EXPECT_FLOAT_EQ(cy, 170 + half.cy);
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
    EXPECT_EQ(view->GetTool(), view->GetSelectTool());
    EXPECT_EQ(view->GetSelection()->GetCount(), 0);
    EXPECT_EQ(DoneCount(), 2);
    Undo();
    EXPECT_EQ(document->GetRoot()->GetCount(), 1);   // the undone copy waits in its action
    tool->SetPrototype(nullptr);
}

TEST_F(ViewInput, ARotationEndedSlowlyKeepsTheRotateToolAndAQuickClickReturnsToSelect)
{
    BoxComp* box = AddBox(100, 100, 160, 140);
    SK_RotateTool rotate;
    view->SetTool(&rotate);
    EXPECT_EQ(view->GetMode(), SK_View::kRotating);
    EXPECT_EQ(view->GetViewCursor(), Cursor(101));

    user->Drag(150, 120, 130, 160, Later());
    EXPECT_NE(dynamic_cast<SK_RotateAct*>(LastDone()), nullptr);
    EXPECT_EQ(view->GetMode(), SK_View::kRotating);
    EXPECT_EQ(view->GetTool(), &rotate);
    EXPECT_TRUE(Selected(box));

    user->Click(130, 120, Later());
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);
    EXPECT_EQ(view->GetTool(), view->GetSelectTool());
}

TEST_F(ViewInput, PaletteCommandsAreTheViewsAndAnIdWithoutATileOnlyClearsTheSelection)
{
    BoxComp* box = AddBox(40, 40, 80, 70);
    ASSERT_NE(view->GetPalette(), nullptr);
    const UINT withoutTile = SK_View::kFirstPaletteCommand + 200;
    user->Click(60, 55, Later());
    EXPECT_TRUE(view->OnCmdMsg(withoutTile, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(view->GetPaletteCommand(), withoutTile);
    EXPECT_FALSE(Selected(box));
    EXPECT_EQ(view->GetMode(), SK_View::kIdle);

    EXPECT_TRUE(view->OnCmdMsg(SK_View::kFirstPaletteCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(view->GetTool(), view->GetPalette()->GetToolForCommand(SK_View::kFirstPaletteCommand));
    EXPECT_FALSE(view->OnCmdMsg(SK_View::kLastPaletteCommand + 1, CN_COMMAND, nullptr, nullptr));
}

// The component's stretch manipulator, driven directly: with Shift, a press on the middle
// third of an edge changes one size only.
TEST_F(ViewInput, AShiftStretchFromAnEdgesMiddleThirdChangesOneSizeOnly)
{
    BoxComp* box = AddBox(40, 40, 100, 100);
    SK_StretchTool stretch;
    const CRect grip = box->GetBounds();
    struct Case
    {
        CPoint press, to;
        bool keepsWidth;
    };
    const Case cases[] = {
        {{(grip.left + grip.right) / 2, grip.bottom - 1}, {grip.right + 30, grip.bottom + 20}, true},   // bottom edge
        {{grip.right - 1, (grip.top + grip.bottom) / 2}, {grip.right + 30, grip.bottom + 20}, false},  // right side
    };
    for (const Case& c : cases) {
        SK_Event event;
        event.point = c.press;
        event.shift = MK_SHIFT;
        auto* transformer = new SK_Transformer;
        view->GetViewTransformer(*transformer);
        std::unique_ptr<SK_Manipulator> manip(box->CreateManipulator(view.get(), event, transformer, &stretch));
        ASSERT_NE(manip, nullptr);
        manip->Grasp(event);
        event.type = SK_Event::kMove;
        event.point = c.to;
        manip->Manipulating(event);
        manip->Effect(event);
        std::unique_ptr<SK_Action> action(box->InterpretManipulator(manip.get()));
        auto* scale = dynamic_cast<SK_ScaleAct*>(action.get());
        ASSERT_NE(scale, nullptr);
        float sx, sy;
        scale->GetFactors(sx, sy);
        EXPECT_EQ(c.keepsWidth ? sx : sy, 1.0f) << c.press.x << "," << c.press.y;
        EXPECT_NE(c.keepsWidth ? sy : sx, 1.0f);
    }
}

// Stretches that would collapse the component and a scale of factor 0 make no action.
TEST_F(ViewInput, DegenerateStretchesAndScalesMakeNoAction)
{
    BoxComp* box = AddBox(40, 40, 100, 100);
    const CRect grip = box->GetBounds();
    const auto run = [&](SK_Tool* tool, CPoint press, CPoint to) {
        SK_Event event;
        event.point = press;
        std::unique_ptr<SK_Manipulator> manip(box->CreateManipulator(view.get(), event, new SK_Transformer, tool));
        manip->Grasp(event);
        event.type = SK_Event::kMove;
        event.point = to;
        manip->Manipulating(event);
        manip->Effect(event);
        return std::unique_ptr<SK_Action>(box->InterpretManipulator(manip.get()));
    };
    SK_StretchTool stretch;
    EXPECT_EQ(run(&stretch, grip.BottomRight(), grip.TopLeft()), nullptr);                        // onto the fixed corner
    EXPECT_EQ(run(&stretch, grip.BottomRight(), CPoint(grip.left, grip.bottom + 10)), nullptr);  // no width left
    SK_ScaleTool scale;
    EXPECT_EQ(run(&scale, grip.BottomRight(), grip.CenterPoint()), nullptr);                      // factor 0
    EXPECT_NE(run(&scale, grip.BottomRight(), grip.BottomRight() + CPoint(10, 10)), nullptr);
}

} // namespace
