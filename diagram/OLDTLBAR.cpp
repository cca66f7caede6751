/*
 * Keeps a table of buttons and lays out, draws, hit-tests and tracks them with the mouse inside a
 * single window. Button state lives in style bits: the command-update pass changes them through
 * COldToolCmdUI, mouse tracking sets and clears the pressed bit, and SetButtonStyle repaints when
 * the look can change. Drawing goes through memory contexts and a dither brush shared by the bars,
 * so PrepareDrawButton must come before DrawButton, and EndDrawButton must follow before another
 * bar prepares. GetItemRect, HitTest, CalcFixedLayout and DoPaint each walk the table with the
 * same step and have to stay in agreement.
 */
#include "diagram/OLDTLBAR.h"

#include "diagram/SKSYSCLR.h"
#include "platform/cexception.h"
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/framewnd.h"
#include "platform/paintdc.h"
#include "platform/statusbar.h"

#include <array>
#include <cstring>

IMPLEMENT_DYNAMIC(COldToolBar, CControlBar)

namespace {

// The brush where the mask is black, the destination elsewhere; and the reverse.
constexpr DWORD kBrushWhereMaskBlack = 0x00B8074A;
// Both codes use the mask as the source, so the mask must reach the destination as pure black and
// white. DrawButton ensures that by setting a black text colour and a white background before each
// blit.
constexpr DWORD kBrushWhereMaskWhite = 0x00E20746;

// The drawing contexts and dither brush that all bars share: one button is drawn at a time.
struct SharedDrawing
{
    CDC images;
    CDC mask;
    CBitmap ditherBitmap;
    CBrush dither;
};

std::unique_ptr<SharedDrawing>& SharedSlot()
{
    static std::unique_ptr<SharedDrawing> shared;
    return shared;
}

// Needs the slot to be filled, which the constructor of a bar does through MakeSharedDrawing.
SharedDrawing& Shared() { return *SharedSlot(); }

// An 8 x 8 checkerboard of single pixels in the button face and highlight colours.
bool MakeDitherBrush(CBitmap& bitmap, CBrush& brush)
{
    struct
    {
        BITMAPINFOHEADER header;
        std::array<RGBQUAD, 2> colours;
    } info;
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biBitCount = 1;
    info.header.biClrUsed = 2;
    const auto quad = [](COLORREF colour) {
        RGBQUAD q;
        q.rgbRed = GetRValue(colour);
        q.rgbGreen = GetGValue(colour);
        q.rgbBlue = GetBValue(colour);
        return q;
    };
    info.colours = {quad(sk_syscolors.m_buttonFace), quad(sk_syscolors.m_buttonHighlight)};
    std::array<std::uint32_t, 8> rows{};
    // A DIB row is padded to 32 bits, and only its first byte holds the 8 pixels here. In
    // little-endian memory even rows begin with AA and odd rows with 55, so the pixels alternate
    // along and between rows. A 0 bit takes the face colour and a 1 bit the highlight, by their
    // order in the colour table.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = (i & 1) ? 0xAAAA5555u : 0x5555AAAAu;
    HBITMAP made = CreateDIBitmap(nullptr, &info.header, CBM_INIT, rows.data(),
                                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    // Until both new objects exist the arguments are untouched, so a caller that ignores a false
    // result goes on drawing with the old brush.
    if (!made)
        return false;
    CBitmap fresh;
    fresh.Attach(made);
    CBrush freshBrush;
    if (!freshBrush.CreatePatternBrush(&fresh))
        return false;
    // The old brush goes only once the new one exists.
    bitmap.DeleteObject();
    // Detach hands the handle over, so that the local object no longer owns it when it goes out of
    // scope.
    bitmap.Attach(fresh.Detach());
    brush.DeleteObject();
    brush.Attach(freshBrush.Detach());
    return true;
}

void MakeSharedDrawing()
{
    if (SharedSlot())
        return;
    auto shared = std::make_unique<SharedDrawing>();
    if (!shared->images.CreateCompatibleDC(nullptr) || !shared->mask.CreateCompatibleDC(nullptr) ||
        !MakeDitherBrush(shared->ditherBitmap, shared->dither))
        throw CResourceException();
    // Stored only when complete: after a throw the slot is still empty, and the next bar
    // constructed tries again.
    SharedSlot() = std::move(shared);
}

// Only exact matches are mapped: (192, 192, 192) becomes the face colour, while (192, 192, 191)
// comes back unchanged with found false.
COLORREF SysColourForStandard(COLORREF standard, bool& found)
{
    found = true;
    switch (standard) {
    case RGB(0, 0, 0): return sk_syscolors.m_buttonText;
    case RGB(128, 128, 128): return sk_syscolors.m_buttonShadow;
    case RGB(192, 192, 192): return sk_syscolors.m_buttonFace;
    case RGB(255, 255, 255): return sk_syscolors.m_buttonHighlight;
    default: found = false; return standard;
    }
}

} // namespace

// ---------------------------------------------------------------- COldToolCmdUI

void COldToolCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    COldToolBar* bar = m_pOther;
    // The other bits are carried over. When the result equals the present style SetButtonStyle
    // returns at once, so repeated update passes cause no repainting.
    const UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~COldToolBar::kDisabled;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), bOn ? style : style | COldToolBar::kDisabled);
}

