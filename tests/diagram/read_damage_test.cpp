// The area repainted at the first change of a component read from a file: whatever the change
// and wherever the component stands in the tree, the old area is the component's area as read
// (measured under its parents as they are when it repaints) and the new one its area after.
#include "../platform/archive_bytes.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRCOMP.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/GRMATRIX.h"
#include "diagram/GRPOLY.h"
#include "diagram/Linecomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

#include "platform/carchive.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using archive_test::Bytes;
using archive_test::Load;
using archive_test::Store;

// Notes the damaged area each time the document tells its views of a change.
class DamageRecorder : public SK_View
{
public:
    void OnUpdate(CView*, LPARAM, CObject*) override { damage.push_back(GetDocument()->GetDamage()->GetRects()); }
    std::vector<std::vector<CRect>> damage;
};

CFont* Font(int height)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    std::strcpy(lf.lfFaceName, "Arial");
    return SK_Document::GetSharedCatalog()->GetFont(&lf);
}

CPen* Pen(int width) { return SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, width); }

void Place(SK_Component& component, float a00, float a01, float a10, float a11, float tx, float ty)
{
    std::unique_ptr<SK_Transformer> none =
        component.GetGraphic()->SetTransformer(new SK_Transformer(a00, a01, a10, a11, tx, ty));
}

// The components of the diagram by name: the root holds an outer group turned by 30 degrees; it
// holds each kind of shape, with pens of their own, and an inner group, scaled, whose pen its
// rectangle takes (the outermost pen wins).
const char* const kNames[] = {"rectangle", "ellipse", "line", "poly-line", "polygon", "text", "inner group", "outer group"};

class ReadDamage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto source = NewDocument();
        auto* outer = new SK_Composite;
        Place(*outer, 0.866f, 0.5f, -0.5f, 0.866f, 300, 40);
        const POINT zigzag[4] = {{0, 0}, {30, 40}, {60, 0}, {90, 40}};
        outer->AddTail(new SK_RectComp(RECT{10, 20, 50, 60}, Pen(5)));
        outer->AddTail(new SK_EllipseComp(POINT{120, 30}, 25, 15, Pen(2)));
        outer->AddTail(new SK_LineComp(POINT{0, 100}, POINT{100, 115}, Pen(4)));
        outer->AddTail(new SK_MultiLineComp(zigzag, 4, Pen(3)));
        auto* polygon = new SK_PolygonComp(zigzag, 4, nullptr);
        Place(*polygon, 1, 0, 0, 1, 0, 150);
        outer->AddTail(polygon);
        auto* text = new SK_TextComp("Feed pump");
        text->GetGraphic()->SetFont(Font(-20));
        Place(*text, 1, 0, 0, 1, 200, 100);
        outer->AddTail(text);
        auto* inner = new SK_Composite;
        inner->AddTail(new SK_RectComp(RECT{0, 0, 20, 10}, Pen(1)));
        inner->GetGraphic()->SetPen(Pen(6));
        Place(*inner, 2, 0, 0, 1.5f, 150, 200);
        outer->AddTail(inner);
        source->GetRoot()->AddTail(outer);
        m_file = Store([&](CArchive& ar) { source->Serialize(ar); });
    }

    static std::unique_ptr<SK_Document> NewDocument()
    {
        auto d = std::make_unique<SK_Document>();
        d->OnNewDocument();
        return d;
    }

    std::unique_ptr<SK_Document> ReadBack() const
    {
        auto read = NewDocument();
        Load(m_file, [&](CArchive& ar) { read->Serialize(ar); });
        return read;
    }

    static SK_Component* Named(SK_Document& document, const std::string& name)
    {
        auto* outer = static_cast<SK_Composite*>(document.GetRoot()->GetHead());
        if (name == "outer group")
            return outer;
        int index = 0;
        while (name != kNames[index])
            ++index;
        return outer->GetAt(outer->FindIndex(index));
    }

    Bytes m_file;
};

// What the damage holds once the old and then the new area are added.
std::vector<CRect> OldThenNew(const CRect& old, const CRect& now)
{
    SK_Damage expected(nullptr);
    expected.Incur(old);
    expected.Incur(now);
    return expected.GetRects();
}

