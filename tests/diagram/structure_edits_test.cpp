// Structural edits through the view's commands and the root composite: group, ungroup, front,
// back, duplicate and delete with their undo and redo; what each action owns once the history
// drops it; ungrouping and mirroring that leave the drawing as it was; macro actions; and the
// kind number and creation by name of every action class.
#include "edit_fixtures.h"

#include "diagram/ALIGNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/MACROACT.h"
#include "diagram/Pincomp.h"
#include "diagram/STRCTACT.h"
#include "diagram/VIEWACT.h"

#include "platform/afxres.h"
#include "platform/dc.h"
#include "platform/winapp.h"

#include <functional>
#include <set>

namespace {

// The helpers are public because the lambdas in the case tables call them through a reference to
// the fixture.
class StructureEdits : public EditTest
{
public:
    // Passes the action straight to the view, with no command in between; the action works on what
    // the view has selected.
    void Duplicate() { view->Act(new SK_DupAct(view.get())); }

    // A move by nothing of the spare component: an action that is always logged.
    void LogFiller(SK_Component* spare) { document->DoAction(new SK_MoveAct(new SK_CompList(spare), 0, 0)); }
};

// Each letter of start is one component, listed from head to tail. Moved components keep the
// root's order among themselves, whatever order they were selected in, and a new group stands
// where the last of its members stood: K, L and M out of K X L Y M leave X Y and then the group.
TEST_F(StructureEdits, EachRootEditIsOneUndoStepBackToItsStart)
{
    struct Case
    {
        const char* what;
        const char* start;
        const char* selected;
        std::function<void(StructureEdits&)> run;
        const char* after;
        const char* selectedAfter;
        bool logged;
    };
    const auto command = [](UINT id) { return [id](StructureEdits& t) { t.Command(id); }; };
    const Case cases[] = {
        {"group", "KXLYM", "KLM", command(ID_DIAGRAM_GROUP), "X Y G{K L M}", "G{K L M}", true},
        {"group picks the root's order", "KXLYM", "MKL", command(ID_DIAGRAM_GROUP), "X Y G{K L M}", "G{K L M}", true},
        {"group of one", "KLM", "K", command(ID_DIAGRAM_GROUP), "K L M", "K", false},
        {"front", "KLMN", "KM", command(ID_DIAGRAM_BRING_TO_FRONT), "L N K M", "K M", true},
        {"back", "KLMN", "LN", command(ID_DIAGRAM_SEND_TO_BACK), "L N K M", "L N", true},
        {"front of nothing", "KLMN", "", command(ID_DIAGRAM_BRING_TO_FRONT), "K L M N", "", false},
        {"duplicate", "KLM", "MK", [](StructureEdits& t) { t.Duplicate(); }, "K L M K2 M2", "K2 M2", true},
        {"delete", "KLMN", "KM", command(ID_EDIT_CLEAR), "L N", "", true},
        {"delete of nothing", "KLMN", "", command(ID_EDIT_CLEAR), "K L M N", "", false},
        {"select all", "KLM", "L", command(ID_EDIT_SELECT_ALL), "K L M", "K L M", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes(c.start);
        Select(c.selected);
        // The start is read back from the diagram, because the table writes it without the spaces
        // that Order() puts between names.
        const std::string start = Order();
        c.run(*this);
        EXPECT_EQ(Order(), c.after);
        EXPECT_EQ(Selected(), c.selectedAfter);
        // An edit that changes nothing must leave no step; otherwise a user would have to undo it
        // without seeing any effect.
        ASSERT_EQ(Done(), c.logged ? 1u : 0u);
        if (c.logged) {
            // The second undo matters as much as the first: it shows that redo left the action
            // able to reverse itself again.
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Order(), start);
            Command(ID_EDIT_REDO);
            EXPECT_EQ(Order(), c.after);
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Order(), start);
        }
        // The order matters. The history goes first, while the components still exist, since its
        // actions refer to them; then the selection, which points at them; then the components.
        // The names go last, as a new component may get the address of a deleted one.
        document->GetGlobal()->ClearHistory(nullptr);
        view->GetSelection()->Clear();
        while (!Root()->IsEmpty())
            delete Root()->RemoveHead();
        names.clear();
    }
}