void COldToolCmdUI::SetCheck(int nCheck)
{
    COldToolBar* bar = m_pOther;
    // Both check bits are cleared before one is set, so checked and indeterminate are never left
    // on together here. The disabled and pressed bits survive, which matters when an update
    // arrives while the button is held down.
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(COldToolBar::kChecked | COldToolBar::kIndeterminate);
    if (nCheck == 1)
        style |= COldToolBar::kChecked;
    else if (nCheck == 2)
        style |= COldToolBar::kIndeterminate;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style | COldToolBar::kCheckBox);
}

// ---------------------------------------------------------------- COldToolBar

BEGIN_MESSAGE_MAP(COldToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_SYSCOLORCHANGE, &COldToolBar::OnSysColorChange)
END_MESSAGE_MAP()

COldToolBar::COldToolBar()
{
    MakeSharedDrawing();
}

COldToolBar::~COldToolBar()
{
    EndDrawButton();
}

BOOL COldToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(pParentWnd, nullptr, dwStyle, nID);
}

void COldToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    Invalidate();
}

// Works on a copy of the header and colour table and leaves the source data as it is.
// OnSysColorChange relies on this: colours already replaced would no longer match the standard
// ones at the next change.
std::unique_ptr<CBitmap> COldToolBar::LoadSysColorBitmap(const void* packedDib, std::size_t size)
{
    constexpr std::size_t kColours = 16;
    BITMAPINFOHEADER header;
    if (!packedDib || size < sizeof header)
        return nullptr;
    std::memcpy(&header, packedDib, sizeof header);
    const auto* bytes = static_cast<const BYTE*>(packedDib);
    const std::size_t tableBytes = kColours * sizeof(RGBQUAD);
    // The limits on width and height keep stride times rows within a 32-bit size and make negating
    // the height safe. A negative height, meaning rows stored top down, is accepted; a colour
    // count of 0 is too, but the table must still have all 16 entries.
    if (header.biSize < sizeof header || header.biSize > size || header.biBitCount != 4 ||
        header.biCompression != BI_RGB || header.biClrUsed > kColours || header.biWidth <= 0 ||
        header.biWidth > 32767 || header.biHeight == 0 || header.biHeight < -32767 || header.biHeight > 32767)
        return nullptr;
    // Rows are padded to whole 32-bit words: 17 pixels need 68 bits, which round up to 3 words, or
    // 12 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(header.biWidth) * 4 + 31) / 32) * 4;
    const std::size_t rows = static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    // The order of the tests keeps the unsigned subtractions from wrapping: biSize is already
    // known to be at most size, and the table is known to fit before its bytes are subtracted.
    if (size - header.biSize < tableBytes || size - header.biSize - tableBytes < stride * rows)
        return nullptr;

    // The header and its table in a work buffer, the standard colours turned into the system's.
    std::vector<BYTE> info(sizeof header + tableBytes);
    // The copy is cut down to the plain header so that the table follows it directly in the work
    // buffer. The source header may be longer, so offsets into the source below use its own biSize
    // and not this changed one.
    header.biSize = sizeof header;
    header.biClrUsed = kColours;
    std::memcpy(info.data(), &header, sizeof header);
    std::memcpy(info.data() + sizeof header, bytes + static_cast<const BITMAPINFOHEADER*>(packedDib)->biSize, tableBytes);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof header);
    for (std::size_t i = 0; i < kColours; ++i) {
        bool standard = false;
        const COLORREF colour = SysColourForStandard(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue), standard);
        if (standard) {
            table[i].rgbRed = GetRValue(colour);
            table[i].rgbGreen = GetGValue(colour);
            table[i].rgbBlue = GetBValue(colour);
        }
    }
    // With a 40-byte source header the pixels start at 40 + 64 = 104.
    const BYTE* bits = bytes + static_cast<const BITMAPINFOHEADER*>(packedDib)->biSize + tableBytes;
    HBITMAP made = CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT, bits,
                                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    if (!made)
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    bitmap->Attach(made);
    return bitmap;
}

