// SK_Palette: tiles and their lookups, the built-in tiles, layout and painting, the caption
// drag, and the hover that shows status texts and tips.
#include "diagram/SKPALETTE.h"

#include "diagram/COMPOSITE.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRLINES.h"
#include "diagram/GRPOLY.h"
#include "diagram/Grelps.h"
#include "diagram/Grspline.h"
#include "diagram/Grverts.h"
#include "diagram/CATALOG.h"
#include "diagram/COMPTL.h"
#include "diagram/Linecomp.h"
#include "diagram/Linkcomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/ROTATETL.h"
#include "diagram/SELECTTL.h"
#include "diagram/SKDOC.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKTIP.h"
#include "diagram/SKVIEW.h"
#include "diagram/SPLNCOMP.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

#include "platform/carchive.h"
#include "platform/dc.h"
#include "platform/placement.h"
#include "platform/syscolor.h"
#include "platform/winapp.h"

#include <algorithm>
#include <iterator>

// AddTile keeps three sequences in step: button i of the tool bar, entry i of the tile list and
// image i of one bitmap strip. The lookups go the other way, from a button's command id to the
// tool or symbol in its tile. GetItemRect, HitTest and CalcPaletteSize share one grid rule, so a
// change to the step between buttons has to be made in all three. A press on the caption starts a
// drag that shows only an inverted frame until release; other mouse messages go to the base tool
// bar, and moves then feed the hover logic. Hovering relies on mouse capture and a timer that each
// move restarts.
IMPLEMENT_SERIAL(TileInfo, CObject, 0)
IMPLEMENT_SERIAL(SK_Palette, COldToolBar, 0)

BEGIN_MESSAGE_MAP(SK_Palette, COldToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEACTIVATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWellColor = RGB(192, 192, 192);
constexpr COLORREF kTooltipColor = RGB(255, 255, 128);
constexpr int kLeftBorder = 3;
// Two pixels more than kCaptionHeight, which keeps the first row of buttons clear of the caption
// strip. OnLButtonDown treats a press down to and including this height as a drag.
constexpr int kTopBorder = 11;
constexpr int kBottomBorder = 3;
constexpr int kMoveBand = 2;

constexpr SIZE kStandardButton{38, 36};
constexpr SIZE kStandardImage{32, 30};
constexpr int kStandardColumns = 2;
constexpr UINT kSelectBitmap = 102;
constexpr UINT kRotateBitmap = 107;

// The position all palettes share once one was moved, in screen coordinates. Until then a
// palette stays where it was made, beside its view, rather than at the screen's corner over
// the main window's menu bar.
std::optional<CPoint> g_rememberedPosition;

struct StandardTile
{
    const char* tooltip;
    const char* statusText;
};

// The texts of the built-in tiles, in tile order.
constexpr StandardTile kStandardTiles[] = {
    {"Select", "Select Symbols"},
    {"Rotate", "Select Symbol to Rotate"},
    {"Rectangle", "Click and drag to draw rectangle"},
    {"Ellipse", "Click and drag to draw ellipse"},
    {"Line", "Click and drag to draw line"},
    {"Multi-line", "Multi-segmented line: Click for each point; double-click to end"},
    {"Polygon", "Polygon: Click for each point; double-click to end"},
    {"Text", "Click to start; enter text; click empty space to end"},
    {"Port", "Click to add input/output port to symbol"},
    {"Link", "Connect 2 symbols: Click on 1st, [click empty space for bend], click on 2nd"},
    {"Spline", "Click and drag to draw Spline"},
};

} // namespace

// ---------------------------------------------------------------- TileInfo

TileInfo::TileInfo(CObject* object, const CString& statusText, const CString& tooltip)
    : m_object(object), m_statusText(statusText), m_tooltip(tooltip)
{
}

TileInfo::~TileInfo() = default;

// Passed to ReadOwnedObject as the class filter when a tile is loaded. Classes derived from the
// two bases pass as well.
bool TileInfo::IsTileObjectClass(const CRuntimeClass* objectClass)
{
    return objectClass->IsDerivedFrom(RUNTIME_CLASS(SK_Tool)) || objectClass->IsDerivedFrom(RUNTIME_CLASS(SK_SymbolComp));
}