TEST_F(StructureEdits, UndoingADeleteSelectsTheComponentsAndUndoingAGroupSelectsItsMembers)
{
    Boxes("KXLYM");
    Select("KLM");
    Command(ID_DIAGRAM_GROUP);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Selected(), "K L M");
    // The selection is changed between the steps, so undoing the delete must bring back X and Y
    // and cannot rely on what was selected before. They also return to their old places between
    // the others.
    Select("XY");
    Command(ID_EDIT_CLEAR);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Order(), "K X L Y M");
    EXPECT_EQ(Selected(), "X Y");
}

TEST_F(StructureEdits, AConnectionPinNeverTakesPartInStackingOrGrouping)
{
    auto* pin = new SK_PinComp(new BoxGraphic(0, 0, 4, 4));
    Root()->AddTail(pin);
    // The pin is not made by the helper that names components, so it is entered here for Order()
    // to print it.
    names[pin] = "P";
    Boxes("KL");
    // The pin is selected together with K in each round, yet only K is moved or grouped. The third
    // command even makes a group that holds K alone. Undo takes each round back to P K L for the
    // next.
    for (const auto& [id, after] : {std::pair{53250u, "P L K"}, {53251u, "K P L"}, {53255u, "P G{K} L"}}) {
        SCOPED_TRACE(id);
        Select("PK");
        Command(id);
        EXPECT_EQ(Order(), after);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Order(), "P K L");
    }
}

TEST_F(StructureEdits, UngroupDissolvesGroupsInPlaceAndKeepsOtherComponents)
{
    Boxes("ABCD");
    Select("BC");
    Command(ID_DIAGRAM_GROUP);
    ASSERT_EQ(Order(), "A G{B C} D");
    // Grouping leaves the new group selected, so the selection gives the pointer to it.
    auto* group = static_cast<SK_Composite*>(view->GetSelection()->GetHeadComponent());
    SK_CompList both;
    both.AddTail(Named("A"));
    both.AddTail(group);
    // The selection is rebuilt from a list with a plain component and a group, to show that the
    // action dissolves the one and passes over the other.
    view->GetSelection()->Clear();
    view->GetSelection()->AddAll(&both);

    // The action is built by hand so that its component list can be read afterwards. TakeSelection
    // must come before DoAction, which hands the action to the history; the pointer is then good
    // only while the history keeps it.
    auto* ungroup = new SK_UngroupAct(view.get());
    ungroup->TakeSelection();
    document->DoAction(ungroup);
    EXPECT_EQ(Order(), "A B C D");
    // Only the freed members are selected: A was in the selection before but was not dissolved, so
    // it drops out.
    EXPECT_EQ(Selected(), "B C");
    EXPECT_EQ(Listed(ungroup->GetComponents()), "B C");
    EXPECT_EQ(Done(), 2u);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Order(), "A G{B C} D");
    // After undo the members belong to the group again, and the action no longer lists them.
    EXPECT_EQ(ungroup->GetComponents(), nullptr);

    // Nothing to dissolve: not logged.
    Select("AD");
    // Of the two steps only the grouping is still done, so a count of 1 shows that this command
    // added none.
    Command(ID_DIAGRAM_UNGROUP);
    EXPECT_EQ(Done(), 1u);
}