BOOL COldToolBar::LoadBitmap(const void* packedDib, std::size_t size)
{
    std::unique_ptr<CBitmap> images = LoadSysColorBitmap(packedDib, size);
    if (!images)
        return FALSE;
    m_images = std::move(images);
    // Only the pointer is kept, and only after the images were made, so a failed load leaves the
    // old images paired with the data they came from.
    m_resource = packedDib;
    m_resourceSize = size;
    return TRUE;
}

BOOL COldToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    // The old entries are dropped even when no ids are given. Entries left at zero have style 0 as
    // well, so they count as buttons and not as separators.
    m_buttons.assign(static_cast<std::size_t>(nIDCount), Button{});
    if (!lpIDArray)
        return TRUE;
    int image = 0;
    for (Button& button : m_buttons) {
        button.id = *lpIDArray++;
        if (button.id == 0) {
            button.style = kSeparator;
            // Layout takes one shared border off at each end of a separator, so the two added here
            // leave the default gap visible. With a shared border of 1 the width is 10, of which 8
            // lie between the neighbouring buttons.
            button.image = m_cxDefaultGap + 2 * m_cxSharedBorder;
        } else {
            button.style = 0;
            // Separators use up no image: ids 10, 0, 11 give images 0 and 1 to the two buttons.
            button.image = image++;
        }
    }
    return TRUE;
}

int COldToolBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins when an id occurs twice. As separators have id 0, looking for 0 can
    // find one.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT COldToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[nIndex].style : 0;
}

void COldToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const UINT old = m_buttons[nIndex].style;
    if (old == nStyle)
        return;
    m_buttons[nIndex].style = nStyle;
    // DrawButton draws a pressed button the same whatever its other bits are, so changes made
    // while it stays pressed need no repaint. Releasing it clears the bit and shows them.
    if (!((old & kPressed) && (nStyle & kPressed)))
        InvalidateButton(nIndex);
}

void COldToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // A bad index leaves the three outputs as they were, so the caller has to initialise them.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    nID = m_buttons[nIndex].id;
    nStyle = m_buttons[nIndex].style;
    iImage = m_buttons[nIndex].image;
}

void COldToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_buttons[nIndex] = Button{nID, nStyle, iImage};
    InvalidateButton(nIndex);
}

void COldToolBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // The border names describe a horizontal bar; a vertical one is turned, with the left and
        // right borders at its ends. With the default borders a 29 by 100 vertical bar has its
        // inside from (3, 6) to (26, 94).
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

int COldToolBar::EntryLength(const Button& button, bool horizontal) const
{
    if (button.style & kSeparator)
        return button.image;
    return horizontal ? m_sizeButton.cx : m_sizeButton.cy;
}

void COldToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = RECT{};
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const bool horizontal = IsHorizontal();
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, horizontal);
    int along = horizontal ? inside.left : inside.top;
    // Neighbours overlap by the shared border, hence the subtraction. For a default horizontal bar
    // with a button, a separator of 8 and a button, entry 2 starts at 6 + 23 + 8 = 37 and ends at
    // 60.
    for (int i = 0; i < nIndex; ++i)
        along += EntryLength(m_buttons[i], horizontal) - (horizontal ? m_cxSharedBorder : m_cySharedBorder);
    const int length = EntryLength(m_buttons[nIndex], horizontal);
    if (horizontal)
        *lpRect = CRect(along, inside.top, along + length, inside.top + m_sizeButton.cy);
    else
        *lpRect = CRect(inside.left, along, inside.left + m_sizeButton.cx, along + length);
}

int COldToolBar::HitTest(CPoint point) const
{
    const bool horizontal = IsHorizontal();
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, horizontal);
    const int across = horizontal ? point.y - inside.top : point.x - inside.left;
    const int thickness = horizontal ? m_sizeButton.cy : m_sizeButton.cx;
    const int position = horizontal ? point.x : point.y;
    int along = horizontal ? inside.left : inside.top;
    // Entries lie in rising order, so the walk stops once one starts beyond the point; a point in
    // the leading border ends it before the first entry.
    for (int i = 0; i < GetCount() && position >= along; ++i) {
        const int length = EntryLength(m_buttons[i], horizontal);
        // Where two buttons overlap the earlier one takes the point. A separator never does, so
        // the part it shares with the next button belongs to that button.
        if (position < along + length && !(m_buttons[i].style & kSeparator))
            return across >= 0 && across < thickness ? i : -1;
        along += length - (horizontal ? m_cxSharedBorder : m_cySharedBorder);
    }
    return -1;
}

void COldToolBar::InvalidateButton(int nIndex)
{
    // The platform repaints whole windows; the bar is small.
    if (nIndex >= 0 && nIndex < GetCount() && GetSafeHwnd())
        Invalidate(FALSE);
}

CFrameWnd* COldToolBar::UpdateTarget() const
{
    // The owner answers for the bar when it is a frame (a floating bar is owned by the frame
    // it serves); otherwise the frame the bar sits in.
    if (auto* owner = dynamic_cast<CFrameWnd*>(GetOwner()))
        return owner;
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

// DoUpdate reaches COldToolCmdUI, which writes straight into the table, so callers must read the
// button's style again afterwards.
void COldToolBar::UpdateButton(int nIndex)
{
    CFrameWnd* target = UpdateTarget();
    if (!target || nIndex < 0 || nIndex >= GetCount())
        return;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nID = m_buttons[nIndex].id;
    state.DoUpdate(target, target->m_bAutoMenuEnable);
}

CSize COldToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    constexpr int kStretched = 32767;
    CSize size(bStretch && bHorz ? kStretched : 0, bStretch && !bHorz ? kStretched : 0);
    if (!bStretch) {
        const int shared = bHorz ? m_cxSharedBorder : m_cySharedBorder;
        // Starting from one shared border makes n entries overlap n - 1 times: three buttons of 23
        // with a shared border of 1 give 1 + 3 * 22 = 67. An empty bar comes to that border plus
        // the end borders.
        int length = shared;
        for (const Button& button : m_buttons)
            length += EntryLength(button, bHorz != FALSE) - shared;
        if (bHorz)
            size.cx = length + m_cxLeftBorder + m_cxRightBorder;
        else
            size.cy = length + m_cxLeftBorder + m_cxRightBorder;
    }
    if (bHorz)
        size.cy = m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder;
    else
        size.cx = m_sizeButton.cx + m_cyTopBorder + m_cyBottomBorder;
    return size;
}

void COldToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    COldToolCmdUI state;
    state.m_pOther = this;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[i].style & kSeparator)
            continue;
        // One update object serves the whole pass, so index and id must both be set before each
        // DoUpdate; Enable and SetCheck find their button by the index.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_buttons[i].id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    CControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

