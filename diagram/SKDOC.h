// SK_Document: the document of every diagram. It owns the root composite and an optional
// background, the attributes new components take, the permission switches, the page set-up,
// and its SK_Global (own catalog and undo histories). Every edit enters through DoAction.
// The first live document builds the framework-wide defaults; the last one frees them.
#pragma once

#include "platform/gdi.h"
#include "platform/olesrvdoc.h"

#include <memory>

class CDC;
class CArchive;
class SK_Action;
class SK_Catalog;
class SK_CompItem;
class SK_Component;
class SK_Composite;
class SK_Damage;
class SK_Grid;
class SK_Palette;
class SK_FullGraphic;
class SK_Global;
class SK_View;

class SK_Document : public COleServerDoc
{
    DECLARE_SERIAL(SK_Document)
public:
    SK_Document();
    ~SK_Document() override;

    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // The root and the background come from the file; a file that cannot be read leaves the
    // document empty and answers FALSE (the platform names the file and the cause).
    BOOL OnOpenDocument(LPCTSTR path) override;

    // The document record: the current form is written; every older form is read, with the
    // archive's read context (SK_ReadContext) set up for the component records. Reading fails
    // with an archive exception (and changes nothing) on a record that does not fit.
    void Serialize(CArchive& ar) override;
    // The record of a clipboard or drag item: a document record whose root holds the item's
    // components. Loading appends what was read to the item's list and keeps this document's
    // page set-up and extent; storing leaves every component with its own parent.
    virtual void SerializeItem(CArchive& ar, SK_CompItem* item);

    // Drawing and page
    virtual CSize GetDocSize() { return m_extent; }
    virtual SK_Composite* GetRoot() { return m_root.get(); }
    virtual SK_Component* GetBackground() { return m_background.get(); }
    virtual void SetBackground(SK_Component* component);
    void UpdateAll();
    SK_View* GetActiveView() const;
    // The areas of the diagram that changed since the views were last told (document units).
    SK_Damage* GetDamage() const { return m_damage.get(); }
    // Page set-up and grids: the extent covers the page; the page grid's lines mark the page
    // boundaries; every view snaps to a quarter-inch grid of its own.
    //
    // The paper follows the printer (8.5 x 11.5 inches without one), turned for landscape; the
    // extent grows to hold it. The printer's orientation replaces the given one when
    // printerOrientationWins (a new document, printer set-up) or none is given (-1); an
    // orientation read from a file or chosen in a dialog is kept.
    void SetPaperSize(int orientation, BOOL printerOrientationWins = TRUE);
    void GetPageSetup(float& paperWidth, float& paperHeight, float& left, float& right, float& top,
                      float& bottom) const;
    void SetDocSize(CSize size);
    SK_Grid* GetGrid() const { return m_pageGrid.get(); }
    void ResetGrid();
    // A new quarter-inch grid over the extent, owned by the caller.
    SK_Grid* CreateGrid(SK_View* view);

    // Current attributes of new components; the setters only store.
    COLORREF* GetForegroundColor() const { return m_foreground; }
    COLORREF* GetFillColor() const { return m_fill; }
    COLORREF* GetBackgroundColor() const { return m_backgroundColor; }
    CPen* GetPen() const { return m_pen; }
    CBrush* GetBrush() const { return m_brush; }
    CFont* GetFont() const { return m_font; }
    int GetStartArrow() const { return m_startArrow; }
    int GetEndArrow() const { return m_endArrow; }
    void SetForegroundColor(COLORREF* color) { m_foreground = color; }
    void SetFillColor(COLORREF* color) { m_fill = color; }
    void SetBackgroundColor(COLORREF* color) { m_backgroundColor = color; }
    void SetPen(CPen* pen) { m_pen = pen; }
    void SetBrush(CBrush* brush) { m_brush = brush; }
    void SetFont(CFont* font) { m_font = font; }
    void SetStartArrow(int flag) { m_startArrow = flag; }
    void SetEndArrow(int flag) { m_endArrow = flag; }

    // Permission switches, ANDed with each component's own flags.
    int IsReshapeAllowed() const { return m_reshapeAllowed; }
    int IsMoveAllowed() const { return m_moveAllowed; }
    int IsPartPickAllowed() const { return m_partPickAllowed; }
    int IsSelectAllowed() const { return m_selectAllowed; }
    int GetPinSearchFlag() const { return m_pinSearch; }