// Each structural action, once executed and once undone, dropped from the history by 21 newer
// actions: the sanitizers fail the test on a component freed twice, freed while in the
// diagram, or never freed.
TEST_F(StructureEdits, AnActionDroppedFromTheHistoryFreesExactlyWhatIsOutOfTheDiagram)
{
    // Each case starts from K L M S with K and M selected. The two strings are the orders expected
    // when the action is dropped while done and when it is dropped after one undo.
    struct Case
    {
        const char* what;
        std::function<void(StructureEdits&)> run;
        const char* executed;
        const char* undone;
    };
    const Case cases[] = {
        {"cut", [](StructureEdits& t) { t.Command(ID_EDIT_CUT); }, "L S", "K L M S"},
        {"delete", [](StructureEdits& t) { t.Command(ID_EDIT_CLEAR); }, "L S", "K L M S"},
        {"paste",
         [](StructureEdits& t) {
             // The list and its parts go to the paste action. The parts are named first so that
             // Order() can print them once they are in the diagram.
             auto* list = new SK_CompList;
             for (const char* name : {"P", "Q"}) {
                 auto* part = new SK_Composite;
                 part->GetGraphic()->Translate(100, 0);
                 t.names[part] = name;
                 list->AddTail(part);
             }
             t.document->DoAction(new SK_PasteAct(t.view.get(), list));
         },
         "K L M S P Q", "K L M S"},
        {"duplicate", [](StructureEdits& t) { t.Duplicate(); }, "K L M S K2 M2", "K L M S"},
        {"group", [](StructureEdits& t) { t.Command(ID_DIAGRAM_GROUP); }, "L G{K M} S", "K L M S"},
        {"ungroup",
         [](StructureEdits& t) {
             // Two steps are logged here, and the undo in the test takes back only the second. The
             // undone order therefore still shows the group.
             t.Command(ID_DIAGRAM_GROUP);
             t.Command(ID_DIAGRAM_UNGROUP);
         },
         "L K M S", "L G{K M} S"},
        // An empty part ungrouped with a group is nothing to dissolve: it stays in the
        // diagram, and the action must not free it with the groups it dissolved.
        {"ungroup with an empty part",
         [](StructureEdits& t) {
             t.Command(ID_DIAGRAM_GROUP);
             // This list serves only to add S to the selection, which already holds the new group,
             // and it ends with the lambda.
             const SK_CompList spare(t.Named("S"));
             t.view->GetSelection()->AddAll(&spare);
             t.Command(ID_DIAGRAM_UNGROUP);
         },
         "L K M S", "L G{K M} S"},
    };
    for (const bool undo : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (undo ? " undone" : " executed"));
            // The character code times ten gives each part a different value: 750 for K, 760 for L
            // and 770 for M.
            for (const char* name : {"K", "L", "M"})
                Part(name, float(name[0]) * 10);
            SK_Composite* spare = Part("S", 5);
            Select("KM");
            c.run(*this);
            if (undo)
                Command(ID_EDIT_UNDO);
            // The fillers move S by nothing, so they push the tested action out without changing
            // the order that is checked.
            for (int i = 0; i < 21; ++i)
                LogFiller(spare);
            // The count is 21 even for the cases that logged two steps before the fillers, which
            // shows that the older ones are gone.
            EXPECT_EQ(Done(), 21u);
            EXPECT_EQ(Order(), undo ? c.undone : c.executed);
            document->GetGlobal()->ClearHistory(nullptr);
            view->GetSelection()->Clear();
            // What is still in the diagram is deleted by hand, so a component that the dropped
            // action had wrongly freed would be freed a second time here.
            while (!Root()->IsEmpty())
                delete Root()->RemoveHead();
            names.clear();
        }
    }
}

// A device context over an image of its own.
class DrawingDC : public CDC
{
public:
    using CDC::CreateImageSurface;
};

class Drawings : public StructureEdits
{
protected:
    void SetUp() override
    {
        // The resolution is fixed before the base fixture is set up, so that rendering does not
        // depend on the machine's screen.
        platform::SetScreenDpi(96);
        StructureEdits::SetUp();
    }

    // Draws the whole root on a new white image and returns its pixels row by row. Two results are
    // equal only if every pixel is, and only what falls inside kSize by kSize is seen.
    std::vector<COLORREF> Render()
    {
        DrawingDC dc;
        EXPECT_TRUE(dc.CreateImageSurface(kSize, kSize, RGB(255, 255, 255), 96));
        Root()->Draw(&dc);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }

    // An empty vector stands for no transformer, which keeps that state apart from an identity
    // matrix, so undo must restore the absence too.
    static std::vector<float> Matrix(SK_Component* component)
    {
        const SK_Transformer* t = component->GetGraphic()->GetTransformer();
        if (!t)
            return {};
        float a, b, c, d, x, y;
        t->GetMatrix(a, b, c, d, x, y);
        return {a, b, c, d, x, y};
    }

    static constexpr int kSize = 120;
};

