// Every change to what a graphic's bounds depend on keeps its owner's snapshot first, through
// each setter that makes such a change; a setter that changes nothing keeps none.

#include "diagram_fixtures.h"

#include "diagram/GRAPHIC.h"
#include "diagram/GRCOMP.h"
#include "diagram/GRLABEL.h"
#include "diagram/GRLINES.h"
#include "diagram/GRMATRIX.h"
#include "diagram/SKGRID.h"

#include "platform/gdiobjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that a graphic's owner takes its snapshot once when a setter changes the bounds, and not
// at all when nothing changes. Counted wraps a graphic class and counts calls of Snapshot; the
// count sits in this plain base so that a test can reach it without knowing which graphic it has.
// A table pairs a maker with a change, and one loop gives the new graphic an owner, calls Update,
// applies the change twice and compares the count. Update has to come before the change, since it
// is what makes the graphic stand for its own snapshot.
struct SnapshotCount
{
    int snapshots = 0;
};

// A graphic that counts the copies its owner keeps of it.
template <class Graphic>
class Counted : public Graphic, public SnapshotCount
{
public:
    using Graphic::Graphic;
    // Counts the call and leaves the copying to the wrapped class, so the owner gets the same
    // snapshot as from an uncounted graphic.
    SK_Graphic* Snapshot() override
    {
        ++snapshots;
        return Graphic::Snapshot();
    }
};

struct Change
{
    std::string name;
    // Run once per row, so a change never meets a graphic that another row has altered.
    std::function<SK_Graphic*()> make;                 // a new graphic of the kind changed
    // Called twice on the same graphic, so it must work again on the result of its first run.
    std::function<void(SK_Graphic&)> change;
    int snapshots;                                     // 1 for a change, 0 for none
};

// The pens and the font are at file scope because graphics are given their addresses, which have
// to stay valid as long as the graphics do.
CPen g_thin(PS_SOLID, 1, RGB(0, 0, 0));
CPen g_wide(PS_SOLID, 9, RGB(0, 0, 0));
CFont g_font;

SK_Graphic* Box()
{
    auto* box = new Counted<BoxGraphic>(0, 0, 10, 10);
    // Set before the box has an owner, so it adds nothing to the count and gives the row that sets
    // the same pen something to match.
    box->SetPen(&g_thin);
    return box;
}
SK_Graphic* Line() { return new Counted<SK_Line>(POINT{0, 0}, POINT{10, 10}); }
SK_Graphic* Label() { return new Counted<SK_Label>("text"); }
SK_Graphic* Group()
{
    // The children are plain boxes; only the group counts. It starts with two because the removing
    // rows take one child on each of their two runs.
    auto* group = new Counted<SK_CompGraphic>;
    group->Append(new BoxGraphic(0, 0, 10, 10));
    group->Append(new BoxGraphic(20, 0, 30, 10));
    return group;
}
SK_Graphic* Grid() { return new Counted<SK_GridGraphic>(nullptr, 100, 100, 10, 10); }

template <class G>
G& As(SK_Graphic& g)
{
    // Unchecked: a row's change must name the class that its maker creates.
    return static_cast<G&>(g);
}

class BoundsChanges : public DocumentTest
{
};