// Loading has to read in the order of storing: version, object, status text, tooltip. The two
// texts stand in the constructor's order, which is the reverse of AddTile's.
void TileInfo::Serialize(CArchive& ar)
{
    constexpr int kRecordVersion = 1;
    if (ar.IsStoring()) {
        ar << kRecordVersion;
        ar.WriteObject(m_object.get());
        ar << m_statusText << m_tooltip;
        return;
    }
    int version = 0;
    ar >> version;   // not used
    m_object.reset(ar.ReadOwnedObject(RUNTIME_CLASS(CObject), &IsTileObjectClass));
    ar >> m_statusText >> m_tooltip;
}

// ---------------------------------------------------------------- construction

SK_Palette::SK_Palette()
{
    m_cxLeftBorder = kLeftBorder;
    m_cyTopBorder = kTopBorder;
    m_cyBottomBorder = kBottomBorder;
}

SK_Palette::~SK_Palette()
{
    if (m_tooltipWindow && m_tooltipWindow->GetSafeHwnd())
        m_tooltipWindow->DestroyWindow();
}

// The window is made with no size; Resize gives it one once sizes, columns or tiles are set. The
// no-activate style leaves the activation with the window the user is working in. The tip window
// follows only on success, since it is created for this window.
BOOL SK_Palette::Create(CWnd* parent, int x, int y, COLORREF captionColor)
{
    m_parent = parent;
    m_captionColor = captionColor;
    m_dwStyle = CBRS_ALIGN_LEFT;
    const BOOL created = CreateEx(WS_EX_NOACTIVATE, nullptr, nullptr, WS_POPUP, x, y, 0, 0,
                                  parent ? parent->GetSafeHwnd() : nullptr, nullptr);
    if (created)
        CreateTooltipWindow();
    return created;
}

void SK_Palette::CreateTooltipWindow()
{
    if (m_tooltipWindow && m_tooltipWindow->GetSafeHwnd())
        m_tooltipWindow->DestroyWindow();
    m_tooltipWindow = std::make_unique<SK_Tooltip>();
    // The result of making the tip window becomes the switch for tooltips: if it fails they stay
    // off, while status texts go on working.
    m_tooltipsEnabled = m_tooltipWindow->CreateTip(this, kTooltipColor);
}

// The image size has to be settled before tiles are added, because AddTile and DoPaint find image
// i at i times the image width in the strip.
void SK_Palette::SetSizes(SIZE buttonSize, SIZE imageSize)
{
    COldToolBar::SetSizes(buttonSize, imageSize);
    Resize(GetTileCount());
}

void SK_Palette::SetColumns(int columns)
{
    m_columns = columns;
    Resize(GetTileCount());
}

// ---------------------------------------------------------------- tiles

TileInfo* SK_Palette::GetTile(int index) const
{
    return index >= 0 && index < GetTileCount() ? m_tiles[static_cast<std::size_t>(index)].get() : nullptr;
}

