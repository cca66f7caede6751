// SK_Palette: the floating window of tiles from which the user picks what the mouse does in a
// diagram view: tools, prototypes of drawable components and symbols. Each tile (TileInfo) holds
// its object and the texts shown for it; button i, tile i and image i of the image well belong
// together. A caption strip at the top drags the palette; all palettes share one remembered
// screen position. Palette files (.skv) keep a whole palette (SKPALFILE.cpp).
#pragma once

#include "diagram/OLDTLBAR.h"

#include "platform/afxres.h"
#include "platform/cstring.h"

#include <memory>
#include <optional>
#include <vector>

class CArchive;
class CBitmap;
class SK_SymbolComp;
class SK_Tool;
class SK_Tooltip;
class SK_View;
struct CRuntimeClass;

class TileInfo : public CObject
{
    DECLARE_SERIAL(TileInfo)
public:
    TileInfo() = default;
    // Takes the object.
    TileInfo(CObject* object, const CString& statusText, const CString& tooltip);
    ~TileInfo() override;

    void Serialize(CArchive& ar) override;
    // What a tile may hold: a tool or a symbol.
    static bool IsTileObjectClass(const CRuntimeClass* objectClass);
    CObject* GetObject() const { return m_object.get(); }
    const CString& GetStatusText() const { return m_statusText; }
    const CString& GetTooltip() const { return m_tooltip; }

private:
    std::unique_ptr<CObject> m_object;
    CString m_statusText;
    CString m_tooltip;
};

class SK_Palette : public COldToolBar
{
    DECLARE_SERIAL(SK_Palette)
public:
    // A palette holds at most this many tiles: one command id each in 57087-57342.
    static constexpr int kMaxTiles = 256;
    static constexpr UINT kFirstCommand = ID_DIAGRAM_PALETTE_FIRST;
    static constexpr UINT kCommandLimit = ID_DIAGRAM_PALETTE_LIMIT;
    static constexpr int kCaptionHeight = 9;
    static constexpr UINT kTooltipTimer = 1;

    SK_Palette();
    ~SK_Palette() override;

    // A hidden pop-up at the screen point, owned by parent; then the tip window.
    BOOL Create(CWnd* parent, int x, int y, COLORREF captionColor);
    void SetSizes(SIZE buttonSize, SIZE imageSize);
    void SetColumns(int columns);
    int GetColumns() const { return m_columns; }
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    // The eleven built-in tiles: select, rotate and the drawable components.
    void AddStandardTools();
    // The new tile count, or -1 when the tile is not added (the object then stays the caller's).
    int AddTile(CBitmap* bitmap, CObject* object, const CString& tooltip, const CString& statusText);
    int GetTileCount() const { return static_cast<int>(m_tiles.size()); }
    TileInfo* GetTile(int index) const;

    // Lookups by a button's command id; a button without a tile answers null.
    SK_Tool* GetToolForCommand(UINT commandId) const;
    SK_SymbolComp* GetSymbolForCommand(UINT commandId) const;
    SK_Tool* FindTool(const CRuntimeClass* toolClass) const;
    // The command of the first select-tool tile, or -1.
    int GetSelectToolCommand() const;
    CBitmap* GetImageWell() const { return m_images.get(); }

    // Runs the update pass of every button against the owner (the view it serves).
    virtual void UpdateButtons();
    // Lets every diagram view below the main window but skip select the command.
    static void SyncToolToViews(SK_View* skip, UINT commandId);

    // Palette files (SKPALFILE.cpp). Load and Save ask for the path when it is empty and
    // answer 1 on success, the path used in path; a refused file leaves the palette as it was.
    void Serialize(CArchive& ar) override;
    int Load(CString& path);
    int Save(CString& path);

    // Layout: button i at column i mod columns, row i div columns; neighbours share an edge.
    void GetItemRect(int index, LPRECT rect) const override;
    int HitTest(CPoint point) const override;
    CSize CalcPaletteSize(int tiles) const;
    void DoPaint(CDC* dc) override;

    // The position all palettes share once one was moved, in screen coordinates; none before.
    static std::optional<CPoint> GetRememberedPosition();
    static void SetRememberedPosition(std::optional<CPoint> position);
    int IsMoving() const { return m_moving; }
    int GetHoverTile() const { return m_hoverTile; }
    int GetStatusTile() const { return m_statusTile; }
    SK_Tooltip* GetTooltipWindow() const { return m_tooltipWindow.get(); }
    int AreTooltipsEnabled() const { return m_tooltipsEnabled; }

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);

private:
    friend class SK_PaletteReader;
    void Resize(int tiles);
    void MoveTo(CPoint screenPoint);
    void CreateTooltipWindow();
    void HideTooltip();
    void ClearStatusText();
    void UpdateHover(CPoint point);
    void SendStatusText(LPCTSTR text);
    // The outline of the palette at the screen point less the grab point; twice erases it.
    void DrawMoveFrame(CPoint screenPoint);
    UINT FindFreeCommandId() const;
    std::unique_ptr<CBitmap> CreateImageWell(int images) const;
    void StoreFile(CArchive& ar);
    void LoadFile(CArchive& ar);

    int m_moving = 0;
    CPoint m_grabPoint;
    CPoint m_dragPoint;
    int m_columns = 2;
    CWnd* m_parent = nullptr;
    int m_rightMargin = 3;
    int m_commandBase = 0;
    std::vector<std::unique_ptr<TileInfo>> m_tiles;
    COLORREF m_captionColor = 0;
    std::unique_ptr<SK_Tooltip> m_tooltipWindow;
    int m_hoverTile = -1;
    int m_statusTile = -1;
    int m_tooltipDelay = 300;
    CPoint m_hoverCursor;
    CPoint m_lastCursor;   // where the last move over the palette was, on the screen
    int m_pressed = 0;
    int m_statusTextsEnabled = 1;
    int m_tooltipsEnabled = 0;

    DECLARE_MESSAGE_MAP()
};