struct Gesture
{
    const char* name;
    std::function<void(SK_Component&)> change;
};

const Gesture kGestures[] = {
    {"move", [](SK_Component& c) { c.GetGraphic()->Translate(400, 30); }},
    {"scale", [](SK_Component& c) { c.GetGraphic()->Scale(2, 3, 0, 0); }},
    {"rotate", [](SK_Component& c) { c.GetGraphic()->Rotate(45, 100, 100); }},
    {"place anew", [](SK_Component& c) { c.GetGraphic()->CopyTransformer(nullptr); }},
    // Narrower and smaller than before: the new area lies inside the old one.
    {"narrow the pen", [](SK_Component& c) { c.GetGraphic()->SetPen(Pen(1)); }},
    {"shrink the font", [](SK_Component& c) { c.GetGraphic()->SetFont(Font(-6)); }},
    {"recolour", [](SK_Component& c) { c.GetGraphic()->SetFgColor(SK_Document::GetSharedCatalog()->GetColor(9, 9, 9)); }},
};

// Every gesture on every kind of read component, each on a fresh read of the same file.
TEST_F(ReadDamage, TheFirstChangeOfAReadComponentRepaintsItsAreaAsReadAndItsNewArea)
{
    for (const Gesture& gesture : kGestures) {
        for (const char* name : kNames) {
            auto document = ReadBack();
            SK_Component* component = Named(*document, name);
            const CRect asRead = component->GetBounds();
            DamageRecorder recorder;
            document->AddView(&recorder);
            gesture.change(*component);
            component->Update();
            document->RemoveView(&recorder);
            ASSERT_EQ(recorder.damage.size(), 1u) << gesture.name << " " << name;
            EXPECT_EQ(recorder.damage[0], OldThenNew(asRead, component->GetBounds())) << gesture.name << " " << name;
        }
    }
}

// A group repaints its area as read when one of its members changed or left it, and a component whose graphic was replaced repaints the replaced one's area. A
// member that did not change itself repaints where it stands under its group as it is now.
TEST_F(ReadDamage, ChangesInsideAGroupAndAroundAComponentRepaintItsAreaAsRead)
{
    const struct
    {
        const char* name;
        const char* repainted;
        bool repaintsAsRead;
        std::function<void(SK_Document&)> change;
    } cases[] = {
        {"a member moves", "outer group", true, [](SK_Document& d) { Named(d, "text")->GetGraphic()->Translate(500, 0); }},
        {"a member of a member grows", "outer group", true,
         [](SK_Document& d) {
             auto* inner = static_cast<SK_Composite*>(Named(d, "inner group"));
             inner->GetHead()->GetGraphic()->Scale(10, 10, 0, 0);
         }},
        {"a member is taken out", "outer group", true,
         [](SK_Document& d) {
             SK_Component* text = Named(d, "text");
             static_cast<SK_Composite*>(Named(d, "outer group"))->Remove(text);
             delete text;
         }},
        {"the graphic is replaced", "rectangle", true,
         [](SK_Document& d) {
             SK_Component* rect = Named(d, "rectangle");
             auto* outer = static_cast<SK_CompGraphic*>(rect->GetGraphic()->GetParent());
             std::unique_ptr<SK_Graphic> previous = rect->SetGraphic(new SK_Rect(POINT{0, 0}, POINT{5, 5}));
             outer->SetAt(outer->Find(previous.get()), rect->GetGraphic());
         }},
        {"its group turns further", "rectangle", false,
         [](SK_Document& d) { Named(d, "outer group")->GetGraphic()->Rotate(60, 0, 0); }},
    };
    for (const auto& c : cases) {
        auto document = ReadBack();
        SK_Component* repainted = Named(*document, c.repainted);
        const CRect asRead = repainted->GetBounds();
        c.change(*document);
        DamageRecorder recorder;
        document->AddView(&recorder);
        repainted->Update();
        document->RemoveView(&recorder);
        const CRect now = repainted->GetBounds();
        ASSERT_EQ(recorder.damage.size(), 1u) << c.name;
        EXPECT_EQ(recorder.damage[0], c.repaintsAsRead ? OldThenNew(asRead, now) : std::vector<CRect>{now}) << c.name;
    }
}

} // namespace
