/*
 * Passes edit actions through a gate that can refuse them, keeps item records with the components
 * they describe and lays the drawing out in pages. DoAction picks a hook by the action's text id,
 * runs the action through ExecuteAction and, after a move, replace or scale that took effect,
 * calls AfterGeometryChange; Undo calls the same hook. Lookups by project item search the root
 * composite with small predicates that read a component's VL_ItemInfo. The list hooks share one
 * loop that calls the single-item hook for each id. New and opened documents both end in
 * SetUpPages; the page set-up command later changes units, margins and orientation.
 */
#include "diagrams/vlgrafxdoc.h"

#include "diagrams/vliteminfo.h"

#include "diagram/ACTION.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/GRCOMP.h"
#include "diagram/Grverts.h"
#include "diagram/Linkcomp.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/STRCTACT.h"

#include "imports/list/idlist.h"
#include "imports/status_bar/statusbar.h"

#include "platform/afxres.h"
#include "platform/printinfo.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <cmath>
#include <memory>

IMPLEMENT_DYNAMIC(CvlPageSetupDlg, CPageSetupDialog)
IMPLEMENT_DYNCREATE(CVLGrafxDoc, SK_Document)

BEGIN_MESSAGE_MAP(CVLGrafxDoc, SK_Document)
    ON_COMMAND(ID_FILE_PAGE_SETUP, &CVLGrafxDoc::OnPageSetup)
END_MESSAGE_MAP()

namespace {

// Action kinds, by their undo texts.
constexpr int kCut = 31007;
constexpr int kDelete = 31008;
constexpr int kConnectLink = 31033;
constexpr int kMove = 31041;
constexpr int kPaste = 31043;
constexpr int kReplace = 31045;
constexpr int kScale = 31047;

constexpr const char* kPleaseWait = "Please wait...";
constexpr const char* kReady = "Ready";
constexpr int kProgressMode = 4;

bool ChangesGeometry(int kind)
{
    return kind == kMove || kind == kReplace || kind == kScale;
}

VL_ItemInfo* ItemInfoOf(const SK_Component* component)
{
    return component ? dynamic_cast<VL_ItemInfo*>(component->GetUserData()) : nullptr;
}

// The project item id of a component; 0 for none and for the drawing's own items.
int LinkedObjectId(const SK_Component* component)
{
    const VL_ItemInfo* info = ItemInfoOf(component);
    return info && info->GetValue1() != CVLGrafxDoc::kDrawingItemMark ? info->GetObjectId() : 0;
}

// A component without a record counts as id 0, so the nonzero test keeps plain drawing from
// matching a search for 0.
int HasObjectId(SK_Component* component, int* objectId)
{
    const int id = LinkedObjectId(component);
    return id != 0 && id == *objectId ? 1 : 0;
}

int HasListedObjectId(SK_Component* component, void* ids)
{
    const int id = LinkedObjectId(component);
    return id != 0 && static_cast<CIdList*>(ids)->Contains(static_cast<DWORD_PTR>(id)) ? 1 : 0;
}

// The replaced component's item record follows it to the component that takes its place.
void HandOnItemInfo(SK_Action* action)
{
    auto* replace = dynamic_cast<SK_ReplaceAct*>(action);
    if (!replace)
        return;
    SK_Component* replaced = replace->GetReplacedComponent();
    SK_Component* added = replace->GetNewComponent();
    // A clone goes over rather than the record itself, because a component owns its user data and
    // the replaced one may return through undo.
    if (const VL_ItemInfo* info = ItemInfoOf(replaced); info && added)
        added->SetUserData(info->Clone());
}

// Margins in the page set-up dialog's units: thousandths of an inch, or hundredths of a
// millimetre (2540 to the inch).
double DialogUnitsPerInch(int unitsInInches)
{
    return unitsInInches ? 1000.0 : 2540.0;
}

// Rounds to the nearest unit: 0.75 inch becomes 750 thousandths of an inch or 1905 hundredths of a
// millimetre.
LONG ToDialogUnits(float inches, double perInch)
{
    return static_cast<LONG>(std::lround(inches * perInch));
}

// The program's printer as the dialog's starting settings: its orientation and paper when it
// names them, else the document's paper upright.
CPrintDialogSettings StartingPrinterSettings(const SK_Document& document)
{
    CPrintDialogSettings settings;
    float width = 0, height = 0;
    document.GetPaperSize(width, height);
    // The dialog settings take the paper upright, so a landscape 11 by 8.5 is turned back to 8.5
    // by 11.
    if (document.GetOrientation() == DMORIENT_LANDSCAPE)
        std::swap(width, height);
    settings.paperWidthInches = width;
    settings.paperHeightInches = height;
    settings.orientation = static_cast<short>(document.GetOrientation() == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE
                                                                                              : DMORIENT_PORTRAIT);
    CWinApp* app = AfxGetApp();
    PRINTDLG defaults;
    // Without a printer the document's values stand; below, a printer value replaces one only
    // where dmFields marks it as set.
    if (!app || !app->GetPrinterDeviceDefaults(&defaults) || !defaults.hDevMode)
        return settings;
    const DEVMODE& printer = *defaults.hDevMode;
    if (printer.dmFields & DM_ORIENTATION)
        settings.orientation = printer.dmOrientation;
    // DEVMODE gives paper sizes in tenths of a millimetre, 254 to the inch: 2159 gives 8.5 inches.
    if ((printer.dmFields & DM_PAPERWIDTH) && printer.dmPaperWidth > 0)
        settings.paperWidthInches = printer.dmPaperWidth / 254.0;
    if ((printer.dmFields & DM_PAPERLENGTH) && printer.dmPaperLength > 0)
        settings.paperHeightInches = printer.dmPaperLength / 254.0;
    return settings;
}

} // namespace

