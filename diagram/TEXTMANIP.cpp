/*
 * Runs an in-place text edit from press to result. Grasp settles the origin, opens the edit
 * through CreateEdit and puts the selection aside; Effect reads the text back, then restores
 * selection and focus. While the user types, the text lives in the edit window and not in m_text:
 * CreateEdit moves it there and Effect fills m_text again, so GetText gives the typed text only
 * after Effect. sk_text_block_extent supplies the size of the edit.
 */
#include "diagram/TEXTMANIP.h"

#include "diagram/GRMATRIX.h"
#include "diagram/GRUTILS.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include "platform/clientdc.h"
#include "platform/controls.h"
#include "platform/cstring.h"

#include <algorithm>
#include <cstring>

namespace {

// Room for three lines of twenty wide characters: the edit is never smaller.
constexpr const char* kMinimumEditText =
    "mmmmmmmmmmmmmmmmmmmm\nmmmmmmmmmmmmmmmmmmmm\nmmmmmmmmmmmmmmmmmmmm";

// An empty rectangle is not skipped: its corner counts too. Both boxes CreateEdit passes start at
// (0, 0), so 40 by 30 with 100 by 20 gives 100 by 30.
CRect UnionOf(const CRect& a, const CRect& b)
{
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

} // namespace

CRect sk_text_block_extent(const char* text, CFont* font)
{
    const int lineHeight = sk_font_line_height(font);
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    int width = 0, height = 0;
    // Each round measures count characters from start and goes on at next. A null or empty text
    // skips the loop and gives a box of no size.
    for (int start = 0; start < length;) {
        int last = 0, count = 0, next = 0;
        sk_next_line(text, length, start, last, count, next);
        const SIZE size = sk_text_extent(font, text + start, count);
        width = std::max<int>(width, size.cx - 1);
        height += lineHeight;
        start = next;
    }
    return CRect(0, 0, width, height);
}

SK_TextManip* sk_new_text_manip(SK_View* view, SK_Transformer* transformer, SK_Tool* tool)
{
    SK_Document* document = view ? view->GetDocument() : nullptr;
    CFont* font = document && document->GetFont() ? document->GetFont() : SK_Document::GetDefaultFont();
    COLORREF* fg = document && document->GetForegroundColor() ? document->GetForegroundColor()
                                                               : SK_Document::GetDefaultForegroundColor();
    COLORREF* bg = document && document->GetBackgroundColor() ? document->GetBackgroundColor()
                                                               : SK_Document::GetDefaultBackgroundColor();
    return new SK_TextManip(view, transformer, font, fg, bg, tool);
}

SK_TextManip::SK_TextManip(SK_View* view, SK_Transformer* transformer, CFont* font, COLORREF* foreground,
                           COLORREF* background, SK_Tool* tool)
    : m_transformer(transformer), m_view(view), m_tool(tool), m_font(font), m_foreground(foreground), m_background(background)
{
}

SK_TextManip::SK_TextManip(SK_View* view, SK_Transformer* transformer, const char* text, int length, CPoint origin,
                           CFont* font, COLORREF* foreground, COLORREF* background, SK_Tool* tool)
    : SK_TextManip(view, transformer, font, foreground, background, tool)
{
    // A fixed origin makes Grasp ignore the press point.
    m_originFixed = 1;
    m_origin = origin;
    if (text && length > 0) {
        // The copy gets its own terminating zero, as text need not have one and both the measuring
        // and SetWindowText run up to it.
        m_text.reset(new char[static_cast<std::size_t>(length) + 1]);
        std::memcpy(m_text.get(), text, static_cast<std::size_t>(length));
        m_text[static_cast<std::size_t>(length)] = '\0';
        m_length = length;
    }
}

// Defaulted here because the header only declares CEdit, and unique_ptr needs the whole type to
// delete it.
SK_TextManip::~SK_TextManip() = default;

void SK_TextManip::Grasp(SK_Event& event)
{
    if (!m_view)
        return;
    m_view->ConstrainPoint(event.point);
    if (!m_originFixed)
        m_origin = event.point;
    CreateEdit();
    SK_Selection* selection = m_view->GetSelection();
    // The copy must be taken before Clear, as Effect refills the selection from it.
    m_savedSelection = std::make_unique<SK_CompList>();
    if (selection) {
        m_savedSelection->Assign(selection);
        selection->Clear();
    }
}

void SK_TextManip::CreateEdit()
{
    const CRect textBox = m_length > 0 ? sk_text_block_extent(m_text.get(), m_font) : CRect(0, 0, 0, 0);
    CRect box = UnionOf(textBox, sk_text_block_extent(kMinimumEditText, m_font));
    // The box is in logical units until LPtoDP; the edit is a window and needs device units, so
    // the shift to the origin has to come first.
    box.OffsetRect(m_origin.x, m_origin.y);
    {
        CClientDC dc(m_view);
        m_view->PrepareDC(&dc);
        dc.LPtoDP(&box);
    }
    auto edit = std::make_unique<CEdit>();
    if (!edit->Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN, box, m_view, kEditId))
        return;
    // Stored only once the window exists, so that Effect does not read from an edit that failed to
    // open.
    m_edit = std::move(edit);
    m_edit->SetFont(m_font, FALSE);
    if (m_text) {
        m_edit->SetWindowText(m_text.get());
        m_text.reset();
        m_length = 0;
    }
    m_edit->SetFocus();
    m_edit->ShowWindow(SW_SHOW);
}

int SK_TextManip::Manipulating(SK_Event& event)
{
    return event.type == SK_Event::kRelease || event.type == SK_Event::kMove ? 1 : 0;
}

void SK_TextManip::Effect(SK_Event&)
{
    m_text.reset();
    m_length = 0;
    if (m_edit) {
        const CString typed = m_edit->GetWindowText();
        const int n = typed.GetLength();
        if (n > 0 && typed.c_str()[0] != '\0') {
            m_text.reset(new char[static_cast<std::size_t>(n) + 1]);
            std::memcpy(m_text.get(), typed.c_str(), static_cast<std::size_t>(n));
            m_text[static_cast<std::size_t>(n)] = '\0';
            // Typing "abc" gives n = 3, four bytes and a length of 4.
            m_length = n + 1;
        }
    }
    if (m_view && m_savedSelection)
        if (SK_Selection* selection = m_view->GetSelection())
            selection->AddAll(m_savedSelection.get());
    if (m_view)
        m_view->SetFocus();
    // The window is hidden after the focus has been given to the view, and is kept until the
    // manipulator goes.
    if (m_edit) {
        m_edit->EnableWindow(FALSE);
        m_edit->ShowWindow(SW_HIDE);
    }
}

char* SK_TextManip::GetText(int& length) const
{
    length = m_length;
    return m_text.get();
}
