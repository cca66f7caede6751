// The diagram document: framework-wide defaults, identifiers, permission switches, and the
// way components take actions.
#include "diagram_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/GRAPHACT.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"

#include "platform/clipboard.h"
#include "platform/dc.h"

#include <vector>

namespace {

// The statics are shared by all documents and tied to their count, so this test works only when no
// other document is alive. The asserted count of 0 stops it at once if one is.
TEST(DocumentStatics, FirstDocumentBuildsThemAndTheLastFreesThem)
{
    ASSERT_EQ(SK_Document::GetDocumentCount(), 0);
    EXPECT_EQ(SK_Document::GetSharedCatalog(), nullptr);
    EXPECT_EQ(SK_Document::GetDefaultGraphic(), nullptr);

    // Held by pointer so that the test chooses the order of destruction. The first document goes
    // before the second, which shows that the statics belong to the last living document and not
    // to the one that built them.
    auto first = std::make_unique<SK_Document>();
    SK_Catalog* shared = SK_Document::GetSharedCatalog();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*SK_Document::GetDefaultBackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(*SK_Document::GetDefaultFillColor(), RGB(0, 0, 0));
    EXPECT_EQ(SK_Document::GetDefaultForegroundColor(), SK_Document::GetDefaultFillColor());
    // Pens and brushes are compared by address here. That works because the catalog hands out the
    // same object each time it is asked for the same attributes.
    EXPECT_EQ(SK_Document::GetDefaultBrush(), shared->GetBrush(BS_HOLLOW, 0));
    EXPECT_EQ(SK_Document::GetDefaultPen(), shared->GetPen(PS_SOLID, 1));
    EXPECT_EQ(SK_Document::GetNullPen(), shared->GetPen(PS_NULL, 7));
    LOGFONT lf;
    ASSERT_TRUE(SK_Document::GetDefaultFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(SK_Document::GetDefaultGraphic()->GetPen(), SK_Document::GetDefaultPen());
    EXPECT_EQ(SK_Document::GetDefaultGraphic()->GetFont(), SK_Document::GetDefaultFont());

    const UINT format = SK_Document::GetClipboardFormat();
    // Windows gives registered clipboard formats numbers from 0xC000 to 0xFFFF.
    EXPECT_GE(format, 0xC000u);

    auto second = std::make_unique<SK_Document>();
    EXPECT_EQ(SK_Document::GetSharedCatalog(), shared);
    first.reset();
    EXPECT_EQ(SK_Document::GetSharedCatalog(), shared);
    second.reset();
    EXPECT_EQ(SK_Document::GetSharedCatalog(), nullptr);
    // Pointers taken from these getters must not be kept beyond the last document.
    EXPECT_EQ(SK_Document::GetDefaultPen(), nullptr);
    EXPECT_EQ(SK_Document::GetDefaultGraphic(), nullptr);
    EXPECT_EQ(SK_Document::GetClipboardFormat(), format);   // registered once for good
}

TEST(DocumentStatics, NewDocumentTakesTheDefaultsAndTheScreenExtent)
{
    SK_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    ASSERT_NE(document.GetRoot(), nullptr);
    EXPECT_EQ(document.GetRoot()->GetDocument(), &document);
    EXPECT_EQ(document.GetPen(), SK_Document::GetDefaultPen());
    EXPECT_EQ(document.GetBrush(), SK_Document::GetDefaultBrush());
    EXPECT_EQ(document.GetFillColor(), SK_Document::GetDefaultFillColor());
    EXPECT_EQ(document.GetOrientation(), 2);
    // 8 by 10.5 inches at the platform's default 96 dots per inch, grown to the width of the
    // landscape paper without a printer (11.5 by 8.5 inches).
    EXPECT_EQ(document.GetDocSize().cx, 1104);
    // The height stays 10.5 * 96 = 1008, because the paper's 8.5 * 96 = 816 is less. The width
    // grew from 8 * 96 = 768 to 11.5 * 96 = 1104.
    EXPECT_EQ(document.GetDocSize().cy, 1008);
}

// Identifiers drawn from injected seeds instead of addresses.
class Identifiers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each draw uses up one seed. With at(), a draw beyond the listed seeds throws and fails
        // the test instead of reading past the end.
        SK_Component::SetIdSeedSource([this](const SK_Component*) { return seeds.at(next++); });
    }
    // The lambda holds a pointer to this fixture, so it must not stay installed for components of
    // later tests.
    void TearDown() override { SK_Component::SetIdSeedSource(nullptr); }