void SK_Palette::AddStandardTools()
{
    // The base method is called directly because the override would also resize the window, which
    // is left to the steps below.
    COldToolBar::SetSizes(kStandardButton, kStandardImage);
    m_columns = kStandardColumns;

    CBitmap selectImage, rotateImage;
    if (selectImage.LoadBitmap(kSelectBitmap) && rotateImage.LoadBitmap(kRotateBitmap)) {
        auto addTool = [this](CBitmap* image, SK_Tool* tool, const StandardTile& texts) {
            // AddTile takes the tool only when it succeeds, so a refused one is deleted here.
            if (AddTile(image, tool, texts.tooltip, texts.statusText) < 0)
                delete tool;
        };
        addTool(&selectImage, new SK_SelectTool, kStandardTiles[0]);
        addTool(&rotateImage, new SK_RotateTool, kStandardTiles[1]);
    }

    // Every prototype takes its looks from one state: black on light grey, the default pen,
    // brush and font.
    SK_FullGraphic state;
    state.SetFgColor(SK_Document::GetDefaultForegroundColor());
    COLORREF* grey = SK_Document::GetSharedCatalog() ? SK_Document::GetSharedCatalog()->GetColor(192, 192, 192) : nullptr;
    state.SetFillColor(grey);
    state.SetBgColor(grey);
    state.SetFontAndPen(SK_Document::GetDefaultFont(), SK_Document::GetDefaultPen());
    state.SetBrush(SK_Document::GetDefaultBrush());

    // The shapes keep 3 pixels clear of the 32 by 30 image: 29 is 32 less 3, and 27 is 30 less 3.
    const POINT corner{3, 3}, far{29, 27}, low{3, 27};
    const POINT bend[] = {corner, low, far};
    const POINT polygon[] = {low, low, far, corner};
    // The order has to match kStandardTiles from its third entry on, because prototype i takes
    // texts i + 2: prototype 0, the rectangle, gets entry 2. Inserting a shape here means
    // inserting its texts at the matching place.
    std::vector<SK_Component*> prototypes = {
        new SK_RectComp(new SK_Rect(corner, far, &state)),
        new SK_EllipseComp(new SK_Ellipse(corner, 29, 24, &state)),
        new SK_LineComp(new SK_Line(corner, far, &state)),
        new SK_MultiLineComp(new SK_MultiLine(bend, 3, &state)),
        new SK_PolygonComp(new SK_Polygon(polygon, 4, &state)),
        new SK_TextComp(new SK_TextGraphic("ab", &state)),
        new SK_PinComp(new SK_PinGraphic(16, 16, &state)),
        new SK_LinkComp(bend, 3, &state),
        new SK_SplineComp(new SK_Spline(POINT{3, 15}, POINT{8, 7}, POINT{24, 22}, POINT{32, 15}, &state)),
    };
    for (std::size_t i = 0; i < prototypes.size(); ++i) {
        SK_Component* prototype = prototypes[i];
        std::unique_ptr<CBitmap> image;
        if (auto* link = dynamic_cast<SK_LinkComp*>(prototype)) {
            // A link shows between two pins of its own.
            SK_Composite picture;
            // The picture gets a clone, so that the prototype itself remains for the tool made
            // below.
            picture.AddTail(link->Clone());
            picture.AddTail(new SK_PinComp(new SK_PinGraphic(3, 3, &state)));
            picture.AddTail(new SK_PinComp(new SK_PinGraphic(29, 27, &state)));
            image.reset(picture.RenderBitmap(kStandardImage.cx, kStandardImage.cy, sk_syscolors.m_buttonFace));
        } else {
            image.reset(prototype->RenderBitmap(kStandardImage.cx, kStandardImage.cy, sk_syscolors.m_buttonFace));
        }
        auto* tool = new SK_CompTool(prototype);
        const StandardTile& texts = kStandardTiles[i + 2];
        // AddTile copies the pixels into the strip, so the rendered image can go at the end of
        // each pass.
        if (!image || AddTile(image.get(), tool, texts.tooltip, texts.statusText) < 0)
            delete tool;
    }
    Resize(GetTileCount());
}