// Registers the item record class before this document reads an archive, so that components can
// bring their records back. The pins switch is shared with the views and starts off.
CVLGrafxDoc::CVLGrafxDoc()
{
    VL_ItemInfo::RegisterAsUserObject();
    sk_syscolors.m_pinsVisible = 0;
}

CVLGrafxDoc::~CVLGrafxDoc() = default;

BOOL CVLGrafxDoc::OnNewDocument()
{
    // Cleared again because a view may have turned the shared switch on since the document was
    // constructed.
    sk_syscolors.m_pinsVisible = 0;
    if (!SK_Document::OnNewDocument())
        return FALSE;
    SetUpPages();
    return TRUE;
}

BOOL CVLGrafxDoc::OnOpenDocument(LPCTSTR path)
{
    if (!SK_Document::OnOpenDocument(path))
        return FALSE;
    SetUpPages();
    return TRUE;
}

void CVLGrafxDoc::DeleteContents()
{
    // SendMessage returns only after the main window has handled the message, so the contents
    // still exist while it does; a posted message would arrive after they are gone. The pointer is
    // converted to CDocument first because this class has two bases, and the receiver must cast
    // the value back to that same type.
    if (CWnd* mainWindow = AfxGetMainWnd(); mainWindow && mainWindow->m_hWnd)
        mainWindow->SendMessage(kContentsClearedMessage, 0,
                                reinterpret_cast<LPARAM>(static_cast<CDocument*>(this)));
    SK_Document::DeleteContents();
}

// ---------------------------------------------------------------- the edit gate

bool CVLGrafxDoc::IsUndoneInHistory(SK_Action* action)
{
    SK_View* view = action->GetView() ? action->GetView() : GetActiveView();
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    return root && GetGlobal() && GetGlobal()->GetLastUndone(root) == action;
}

BOOL CVLGrafxDoc::DoAction(SK_Action* action)
{
    if (!action)
        return FALSE;
    const int kind = action->GetTextId();
    int allowed = 1;
    switch (kind) {
    case kCut:
    case kDelete:
        allowed = PrepareDelete(action);
        break;
    case kPaste:
        allowed = PreparePaste(action);
        break;
    case kConnectLink:
        allowed = PrepareConnect(action);
        break;
    case kReplace:
        HandOnItemInfo(action);
        break;
    default:
        break;
    }
    if (!allowed) {
        // Refused: neither run nor logged. An undone action passed for redo stays the
        // history's; any other is the document's to delete.
        if (!IsUndoneInHistory(action))
            delete action;
        return FALSE;
    }
    // Read before running, because the action may no longer exist when ExecuteAction returns.
    const BOOL hasEffect = action->HasEffect();
    BOOL kept = FALSE;
    const BOOL done = ExecuteAction(action, &kept);
    // Only an action the history kept still exists; one without effect is gone.
    if (done && hasEffect && kept && ChangesGeometry(kind))
        AfterGeometryChange(action);
    return done;
}

