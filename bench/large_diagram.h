// A large diagram for the benchmarks of diagram files: 10,000 components, a thousand groups of
// ten (the group, a rectangle, an ellipse, a line, a poly-line, a polygon and four groups; every
// component with its own brush, pen, colours, font and transformer), and its writing and reading
// through the document's archive as the program stores and opens a diagram file.
#pragma once

#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Linecomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKDOC.h"
#include "diagram/Vertcomp.h"

#include "platform/carchive.h"
#include "platform/cfile.h"

#include <cstring>
#include <memory>
#include <string>

namespace large_diagram {

constexpr int kGroups = 1000;
constexpr int kChildrenPerGroup = 9;   // with the group itself, ten components

inline void GiveOwnAttributes(SK_Component& component, int n)
{
    SK_Catalog* shared = SK_Document::GetSharedCatalog();
    SK_Graphic* g = component.GetGraphic();
    g->SetBrush(shared->GetBrush(BS_HATCHED, HS_CROSS));
    g->SetPen(shared->GetPen(PS_DASH, 1 + n % 3));
    g->SetFgColor(shared->GetColor(n % 256, 0, 0));
    g->SetFillColor(shared->GetColor(0, n % 256, 0));
    g->SetBgColor(shared->GetColor(0, 0, n % 256));
    LOGFONT lf{};
    lf.lfHeight = -13;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Arial");
    g->SetFont(shared->GetFont(&lf));
    std::unique_ptr<SK_Transformer> none =
        g->SetTransformer(new SK_Transformer(1, 0, 0, 1, static_cast<float>(n % 100), static_cast<float>(n / 100)));
}

// The k-th child of a group: the five shapes first, then groups.
inline SK_Component* MakeChild(int k, int n)
{
    const LONG x = n % 500, y = n / 20;
    const POINT points[4] = {{x, y}, {x + 30, y + 40}, {x + 60, y}, {x + 90, y + 40}};
    switch (k) {
    case 0: return new SK_RectComp(RECT{x, y, x + 40, y + 30}, nullptr);
    case 1: return new SK_EllipseComp(POINT{x, y}, 25, 15, nullptr);
    case 2: return new SK_LineComp(POINT{x, y}, POINT{x + 100, y + 15}, nullptr);
    case 3: return new SK_MultiLineComp(points, 4, nullptr);
    case 4: return new SK_PolygonComp(points, 4, nullptr);
    default: return new SK_Composite;
    }
}

inline std::unique_ptr<SK_Document> MakeDiagram()
{
    auto document = std::make_unique<SK_Document>();
    document->OnNewDocument();
    int n = 0;
    for (int i = 0; i < kGroups; ++i) {
        auto* group = new SK_Composite;
        GiveOwnAttributes(*group, n++);
        for (int k = 0; k < kChildrenPerGroup; ++k) {
            SK_Component* child = MakeChild(k, n);
            GiveOwnAttributes(*child, n++);
            group->AddTail(child);
        }
        document->GetRoot()->AddTail(group);
    }
    return document;
}

inline void WriteDocument(SK_Document& document, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &document;
    document.Serialize(ar);
    ar.Close();
    file.Close();
}

inline void ReadDocument(SK_Document& document, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &document;
    document.Serialize(ar);
}

} // namespace large_diagram