    std::vector<std::uintptr_t> seeds;
    std::size_t next = 0;
};

TEST_F(Identifiers, LowSixteenBitsMadePositiveAndRaisedPastThoseInUse)
{
    // Built while the seeds are still empty, so creating a document must not draw an identifier.
    SK_Document document;
    seeds = {0x12340005, 0x00050005, 0x00010000, 0x8000, 0xFFFF, 0x7FFF0001};
    SK_Component a, b, c, d, e, f;
    EXPECT_EQ(a.GetId(), 5);
    EXPECT_EQ(b.GetId(), 6);       // same low bits: the next free identifier
    EXPECT_EQ(c.GetId(), 1);       // low bits 0 start at 1
    EXPECT_EQ(d.GetId(), 32768);   // 0x8000 is -32768 as a signed number
    EXPECT_EQ(e.GetId(), 2);       // 0xFFFF is -1; 1 is taken
    // The low bits are 1, but c holds 1 and e holds 2, so the search ends at 3.
    EXPECT_EQ(f.GetId(), 3);
    EXPECT_EQ(a.GetId(), 5);       // drawn once
    EXPECT_EQ(SK_Document::GetSharedCatalog()->FindComponent(6), &b);
}

TEST_F(Identifiers, DestroyedComponentsFreeTheirIdentifiers)
{
    SK_Document document;
    seeds = {9, 9, 9};
    auto first = std::make_unique<SK_Component>();
    EXPECT_EQ(first->GetId(), 9);
    // If 9 were still counted as in use, the second component would be raised to 10.
    first.reset();
    SK_Component second;
    EXPECT_EQ(second.GetId(), 9);
}

TEST_F(Identifiers, RestartWithTheNextSetOfStatics)
{
    seeds = {4, 4, 4};
    {
        // Declared before the components, so it is destroyed after them and they still find the
        // shared catalog when they go.
        SK_Document document;
        SK_Component a, b;
        EXPECT_EQ(a.GetId(), 4);
        EXPECT_EQ(b.GetId(), 5);
    }
    SK_Document document;
    SK_Component c;
    EXPECT_EQ(c.GetId(), 4);
}

TEST_F(DocumentTest, PermissionsNeedTheComponentFlagAndTheDocumentSwitch)
{
    BoxComp box(0, 0, 10, 10);
    EXPECT_EQ(box.IsMoveAllowed(), 0);   // no document yet
    box.SetDocument(document.get());
    EXPECT_EQ(box.IsMoveAllowed(), 1);
    EXPECT_EQ(box.IsPartPickAllowed(), 1);
    box.SetMoveAllowed(0);
    box.SetReshapeAllowed(0);
    EXPECT_EQ(box.IsMoveAllowed(), 0);
    EXPECT_EQ(box.IsReshapeAllowed(), 0);
    // Permissions have separate flags: clearing move and reshape leaves selection alone.
    EXPECT_EQ(box.IsSelectAllowed(), 1);
}

TEST_F(DocumentTest, ComponentTreeFollowsTheGraphics)
{
    BoxComp parent(0, 0, 10, 10), child(1, 1, 2, 2);
    parent.SetDocument(document.get());
    // The child is never given a document of its own. It reports the one of its parent and loses
    // it again when detached.
    parent.SetChildParent(&child, &parent);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(child.GetRoot(), &parent);
    EXPECT_EQ(child.GetDocument(), document.get());
    parent.SetChildParent(&child, nullptr);
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetDocument(), nullptr);
}

TEST_F(DocumentTest, BoundsOfAComponentAreTheWidenedBox)
{
    BoxComp box(10, 20, 30, 40);
    // One unit is added on each side: 10 - 1, 20 - 1, 30 + 1 and 40 + 1. Later tests count on this
    // margin in the component's bounds, but not in the graphic's.
    EXPECT_EQ(box.GetBounds(), CRect(9, 19, 31, 41));
    SK_Component bare;
    EXPECT_EQ(bare.GetBounds(), CRect(0, 0, 0, 0));
}

