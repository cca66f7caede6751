/*
 * Builds and tears down a diagram document, runs and undoes its edits, and makes its symbol
 * palette. Default colours, pens, brush, font and graphic live in one file-wide set shared by the
 * documents: the constructor builds it when it is absent, and the destructor that brings the
 * document count to zero frees it. A document then holds plain pointers into that set as its
 * current attributes. An edit passes through DoAction to ExecuteAction, which finds a view, runs
 * or redoes the action and hands it to the history or deletes it. Palette creation asks
 * GetPaletteFile for a file and falls back to the standard tools.
 */
#include "diagram/SKDOC.h"

#include "diagram/ACTION.h"
#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/SKGRID.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKITEM.h"
#include "diagram/SKPALETTE.h"
#include "diagram/SKVIEW.h"

#include "platform/carchive.h"
#include "platform/appdirs.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/syscolor.h"
#include "platform/winapp.h"

#include <cstring>

IMPLEMENT_SERIAL(SK_Document, COleServerDoc, 0)

namespace {

// The framework-wide defaults, built by the first live document and freed by the last.
struct Statics
{
    // Owns the colours, brush, pens and font that the raw pointers below name, so those pointers
    // are good only as long as this catalog lives and must not be deleted on their own.
    std::unique_ptr<SK_Catalog> sharedCatalog;
    COLORREF* backgroundColor = nullptr;
    COLORREF* fillColor = nullptr;
    COLORREF* foregroundColor = nullptr;
    CBrush* brush = nullptr;
    CPen* pen = nullptr;
    CPen* nullPen = nullptr;
    CFont* font = nullptr;
    std::unique_ptr<SK_FullGraphic> graphic;
};

Statics g_statics;
int g_documentCount = 0;
UINT g_clipboardFormat = 0;   // registered once, never reset

LOGFONT DefaultFontDescription()
{
    LOGFONT lf{};
    // A negative height asks for the height of the characters themselves, without the internal
    // leading a positive value would include; weight 700 is bold.
    lf.lfHeight = -13;
    lf.lfWeight = 700;
    lf.lfCharSet = 1;          // DEFAULT_CHARSET
    lf.lfOutPrecision = 4;     // OUT_TT_PRECIS
    lf.lfPitchAndFamily = 0x22;   // VARIABLE_PITCH | FF_SWISS
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

void BuildStatics()
{
    g_statics.sharedCatalog = std::make_unique<SK_Catalog>();
    SK_Catalog& catalog = *g_statics.sharedCatalog;
    g_statics.backgroundColor = catalog.GetColor(255, 255, 255);
    g_statics.fillColor = catalog.GetColor(0, 0, 0);
    // Foreground and fill are the same pointer, so a value written through one would show in the
    // other.
    g_statics.foregroundColor = g_statics.fillColor;
    g_statics.brush = catalog.GetBrush(1, 4);
    g_statics.pen = catalog.GetPen(0, 1);
    g_statics.nullPen = catalog.GetPen(5, 1);
    const LOGFONT description = DefaultFontDescription();
    g_statics.font = catalog.GetFont(&description);

    auto graphic = std::make_unique<SK_FullGraphic>();
    graphic->SetFgColor(g_statics.foregroundColor);
    graphic->SetFillColor(g_statics.fillColor);
    graphic->SetBgColor(g_statics.backgroundColor);
    graphic->SetPen(g_statics.pen);
    graphic->SetBrush(g_statics.brush);
    graphic->SetFont(g_statics.font);
    // The graphic is published only once all its attributes are set, so GetDefaultGraphic does not
    // hand out a half-filled one.
    g_statics.graphic = std::move(graphic);
}

void FreeStatics()
{
    // The default graphic only points into the catalog; it goes last, as the catalog's
    // attributes are never used through it after this point.
    std::unique_ptr<SK_FullGraphic> graphic = std::move(g_statics.graphic);
    // Assigning an empty set frees the catalog and nulls each pointer into it. The null catalog is
    // also what makes the constructor build the set again if another document is created later.
    g_statics = Statics{};
    graphic.reset();
}

// Windows gives the same format number for the same name, so programs with equal application names
// share the format. The fixed name serves when the application name is null or empty.
const char* ClipboardFormatName()
{
    const char* name = AfxGetAppName();
    return name && *name ? name : "Velmar";
}

} // namespace

SK_Document::SK_Document()
{
    ++g_documentCount;
    m_global = std::make_unique<SK_Global>(new SK_Catalog);
    if (!g_statics.sharedCatalog)
        BuildStatics();
    // At 96 pixels per inch this is 768 x 1008. It has to be set before SetPaperSize, which grows
    // the extent where the paper needs more, and before the grid, which is laid over it.
    m_extent = CSize(sk_round(8 * sk_logpixels_x()), sk_round(10.5 * sk_logpixels_y()));
    if (g_clipboardFormat == 0)
        g_clipboardFormat = RegisterClipboardFormat(ClipboardFormatName());
    SetPaperSize(2);
    ResetGrid();
}

SK_Document::~SK_Document()
{
    // The history's actions walk the components they name as they go (an undone cut names
    // components the drawing holds again), so they go while the drawing is still whole.
    if (m_global)
        m_global->ClearHistory(nullptr);
    // Components unregister their identifiers from the shared catalog, so they go first.
    m_root.reset();
    m_background.reset();
    m_global.reset();
    m_pageGrid.reset();
    m_damage.reset();
    if (--g_documentCount == 0)
        FreeStatics();
}

// Leaves the document without root or background but with a fresh, empty SK_Global, so GetGlobal
// stays usable. The damage object itself is kept and only emptied.
void SK_Document::DeleteContents()
{
    m_root.reset();
    m_background.reset();
    m_global.reset();
    m_global = std::make_unique<SK_Global>(new SK_Catalog);
    if (m_damage)
        m_damage->Reset();
}

BOOL SK_Document::OnNewDocument()
{
    // The base call comes first because it empties the document through DeleteContents; a root
    // made before it would be lost.
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_root = std::make_unique<SK_Composite>();
    m_root->SetDocument(this);
    m_background.reset();
    if (!m_damage)
        m_damage = std::make_unique<SK_Damage>(this);
    TakeDefaultAttributes();
    ResetGrid();
    return TRUE;
}

std::unique_ptr<SK_Composite> SK_Document::ReplaceRoot(std::unique_ptr<SK_Composite> root)
{
    if (root)
        root->SetDocument(this);
    // After the swap the parameter holds the former root, which goes to the caller; dropping the
    // result deletes it. Passing null takes the root out and leaves none.
    m_root.swap(root);
    return root;
}

std::unique_ptr<SK_Component> SK_Document::ReplaceBackground(std::unique_ptr<SK_Component> background)
{
    if (background)
        background->SetDocument(this);
    m_background.swap(background);
    return background;
}

void SK_Document::TakeDefaultAttributes()
{
    // Only pointers are copied, so new components share the default objects instead of getting
    // their own. Both arrows go back to 0.
    const SK_FullGraphic* defaults = GetDefaultGraphic();
    m_font = defaults->GetFont();
    m_pen = defaults->GetPen();
    m_brush = defaults->GetBrush();
    m_foreground = defaults->GetFgColor();
    m_fill = defaults->GetFillColor();
    m_backgroundColor = defaults->GetBgColor();
    m_startArrow = 0;
    m_endArrow = 0;
}

void SK_Document::SetBackground(SK_Component* component)
{
    m_background.reset(component);
    UpdateAll();
}

void SK_Document::UpdateAll()
{
    // The null sender means that no view is left out. With all of them told, the collected damage
    // has served its purpose and is cleared.
    UpdateAllViews(nullptr, -1, nullptr);
    if (m_damage)
        m_damage->Reset();
}

SK_View* SK_Document::GetActiveView() const
{
    // This is the first SK_View in the document's view list, whichever window has the focus; views
    // of other classes are passed over.
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        if (view && view->IsKindOf(RUNTIME_CLASS(SK_View)))
            return static_cast<SK_View*>(view);
    }
    return nullptr;
}