void CVLGrafxDoc::Undo(SK_Action* action)
{
    SK_View* view = action ? action->GetView() : nullptr;
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    SK_Global* global = view && view->GetDocument() ? view->GetDocument()->GetGlobal() : nullptr;
    // The action due to be undone is noted first. The base Undo answers nothing, so the sign that
    // it worked is the same pointer turning up as the last undone; until that matches, newest must
    // not be dereferenced. With a null action, or one without a view, newest stays null and only
    // the base undo runs.
    SK_Action* newest = root && global ? global->GetLastDone(root) : nullptr;
    SK_Document::Undo(action);
    if (newest && global->GetLastUndone(root) == newest && ChangesGeometry(newest->GetTextId()))
        AfterGeometryChange(newest);
}

// ---------------------------------------------------------------- item hooks

BOOL CVLGrafxDoc::RunListHook(CIdList* ids, SingleHook hook, bool showProgress)
{
    if (!ids)
        return FALSE;
    // A null list is refused, but an empty one answers TRUE. The count is taken once, so the hooks
    // must not shorten the list while it runs.
    const int count = ids->GetCount();
    for (int index = 0; index < count; ++index) {
        // The share includes the item about to be handled: 4 ids show 25, 50, 75 and 100. Inside
        // the loop count cannot be 0, so the division holds.
        if (showProgress)
            status_write(kPleaseWait, (index + 1) * 100 / count, kProgressMode);
        (this->*hook)(ids->GetAt(index));
    }
    // Outside a progress run of the caller's (a palette drop, a tree update), the work is done:
    // "Please wait..." must not stay in the status bar.
    if (showProgress && count > 0 && !status_is_running())
        status_write_simple(kReady);
    return TRUE;
}

BOOL CVLGrafxDoc::OnObjectsAdded(CIdList* ids)
{
    const BOOL done = RunListHook(ids, &CItemHooks::OnObjectAdded, true);
    // What the document built for the project's items is nobody's choice: no view shows it
    // selected, with handles on what was built last.
    for (POSITION position = GetFirstViewPosition(); position;)
        if (auto* view = dynamic_cast<SK_View*>(GetNextView(position)); view && view->GetSelection())
            view->GetSelection()->Clear();
    return done;
}

BOOL CVLGrafxDoc::OnObjectsUpdated(CIdList* ids)
{
    return RunListHook(ids, &CItemHooks::OnObjectUpdated, false);
}

BOOL CVLGrafxDoc::OnObjectsDeleted(CIdList* ids)
{
    return RunListHook(ids, &CItemHooks::OnObjectDeleted, false);
}

// ---------------------------------------------------------------- components of items

SK_Component* CVLGrafxDoc::FindComponentByObjectId(DWORD_PTR objectId)
{
    SK_Composite* root = GetRoot();
    int id = static_cast<int>(objectId);
    if (!root || id == 0)
        return nullptr;
    return root->FindIf(&HasObjectId, &id);
}

BOOL CVLGrafxDoc::CollectComponentsByObjectIds(CIdList* ids, SK_CompList* result)
{
    SK_Composite* root = GetRoot();
    if (!root || !ids || !result)
        return FALSE;
    return root->CollectIf(&HasListedObjectId, ids, result) ? TRUE : FALSE;
}

