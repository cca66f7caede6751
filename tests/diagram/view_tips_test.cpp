// Tool tips of a diagram view: the document's hook names the tip; over a pin of a symbol the
// tip covers the pin's reach, over a body the body less a margin, both in client coordinates
// of the zoomed and scrolled view.
#include "diagram_fixtures.h"
#include "view_window.h"

#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SYMCOMP.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Names every component; a pin's tip names the pin.
class TipDocument : public SK_Document
{
public:
    int OnComponentHook(SK_View*, SK_Component* component, CPoint, CString& text, CRect&, SK_Component* pin) override
    {
        text = pin ? "pin" : (dynamic_cast<SK_SymbolComp*>(component) ? "symbol" : "box");
        return 1;
    }
};

class ViewTips : public ::testing::Test, public ViewWindow
{
protected:
    void SetUp() override
    {
        PrepareGui();
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
        Open(view, "tips");
        view.SetZoom(2.0f);
        view.UpdateScrollSizes();
        view.ScrollToPosition(CPoint(30, 40));
        ASSERT_EQ(view.GetScrollPosition(), CPoint(30, 40));
    }

    void TearDown() override
    {
        Close(view);
        document.RemoveView(&view);
    }

    // The tip at a document point: its text and client rectangle.
    std::string TipAt(POINT documentPoint, CRect& rect)
    {
        POINT client = documentPoint;
        view.ZoomPoint(client);
        client.x -= 30;
        client.y -= 40;
        TOOLINFO info;
        if (view.OnToolHitTest(CPoint(client), &info) < 0)
            return "";
        rect = info.rect;
        std::string text = info.lpszText ? info.lpszText : "";
        std::free(info.lpszText);
        EXPECT_EQ(info.uFlags & (TTF_NOTBUTTON | TTF_ALWAYSTIP), TTF_NOTBUTTON | TTF_ALWAYSTIP);
        return text;
    }

    // The document rectangle as the view's client sees it.
    static CRect Client(CRect r)
    {
        r = CRect(r.left * 2, r.top * 2, r.right * 2, r.bottom * 2);
        r.OffsetRect(-30, -40);
        return r;
    }

    TipDocument document;
    SK_View view;
};

TEST_F(ViewTips, OverAPinTheTipCoversThePinsReachAndOverABodyItsInside)
{
    auto* symbol = new SK_SymbolComp;
    symbol->AddTail(new SK_RectComp(CRect(20, 20, 80, 80), nullptr));
    auto* pin = new SK_PinComp(50.0f, 50.0f, nullptr);
    symbol->AddTail(pin);
    document.GetRoot()->AddTail(symbol);
    auto* box = new SK_RectComp(CRect(200, 100, 300, 160), nullptr);
    document.GetRoot()->AddTail(box);

    CRect rect;
    EXPECT_EQ(TipAt(POINT{50, 50}, rect), "pin");
    CRect reach = pin->GetBounds();
    reach.InflateRect(5, 5);
    EXPECT_EQ(rect, Client(reach));

    EXPECT_EQ(TipAt(POINT{200, 130}, rect), "box");   // on its outline
    CRect inside = box->GetBounds();
    inside.DeflateRect(5, 5);
    EXPECT_EQ(rect, Client(inside));

    // Away from the pin the symbol's own tip shows over its body.
    EXPECT_EQ(TipAt(POINT{20, 30}, rect), "symbol");
    CRect body = symbol->GetBounds();
    body.DeflateRect(5, 5);
    EXPECT_EQ(rect, Client(body));

    EXPECT_EQ(TipAt(POINT{150, 300}, rect), "");   // nothing there
}

TEST_F(ViewTips, ABodyNoWiderThan15KeepsItsWidth)
{
    auto* narrow = new SK_RectComp(CRect(200, 100, 210, 160), nullptr);
    document.GetRoot()->AddTail(narrow);
    CRect rect;
    ASSERT_EQ(TipAt(POINT{200, 130}, rect), "box");
    CRect expected = narrow->GetBounds();
    ASSERT_LE(expected.Width(), 15);
    expected.DeflateRect(0, 5);
    EXPECT_EQ(rect, Client(expected));
}

} // namespace