INT_PTR COldToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A hit found by the base class takes precedence over the bar's own buttons.
    const INT_PTR own = CControlBar::OnToolHitTest(point, pTI);
    if (own != -1)
        return own;
    const int index = HitTest(point);
    if (index < 0)
        return -1;
    if (pTI) {
        GetItemRect(index, &pTI->rect);
        pTI->uId = m_buttons[index].id;
        pTI->hwnd = GetSafeHwnd();
        // The tooltip control asks for the text when it needs it, so none is stored here.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return m_buttons[index].id;
}

// ---- drawing ----

BOOL COldToolBar::PrepareDrawButton()
{
    // Undoes a preparation of this bar that was not ended. Otherwise the selections below would
    // return the bar's own bitmaps, and the contexts' original ones would be lost.
    EndDrawButton();
    if (!m_images)
        return FALSE;
    SharedDrawing& shared = Shared();
    auto mask = std::make_unique<CBitmap>();
    // The mask covers the button without a one-pixel edge all round, 21 by 20 for the default 23
    // by 22. It is made for the present sizes, so these must not change before EndDrawButton.
    if (!mask->CreateBitmap(m_sizeButton.cx - 2, m_sizeButton.cy - 2, 1, 1, nullptr))
        return FALSE;
    m_oldImage = shared.images.SelectObject(m_images.get());
    if (!m_oldImage)
        return FALSE;
    m_oldMask = shared.mask.SelectObject(mask.get());
    if (!m_oldMask) {
        shared.images.SelectObject(m_oldImage);
        m_oldImage = nullptr;
        return FALSE;
    }
    // The mask becomes a member only once it is selected; on the failures above it is released
    // with nothing holding it.
    m_mask = std::move(mask);
    return TRUE;
}

void COldToolBar::EndDrawButton()
{
    if (!SharedSlot())
        return;
    SharedDrawing& shared = Shared();
    // The original bitmaps go back first, as GDI cannot delete a bitmap that is selected into a
    // context. Clearing the saved pointers makes a second call harmless, which PrepareDrawButton
    // and the destructor depend on.
    if (m_oldImage)
        shared.images.SelectObject(m_oldImage);
    if (m_oldMask)
        shared.mask.SelectObject(m_oldMask);
    m_oldImage = m_oldMask = nullptr;
    m_mask.reset();
}

void COldToolBar::CreateMask(int iImage, CPoint offset, BOOL bHilite, BOOL bHiliteShadow)
{
    SharedDrawing& shared = Shared();
    const int width = m_sizeButton.cx - 2;
    const int height = m_sizeButton.cy - 2;
    // White counts as background, so the area around the image must be white before the image is
    // copied into the middle.
    shared.mask.PatBlt(0, 0, width, height, WHITENESS);
    // Copying colour into the monochrome mask makes the source's background colour white.
    shared.images.SetBkColor(sk_syscolors.m_buttonFace);
    shared.mask.BitBlt(offset.x, offset.y, m_sizeImage.cx, m_sizeImage.cy, &shared.images, iImage * m_sizeImage.cx, 0,
                       SRCCOPY);
    if (bHilite) {
        shared.images.SetBkColor(sk_syscolors.m_buttonHighlight);
        // SRCPAINT combines by OR, adding the highlight-coloured pixels to those already white.
        shared.mask.BitBlt(offset.x, offset.y, m_sizeImage.cx, m_sizeImage.cy, &shared.images,
                           iImage * m_sizeImage.cx, 0, SRCPAINT);
    }
    // ANDing the mask with itself moved one pixel down and right widens the black shape in that
    // direction. This keeps the dither off the highlight copy that DrawButton puts there for a
    // disabled button.
    if (bHiliteShadow)
        shared.mask.BitBlt(1, 1, width - 1, height - 1, &shared.mask, 0, 0, SRCAND);
}