SK_Composite* CVLGrafxDoc::RegroupWithComponent(SK_Composite* composite, SK_Component* component)
{
    if (!composite || !component)
        return nullptr;
    // The record leaves the composite before it is taken apart and waits in a unique_ptr until one
    // of the paths below gives it to a composite.
    std::unique_ptr<CObject> info = composite->SetUserData(nullptr);

    auto* ungroup = new SK_UngroupAct(new SK_CompList(composite));
    BOOL kept = FALSE;
    ExecuteAction(ungroup, &kept);
    // kept is tested first: an ungroup action the history did not keep may already be deleted and
    // must not be read.
    if (!kept || !ungroup->GetComponents()) {
        composite->SetUserData(info.release());   // nothing was taken apart
        return composite;
    }
    // The list belongs to the ungroup action now in the history, so the new component goes into a
    // duplicate.
    auto* members = ungroup->GetComponents()->Duplicate();
    members->AddTail(component);

    auto* group = new SK_GroupAct(members, nullptr);
    ExecuteAction(group, &kept);
    SK_Composite* made = kept ? group->GetGroup() : nullptr;
    SK_Composite* holder = made ? made : composite;
    holder->SetUserData(info.release());
    return holder;
}

BOOL CVLGrafxDoc::ReplaceLinkLine(SK_LinkComp* link, const POINT* points, int count)
{
    if (!link || !points || count < 2)
        return FALSE;
    auto* graphic = dynamic_cast<SK_CompGraphic*>(link->GetGraphic());
    if (!graphic)
        return FALSE;
    // Damage is marked twice, here for the area of the old line and after Update for that of the
    // new one, so that both repaint.
    link->AddDamage(graphic);
    // Built before the old line is deleted, because it takes its attributes from that line.
    auto* line = new SK_MultiLine(points, count, link->GetLineGraphic());
    if (!graphic->IsEmpty())
        delete graphic->RemoveHead();
    graphic->Prepend(line);
    link->Update();
    link->AddDamage(graphic);
    UpdateAll();
    return TRUE;
}

// ---------------------------------------------------------------- pages

void CVLGrafxDoc::SetUpPages()
{
    m_pagesAcross = kPagesAcross;
    m_pagesDown = kPagesDown;
    float width = 0, height = 0;
    GetPaperSize(width, height);
    // Paper inches times pages times pixels per inch: 8.5 by 11 paper at 96 pixels gives 15504 by
    // 9504.
    const float across = width * static_cast<float>(m_pagesAcross) * sk_logpixels_x();
    const float down = height * static_cast<float>(m_pagesDown) * sk_logpixels_y();
    SetDocSize(CSize(static_cast<int>(across), static_cast<int>(down)));
    SetOrientation(DMORIENT_PORTRAIT);
    SetPaperSize(DMORIENT_PORTRAIT, FALSE);   // a diagram starts upright whatever the printer says
    ResetGrid();
}

void CVLGrafxDoc::OnPageSetup()
{
    const int inches = GetUnits();
    CvlPageSetupDlg dialog(PSD_MARGINS | (inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS),
                           AfxGetMainWnd());
    dialog.m_settings = StartingPrinterSettings(*this);
    float left = 0, right = 0, top = 0, bottom = 0;
    GetMargins(left, right, top, bottom);
    const double perInch = DialogUnitsPerInch(inches);
    dialog.m_psd.rtMargin = RECT{ToDialogUnits(left, perInch), ToDialogUnits(top, perInch),
                                 ToDialogUnits(right, perInch), ToDialogUnits(bottom, perInch)};
    if (dialog.DoModal() != IDOK)
        return;

    // The unit is read from the returned flags rather than assumed to be the one asked for. The
    // margins are divided by that unit, so 1905 in metric comes back as 0.75 inch.
    const int answeredInInches = (dialog.m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 0 : 1;
    SetUnits(answeredInInches);
    const double answeredPerInch = DialogUnitsPerInch(answeredInInches);
    RECT margins{};
    dialog.GetMargins(&margins, nullptr);
    SetMargins(static_cast<float>(margins.left / answeredPerInch), static_cast<float>(margins.right / answeredPerInch),
               static_cast<float>(margins.top / answeredPerInch), static_cast<float>(margins.bottom / answeredPerInch));
    const int orientation = dialog.m_settings.orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    SetOrientation(orientation);
    SetPaperSize(orientation, FALSE);
    ResetGrid();
}