TEST_F(Drawings, UngroupingARotatedGroupLeavesTheDrawingAndUndoRestoresEveryState)
{
    BoxComp* k = Box("K", 30);
    BoxComp* l = Box("L", 60);
    l->GetGraphic()->Rotate(15, 65, 5);
    Select("KL");
    Command(ID_DIAGRAM_GROUP);
    auto* group = static_cast<SK_Composite*>(view->GetSelection()->GetHeadComponent());
    // A turned and shifted group makes the test demanding: once it is dissolved, its matrix has to
    // be carried into each member, and into L on top of the rotation L already has.
    group->GetGraphic()->Rotate(30, 50, 40);
    group->GetGraphic()->Translate(5, 20);
    const std::vector<COLORREF> before = Render();
    // The states are taken before ungrouping, because the members' matrices have to change for the
    // drawing to stay the same.
    const std::vector<float> groupState = Matrix(group), kState = Matrix(k), lState = Matrix(l);
    // Without any black pixel the later comparisons would hold between two blank images.
    ASSERT_NE(std::count(before.begin(), before.end(), RGB(0, 0, 0)), 0);

    Command(ID_DIAGRAM_UNGROUP);
    ASSERT_EQ(Order(), "K L");
    EXPECT_EQ(Render(), before);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Order(), "G{K L}");
    // The floats are compared exactly, with no tolerance, so rounding left over from reversing the
    // calculation would fail here.
    EXPECT_EQ(Matrix(group), groupState);
    EXPECT_EQ(Matrix(k), kState);
    EXPECT_EQ(Matrix(l), lState);
    EXPECT_EQ(Render(), before);
}

TEST_F(Drawings, MirroringTwiceAndTurningBackLeaveTheDrawing)
{
    Box("K", 20);
    BoxComp* l = Box("L", 50);
    // The scaling makes L unlike K; two equal boxes placed evenly about the centre could look the
    // same after mirroring.
    l->GetGraphic()->Scale(4, 1.5f, 50, 0);
    Select("KL");
    Command(ID_DIAGRAM_GROUP);   // a group: mirrored about its centre, its members change places
    const std::vector<COLORREF> before = Render();
    // The first two commands are their own inverse and run twice, while in the third pair the
    // second command reverses the first. The check between them shows that each first command
    // really changed the image.
    for (const auto& [first, second] : {std::pair{53271u, 53271u}, {53270u, 53270u}, {53269u, 53272u}}) {
        SCOPED_TRACE(first);
        Command(first);
        EXPECT_NE(Render(), before);
        Command(second);
        EXPECT_EQ(Render(), before);
    }
    // One step for the grouping and two for each of the three pairs.
    EXPECT_EQ(Done(), 7u);
}

// ---------------------------------------------------------------- macro actions

class Recorder : public SK_Action
{
public:
    // Each living recorder is in the shared set: the constructor enters it and the destructor
    // takes it out, expecting to find it there. The set thus shows at any moment who still exists.
    Recorder(int number, std::vector<int>* trace, std::set<Recorder*>* alive)
        : SK_Action(nullptr, nullptr), m_number(number), m_trace(trace), m_alive(alive)
    {
        m_alive->insert(this);
    }
    ~Recorder() override { EXPECT_EQ(m_alive->erase(this), 1u); }
    void Execute() override { m_trace->push_back(m_number); }
    // Undoing records the negated number, so one trace shows both the order and the direction. The
    // numbers must not be 0.
    void Unexecute() override { m_trace->push_back(-m_number); }
    BOOL HasEffect() override { return TRUE; }
    // The clone counts ten higher, so a copy of recorder 1 that ran would leave 11 in the trace
    // and could not be taken for the original.
    SK_Action* Clone() override { return new Recorder(m_number + 10, m_trace, m_alive); }

private:
    int m_number;
    std::vector<int>* m_trace;
    std::set<Recorder*>* m_alive;
};

