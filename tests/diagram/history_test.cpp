// Actions through the document: execution, logging in the per-root history, undo and redo,
// the modified flag, and cloning.
#include "diagram_fixtures.h"

#include "diagram/ACTION.h"
#include "diagram/COMPLIST.h"
#include "diagram/GEOMACT.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"

#include <set>
#include <type_traits>
#include <vector>

namespace {

// An action over one component that records what happens to it.
class TraceAct : public SK_Action
{
public:
    // Each action gets a component list of its own. The number is in alive from here until the
    // destructor, so that set shows which actions still exist, provided no two living ones share a
    // number.
    TraceAct(SK_View* view, SK_Component* component, int number, std::vector<std::string>* trace,
             std::set<int>* alive)
        : SK_Action(view, new SK_CompList(component)), m_number(number), m_trace(trace), m_alive(alive)
    {
        m_alive->insert(number);
    }
    ~TraceAct() override { m_alive->erase(m_number); }
    void Execute() override { m_trace->push_back("do " + std::to_string(m_number)); }
    void Unexecute() override { m_trace->push_back("undo " + std::to_string(m_number)); }

private:
    int m_number;
    std::vector<std::string>* m_trace;
    std::set<int>* m_alive;
};

class History : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        component = std::make_unique<BoxComp>(0, 0, 10, 10);
    }
    void TearDown() override
    {
        // The history goes first: its actions list the component, and their destructors write to
        // alive.
        document->GetGlobal()->ClearHistory(nullptr);
        component.reset();
        DocumentTest::TearDown();
    }

    // The action is returned without an owner. DoAction takes it over and either logs or deletes
    // it.
    TraceAct* Make(int number) { return new TraceAct(view.get(), component.get(), number, &trace, &alive); }
    void Log(int number) { document->DoAction(Make(number)); }
    SK_Global* Global() { return document->GetGlobal(); }
    SK_Composite* Root() { return document->GetRoot(); }

    std::unique_ptr<BoxComp> component;
    std::vector<std::string> trace;
    std::set<int> alive;
};

TEST_F(History, KeepsTheNewestTwentyOneDoneActions)
{
    // With 25 actions logged and 21 kept, numbers 1 to 4 are deleted and 5 to 25 remain.
    for (int i = 1; i <= 25; ++i)
        Log(i);
    SK_ActionList *done, *undone;
    Global()->GetLists(Root(), done, undone);
    EXPECT_EQ(done->size(), 21u);
    EXPECT_EQ(alive.size(), 21u);
    EXPECT_EQ(alive.count(4), 0u);   // the four oldest are gone
    EXPECT_EQ(alive.count(5), 1u);
    // The newest action is at the front of the done list.
    EXPECT_EQ(Global()->GetLastDone(Root()), done->front().get());
}

TEST_F(History, ANewActionAfterUndoEndsAllRedo)
{
    for (int i = 1; i <= 5; ++i)
        Log(i);
    // The probe only carries the view to Undo. The action undone is the latest logged one, and the
    // probe is not taken over, so it can live on the stack.
    SK_Action probe(view.get());
    for (int i = 0; i < 3; ++i)
        document->Undo(&probe);
    EXPECT_EQ((std::vector<std::string>(trace.end() - 3, trace.end())),
              (std::vector<std::string>{"undo 5", "undo 4", "undo 3"}));
    Log(6);
    // Actions 5, 4 and 3 were waiting for redo. Logging 6 deletes them, which leaves 1, 2 and 6.
    EXPECT_EQ(alive, (std::set<int>{1, 2, 6}));
    EXPECT_EQ(Global()->GetLastUndone(Root()), nullptr);
    Global()->Redo(Root(), 1);   // nothing to redo
    EXPECT_EQ(trace.back(), "do 6");
}

TEST_F(History, PassingTheLastUndoneActionAgainRedoesIt)
{
    Log(1);
    Log(2);
    SK_Action probe(view.get());
    document->Undo(&probe);
    SK_Action* undone = Global()->GetLastUndone(Root());
    ASSERT_NE(undone, nullptr);
    // The history already owns this action, so it must move from the undone to the done list and
    // not be added a second time. The trace shows a single further execution.
    document->DoAction(undone);
    EXPECT_EQ(trace, (std::vector<std::string>{"do 1", "do 2", "undo 2", "do 2"}));
    EXPECT_EQ(Global()->GetLastDone(Root()), undone);
    EXPECT_EQ(Global()->GetLastUndone(Root()), nullptr);
}

TEST_F(History, FirstLoggedActionMarksTheDocumentModifiedForGood)
{
    EXPECT_FALSE(document->IsModified());
    Log(1);
    EXPECT_TRUE(document->IsModified());
    SK_Action probe(view.get());
    document->Undo(&probe);
    // Undoing the only action does not take the flag back.
    EXPECT_TRUE(document->IsModified());
}