void SK_Document::SetGlobal(std::unique_ptr<SK_Global> global) { m_global = std::move(global); }

void SK_Document::NoteInitialUpdate()
{
    if (m_initialUpdate == 0)
        m_initialUpdate = 1;
}

BOOL SK_Document::DoAction(SK_Action* action)
{
    return ExecuteAction(action);
}

BOOL SK_Document::ExecuteAction(SK_Action* action, BOOL* kept)
{
    if (kept)
        *kept = FALSE;
    if (!action)
        return FALSE;
    // From here the action is deleted on every way out, an exception from Execute included, unless
    // it is released to the history.
    std::unique_ptr<SK_Action> owned(action);
    SK_View* view = action->GetView();
    if (!view) {
        view = GetActiveView();
        action->SetView(view);
    }
    if (!view)
        return FALSE;   // nowhere to work in: the action is deleted, never leaked

    SK_Composite* root = view->GetRoot();
    // The history is that of the view's own document, found by the view's root. Without a root or
    // a global the redo test is skipped and the action simply executes.
    SK_Global* global = view->GetDocument() ? view->GetDocument()->GetGlobal() : nullptr;
    if (root && global && global->GetLastUndone(root) == action) {
        owned.release();   // it already lives in the history
        global->Redo(root, 1);
        if (kept)
            *kept = TRUE;
        return TRUE;
    }
    action->Execute();
    // Log is asked only after an effect. If it refuses, the action is deleted although its change
    // stands, and the result is still TRUE; a caller that wants to use the pointer afterwards must
    // check kept.
    if (action->HasEffect() && action->Log()) {
        owned.release();   // the history keeps it
        if (kept)
            *kept = TRUE;
    }
    return TRUE;
}