    // Executes an action and logs it when it had an effect, else deletes it; the newest undone
    // action passed again is redone instead. The document takes the action in every case:
    // without a view to work in it deletes it and answers FALSE. Program documents put their
    // checks in front of it; ExecuteAction does the same work without them.
    virtual BOOL DoAction(SK_Action* action);
    // kept (when given) tells whether the action still lives afterwards, in the history.
    BOOL ExecuteAction(SK_Action* action, BOOL* kept = nullptr);
    // Undoes the newest done action of the history of the action's view; the action only
    // names the view and stays with the caller.
    virtual void Undo(SK_Action* action);
    SK_Global* GetGlobal() const { return m_global.get(); }
    void SetGlobal(std::unique_ptr<SK_Global> global);

    // Symbol palette. CreatePalette makes a hidden palette window (owned by the caller; null
    // when the window cannot be made) over parent, else over the main frame's active child,
    // filled from the palette file or, when that cannot be read, with the built-in tools.
    virtual SK_Palette* CreatePalette(CWnd* parent = nullptr);
    // A name without an extension gets ".skv", a bare name the user's data folder; every view
    // then makes its palette again.
    void SetPaletteFile(const CString& name);
    // The file CreatePalette reads: the one set, else the program's name with ".skv" in the
    // user's data folder.
    CString GetPaletteFile() const;
    // The palette of the active view, or null.
    SK_Palette* GetPalette() const;

    // Hooks for the program's documents; the base handles nothing.
    // The tip for the component under the pointer (the pin near it, for a symbol): nonzero
    // with the text and the tip's rectangle filled.
    virtual int OnComponentHook(SK_View*, SK_Component*, CPoint, CString&, CRect&, SK_Component*) { return 0; }
    virtual int OnComponentDblClk(SK_View*, SK_Component*, CPoint, UINT) { return 0; }
    virtual int OnComponentRButtonDown(SK_View*, SK_Component*, CPoint, UINT) { return 0; }
    virtual void NoteInitialUpdate();
    int HadInitialUpdate() const { return m_initialUpdate; }

    // Page set-up
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    int GetUnits() const { return m_units; }
    void SetUnits(int units) { m_units = units; }
    void SetMargins(float left, float right, float top, float bottom);
    // The page set-up command (57605) and the printer set-up command (57606).
    afx_msg void OnPageSetup();
    afx_msg void OnPrintSetup();
    void GetMargins(float& left, float& right, float& top, float& bottom) const;
    void GetPaperSize(float& width, float& height) const;

    // Framework-wide statics, null while no document exists.
    static SK_Catalog* GetSharedCatalog();
    static COLORREF* GetDefaultBackgroundColor();
    static COLORREF* GetDefaultFillColor();
    static COLORREF* GetDefaultForegroundColor();
    static CBrush* GetDefaultBrush();
    static CPen* GetNullPen();
    static CPen* GetDefaultPen();
    static CFont* GetDefaultFont();
    static SK_FullGraphic* GetDefaultGraphic();
    static UINT GetClipboardFormat();
    static int GetDocumentCount();

protected:
    // A palette window over parent (else the main frame's active child) at its client origin
    // plus (1, 1), or null.
    static std::unique_ptr<SK_Palette> CreatePaletteWindow(CWnd* parent);
    // Puts the root (or background) in place, its document this one, and hands back the
    // previous one: a document of a derived kind keeps a root of its own kind.
    std::unique_ptr<SK_Composite> ReplaceRoot(std::unique_ptr<SK_Composite> root);
    std::unique_ptr<SK_Component> ReplaceBackground(std::unique_ptr<SK_Component> background);

    int m_reshapeAllowed = 1;
    int m_moveAllowed = 1;
    int m_partPickAllowed = 1;
    int m_selectAllowed = 1;
    int m_pinSearch = 0;

private:
    void TakeDefaultAttributes();
    void WriteRecord(CArchive& ar);
    // Reads a record; its page block, when it has one, replaces this document's.
    void ReadRecord(CArchive& ar);
    void StoreItem(CArchive& ar, SK_CompItem* item);
    void LoadItem(CArchive& ar, SK_CompItem* item);

    DECLARE_MESSAGE_MAP()

    std::unique_ptr<SK_Composite> m_root;
    std::unique_ptr<SK_Component> m_background;
    CSize m_extent;
    int m_initialUpdate = 0;
    COLORREF* m_foreground = nullptr;
    COLORREF* m_fill = nullptr;
    COLORREF* m_backgroundColor = nullptr;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    int m_startArrow = 0;
    int m_endArrow = 0;
    int m_orientation = 2;
    int m_units = 1;
    float m_leftMargin = 0.5f, m_rightMargin = 0.5f, m_topMargin = 0.5f, m_bottomMargin = 0.5f;
    float m_paperWidth = 8.5f, m_paperHeight = 11.0f;
    std::unique_ptr<SK_Damage> m_damage;
    std::unique_ptr<SK_Grid> m_pageGrid;
    std::unique_ptr<SK_Global> m_global;
    CString m_paletteFile;
};
