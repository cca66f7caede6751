// SK_View: tool tips. The document names the component under the pointer (or the pin of a
// symbol near it); the tip shows over the pin, or over the component's body less a margin.
#include "diagram/SKVIEW.h"

#include "diagram/COMPOSITE.h"
#include "diagram/Pincomp.h"
#include "diagram/SKDOC.h"
#include "diagram/SYMCOMP.h"

#include <cstdlib>
#include <cstring>

namespace {

// How near a pin the pointer must be for the pin's tip, and the margin a body's tip keeps
// inside the body's bounds (document units).
constexpr int kPinReach = 5;
constexpr int kBodyMargin = 5;
constexpr int kLeastBodyForMargin = 15;

} // namespace

INT_PTR SK_View::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    auto* self = const_cast<SK_View*>(this);
    const CPoint viewPoint = self->ToViewUnits(point);
    SK_Component* component = self->HitComponent(viewPoint);
    if (!component)
        return -1;
    CRect bounds = component->GetBounds();
    POINT documentPoint = viewPoint;
    UnzoomPoints(&documentPoint, 1);
    if (!bounds.PtInRect(documentPoint))
        return -1;
    if (!info)
        return 1;
    CString text;
    if (self->GetToolTipInfo(component, documentPoint, text, bounds)) {
        info->hwnd = GetSafeHwnd();
        info->uId = 0;
        info->uFlags |= TTF_NOTBUTTON | TTF_ALWAYSTIP;
        ZoomRect(bounds);
        const CPoint scroll = GetScrollPosition();
        bounds.OffsetRect(-scroll.x, -scroll.y);
        info->rect = bounds;
        info->lpszText = static_cast<LPTSTR>(std::malloc(static_cast<std::size_t>(text.GetLength()) + 1));
        if (info->lpszText)
            std::memcpy(info->lpszText, text.c_str(), static_cast<std::size_t>(text.GetLength()) + 1);
    }
    return 1;
}

int SK_View::GetToolTipInfo(SK_Component* component, const POINT& point, CString& text, CRect& rect)
{
    SK_Component* pin = nullptr;
    CRect pinBounds;
    if (auto* symbol = dynamic_cast<SK_SymbolComp*>(component)) {
        for (POSITION pos = symbol->GetHeadPosition(); pos && !pin;) {
            SK_Component* child = symbol->GetNext(pos);
            if (!dynamic_cast<SK_PinComp*>(child))
                continue;
            CRect reach = child->GetBounds();
            reach.InflateRect(kPinReach, kPinReach);
            if (reach.PtInRect(point)) {
                pin = child;
                pinBounds = reach;
            }
        }
    }
    SK_Document* document = GetDocument();
    const int answer = document ? document->OnComponentHook(this, component, CPoint(point), text, rect, pin) : 0;
    if (answer && pin) {
        rect = pinBounds;
    } else {
        if (rect.Width() > kLeastBodyForMargin)
            rect.DeflateRect(kBodyMargin, 0);
        if (rect.Height() > kLeastBodyForMargin)
            rect.DeflateRect(0, kBodyMargin);
    }
    return answer;
}