void SK_Document::Undo(SK_Action* action)
{
    if (!action || !action->GetView())
        return;
    // The step is taken in the document of the action's view, which need not be this one.
    SK_View* view = action->GetView();
    SK_Document* document = view->GetDocument();
    SK_Composite* root = view->GetRoot();
    if (document && root)
        document->GetGlobal()->Undo(root, 1);
}

SK_Catalog* SK_Document::GetSharedCatalog() { return g_statics.sharedCatalog.get(); }
COLORREF* SK_Document::GetDefaultBackgroundColor() { return g_statics.backgroundColor; }
COLORREF* SK_Document::GetDefaultFillColor() { return g_statics.fillColor; }
COLORREF* SK_Document::GetDefaultForegroundColor() { return g_statics.foregroundColor; }
CBrush* SK_Document::GetDefaultBrush() { return g_statics.brush; }
CPen* SK_Document::GetNullPen() { return g_statics.nullPen; }
CPen* SK_Document::GetDefaultPen() { return g_statics.pen; }
CFont* SK_Document::GetDefaultFont() { return g_statics.font; }
SK_FullGraphic* SK_Document::GetDefaultGraphic() { return g_statics.graphic.get(); }
UINT SK_Document::GetClipboardFormat() { return g_clipboardFormat; }
int SK_Document::GetDocumentCount() { return g_documentCount; }

// ---------------------------------------------------------------- symbol palette

std::unique_ptr<SK_Palette> SK_Document::CreatePaletteWindow(CWnd* parent)
{
    if (!parent)
        if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
            parent = main->MDIGetActive();
    // Client point (1, 1) of the parent becomes a screen position; without a parent it stays (1,
    // 1) on the screen.
    CPoint origin(1, 1);
    if (parent)
        ::ClientToScreen(parent->GetSafeHwnd(), &origin);
    auto palette = std::make_unique<SK_Palette>();
    if (!palette->Create(parent, origin.x, origin.y, GetSysColor(COLOR_ACTIVECAPTION)))
        return nullptr;
    return palette;
}

SK_Palette* SK_Document::CreatePalette(CWnd* parent)
{
    std::unique_ptr<SK_Palette> palette = CreatePaletteWindow(parent);
    if (!palette)
        return nullptr;
    CString path = GetPaletteFile();
    // No file of that name is no question to the user: the built-in tools serve.
    if (path.IsEmpty() || !platform::FileExists(path.str()) || !palette->Load(path)) {
        palette->SetSizes(CSize(38, 36), CSize(32, 30));
        palette->SetColumns(2);
        palette->AddStandardTools();
    }
    return palette.release();
}

CString SK_Document::GetPaletteFile() const
{
    if (!m_paletteFile.IsEmpty())
        return m_paletteFile;
    const CWinApp* app = AfxGetApp();
    // Without a program name the path is empty, which sends CreatePalette to its standard tools.
    if (!app || !app->m_pszExeName || !*app->m_pszExeName)
        return CString();
    return CString(platform::PathJoin(platform::UserDataDir(), std::string(app->m_pszExeName) + ".skv").c_str());
}

void SK_Document::SetPaletteFile(const CString& name)
{
    std::string file = name.str();
    // For example, "tools" becomes "tools.skv" and then moves to the user's data folder, while
    // "sets/tools.dat" is kept as given.
    if (file.find('.') == std::string::npos)
        file += ".skv";
    if (file.find('/') == std::string::npos && file.find('\\') == std::string::npos)
        file = platform::PathJoin(platform::UserDataDir(), file);
    // Stored before the views are told, since CreatePalette reads the name back through
    // GetPaletteFile. The hint lives on the stack, so a view must not keep its address.
    m_paletteFile = CString(file.c_str());
    SK_Hint hint;
    UpdateAllViews(nullptr, 0, &hint);
}

SK_Palette* SK_Document::GetPalette() const
{
    SK_View* view = GetActiveView();
    return view ? view->GetPalette() : nullptr;
}