TEST_F(BoundsChanges, EachSetterKeepsTheOwnersSnapshotBeforeItChangesTheBounds)
{
    // Declared before the table because its rows capture these by reference. SetTransformer is
    // handed a new copy on each run, while CopyTransformer only gets the address of this one.
    const SK_Transformer shift(1, 0, 0, 1, 5, 0);
    const float shiftMatrix[6] = {1, 0, 0, 1, 5, 0};
    const std::vector<Change> changes = {
        {"Translate", Box, [](SK_Graphic& g) { g.Translate(5, 0); }, 1},
        {"Translate by nothing", Box, [](SK_Graphic& g) { g.Translate(0, 0); }, 0},
        {"Scale", Box, [](SK_Graphic& g) { g.Scale(2, 2, 0, 0); }, 1},
        {"Rotate", Box, [](SK_Graphic& g) { g.Rotate(30, 0, 0); }, 1},
        {"SetTransformer", Box, [&](SK_Graphic& g) { (void)g.SetTransformer(new SK_Transformer(shift)); }, 1},
        {"CopyTransformer", Box, [&](SK_Graphic& g) { g.CopyTransformer(&shift); }, 1},
        {"SetTransformerMatrix", Box, [&](SK_Graphic& g) { g.SetTransformerMatrix(shiftMatrix); }, 1},
        {"Concat", Box, [&](SK_Graphic& g) { g.Concat(nullptr, &g, &g); }, 1},
        {"SetPen", Box, [](SK_Graphic& g) { g.SetPen(&g_wide); }, 1},
        {"SetPen to the same pen", Box, [](SK_Graphic& g) { g.SetPen(&g_thin); }, 0},
        {"SetFont", Box, [](SK_Graphic& g) { g.SetFont(&g_font); }, 1},
        {"SetFontAndPen", Box, [](SK_Graphic& g) { g.SetFontAndPen(&g_font, &g_wide); }, 1},
        {"SetPen of a line", Line, [](SK_Graphic& g) { g.SetPen(&g_wide); }, 1},
        {"SetText", Label, [](SK_Graphic& g) { As<SK_Label>(g).SetText("other"); }, 1},
        {"SetFont of a label", Label, [](SK_Graphic& g) { g.SetFont(&g_font); }, 1},
        {"SetSpacing", Grid, [](SK_Graphic& g) { As<SK_GridGraphic>(g).SetSpacing(5, 5); }, 1},
        {"SetPen of a grid", Grid, [](SK_Graphic& g) { g.SetPen(&g_wide); }, 1},
        {"Append", Group, [](SK_Graphic& g) { As<SK_CompGraphic>(g).Append(new BoxGraphic(40, 0, 50, 10)); }, 1},
        {"Prepend", Group, [](SK_Graphic& g) { As<SK_CompGraphic>(g).Prepend(new BoxGraphic(40, 0, 50, 10)); }, 1},
        {"InsertBefore", Group,
         [](SK_Graphic& g) {
             auto& group = As<SK_CompGraphic>(g);
             // The position is fetched anew on each run, since the first run has already altered
             // the list.
             group.InsertBefore(group.GetTailPosition(), new BoxGraphic(40, 0, 50, 10));
         },
         1},
        {"InsertAfter", Group,
         [](SK_Graphic& g) {
             auto& group = As<SK_CompGraphic>(g);
             group.InsertAfter(group.GetHeadPosition(), new BoxGraphic(40, 0, 50, 10));
         },
         1},
        {"SetAt", Group,
         [](SK_Graphic& g) {
             auto& group = As<SK_CompGraphic>(g);
             const POSITION tail = group.GetTailPosition();
             // SetAt does not delete the child it replaces, so the old one is held here and
             // deleted when the lambda ends, after the list has stopped pointing to it.
             std::unique_ptr<SK_Graphic> old(group.GetAt(tail));
             group.SetAt(tail, new BoxGraphic(40, 0, 50, 10));
         },
         1},
        {"RemoveTail", Group, [](SK_Graphic& g) { std::unique_ptr<SK_Graphic>(As<SK_CompGraphic>(g).RemoveTail()); }, 1},
        {"RemoveHead", Group, [](SK_Graphic& g) { std::unique_ptr<SK_Graphic>(As<SK_CompGraphic>(g).RemoveHead()); }, 1},
        {"RemoveAt", Group,
         [](SK_Graphic& g) {
             auto& group = As<SK_CompGraphic>(g);
             const POSITION head = group.GetHeadPosition();
             // Fetched before RemoveAt, while the position is still valid; the removed child then
             // belongs to the caller.
             std::unique_ptr<SK_Graphic> child(group.GetAt(head));
             group.RemoveAt(head);
         },
         1},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        SK_Graphic* graphic = c.make();
        BoxComp owner(graphic);
        owner.Update();   // the graphic now stands for its snapshot
        c.change(*graphic);
        c.change(*graphic);   // a second change has its snapshot already
        // A cast across to the counting base; it throws if a maker returns a graphic not wrapped
        // in Counted. The 1 also shows that the second change took no further snapshot.
        EXPECT_EQ(dynamic_cast<SnapshotCount&>(*graphic).snapshots, c.snapshots);
    }
}

// A change deep inside a composite keeps the snapshot of the composite's owner.
TEST_F(BoundsChanges, AChildsChangeKeepsTheSnapshotOfItsAncestorsOwner)
{
    // Only the group is counted, as it is the graphic handed to the owner; the child has just the
    // group above it.
    auto* group = new Counted<SK_CompGraphic>;
    auto* child = new BoxGraphic(0, 0, 10, 10);
    group->Append(child);
    BoxComp owner(group);
    owner.Update();
    // The call goes to the child alone, so the count can rise only if the change is passed up to
    // the group before the child moves.
    child->Translate(5, 0);
    EXPECT_EQ(group->snapshots, 1);
}

} // namespace