BOOL COldToolBar::DrawButton(CDC* pDC, int x, int y, int iImage, UINT nStyle)
{
    if (!pDC || !m_oldImage)
        return FALSE;
    SharedDrawing& shared = Shared();
    const SK_SysColors& colours = sk_syscolors;
    const int cx = m_sizeButton.cx;
    const int cy = m_sizeButton.cy;
    pDC->FillSolidRect(x, y, cx, cy, colours.m_buttonFace);
    // The default sizes give (23 - 16 - 1) / 2 = 3 across and (22 - 15) / 2 = 3 down; a sunken
    // button moves its image to (4, 4).
    CPoint offset((cx - m_sizeImage.cx - 1) / 2, (cy - m_sizeImage.cy) / 2);

    if (nStyle & (kPressed | kChecked)) {
        pDC->Draw3dRect(x, y, cx, cy, colours.m_windowFrame, colours.m_buttonHighlight);
        pDC->Draw3dRect(x + 1, y + 1, cx - 2, cy - 2, colours.m_buttonShadow, colours.m_buttonFace);
        offset.Offset(1, 1);
    } else {
        pDC->Draw3dRect(x, y, cx, cy, colours.m_buttonHighlight, colours.m_windowFrame);
        pDC->Draw3dRect(x + 1, y + 1, cx - 2, cy - 2, colours.m_buttonFace, colours.m_buttonShadow);
    }

    // A disabled button that is not pressed gets no colour image, only the engraved shape made
    // from the mask below. A pressed one is finished after the image and takes neither mask nor
    // dither.
    if ((nStyle & kPressed) || !(nStyle & kDisabled)) {
        pDC->BitBlt(x + offset.x, y + offset.y, m_sizeImage.cx, m_sizeImage.cy, &shared.images,
                    iImage * m_sizeImage.cx, 0, SRCCOPY);
        if (nStyle & kPressed)
            return TRUE;
    }

    if (nStyle & (kDisabled | kIndeterminate)) {
        CreateMask(iImage, offset, TRUE, FALSE);
        const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
        const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
        CBrush* oldBrush = nullptr;
        if (nStyle & kDisabled) {
            // The highlight copy lands one pixel down and right and is drawn first, so that the
            // shadow copy covers it where they overlap and the shape looks engraved.
            oldBrush = pDC->SelectObject(const_cast<CBrush*>(&colours.m_buttonHighlightBrush));
            pDC->BitBlt(x + 1, y + 1, cx - 2, cy - 2, &shared.mask, 0, 0, kBrushWhereMaskBlack);
        }
        CBrush* before = pDC->SelectObject(const_cast<CBrush*>(&colours.m_buttonShadowBrush));
        // The brush to restore is the one selected before the first change: with the disabled bit
        // set that was saved above, and before is then only the highlight brush.
        if (!oldBrush)
            oldBrush = before;
        // The mask already contains the image offset, so drawing it at the button's corner puts
        // the shape exactly where the colour image would be.
        pDC->BitBlt(x, y, cx - 2, cy - 2, &shared.mask, 0, 0, kBrushWhereMaskBlack);
        pDC->SelectObject(oldBrush);
        pDC->SetTextColor(oldText);
        pDC->SetBkColor(oldBack);
    }

    if (nStyle & (kChecked | kIndeterminate)) {
        CBrush* oldBrush = pDC->SelectObject(&shared.dither);
        const int borderX = colours.m_borderX;
        const int borderY = colours.m_borderY;
        // The mask is drawn from inside the border this time, so the offset is reduced by as much.
        // With a border of 2, an image at 4 sits at 2 in the mask and lands at 4 again.
        offset.Offset(-borderX, -borderY);
        CreateMask(iImage, offset, TRUE, (nStyle & kDisabled) ? TRUE : FALSE);
        const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
        const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
        pDC->BitBlt(x + borderX, y + borderY, cx - 2 * borderX, cy - 2 * borderX, &shared.mask, 0, 0,
                    kBrushWhereMaskWhite);
        pDC->SelectObject(oldBrush);
        pDC->SetTextColor(oldText);
        pDC->SetBkColor(oldBack);
    }
    return TRUE;
}