TEST(ComponentBase, NearestPointKeepsTheFirstOfPointsEquallyNearInSinglePrecision)
{
    SK_Component component;
    const POINT origin{0, 0};
    struct Case
    {
        POINT points[3];
        int count;
        int nearest;
    };
    // In the third case the second point is nearer by exact arithmetic. Above 2^24 a float can
    // hold only even whole numbers, so 25010001 rounds to 25010000 and the tie goes to the first
    // point. Comparing in double would change the answer to 1.
    const Case cases[] = {
        {{{10, 0}, {3, 4}, {0, 0}}, 3, 2},
        {{{0, 5}, {3, 4}, {5, 0}}, 3, 0},          // all at distance 5: the first wins
        {{{5001, 0}, {100, 5000}, {0, 0}}, 2, 0},  // 25010001 and 25010000 squared: one float
        {{{7, 7}, {0, 0}, {0, 0}}, 1, 0},          // fewer than two points
    };
    for (const Case& c : cases)
        EXPECT_EQ(component.NearestPoint(c.points, c.count, origin), c.nearest) << c.points[0].x;
}

TEST_F(DocumentTest, MoveToPutsTheTopLeftCornerOnThePointUndoably)
{
    BoxComp box(10, 20, 30, 40);
    box.SetDocument(document.get());
    // The corner meant is that of the widened bounds. They start at (9, 19), so the move is by
    // (91, 81) and the box itself ends up at (101, 101).
    box.MoveTo(CPoint(100, 100));
    EXPECT_EQ(box.GetBounds().TopLeft(), CPoint(100, 100));
    EXPECT_TRUE(document->IsModified());

    SK_Action* done = document->GetGlobal()->GetLastDone(document->GetRoot());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetTextId(), 31041);
    document->Undo(done);
    EXPECT_EQ(box.GetBounds().TopLeft(), CPoint(9, 19));
    // The box is a local and dies before the fixture's document, so the history is emptied first.
    // Otherwise it would keep actions for a component that no longer exists.
    document->GetGlobal()->ClearHistory(nullptr);
}

TEST_F(DocumentTest, AttributeActionsChangeComponentsAndUndoPutsTheOldValuesBack)
{
    BoxComp box(0, 0, 10, 10);
    SK_Catalog* catalog = document->GetGlobal()->GetCatalog();
    CPen* oldPen = catalog->GetPen(PS_SOLID, 1);
    COLORREF* oldFill = catalog->GetColor(1, 1, 1);
    box.GetGraphic()->SetPen(oldPen);
    box.GetGraphic()->SetFillColor(oldFill);
    view->GetSelection()->AddTail(&box);

    CPen* thick = catalog->GetPen(PS_SOLID, 4);
    COLORREF* red = catalog->GetColor(255, 0, 0);
    // The casts give the list one element type. The pen is changed before the colour, so undoing
    // meets the colour first.
    for (SK_Action* action : {static_cast<SK_Action*>(new SK_PenAct(view.get(), thick)),
                              static_cast<SK_Action*>(new SK_ColorAct(view.get(), red, SK_ColorAct::kFill))}) {
        // Must come before DoAction: this is where the action gets its components from the view's
        // selection. Without any, it would change the document's current value instead.
        action->TakeSelection();
        EXPECT_TRUE(document->DoAction(action));
    }
    EXPECT_EQ(box.GetPen(), thick);
    EXPECT_EQ(box.GetFillColor(), red);
    // The document's current values are untouched when components took the change.
    EXPECT_EQ(document->GetPen(), SK_Document::GetDefaultPen());

    // This action is never done itself. Passed to Undo, it still takes back the latest logged
    // action, one for each call.
    SK_Action probe(view.get());
    document->Undo(&probe);
    EXPECT_EQ(box.GetFillColor(), oldFill);
    EXPECT_EQ(box.GetPen(), thick);
    document->Undo(&probe);
    EXPECT_EQ(box.GetPen(), oldPen);
    // The view outlives the local box, so the selection must let go of it here.
    view->GetSelection()->RemoveAll();
    document->GetGlobal()->ClearHistory(nullptr);
}