TEST_F(StructureEdits, AMacroRunsHeadToTailUndoesTailToHeadAndOwnsItsSubActions)
{
    std::vector<int> trace;
    std::set<Recorder*> alive;
    // The null between the two recorders is skipped, so the macro holds two sub-actions and not
    // three.
    auto* macro = new SK_MacroAct(view.get(), new Recorder(1, &trace, &alive), nullptr, new Recorder(2, &trace, &alive));
    ASSERT_EQ(macro->GetCount(), 2);
    {
        // The clone must hold copies of its own: four recorders live inside this block, and two
        // are left once the clone is deleted with its pair.
        std::unique_ptr<SK_Action> clone(macro->Clone());
        auto* copy = static_cast<SK_MacroAct*>(clone.get());
        ASSERT_EQ(copy->GetCount(), 2);
        EXPECT_NE(copy->GetHead(), macro->GetHead());
        EXPECT_EQ(alive.size(), 4u);
    }
    EXPECT_EQ(alive.size(), 2u);
    document->DoAction(macro);
    EXPECT_EQ(Done(), 1u);
    Command(ID_EDIT_UNDO);
    // Undo runs backwards because a later sub-action may build on what an earlier one did.
    EXPECT_EQ(trace, (std::vector<int>{1, 2, -2, -1}));

    // A removed sub-action is the caller's; a null position is ignored.
    std::unique_ptr<SK_Action> removed(macro->RemoveTail());
    macro->RemoveAt(nullptr);
    EXPECT_EQ(macro->GetCount(), 1);
    document->GetGlobal()->ClearHistory(nullptr);
    removed.reset();
    EXPECT_TRUE(alive.empty());

    document->DoAction(new SK_MacroAct(view.get()));
    EXPECT_EQ(Done(), 0u);   // an empty macro has no effect
}

TEST_F(StructureEdits, ReplaceDeletesTheSelectionAndPastesTheNewComponentAsOneStep)
{
    Boxes("KL");
    Select("K");
    auto* replacement = new BoxComp(100, 0, 110, 10);
    names[replacement] = "R";
    // The action is given both the view and the new component. TakeSelection then notes K as the
    // one to be replaced, so it has to run before the action is done.
    auto* replace = new SK_ReplaceAct(view.get(), replacement);
    replace->TakeSelection();
    EXPECT_EQ(NameOf(replace->GetReplacedComponent()), "K");
    EXPECT_EQ(replace->GetNewComponent(), replacement);
    document->DoAction(replace);
    // R arrives at the tail as a paste does, and not in the place that K had.
    EXPECT_EQ(Order(), "L R");
    EXPECT_EQ(Selected(), "R");
    EXPECT_EQ(Done(), 1u);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Order(), "K L");
    EXPECT_EQ(Selected(), "K");
}

// ---------------------------------------------------------------- kinds

TEST(ActionKinds, EveryActionClassAnswersItsKindAndIsMadeByItsName)
{
    // The pairs are written out as literals, so a changed number or class name in the program
    // fails here and is not followed silently.
    struct Kind
    {
        const char* name;
        int id;
    };
    const Kind kinds[] = {
        {"SK_CutAct", 31007},      {"SK_CopyAct", 31006},        {"SK_PasteAct", 31043},   {"SK_DeleteAct", 31008},
        {"SK_SlctAllAct", 31026},  {"SK_UndoAct", 31028},        {"SK_RedoAct", 31021},    {"SK_MobilityAct", 31040},
        {"SK_DupAct", 31010},      {"SK_ReplaceAct", 31045},     {"SK_MacroAct", 31016},   {"SK_GroupAct", 31015},
        {"SK_UngroupAct", 31029},  {"SK_FrontAct", 31011},       {"SK_BackAct", 31002},    {"SK_AlignAct", 31036},
        {"SK_AlignToGridAct", 31001}, {"SK_GridAct", 31013},     {"SK_GravityAct", 31012}, {"SK_CenterAct", 31003},
        {"SK_OrientationAct", 31018}, {"SK_BrushAct", 31037},    {"SK_PenAct", 31044},     {"SK_ColorAct", 31038},
        {"SK_FontAct", 31039},     {"SK_ArrowAct", 31049},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Creation goes by the class name alone, with no view or document, so each class must be
        // known to the runtime under exactly this name.
        std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(kind.name));
        auto* action = dynamic_cast<SK_Action*>(made.get());
        // Stops the test when the name is unknown or belongs to something other than an action,
        // before the pointer is used.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->GetTextId(), kind.id);
        // A class that lacked runtime information of its own would answer with its base's name,
        // which this comparison catches.
        EXPECT_STREQ(action->GetRuntimeClass()->m_lpszClassName, kind.name);
    }
}

} // namespace