TEST_F(History, ActionWithoutEffectIsDeletedNotLogged)
{
    // Nothing selected and no list: no effect.
    document->DoAction(new SK_MoveAct(view.get(), 5, 5));
    EXPECT_EQ(Global()->GetLastDone(Root()), nullptr);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(History, DoActionWithoutAnyViewDeletesTheAction)
{
    document->RemoveView(view.get());
    auto* action = new TraceAct(nullptr, component.get(), 1, &trace, &alive);
    // With no view on the action or the document it cannot run. DoAction still takes it over, so
    // it is deleted without a trace of execution.
    EXPECT_FALSE(document->DoAction(action));
    EXPECT_TRUE(alive.empty());
    EXPECT_TRUE(trace.empty());
    // Puts the view back so that the teardown meets the document as the setup left it.
    document->AddView(view.get());
}

TEST_F(History, ActionTakesTheSelectionOnlyWhenItHasNoComponents)
{
    BoxComp other(0, 0, 1, 1);
    view->GetSelection()->AddTail(&other);

    SK_MoveAct unlisted(view.get(), 1, 1);
    // This action was made from a view alone and has no list, so it fills one from the view's
    // selection.
    unlisted.TakeSelection();
    ASSERT_NE(unlisted.GetCompList(), nullptr);
    EXPECT_EQ(unlisted.GetCompList()->GetHeadComponent(), &other);

    // This constructor takes a list and no view, so the view is set separately. The selection
    // still holds the other box, which must not be added to the list or replace it.
    SK_MoveAct listed(new SK_CompList(component.get()), 1, 1);
    listed.SetView(view.get());
    listed.TakeSelection();
    EXPECT_EQ(listed.GetCompList()->GetCount(), 1);
    EXPECT_EQ(listed.GetCompList()->GetHeadComponent(), component.get());
    // The selection points to a local box, so it is emptied before that box is destroyed.
    view->GetSelection()->RemoveAll();
}

TEST_F(History, SetDataReplacesTheRecordOfAComponent)
{
    SK_Action action(view.get());
    // The action takes over the record and keeps one for a component, so a second call replaces
    // the first.
    action.SetData(component.get(), new SK_MoveData(1, 2));
    action.SetData(component.get(), new SK_MoveData(3, 4));   // the first record is deleted
    float dx, dy;
    static_cast<SK_MoveData*>(action.GetData(component.get()))->GetOffset(dx, dy);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(action.GetData(nullptr), nullptr);
}

TEST_F(History, CloneCopiesTheRecordsInsteadOfSharingThem)
{
    auto original = std::make_unique<SK_MoveAct>(new SK_CompList(component.get()), 2, 3);
    original->SetView(view.get());
    original->SetData(component.get(), new SK_MoveData(7, 8));
    std::unique_ptr<SK_Action> clone(original->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTextId(), 31041);
    EXPECT_EQ(clone->GetView(), view.get());
    // The clone has a list object of its own, but the component in it is the same one and is not
    // cloned.
    ASSERT_NE(clone->GetCompList(), original->GetCompList());
    EXPECT_EQ(clone->GetCompList()->GetHeadComponent(), component.get());

    SK_ActData* copied = clone->GetData(component.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original->GetData(component.get()));
    // If the clone shared the record, the pointer would dangle from here on and the offsets below
    // could not be read.
    original.reset();   // the clone's record outlives the original's
    float dx, dy;
    static_cast<SK_MoveData*>(copied)->GetOffset(dx, dy);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, 8);
}

// Every undo record type must copy itself: a record type without its own copy would be left
// out of a cloned action.
static_assert(std::is_abstract_v<SK_ActData>);

TEST_F(History, CloneKeepsARecordOfEveryType)
{
    COLORREF colour = RGB(1, 2, 3);
    std::vector<std::unique_ptr<BoxComp>> parts;
    // A component can hold only one record in an action, so each of the five record types needs a
    // part of its own.
    for (int i = 0; i < 5; ++i)
        parts.push_back(std::make_unique<BoxComp>(0, 0, 10, 10));
    // Set before the state record is made, so that the record has a colour to carry into the
    // clone.
    parts[4]->GetGraphic()->SetFgColor(&colour);
    auto original = std::make_unique<SK_MoveAct>(new SK_CompList(component.get()), 1, 1);
    original->SetView(view.get());
    original->SetData(parts[0].get(), new SK_VoidData(&colour));
    original->SetData(parts[1].get(), new SK_MoveData(4, 5));
    original->SetData(parts[2].get(), new SK_ColorData(&colour, 2));
    original->SetData(parts[3].get(), new SK_ArrowData(6, 7));
    original->SetData(parts[4].get(), new SK_GSData(parts[4]->GetGraphic()));
    std::unique_ptr<SK_Action> clone(original->Clone());
    original.reset();

    ASSERT_NE(clone, nullptr);
    // The cast yields null if the copy lost its concrete type, so it checks more than the presence
    // of a record.
    auto* pointer = dynamic_cast<SK_VoidData*>(clone->GetData(parts[0].get()));
    ASSERT_NE(pointer, nullptr);
    // The record copies the address and not the colour behind it, so the clone still points to the
    // local variable.
    EXPECT_EQ(pointer->GetPointer(), &colour);
    auto* move = dynamic_cast<SK_MoveData*>(clone->GetData(parts[1].get()));
    ASSERT_NE(move, nullptr);
    float dx, dy;
    move->GetOffset(dx, dy);
    EXPECT_EQ(dx, 4);
    EXPECT_EQ(dy, 5);
    auto* colourRecord = dynamic_cast<SK_ColorData*>(clone->GetData(parts[2].get()));
    ASSERT_NE(colourRecord, nullptr);
    EXPECT_EQ(colourRecord->GetColor(), &colour);
    EXPECT_EQ(colourRecord->GetKind(), 2);
    auto* arrows = dynamic_cast<SK_ArrowData*>(clone->GetData(parts[3].get()));
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->GetStart(), 6);
    EXPECT_EQ(arrows->GetEnd(), 7);
    auto* state = dynamic_cast<SK_GSData*>(clone->GetData(parts[4].get()));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetState()->GetFgColor(), &colour);
}

TEST_F(History, DestroyingTheRootClearsItsHistory)
{
    Log(1);
    Log(2);
    // Deleting the contents destroys the root, and its history must go with it, or actions would
    // be left for a root that no longer exists.
    document->DeleteContents();
    EXPECT_TRUE(alive.empty());
}

} // namespace
