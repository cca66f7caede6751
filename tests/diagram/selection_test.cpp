// Component lists and selections: order rules of the selection operations.
#include "diagram_fixtures.h"

#include "diagram/SLCTION.h"

#include <vector>

namespace {

// Walks the list from its head and copies the pointers, so tests compare component identity and
// list order, not component contents.
std::vector<SK_Component*> Elements(const SK_CompList& list)
{
    std::vector<SK_Component*> out;
    // GetNextComponent moves pos on, so the loop needs no step of its own; an empty list yields an
    // empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNextComponent(pos));
    return out;
}

class SelectionTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        for (BoxComp*& c : {std::ref(p), std::ref(q), std::ref(r)}) {
            c = new BoxComp(0, 0, 10, 10);
            document->GetRoot()->AddTail(c);
        }
        // Moves r to (50, 20)-(60, 30), so its bounds differ from those of p and q.
        r->GetGraphic()->Translate(50, 20);
    }
    BoxComp* p = nullptr;
    BoxComp* q = nullptr;
    BoxComp* r = nullptr;
};

TEST_F(SelectionTest, MadeFromAListItHoldsTheElementsReversed)
{
    SK_CompList list;
    for (SK_Component* c : {static_cast<SK_Component*>(p), static_cast<SK_Component*>(q), static_cast<SK_Component*>(r)})
        list.AddTail(c);
    SK_Selection selection(nullptr, &list);
    EXPECT_EQ(Elements(selection), (std::vector<SK_Component*>{r, q, p}));
}

TEST_F(SelectionTest, SortByOrderFollowsTheStackingOrderAndDropsStrangers)
{
    // Not added to the root, so it has no place in the stacking order.
    BoxComp stranger(0, 0, 1, 1);
    SK_Selection selection;
    selection.AddTail(r);
    selection.AddTail(p);
    selection.AddTail(&stranger);
    selection.SortByOrder(document->GetRoot());
    EXPECT_EQ(Elements(selection), (std::vector<SK_Component*>{p, r}));
}

TEST_F(SelectionTest, ToggleAddsAndRemovesInListOrder)
{
    SK_Selection selection;
    selection.AddTail(q);
    SK_CompList list;
    list.AddTail(p);
    list.AddTail(q);
    list.AddTail(p);   // twice: added, then removed again
    // With q selected, p is added, q is removed, and the second p is removed again, which leaves
    // nothing.
    selection.Toggle(&list);
    EXPECT_TRUE(selection.IsEmpty());
    // The list still holds p, q, p, but AddAll takes a component once.
    selection.AddAll(&list);
    EXPECT_EQ(Elements(selection), (std::vector<SK_Component*>{p, q}));
}

TEST_F(SelectionTest, BoundsAreTheUnionOfTheElementsBounds)
{
    SK_Selection selection;
    // Starts non-zero to show that an empty selection overwrites the rectangle.
    CRect bounds(1, 2, 3, 4);
    selection.GetBounds(bounds);
    EXPECT_EQ(bounds, CRect(0, 0, 0, 0));
    selection.AddTail(r);
    selection.GetBounds(bounds);
    EXPECT_EQ(bounds, r->GetBounds());
    selection.AddTail(p);
    selection.GetBounds(bounds);
    // The boxes span (0, 0) to (60, 30); the bounds add one unit on each side.
    EXPECT_EQ(bounds, CRect(-1, -1, 61, 31));
}

TEST_F(SelectionTest, WithoutAViewHandlesAreLeftAlone)
{
    SK_Selection selection;
    selection.AddTail(p);
    selection.ShowHandles();
    EXPECT_EQ(p->GetHandles(), nullptr);
    EXPECT_EQ(selection.ShowsHandles(p), 0);
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
}

} // namespace