// Whatever can refuse the tile is tested before the palette changes, so -1 leaves buttons, tiles
// and images as they were. Refusals are a missing bitmap, a tile beyond kMaxTiles, no free command
// id, or a failure to make the bitmap or the device contexts. The answer is a count, not an index:
// the first tile gives 1.
int SK_Palette::AddTile(CBitmap* bitmap, CObject* object, const CString& tooltip, const CString& statusText)
{
    const int count = GetTileCount() + 1;
    if (count > kMaxTiles || !bitmap)
        return -1;
    const UINT command = FindFreeCommandId();
    std::unique_ptr<CBitmap> well = CreateImageWell(count);
    if (!command || !well)
        return -1;

    CDC target, source;
    if (!target.CreateCompatibleDC(nullptr) || !source.CreateCompatibleDC(nullptr))
        return -1;
    CBitmap* oldTarget = target.SelectObject(well.get());
    // The strip is rebuilt one image wider for each tile: the old images are copied to its left
    // end and the new one goes last. With images 32 pixels wide, the third lands at x = 64.
    if (m_images && count > 1) {
        CBitmap* oldSource = source.SelectObject(m_images.get());
        target.BitBlt(0, 0, (count - 1) * m_sizeImage.cx, m_sizeImage.cy, &source, 0, 0, SRCCOPY);
        source.SelectObject(oldSource);
    }
    CBitmap* oldSource = source.SelectObject(bitmap);
    target.BitBlt((count - 1) * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(oldSource);
    // The strip has to leave the device context before it is kept as m_images, since GDI does not
    // select a bitmap into two contexts at once and DoPaint's drawing needs it.
    target.SelectObject(oldTarget);

    // Tile i goes with button i.
    const int button = count - 1;
    // Blank buttons fill the bar up to the new count, so that the last index names the same place
    // among buttons and tiles; SetButtonInfo then gives that button its command and image.
    while (GetCount() < count)
        AppendButton(0, 0, 0);
    SetButtonInfo(button, command, 0, button);
    m_tiles.push_back(std::make_unique<TileInfo>(object, statusText, tooltip));
    m_images = std::move(well);
    Resize(count);
    return count;
}

// The lowest id that no button uses, or 0 when the range is used up. In an empty palette with a
// command base of 0, the eleven built-in tiles get 57087 to 57097.
UINT SK_Palette::FindFreeCommandId() const
{
    const UINT first = static_cast<UINT>(m_commandBase) + kFirstCommand;
    const UINT limit = static_cast<UINT>(m_commandBase) + kCommandLimit;
    for (UINT id = first; id < limit; ++id)
        if (CommandToIndex(id) < 0)
            return id;
    return 0;
}

std::unique_ptr<CBitmap> SK_Palette::CreateImageWell(int images) const
{
    auto well = std::make_unique<CBitmap>();
    if (!well->CreateCompatibleBitmap(nullptr, images * m_sizeImage.cx, m_sizeImage.cy))
        return nullptr;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return nullptr;
    CBitmap* old = dc.SelectObject(well.get());
    dc.FillSolidRect(0, 0, images * m_sizeImage.cx, m_sizeImage.cy, kWellColor);
    dc.SelectObject(old);
    return well;
}

// ---------------------------------------------------------------- lookups

SK_Tool* SK_Palette::GetToolForCommand(UINT commandId) const
{
    // An unknown command has a negative index, which GetTile's range check turns into null. A tile
    // that holds a symbol also answers null here, through the cast.
    TileInfo* tile = GetTile(CommandToIndex(commandId));
    return tile ? dynamic_cast<SK_Tool*>(tile->GetObject()) : nullptr;
}

SK_SymbolComp* SK_Palette::GetSymbolForCommand(UINT commandId) const
{
    TileInfo* tile = GetTile(CommandToIndex(commandId));
    return tile ? dynamic_cast<SK_SymbolComp*>(tile->GetObject()) : nullptr;
}

// The first match in tile order wins, and derived classes count. The dynamic cast is what makes
// the static cast valid, since the class asked for might not be a tool's.
SK_Tool* SK_Palette::FindTool(const CRuntimeClass* toolClass) const
{
    for (const auto& tile : m_tiles) {
        CObject* object = tile->GetObject();
        if (object && object->IsKindOf(toolClass) && dynamic_cast<SK_Tool*>(object))
            return static_cast<SK_Tool*>(object);
    }
    return nullptr;
}

int SK_Palette::GetSelectToolCommand() const
{
    // The smaller count is the bound because the bar may have buttons without tiles, and the tile
    // list is indexed without a check.
    const int buttons = std::min(GetCount(), GetTileCount());
    for (int i = 0; i < buttons; ++i) {
        if (dynamic_cast<SK_SelectTool*>(m_tiles[static_cast<std::size_t>(i)]->GetObject())) {
            UINT id = 0, style = 0;
            int image = 0;
            GetButtonInfo(i, id, style, image);
            return static_cast<int>(id);
        }
    }
    return -1;
}

void SK_Palette::UpdateButtons()
{
    CWnd* target = GetOwner();
    if (!target)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        COldToolCmdUI state;
        state.m_pOther = this;
        state.m_nIndex = static_cast<UINT>(i);
        UINT id = 0, style = 0;
        int image = 0;
        GetButtonInfo(i, id, style, image);
        state.m_nID = id;
        // FALSE keeps a button enabled when the target has no update handler for its command.
        state.DoUpdate(target, FALSE);
    }
}

