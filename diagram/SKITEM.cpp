/*
 * Presents a diagram to OLE containers, either as a chosen list of components or, without a list,
 * as the whole document. Extent, drawing and clipboard data all come from the same item: OnDraw
 * asks OnGetExtent for the size, and OnGetClipboardData stores the item through Serialize. Opening
 * or showing the item also turns labels directly under the root into free texts.
 */
#include "diagram/SKITEM.h"

#include "diagram/COMP.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"
#include "diagram/TEXTCOMP.h"

#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/dc.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(SK_Hint, CObject)
IMPLEMENT_DYNAMIC(SK_CompItem, COleServerItem)

namespace {

constexpr double kExtentWidthInches = 6.0;
constexpr double kExtentHeightInches = 5.5;

} // namespace

SK_CompItem::SK_CompItem(SK_Document* document, SK_CompList* components)
    : COleServerItem(document, TRUE), m_components(components)
{
}

SK_CompItem::~SK_CompItem() = default;

SK_Document* SK_CompItem::GetDocument() const { return static_cast<SK_Document*>(COleServerItem::GetDocument()); }

void SK_CompItem::Serialize(CArchive& ar)
{
    if (SK_Document* document = GetDocument())
        document->SerializeItem(ar, this);
}

BOOL SK_CompItem::OnGetExtent(DVASPECT aspect, CSize& size)
{
    if (aspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(aspect, size);
    // The size is fixed, whatever the diagram holds. At 96 pixels per inch it is 576 by 528
    // pixels, which becomes 15240 by 13970 in HIMETRIC units of 2540 to the inch.
    const int width = sk_round(kExtentWidthInches * sk_logpixels_x());
    const int height = sk_round(kExtentHeightInches * sk_logpixels_y());
    size = CSize(MulDiv(width, kHimetricPerInch, sk_round(sk_logpixels_x())),
                 MulDiv(height, kHimetricPerInch, sk_round(sk_logpixels_y())));
    return TRUE;
}

BOOL SK_CompItem::OnDraw(CDC* dc, CSize& size)
{
    if (!dc || !OnGetExtent(DVASPECT_CONTENT, size))
        return FALSE;
    // A device that reports no resolution is taken as 1, which keeps the extents below from
    // becoming zero.
    const int ppiX = std::max(1, dc->GetDeviceCaps(LOGPIXELSX)), ppiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
    const CSize logical(MulDiv(size.cx, ppiX, kHimetricPerInch), MulDiv(size.cy, ppiY, kHimetricPerInch));
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    // Window and viewport get the same extents, so one logical unit is one device pixel;
    // components draw in pixels at the device's resolution.
    dc->SetWindowExt(logical);
    dc->SetViewportExt(logical);
    CRect clip;
    dc->GetClipBox(&clip);
    CRect paper;
    // Only the part of the page inside the clip box is painted white; if they don't meet, nothing
    // is filled.
    if (paper.IntersectRect(clip, CRect(0, 0, logical.cx, logical.cy))) {
        CBrush white(RGB(255, 255, 255));
        dc->FillRect(paper, &white);
    }
    if (m_components) {
        // The list takes precedence over the document. In the other branch the background is drawn
        // first so that the root's components lie on top of it.
        for (POSITION pos = m_components->GetHeadPosition(); pos;)
            m_components->GetNextComponent(pos)->Draw(dc);
    } else if (SK_Document* document = GetDocument()) {
        if (SK_Component* background = document->GetBackground())
            background->Draw(dc);
        if (SK_Composite* root = document->GetRoot())
            root->Draw(dc);
    }
    return TRUE;
}

COleDataSource* SK_CompItem::OnGetClipboardData(BOOL includeLink, LPPOINT offset, LPSIZE size)
{
    // Only an item with its own component list supplies clipboard data; one standing for the whole
    // document answers null.
    if (!m_components)
        return nullptr;
    auto source = std::make_unique<COleDataSource>();
    CMemFile memory(4096);
    {
        // The archive buffers its output, so it is closed and destroyed before the file's length
        // is read.
        CArchive ar(&memory, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    const auto length = static_cast<std::size_t>(memory.GetLength());
    // Detach hands over the memory block, which must then be freed here, once CacheData has
    // returned.
    BYTE* data = memory.Detach();
    source->CacheData(SK_Document::GetClipboardFormat(), data, length);
    std::free(data);
    GetClipboardData(source.get(), includeLink, offset, size);
    // The caller owns the data source from here on.
    return source.release();
}

void SK_CompItem::OnOpen()
{
    // The document may have been changed by its container: its views' palettes start afresh.
    if (SK_Document* document = GetDocument())
        for (POSITION pos = document->GetFirstViewPosition(); pos;)
            if (auto* view = dynamic_cast<SK_View*>(document->GetNextView(pos)))
                view->RecreatePalette();
    COleServerItem::OnOpen();
    FreeTopLevelLabels();
}

void SK_CompItem::OnShow()
{
    COleServerItem::OnShow();
    FreeTopLevelLabels();
}

void SK_CompItem::FreeTopLevelLabels()
{
    SK_Document* document = GetDocument();
    SK_Composite* root = document ? document->GetRoot() : nullptr;
    if (!root)
        return;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        // GetNext moves pos past the label, so pos stays usable when the label is removed, while
        // the saved position lets the new text take the label's place in the order.
        const POSITION at = pos;
        auto* label = dynamic_cast<SK_SymbolTextComp*>(root->GetNext(pos));
        if (!label)
            continue;
        label->SetSymbol(nullptr);
        SK_TextComp* text = sk_free_text_of_label(label, label->GetPlacement());
        root->InsertBefore(at, text);
        // The label is unlinked from the root before it is deleted at the end, so the root's list
        // never holds a dead component.
        root->Remove(label);
        text->Update();
        delete label;
    }
}
