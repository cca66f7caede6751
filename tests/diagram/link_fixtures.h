// Fixtures of the connector and link tests: a symbol with a box body and pins, pins and links
// made in one call, and the connections of a connector as text.
#pragma once

#include "edit_fixtures.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SYMCOMP.h"

#include <string>
#include <vector>

class LinkTest : public EditTest
{
protected:
    // A symbol with a filled rectangle body from (x0, y0) to (x1, y1) and a visible pin at each given point,
    // on top of the root.
    SK_SymbolComp* Symbol(const std::string& name, float x0, float y0, float x1, float y1,
                       const std::vector<POINT>& pins = {})
    {
        auto* symbol = new SK_SymbolComp(name.c_str());
        const CRect body(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
        auto* rect = new SK_RectComp(body, SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
        rect->GetGraphic()->SetBrush(SK_Document::GetSharedCatalog()->GetBrush(BS_SOLID, 0));   // hit inside too
        rect->GetGraphic()->SetFillColor(SK_Document::GetSharedCatalog()->GetColor(255, 255, 255));
        symbol->AddTail(rect);
        for (const POINT& p : pins)
            symbol->AddTail(Pin(p.x, p.y));
        Root()->AddTail(symbol);
        names[symbol] = name;
        return symbol;
    }

    static SK_PinComp* Pin(LONG x, LONG y)
    {
        return new SK_PinComp(static_cast<float>(x), static_cast<float>(y), SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
    }

    // The symbol's n-th pin (children after the body, in order).
    static SK_PinComp* PinOf(SK_Composite* symbol, int n)
    {
        int seen = 0;
        for (POSITION pos = symbol->GetHeadPosition(); pos;)
            if (auto* pin = dynamic_cast<SK_PinComp*>(symbol->GetNext(pos)); pin && seen++ == n)
                return pin;
        return nullptr;
    }

    // A link through the points on top of the root, its ends joined to the connectors given.
    SK_LinkComp* Link(const std::string& name, const std::vector<POINT>& points, SK_Connector* start = nullptr,
                      SK_Connector* end = nullptr)
    {
        auto* link = new SK_LinkComp(points.data(), static_cast<int>(points.size()), SK_Document::GetDefaultGraphic());
        link->GetGraphic()->SetPen(SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1));
        Root()->AddTail(link);
        names[link] = name;
        SK_PinComp *s, *e;
        link->GetPins(s, e);
        if (start)
            s->Connect(start);
        if (end)
            e->Connect(end);
        return link;
    }

    static SK_PinComp* StartPin(SK_LinkComp* link)
    {
        SK_PinComp *s, *e;
        link->GetPins(s, e);
        return s;
    }
    static SK_PinComp* EndPin(SK_LinkComp* link)
    {
        SK_PinComp *s, *e;
        link->GetPins(s, e);
        return e;
    }

    // The peers of a connector by the names given, as "A B".
    static std::string Peers(SK_Connector* connector, const std::vector<std::pair<SK_Connector*, std::string>>& named)
    {
        std::string text;
        SK_CompList* list = connector->GetConnections();
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            SK_Component* peer = list->GetNextComponent(pos);
            std::string name = "?";
            for (const auto& [c, n] : named)
                if (c == peer)
                    name = n;
            text += (text.empty() ? "" : " ") + name;
        }
        return text;
    }
};