void COldToolBar::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, sk_syscolors.m_buttonFace);
    if (!m_images)
        return;
    const bool horizontal = IsHorizontal();
    CRect band = client;
    CalcInsideRect(band, horizontal);
    if (!PrepareDrawButton())
        return;
    CPoint at = band.TopLeft();
    for (const Button& button : m_buttons) {
        // The positions must advance as in GetItemRect, or clicks would land on other buttons than
        // those seen.
        if (!(button.style & kSeparator))
            DrawButton(pDC, at.x, at.y, button.image, button.style);
        if (horizontal)
            at.x += EntryLength(button, true) - m_cxSharedBorder;
        else
            at.y += EntryLength(button, false) - m_cySharedBorder;
    }
    EndDrawButton();
}

void COldToolBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

// ---- mouse tracking ----

void COldToolBar::SendToOwner(UINT message, WPARAM wParam)
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(message, wParam);
}

void COldToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_iButtonCapture = HitTest(point);
    if (m_iButtonCapture < 0) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // Updates the button first, so that the test below sees its present state and not that of the
    // last pass. A disabled button is dropped without taking the capture.
    UpdateButton(m_iButtonCapture);
    const UINT style = GetButtonStyle(m_iButtonCapture);
    if (style & kDisabled) {
        m_iButtonCapture = -1;
        return;
    }
    SetButtonStyle(m_iButtonCapture, style | kPressed);
    UpdateWindow();
    SetCapture();
    SendToOwner(WM_SETMESSAGESTRING, m_buttons[m_iButtonCapture].id);
}

void COldToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_iButtonCapture < 0) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    if (CWnd::GetCapture() == this) {
        const UINT style = GetButtonStyle(m_iButtonCapture);
        // While the capture holds, the button looks pressed only with the pointer over it; leaving
        // it does not end the tracking, so coming back presses it again.
        SetButtonStyle(m_iButtonCapture, HitTest(point) == m_iButtonCapture ? style | kPressed : style & ~kPressed);
    } else {
        m_iButtonCapture = -1;
        SendToOwner(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    UpdateWindow();
}

void COldToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_iButtonCapture < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // The index is kept locally because the member is reset before the command is sent.
    const int tracked = m_iButtonCapture;
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    UINT command = 0;
    UINT style = GetButtonStyle(tracked) & ~kPressed;
    if (HitTest(point) == tracked) {
        // The command's state may have changed since the button went down, so it is updated and
        // its style read again before deciding whether to send.
        UpdateButton(tracked);
        style = GetButtonStyle(tracked) & ~kPressed;
        if (!(style & kDisabled)) {
            command = m_buttons[tracked].id;
            if (style & kCheckBox) {
                // A click on an indeterminate check box leaves it checked, as that bit is cleared
                // and the checked bit, until then off, is flipped. A checked one becomes
                // unchecked.
                style &= ~kIndeterminate;
                style ^= kChecked;
            }
        }
    }
    SendToOwner(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // Tracking ends before the command goes out: SendMessage returns only when the handler is
    // done, and the handler must not find the bar still tracking.
    m_iButtonCapture = -1;
    if (command)
        SendToOwner(WM_COMMAND, command);
    // This style was worked out before the command ran. The update that follows lets the command's
    // own handler have the last word, for instance when it refused the new check state.
    SetButtonStyle(tracked, style);
    UpdateButton(tracked);
    UpdateWindow();
}

void COldToolBar::OnCancelMode()
{
    CControlBar::OnCancelMode();
    if (m_iButtonCapture < 0)
        return;
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    // The button is released without sending its command.
    SetButtonStyle(m_iButtonCapture, GetButtonStyle(m_iButtonCapture) & ~kPressed);
    m_iButtonCapture = -1;
}

LRESULT COldToolBar::OnSysColorChange(WPARAM, LPARAM)
{
    SharedDrawing& shared = Shared();
    // Uses the colours sk_syscolors holds now, so these must be refreshed before the message
    // reaches the bar. If a step fails, the old brush or images stay in use.
    MakeDitherBrush(shared.ditherBitmap, shared.dither);
    if (m_images && m_resource)
        if (std::unique_ptr<CBitmap> images = LoadSysColorBitmap(m_resource, m_resourceSize))
            m_images = std::move(images);
    Invalidate();
    return 0;
}