TEST_F(DocumentTest, AttributeActionWithoutComponentsSetsTheDocumentValueAndIsNotLogged)
{
    CBrush* hatched = document->GetGlobal()->GetCatalog()->GetBrush(BS_HATCHED, HS_CROSS);
    auto* action = new SK_BrushAct(view.get(), hatched);
    // Nothing is selected, so the action is left without components.
    action->TakeSelection();
    document->DoAction(action);   // deleted by the document: it had no effect to log
    EXPECT_EQ(document->GetBrush(), hatched);
    EXPECT_EQ(document->GetGlobal()->GetLastDone(document->GetRoot()), nullptr);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentTest, ScaleAboutAnAnchorAndRotationUndoExactly)
{
    BoxComp box(0, 0, 10, 10);
    document->DoAction(new SK_ScaleAct(new SK_CompList(&box), 2, 3, 0));   // anchor: minimum corner
    float x0, y0, x1, y1;
    // The graphic's bounds are floats without the component's margin, so the scaled size shows
    // directly as 10 * 2 = 20 and 10 * 3 = 30.
    box.GetGraphic()->GetBounds(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x0, 0);
    EXPECT_FLOAT_EQ(y0, 0);
    EXPECT_FLOAT_EQ(x1, 20);
    EXPECT_FLOAT_EQ(y1, 30);

    document->DoAction(new SK_RotateAct(new SK_CompList(&box), 90));
    box.GetGraphic()->GetBounds(x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, 30, 1e-3);   // turned a quarter: width and height swap
    EXPECT_NEAR(y1 - y0, 20, 1e-3);

    SK_Action probe(view.get());
    document->Undo(&probe);
    document->Undo(&probe);
    // Undo may leave no transformer or one that changes nothing; both count as restored.
    EXPECT_TRUE(box.GetGraphic()->GetTransformer() == nullptr || box.GetGraphic()->GetTransformer()->IsIdentity());
    box.GetGraphic()->GetBounds(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1, 10);
    EXPECT_FLOAT_EQ(y1, 10);
    document->GetGlobal()->ClearHistory(nullptr);
}

TEST_F(DocumentTest, ZeroScaleFactorsNeverMakeASingularTransformer)
{
    BoxComp box(0, 0, 10, 10);
    // A zero factor would flatten the box into a transformer without an inverse, which could not
    // be undone. Infinity and NaN are no more usable, and for all three the width must stay 10.
    // The same box serves each round, so a distortion would carry over into the next.
    for (float factor : {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SK_ScaleAct scale(new SK_CompList(&box), factor, 1, 4);
        // Executed directly and not through the document, so nothing is logged and no history
        // needs clearing.
        scale.Execute();
        const SK_Transformer* t = box.GetGraphic()->GetTransformer();
        EXPECT_TRUE(t == nullptr || !t->IsSingular()) << factor;
        float x0, y0, x1, y1;
        box.GetGraphic()->GetBounds(x0, y0, x1, y1);
        EXPECT_FLOAT_EQ(x1 - x0, 10) << factor;
    }
}

// A view that notes the damaged area each time the document tells it of a change.
class RecordingView : public SK_View
{
public:
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        hints.push_back(hint);
        // The rectangles are copied during the call because the document resets its damage once
        // the views have been told.
        damage.push_back(GetDocument()->GetDamage()->GetRects());
    }
    std::vector<LPARAM> hints;
    std::vector<std::vector<CRect>> damage;
};

TEST_F(DocumentTest, UpdateDamagesTheOldAndTheNewAreaAndTellsTheViews)
{
    RecordingView recorder;
    document->AddView(&recorder);
    BoxComp box(0, 0, 10, 10);
    box.SetDocument(document.get());
    box.Update();
    SK_MoveAct move(new SK_CompList(&box), 100, 0);
    box.Interpret(&move);
    // One notice comes from Update and one from the move, although the move damages two areas. The
    // assertion also guards the indexing below.
    ASSERT_EQ(recorder.damage.size(), 2u);
    EXPECT_EQ(recorder.damage[0], std::vector<CRect>{CRect(-1, -1, 11, 11)});
    // The old and the new area lie apart: two rectangles, the newest first.
    EXPECT_EQ(recorder.damage[1], (std::vector<CRect>{CRect(99, -1, 111, 11), CRect(-1, -1, 11, 11)}));
    EXPECT_EQ(recorder.hints[0], -1);
    EXPECT_FALSE(document->GetDamage()->IsIncurred());   // reset once the views were told
    // The recorder is a local that dies before the document, so it must leave the list of views
    // first.
    document->RemoveView(&recorder);
}

TEST_F(DocumentTest, SetBackgroundReplacesAndDeletes)
{
    // The document takes ownership of the background, so it has to be allocated with new and not
    // deleted here.
    document->SetBackground(new BoxComp(0, 0, 1, 1));
    EXPECT_NE(document->GetBackground(), nullptr);
    document->SetBackground(nullptr);
    EXPECT_EQ(document->GetBackground(), nullptr);
}

TEST_F(DocumentTest, ActiveViewIsTheFirstDiagramView)
{
    EXPECT_EQ(document->GetActiveView(), view.get());
    // Only the document's list of views changes. The fixture still owns the view, which lives on.
    document->RemoveView(view.get());
    EXPECT_EQ(document->GetActiveView(), nullptr);
}

} // namespace