void SK_Palette::SyncToolToViews(SK_View* skip, UINT commandId)
{
    SK_View::ForEachView([skip, commandId](SK_View* view) {
        if (view != skip)
            view->SelectTool(commandId);
    });
}

// ---------------------------------------------------------------- layout and painting

void SK_Palette::GetItemRect(int index, LPRECT rect) const
{
    // At least one column, or the division below would be by zero. The step is one pixel less than
    // the button, so borders overlap: with 38 by 36 buttons in two columns, button 3 lies in
    // column 1, row 1, and spans x 40 to 78 and y 46 to 82.
    const int columns = std::max(1, m_columns);
    const int column = index % columns, row = index / columns;
    rect->left = column * (m_sizeButton.cx - 1) + m_cxLeftBorder;
    rect->right = rect->left + m_sizeButton.cx;
    rect->top = row * (m_sizeButton.cy - 1) + m_cyTopBorder;
    rect->bottom = rect->top + m_sizeButton.cy;
}

int SK_Palette::HitTest(CPoint point) const
{
    // Buttons under 2 pixels would give a step of zero or less, by which the grid position cannot
    // be divided.
    if (point.x < m_cxLeftBorder || point.y < m_cyTopBorder || m_sizeButton.cx < 2 || m_sizeButton.cy < 2)
        return -1;
    // On an edge two buttons share, the later one: the one the grid step names.
    const int columns = std::max(1, m_columns);
    // With 38-pixel buttons, x = 40 lies in buttons 0 and 1 alike; (40 - 3) / 37 gives column 1,
    // the later one.
    const int column = (point.x - m_cxLeftBorder) / (m_sizeButton.cx - 1);
    const int row = (point.y - m_cyTopBorder) / (m_sizeButton.cy - 1);
    CRect rect;
    if (column < columns) {
        const int index = row * columns + column;
        if (index < GetCount()) {
            GetItemRect(index, &rect);
            if (rect.PtInRect(point))
                return index;
        }
    }
    // Catches points whose computed cell has no button though a neighbour's border covers them. In
    // two columns of 38-pixel buttons, x = 77 computes to column 2, which does not exist, yet
    // button 1 reaches up to 78. Going backwards keeps the preference for the later button.
    for (int i = GetCount() - 1; i >= 0; --i) {
        GetItemRect(i, &rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

// Rows are rounded up, and the extra pixel on each axis is the last button's far border, which the
// overlapping steps leave out. Eleven tiles of 38 by 36 in two columns make 6 rows: 3 + 3 + 74 + 1
// = 81 wide and 11 + 3 + 210 + 1 = 225 high.
CSize SK_Palette::CalcPaletteSize(int tiles) const
{
    const int columns = std::max(1, m_columns);
    const int rows = (tiles + columns - 1) / columns;
    return CSize(m_cxLeftBorder + m_rightMargin + (m_sizeButton.cx - 1) * columns + 1,
                 m_cyTopBorder + m_cyBottomBorder + (m_sizeButton.cy - 1) * rows + 1);
}

void SK_Palette::Resize(int tiles)
{
    // Tiles and sizes may be set before the window exists; the size is then left to a later call.
    if (!GetSafeHwnd())
        return;
    // A resize puts the palette where all palettes were last moved to.
    const CSize size = CalcPaletteSize(tiles);
    CRect window;
    GetWindowRect(&window);
    const CPoint at = g_rememberedPosition.value_or(window.TopLeft());
    MoveWindow(at.x, at.y, size.cx, size.cy, TRUE);
    Invalidate();
}

// Only this palette moves now. The others take up the shared position at their next Resize.
void SK_Palette::MoveTo(CPoint screenPoint)
{
    g_rememberedPosition = screenPoint;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(screenPoint.x, screenPoint.y, window.Width(), window.Height(), TRUE);
}

std::optional<CPoint> SK_Palette::GetRememberedPosition() { return g_rememberedPosition; }
void SK_Palette::SetRememberedPosition(std::optional<CPoint> position) { g_rememberedPosition = position; }

void SK_Palette::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, sk_syscolors.m_buttonFace);
    CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
    dc->FrameRect(&client, &frame);
    CRect caption = client;
    caption.bottom = kCaptionHeight;
    dc->FrameRect(&caption, &frame);
    // Shrinking by one pixel keeps the colour fill from covering the frame just drawn.
    caption.DeflateRect(1, 1);
    dc->FillSolidRect(&caption, m_captionColor);

    if (!m_images || !PrepareDrawButton())
        return;
    BITMAP well{};
    m_images->GetBitmap(&well);
    // Counted from the bitmap's real width, not from the tiles, so that a button with an image
    // index past the end is skipped: 352 pixels at 32 each hold 11 images.
    const int wellImages = m_sizeImage.cx > 0 ? well.bmWidth / m_sizeImage.cx : 0;
    for (int i = 0; i < GetCount(); ++i) {
        UINT id = 0, style = 0;
        int image = 0;
        GetButtonInfo(i, id, style, image);
        CRect rect;
        GetItemRect(i, &rect);
        // An image beyond the well draws no image.
        if (image >= 0 && image < wellImages && dc->RectVisible(&rect))
            DrawButton(dc, rect.left, rect.top, image, style);
    }
    EndDrawButton();
}

// ---------------------------------------------------------------- mouse

void SK_Palette::OnLButtonDown(UINT flags, CPoint point)
{
    m_pressed = 1;
    HideTooltip();
    if (point.y > m_cyTopBorder) {
        COldToolBar::OnLButtonDown(flags, point);
        return;
    }
    m_moving = 1;
    // Kept in client coordinates as the offset from the palette's corner to the pointer, so that
    // the frame and the final move keep the pointer over the spot where it took hold.
    m_grabPoint = point;
    // Without the capture, the moves and the release outside this small window would go elsewhere
    // and the drag could not end.
    SetCapture();
    CPoint screen = point;
    ::ClientToScreen(GetSafeHwnd(), &screen);
    DrawMoveFrame(screen);
    m_dragPoint = screen;
}

void SK_Palette::OnMouseMove(UINT flags, CPoint point)
{
    if (m_moving) {
        // Drawing inverts pixels, so the old frame goes by being drawn again at the same point.
        // During a drag m_dragPoint has to name the frame now on the screen; an unpaired draw
        // would leave marks behind.
        DrawMoveFrame(m_dragPoint);
        CPoint screen = point;
        ::ClientToScreen(GetSafeHwnd(), &screen);
        m_dragPoint = screen;
        DrawMoveFrame(screen);
        return;
    }
    COldToolBar::OnMouseMove(flags, point);
    m_lastCursor = point;
    ::ClientToScreen(GetSafeHwnd(), &m_lastCursor);
    UpdateHover(point);
}

void SK_Palette::OnLButtonUp(UINT flags, CPoint point)
{
    m_pressed = 0;
    HideTooltip();
    if (!m_moving) {
        COldToolBar::OnLButtonUp(flags, point);
        return;
    }
    m_moving = 0;
    ReleaseCapture();
    // Erased at the last drawn point, not at the release point, and before the window moves.
    DrawMoveFrame(m_dragPoint);
    CPoint screen = point;
    ::ClientToScreen(GetSafeHwnd(), &screen);
    // Taken hold of at (10, 5) and released at screen point (300, 200), the palette's corner goes
    // to (290, 195).
    MoveTo(screen - m_grabPoint);
    ShowWindow(SW_SHOWNA);
}

// The click is still handled by the palette, but the active window does not change.
int SK_Palette::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void SK_Palette::DrawMoveFrame(CPoint screenPoint)
{
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width(), h = window.Height();
    const CPoint c = screenPoint - m_grabPoint;
    // The four bands meet without overlapping, because a pixel inverted twice would drop out of
    // the frame.
    const RECT bands[] = {
        {c.x, c.y, c.x + w, c.y + kMoveBand},
        {c.x + w, c.y, c.x + w + kMoveBand, c.y + h},
        {c.x, c.y + h, c.x + w + kMoveBand, c.y + h + kMoveBand},
        {c.x, c.y + kMoveBand, c.x + kMoveBand, c.y + h},
    };
    platform::InvertScreenBands(bands, static_cast<int>(std::size(bands)));
}

// Runs after each move that is not part of a drag. The status text goes out as soon as the pointer
// enters a tile, while the tooltip waits for the timer.
void SK_Palette::UpdateHover(CPoint point)
{
    if (m_hoverTile >= 0 && !m_tooltipsEnabled)
        HideTooltip();
    if (!m_statusTextsEnabled)
        ClearStatusText();
    if (!m_tooltipsEnabled && !m_statusTextsEnabled)
        return;
    const int tile = HitTest(point);
    if (tile < 0 || tile >= GetTileCount()) {
        // The capture stays while a button is being tracked, since the base tool bar's press may
        // still need it.
        if (CWnd::GetCapture() == this && GetTrackedButton() < 0)
            ReleaseCapture();
        if (m_statusTextsEnabled)
            ClearStatusText();
        if (m_tooltipsEnabled)
            HideTooltip();
        return;
    }
    // Captured, the palette sees the pointer leave.
    if (CWnd::GetCapture() != this)
        SetCapture();
    // Worked out before HideTooltip, which resets m_hoverTile; the new tile is stored only after
    // that call.
    const bool newTile = tile != m_hoverTile;
    if (m_statusTextsEnabled && tile != m_statusTile)
        SendStatusText(m_tiles[static_cast<std::size_t>(tile)]->GetStatusText());
    m_statusTile = tile;
    if (newTile)
        HideTooltip();
    if (m_tooltipsEnabled) {
        CPoint screen = point;
        ::ClientToScreen(GetSafeHwnd(), &screen);
        m_hoverCursor = screen;
        m_hoverTile = tile;
        // Setting a timer that is already running restarts it, so the tip appears only once the
        // pointer has rested for the whole delay, 300 milliseconds at first.
        SetTimer(kTooltipTimer, static_cast<UINT>(m_tooltipDelay));
    }
}

void SK_Palette::OnTimer(UINT_PTR id)
{
    if (id != kTooltipTimer)
        return;
    // Windows timers repeat, so stopping it here gives one tip for each rest of the pointer.
    KillTimer(kTooltipTimer);
    if (m_hoverTile >= 0 && m_hoverTile < GetTileCount() && m_lastCursor == m_hoverCursor && m_tooltipWindow)
        m_tooltipWindow->ShowTip(m_hoverTile, m_tiles[static_cast<std::size_t>(m_hoverTile)]->GetTooltip(),
                                 m_hoverCursor);
}

// The timer is not stopped here; setting the tile to -1 is what makes a tick still to come show
// nothing.
void SK_Palette::HideTooltip()
{
    m_hoverTile = -1;
    if (m_tooltipWindow)
        m_tooltipWindow->Hide();
}

// A tile of -1 means that no text is out, so the empty text is sent once on leaving and not at
// each later move.
void SK_Palette::ClearStatusText()
{
    if (m_statusTile < 0)
        return;
    SendStatusText("");
    m_statusTile = -1;
}

void SK_Palette::SendStatusText(LPCTSTR text)
{
    // SendMessage returns only after the message is handled, so the text has to stay valid just
    // for this call. Without a main window the text is dropped.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}
