// What the three modes of the mapping dialog share: the layout, the database with its backup,
// the query runners, the lists and their selection rules, the panes, the filter and closing.
#include "exchange/sppidmappingdlg.h"

#include "exchange/pidbackup.h"
#include "exchange/pidmappinglayout.h"
#include "exchange/piddatabase.h"
#include "exchange/pidqueries.h"
#include "exchange/pidrows.h"
#include "exchange/unmapalldlg.h"
#include "imports/display_name/displaymapper.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"

// Runs one modal dialog for three kinds of mapping: every handler below does the shared work and
// branches on m_mode for the rest. A list's content comes from a stored query, whose text is
// itself looked up in the database; the rows land in a PidColumns, and a list index is also the
// index into those columns. Selecting an item or a mapping sets the action button's caption, and
// that caption later decides whether a click maps or unmaps. The mode must be set before DoModal,
// since opening configures the controls, backs the database up, connects and loads in that order.
// Edits reach the database at once, so the closing handlers differ in whether they put the backup
// back.
BEGIN_MESSAGE_MAP(CSPPIDMappingDLG, CDialog)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_UPDATE_PROJECT, &CSPPIDMappingDLG::OnUpdateProject)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_SAVE_AND_EXIT, &CSPPIDMappingDLG::OnSaveAndExit)
    ON_LBN_SELCHANGE(CSPPIDMappingDLG::IDC_LEFT_EQUIPMENT, &CSPPIDMappingDLG::OnSelectLeftEquipment)
    ON_LBN_SELCHANGE(CSPPIDMappingDLG::IDC_LEFT_LINES, &CSPPIDMappingDLG::OnSelectLeftLine)
    ON_LBN_SELCHANGE(CSPPIDMappingDLG::IDC_MAPPINGS, &CSPPIDMappingDLG::OnSelectMapping)
    ON_LBN_SELCHANGE(CSPPIDMappingDLG::IDC_PROJECT_LINES, &CSPPIDMappingDLG::OnSelectProjectLines)
    ON_LBN_SELCHANGE(CSPPIDMappingDLG::IDC_RIGHT_LINES, &CSPPIDMappingDLG::OnSelectRightLine)
    ON_LBN_SELCHANGE(CSPPIDMappingDLG::IDC_RIGHT_EQUIPMENT, &CSPPIDMappingDLG::OnSelectRightEquipment)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_ACTION, &CSPPIDMappingDLG::OnAction)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_AUTO_MAP, &CSPPIDMappingDLG::OnAutoMap)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_RENAME_TAG, &CSPPIDMappingDLG::OnRenameLineTag)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_UNMAP_ALL, &CSPPIDMappingDLG::OnUnmapAll)
    ON_CBN_SELCHANGE(CSPPIDMappingDLG::IDC_FILTER, &CSPPIDMappingDLG::OnFilter)
    ON_BN_CLICKED(CSPPIDMappingDLG::IDC_AUTO_TAG, &CSPPIDMappingDLG::OnAutoTagClicked)
    ON_MESSAGE(WM_COMMANDHELP, &CSPPIDMappingDLG::OnCommandHelp)
END_MESSAGE_MAP()

namespace {

constexpr const char* kQueryNotFound = "Query %s Not Found. Check query table.";
// Windows multi-line edit controls break a line at CR LF, not at a bare LF.
constexpr const char* kPaneLineEnd = "\r\n";
constexpr const char* kAutoMapMadeOne = "Auto Map made 1 mapping.";
constexpr const char* kAutoMapMadeMany = "Auto Map made %d mappings.";
// Why Auto Map made nothing, by mode: it maps only what matches between the unmapped items.
constexpr const char* kAutoMapNoneOfItems =
    "Auto Map made no mappings: no unmapped P&ID item matches an unmapped project item.";
constexpr const char* kAutoMapNoneOfStreams =
    "Auto Map made no mappings: no unmapped piping line names a stream.";
// The help topic of the dialog.
constexpr DWORD kHelpContext = 0;

} // namespace

// The three arrays are cleared together because Size() counts the ids alone and callers index the
// other two by it. Owner-drawn lists keep pointers into names, so a list over these columns has to
// be filled again afterwards.
void PidColumns::Clear()
{
    ids.clear();
    names.clear();
    texts.clear();
}

CSPPIDMappingDLG::CSPPIDMappingDLG(CWnd* parent) : CDialog(resources::IDD_PID_MAPPING, parent)
{
}

CSPPIDMappingDLG::~CSPPIDMappingDLG() = default;

void CSPPIDMappingDLG::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The first exchange attaches the list members to their controls; until then they have no
    // window and cannot be filled.
    DDX_Control(pDX, IDC_LEFT_EQUIPMENT, m_leftEquipment);
    DDX_Control(pDX, IDC_LEFT_LINES, m_leftLinesList);
    DDX_Control(pDX, IDC_MAPPINGS, m_mappingsList);
    DDX_Control(pDX, IDC_PROJECT_LINES, m_projectLinesList);
    DDX_Control(pDX, IDC_RIGHT_LINES, m_rightLinesList);
    DDX_Control(pDX, IDC_RIGHT_EQUIPMENT, m_rightEquipment);
    // The tag and the check box are plain copies: they match the screen only after UpdateData,
    // which is why OnAutoTagClicked calls it before it tests m_autoGenerate.
    DDX_Text(pDX, IDC_LINE_TAG, m_lineTag);
    DDX_Check(pDX, IDC_AUTO_TAG, m_autoGenerate);
}

// ---- Opening ----

BOOL CSPPIDMappingDLG::OnInitDialog()
{
    // Must come first: the base class runs the data exchange that attaches the list members used
    // below.
    CDialog::OnInitDialog();
    auto* filter = static_cast<CComboBox*>(GetDlgItem(IDC_FILTER));
    // Takes entry 0, so the layout's own filters start at 1. OnFilter's entry numbers count on
    // this order.
    filter->AddString(kPidFilterRefresh);
    ConfigureForMode();
    // EndDialog closes without going through OnCancel, so no restore is tried; with the backup
    // failed there is none to put back.
    if (!OpenDatabaseWithBackup()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    LoadForMode();
    // kJustFilled is -2, a value GetCurSel does not return (it gives -1 for no selection), so the
    // first click on an item cannot pass for a second one.
    m_rememberedLeftEquipment = m_rememberedLeftLine = kJustFilled;
    m_rememberedRightEquipment = m_rememberedRightLine = kJustFilled;
    m_leftEquipment.SetDimmedSelection(0);
    m_rightEquipment.SetDimmedSelection(0);
    // The first button with a tab stop is "Update Project": Enter must not press it.
    GotoDlgCtrl(GetDlgItem(IDC_FILTER));
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // tab stop.
    return FALSE;
}

const PidMappingLayout& CSPPIDMappingDLG::Layout() const
{
    return PidMappingLayoutOf(m_mode);
}

// Applies the mode's layout: caption, texts, hidden and disabled controls, then filters. It does
// not show or enable again what another mode had hidden, so it suits one call per opened dialog.
void CSPPIDMappingDLG::ConfigureForMode()
{
    const PidMappingLayout& layout = Layout();
    m_mappingsList.SetHorizontalExtent(kMappingsExtent);
    // The limit holds for what the user types or pastes; text set by code is not cut to it.
    static_cast<CEdit*>(GetDlgItem(IDC_LINE_TAG))->SetLimitText(kMaxLineTag);
    SetWindowText(layout.caption);
    for (const PidControlText& text : layout.texts)
        SetDlgItemText(text.id, text.text);
    for (int id : layout.hidden)
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    for (int id : layout.disabled)
        GetDlgItem(id)->EnableWindow(FALSE);
    // The flag matters in the stream mode alone; with the value 1 it takes Auto Map away there.
    if (m_mode == kMapStreams && m_autoMappingFlag == 1)
        GetDlgItem(IDC_AUTO_MAP)->EnableWindow(FALSE);
    auto* filter = static_cast<CComboBox*>(GetDlgItem(IDC_FILTER));
    for (const char* entry : layout.filters)
        filter->AddString(entry);
    // Selecting by code sends no CBN_SELCHANGE, so OnFilter does not run and nothing is loaded
    // twice.
    filter->SetCurSel(0);
}

// Copies the database before connecting to it, so the backup holds the state from before any edit
// made here. True means the dialog may open, even without a project folder or database file; false
// means a backup was needed and failed.
bool CSPPIDMappingDLG::OpenDatabaseWithBackup()
{
    CString project, scenario, folder;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    if (!vlGetProjectDir(project, scenario, folder))
        return true;   // nothing to back up or edit: the lists stay empty
    m_projectFolder = folder.str();
    const std::string database = platform::PathJoin(m_projectFolder, kPidDatabaseFileName);
    // Without a file there is nothing to copy: m_backupTaken stays false, Cancel restores nothing,
    // and the connection is still attempted.
    if (platform::FileExists(database)) {
        std::string reason;
        if (!BackUpPidDatabase(m_projectFolder, reason)) {
            CString message;
            message.Format("The P&ID database cannot be edited: its backup could not be made (%s). Nothing has "
                           "been changed.",
                           reason.c_str());
            AfxMessageBox(message, MB_OK | MB_ICONERROR);
            return false;
        }
        // Set only after the copy succeeded, because RestoreBackup relies on it to know that a
        // backup from this session exists.
        m_backupTaken = true;
    }
    ConnectPidDatabase(CString(database));
    return true;
}

void CSPPIDMappingDLG::LoadForMode()
{
    if (m_mode == kConnectLines)
        LoadConnections();
    else if (m_mode == kMapStreams)
        LoadStreamMappings();
    else
        LoadPidItems();
}

// ---- Queries ----

int CSPPIDMappingDLG::LookupQuery(const CString& lookupStatement, CString& text)
{
    // One open connection of either kind is enough. With neither, the lookup fails without a
    // message and leaves text as it was.
    if (!PidAdoOpen() && !PidProxyOpen())
        return 0;
    PidRows rows;
    if (!rows.Open(lookupStatement))
        return 0;
    // A statement that ran but found no row is the one failure reported here; the other two return
    // 0 silently.
    if (rows.RecordCount() == 0) {
        CString message;
        message.Format(kQueryNotFound, lookupStatement.c_str());
        AfxMessageBox(message, MB_OK);
        return 0;
    }
    // Each row overwrites text, so the last one wins: rows "A" and "B" leave "B".
    for (; !rows.IsEOF(); rows.MoveNext())
        rows.GetText(0, text);
    return 1;
}

// Appends without clearing, so a caller that wants fresh columns clears them first, as Refill
// does. A query that runs but yields no rows still counts as success.
int CSPPIDMappingDLG::LoadQueryColumns(const CString& sql, std::vector<CString>& ids, std::vector<CString>& names,
                                       std::vector<CString>& texts, const PidInserts& inserts)
{
    if (!PidAdoOpen() && !PidProxyOpen())
        return 0;
    PidRows rows;
    if (!rows.Open(sql, inserts))
        return 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // The query must deliver id, name and text in this column order; the columns are read by
        // position.
        CString id, name, text, shown;
        rows.GetText(0, id);
        rows.GetText(1, name);
        rows.GetText(2, text);
        ids.push_back(id);
        // A name without display data is shown as stored, so no item is lost or left blank for
        // lack of a translation.
        names.push_back(DisplayMapper::GetNodeData(name.c_str(), shown) ? shown : name);
        texts.push_back(text);
    }
    return 1;
}

// Takes two queries: one fetches the statement stored under the number, the second runs it. If the
// lookup fails, the arrays are left untouched.
int CSPPIDMappingDLG::LoadStoredQuery(int number, std::vector<CString>& ids, std::vector<CString>& names,
                                      std::vector<CString>& texts, const PidInserts& inserts)
{
    CString text;
    if (!LookupQuery(PidQueryLookupStatement(number), text))
        return 0;
    return LoadQueryColumns(text, ids, names, texts, inserts);
}

long CSPPIDMappingDLG::ExecutePairQuery(int number, int first, int second, const std::vector<CString>& firstArray,
                                        const std::vector<CString>& secondArray)
{
    // Checked before the lookup, so a missing selection passed as -1 gives -1 at once, with no
    // query run and no message.
    if (first < 0 || second < 0 || first >= static_cast<int>(firstArray.size()) ||
        second >= static_cast<int>(secondArray.size()))
        return -1;
    return LookupAndRun(number, {PidInsertValue::Text(firstArray[first]), PidInsertValue::Text(secondArray[second])});
}

bool CSPPIDMappingDLG::StoredText(int number, CString& text)
{
    return LookupQuery(PidQueryLookupStatement(number), text) != 0;
}

// LookupAndRun and RunInOrder both end here, so a runner set by SetActionRunner receives their
// statements instead of the database. The lookup of the text still reads the database.
long CSPPIDMappingDLG::RunAction(int number, const CString& text, const PidInserts& inserts)
{
    if (m_runActionQuery)
        return m_runActionQuery(number, text, inserts);
    return ExecutePidActionQuery(text, inserts);
}

long CSPPIDMappingDLG::LookupAndRun(int number, const PidInserts& inserts)
{
    CString text;
    if (!StoredText(number, text))
        return -1;
    return RunAction(number, text, inserts);
}

// Stops at the first number whose text cannot be had, without undoing the earlier ones: for {1, 2,
// 3} with 2 missing, 1 has run and 3 has not. The count a query returns is not examined, so true
// means that every text was found, not that every run changed something.
bool CSPPIDMappingDLG::RunInOrder(std::initializer_list<int> numbers)
{
    for (int number : numbers) {
        CString text;
        if (!StoredText(number, text))
            return false;
        RunAction(number, text, {});
    }
    return true;
}

// False also covers a failed lookup or run, so it does not prove that there are no rows.
bool CSPPIDMappingDLG::HasRows(int number, const PidInserts& inserts)
{
    CString text;
    if (!StoredText(number, text))
        return false;
    PidRows rows;
    return rows.Open(text, inserts) && !rows.IsEOF();
}

// ---- Lists ----

CToolTipListBox& CSPPIDMappingDLG::ListOf(int listId)
{
    switch (listId) {
    case IDC_LEFT_EQUIPMENT:
        return m_leftEquipment;
    case IDC_LEFT_LINES:
        return m_leftLinesList;
    case IDC_MAPPINGS:
        return m_mappingsList;
    case IDC_PROJECT_LINES:
        return m_projectLinesList;
    case IDC_RIGHT_LINES:
        return m_rightLinesList;
    // The right equipment list has no case of its own; its id arrives here, as would an unknown
    // one.
    default:
        return m_rightEquipment;
    }
}

// The cast is sound because this object is not const here; it keeps the choice of columns in one
// place, ColumnsOf.
PidColumns& CSPPIDMappingDLG::Columns(int listId)
{
    return const_cast<PidColumns&>(ColumnsOf(listId));
}

// Some lists share columns: in mode 2 both equipment lists stand on m_projectEquipment, and the
// project and right line lists share m_rightLines. Refilling one replaces the data under the
// other, which must then be shown again too.
const PidColumns& CSPPIDMappingDLG::ColumnsOf(int listId) const
{
    switch (listId) {
    case IDC_LEFT_EQUIPMENT:
        // In the stream mode the left equipment list has no data and gets m_none, which has to
        // stay empty.
        return m_mode == kMapPidItems ? m_pidEquipment : m_mode == kConnectLines ? m_projectEquipment : m_none;
    case IDC_RIGHT_EQUIPMENT:
        return m_projectEquipment;
    case IDC_LEFT_LINES:
        return m_mode == kMapStreams ? m_streams : m_leftLines;
    case IDC_MAPPINGS:
        return m_mappings;
    case IDC_PROJECT_LINES:
    case IDC_RIGHT_LINES:
        return m_rightLines;
    default:
        return m_none;
    }
}

// Returns a reference so that callers can both test and set the memory.
int& CSPPIDMappingDLG::RememberedSelection(int listId)
{
    switch (listId) {
    case IDC_LEFT_EQUIPMENT:
        return m_rememberedLeftEquipment;
    case IDC_LEFT_LINES:
        return m_rememberedLeftLine;
    case IDC_RIGHT_EQUIPMENT:
        return m_rememberedRightEquipment;
    case IDC_RIGHT_LINES:
        return m_rememberedRightLine;
    default:
        // Lists without a second-click rule share this scratch value, so Refill can write to it
        // without asking which list it has. Its content carries no meaning.
        return m_noMemory;
    }
}

bool CSPPIDMappingDLG::Refill(int listId, int number, const PidInserts& inserts)
{
    PidColumns& columns = Columns(listId);
    columns.Clear();
    // Indices mean something else after a refill; an old one could make the first click on a new
    // item clear it.
    RememberedSelection(listId) = kJustFilled;
    // Set before ShowColumns, which builds the tooltips. In mode 2, query 120 turns it on and
    // query 105 turns it off again.
    if (listId == IDC_LEFT_LINES)
        m_leftLinesByEquipment = m_mode == kConnectLines && number == kLinesOfOneEquipment;
    const bool loaded = LoadStoredQuery(number, columns.ids, columns.names, columns.texts, inserts) != 0;
    // Runs even after a failed load, so the list on screen is emptied together with its columns.
    ShowColumns(listId);
    return loaded;
}

// Answers exactly one insert in either case, so a query with one placeholder always gets a value;
// an index out of range gives an empty text.
PidInserts CSPPIDMappingDLG::IdOf(int listId, int index) const
{
    const PidColumns& columns = ColumnsOf(listId);
    if (index < 0 || index >= columns.Size())
        return {PidInsertValue::Text("")};
    return {PidInsertValue::Text(columns.ids[index])};
}

// Rebuilds items and tooltips from the columns in one pass, so item i, tip i and columns entry i
// belong together. Selection code depends on this when it uses a list index to fetch an id.
void CSPPIDMappingDLG::ShowColumns(int listId)
{
    CToolTipListBox& list = ListOf(listId);
    list.ResetContent();
    CStringArray& tips = list.GetToolTipTexts();
    tips.RemoveAll();
    const PidColumns& columns = ColumnsOf(listId);
    const bool ownerDrawn = (list.GetStyle() & LBS_OWNERDRAWFIXED) != 0;
    for (int i = 0; i < columns.Size(); ++i) {
        // An owner-drawn list draws the text whose pointer it keeps: the name, which stays put
        // until the list is filled again.
        if (ownerDrawn)
            list.AddString(columns.names[i].c_str());
        else
            list.AddString(ItemText(listId, i).c_str());
        tips.Add(TipText(listId, i));
    }
}

int CSPPIDMappingDLG::Selection(int listId) const
{
    const int selection = const_cast<CSPPIDMappingDLG*>(this)->ListOf(listId).GetCurSel();
    return selection < 0 ? -1 : selection;
}

// For the multiple-selection lists, where GetCurSel does not tell what is selected. A
// single-selection list answers GetSelCount with an error, which gives an empty result here.
std::vector<int> CSPPIDMappingDLG::SelectedItems(int listId) const
{
    CListBox& list = const_cast<CSPPIDMappingDLG*>(this)->ListOf(listId);
    const int count = list.GetSelCount();
    std::vector<int> items(count > 0 ? count : 0);
    // Shrinks to the number of indices actually written.
    if (count > 0)
        items.resize(list.GetSelItems(count, items.data()));
    return items;
}

// Makes a second click on the remembered item clear it. With item 3 remembered, a click on 3
// deselects it, stores kCleared and returns -1; the next click on 3 no longer matches and returns
// 3. A new selection is not recorded here: the equipment handlers do that themselves.
int CSPPIDMappingDLG::ToggledSelection(int listId)
{
    CListBox& list = ListOf(listId);
    const int selection = list.GetCurSel();
    int& remembered = RememberedSelection(listId);
    if (selection >= 0 && selection == remembered) {
        list.SetCurSel(-1);
        remembered = kCleared;
        return -1;
    }
    return selection < 0 ? -1 : selection;
}

void CSPPIDMappingDLG::RepaintInactiveSelection()
{
    for (CToolTipListBox* list : {&m_leftEquipment, &m_rightEquipment}) {
        list->SetDimmedSelection(1);
        list->Invalidate();
        // Forces the paint while the flag is still 1; a merely invalidated list would be painted
        // later, after the flag is back at 0.
        list->UpdateWindow();
        list->SetDimmedSelection(0);
    }
}

void CSPPIDMappingDLG::ResetFilter()
{
    // Sends no notification, so the lists are not refilled by this.
    static_cast<CComboBox*>(GetDlgItem(IDC_FILTER))->SetCurSel(0);
}

void CSPPIDMappingDLG::SetActionText(const char* text)
{
    SetDlgItemText(IDC_ACTION, text);
}

// Every pane text starts with this heading line, and the selection code appends its details. A
// layout without a text for the pane gives an empty first line.
CString CSPPIDMappingDLG::PaneHeader(int paneId) const
{
    const char* header = PidLayoutText(Layout(), paneId);
    return CString(header ? header : "") + kPaneLineEnd;
}

void CSPPIDMappingDLG::SetPane(int paneId, const CString& text)
{
    SetDlgItemText(paneId, text);
}

void CSPPIDMappingDLG::DeselectMappings()
{
    // Index -1 addresses all items of a multiple-selection list.
    m_mappingsList.SetSel(-1, FALSE);
}

// ---- Selections ----

void CSPPIDMappingDLG::OnSelectLeftEquipment()
{
    CWaitCursor wait;
    CString pane = PaneHeader(IDC_LEFT_PANE);
    // Rename applies to a selected connection, and the selection of mappings is dropped below, so
    // the button goes off and the tag is emptied.
    if (m_mode == kConnectLines) {
        ShowLineTag("");
        GetDlgItem(IDC_RENAME_TAG)->EnableWindow(FALSE);
    }
    const int selection = ToggledSelection(IDC_LEFT_EQUIPMENT);
    if (selection >= 0) {
        if (m_mode == kConnectLines)
            SelectFromEquipment(selection, pane);
        else
            SelectPidEquipment(selection, pane);
        ResetFilter();
        // Written after the mode's own handling, so this index stands even if the memory was reset
        // there. The next click on the same item then clears it.
        m_rememberedLeftEquipment = selection;
    }
    // Also done when the click cleared the item: the button must leave the unmap state, as no
    // mapping stays selected.
    SetActionText(Layout().mapText);
    SetPane(IDC_LEFT_PANE, pane);
    DeselectMappings();
}

void CSPPIDMappingDLG::OnSelectLeftLine()
{
    CWaitCursor wait;
    CString pane = PaneHeader(IDC_LEFT_PANE);
    if (m_mode == kConnectLines)
        GetDlgItem(IDC_RENAME_TAG)->EnableWindow(FALSE);
    // Unlike the equipment handlers, this one writes neither the remembered index nor the filter
    // itself.
    const int selection = ToggledSelection(IDC_LEFT_LINES);
    if (selection >= 0) {
        if (m_mode == kConnectLines)
            SelectFromLine(selection, pane);
        else if (m_mode == kMapStreams)
            SelectStream(selection, pane);
        else
            SelectPidLine(selection, pane);
    }
    SetActionText(Layout().mapText);
    SetPane(IDC_LEFT_PANE, pane);
    DeselectMappings();
}

void CSPPIDMappingDLG::OnSelectProjectLines()
{
    CWaitCursor wait;
    CString pane = PaneHeader(IDC_RIGHT_PANE);
    // Several lines can be selected at once, so there is no single index to pass and no
    // second-click rule; the callee gets just the pane to fill.
    SelectProjectLines(pane);
    SetActionText(Layout().mapText);
    SetPane(IDC_RIGHT_PANE, pane);
    DeselectMappings();
}

void CSPPIDMappingDLG::OnSelectRightLine()
{
    CWaitCursor wait;
    CString pane = PaneHeader(IDC_RIGHT_PANE);
    if (m_mode == kConnectLines)
        GetDlgItem(IDC_RENAME_TAG)->EnableWindow(FALSE);
    // A cleared line returns -1, skips the mode's handling and leaves the pane with its heading
    // alone.
    const int selection = ToggledSelection(IDC_RIGHT_LINES);
    if (selection >= 0) {
        if (m_mode == kConnectLines)
            SelectToLine(selection, pane);
        else
            SelectStreamLine(selection, pane);
    }
    SetActionText(Layout().mapText);
    SetPane(IDC_RIGHT_PANE, pane);
    DeselectMappings();
}

void CSPPIDMappingDLG::OnSelectRightEquipment()
{
    CWaitCursor wait;
    CString pane = PaneHeader(IDC_RIGHT_PANE);
    if (m_mode == kConnectLines) {
        ShowLineTag("");
        GetDlgItem(IDC_RENAME_TAG)->EnableWindow(FALSE);
    }
    const int selection = ToggledSelection(IDC_RIGHT_EQUIPMENT);
    if (selection >= 0) {
        if (m_mode == kConnectLines)
            SelectToEquipment(selection, pane);
        else if (m_mode == kMapStreams)
            SelectStreamEquipment(selection, pane);
        else
            SelectProjectEquipment(selection, pane);
        // The lists may now reflect this item rather than the chosen filter, so the filter goes
        // back to its first entry.
        ResetFilter();
        m_rememberedRightEquipment = selection;
    }
    SetActionText(Layout().mapText);
    SetPane(IDC_RIGHT_PANE, pane);
    DeselectMappings();
}

void CSPPIDMappingDLG::OnSelectMapping()
{
    // The counterpart of the item handlers: it switches the button to unmapping and drops the line
    // selections, so that lines and mappings are not selected together. Equipment selections are
    // left alone.
    SetActionText(Layout().unmapText);
    if (m_mode == kConnectLines)
        GetDlgItem(IDC_RENAME_TAG)->EnableWindow(TRUE);
    m_leftLinesList.SetCurSel(-1);
    m_rightLinesList.SetCurSel(-1);
    // A multiple-selection list is cleared with SetSel; SetCurSel works on single-selection lists.
    m_projectLinesList.SetSel(-1, FALSE);
    if (m_mode == kConnectLines)
        ShowConnectionTag();
}

// ---- Actions ----

void CSPPIDMappingDLG::OnAction()
{
    CWaitCursor wait;
    CString text;
    GetDlgItemText(IDC_ACTION, text);
    // The caption is the sole record of what the click should do. The layout's map and unmap texts
    // must therefore differ, and code that changes the caption must use one of them.
    const bool unmap = text == Layout().unmapText;
    if (m_mode == kConnectLines)
        unmap ? Disconnect() : Connect();
    else if (m_mode == kMapStreams)
        unmap ? UnmapStreams() : MapStream();
    else
        unmap ? UnmapPidItems() : MapPidItems();
}

void CSPPIDMappingDLG::OnAutoMap()
{
    if (m_mode != kMapStreams && m_mode != kMapPidItems)
        return;
    // The passes do not return a count; it is taken as the growth of the mappings columns, so a
    // pass must have refilled them before it returns true.
    const int before = m_mappings.Size();
    CString note;
    bool completed = false;
    {
        // The inner block ends the wait cursor before the report's message box opens.
        CWaitCursor wait;
        completed = m_mode == kMapStreams ? AutoMapStreams(note) : AutoMapPidItems();
    }
    // A pass that stopped has already told the user why.
    if (completed)
        ReportAutoMap(before, note);
}

void CSPPIDMappingDLG::ReportAutoMap(int mappingsBefore, const CString& note)
{
    // With 12 mappings before and 15 after, made is 3 and the plural text is used; zero or less
    // gives the mode's explanation.
    const int made = m_mappings.Size() - mappingsBefore;
    CString message;
    if (made == 1)
        message = kAutoMapMadeOne;
    else if (made > 1)
        message.Format(kAutoMapMadeMany, made);
    else
        message = m_mode == kMapStreams ? kAutoMapNoneOfStreams : kAutoMapNoneOfItems;
    if (!note.IsEmpty())
        message += CString("\n\n") + note;
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

void CSPPIDMappingDLG::OnRenameLineTag()
{
    if (m_mode == kConnectLines)
        RenameLineTag();
}

void CSPPIDMappingDLG::OnUnmapAll()
{
    // Nothing is touched until the question is answered with OK, and the wait cursor starts only
    // after that.
    CUnmapallDLG question;
    question.m_message = Layout().unmapAllQuestion;
    if (question.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    if (m_mode == kConnectLines)
        DisconnectAll();
    else if (m_mode == kMapStreams)
        UnmapAllStreams();
    else
        UnmapAllPidItems();
}

void CSPPIDMappingDLG::OnFilter()
{
    CWaitCursor wait;
    const int entry = static_cast<CComboBox*>(GetDlgItem(IDC_FILTER))->GetCurSel();
    struct FilterRefill
    {
        int mode;
        int entry;
        int list;
        int query;
    };
    // Mode, filter entry, list and stored query. In mode 1, entry 3 refills the left equipment
    // list from query 1. Entry 0 appears in no row, so choosing it here refills nothing.
    static constexpr FilterRefill kRefills[] = {
        {kMapPidItems, 1, IDC_LEFT_LINES, 2},      {kMapPidItems, 2, IDC_PROJECT_LINES, 5},
        {kMapPidItems, 3, IDC_LEFT_EQUIPMENT, 1},  {kMapPidItems, 4, IDC_RIGHT_EQUIPMENT, 4},
        {kMapPidItems, 5, IDC_RIGHT_EQUIPMENT, 26}, {kMapStreams, 1, IDC_LEFT_LINES, 241},
        {kMapStreams, 2, IDC_RIGHT_EQUIPMENT, 205}, {kMapStreams, 3, IDC_RIGHT_LINES, 204},
    };
    // Handled apart from the table because one entry refills two lists here, and the equipment
    // lists share their columns.
    if (m_mode == kConnectLines) {
        if (entry == 1) {
            RefillEquipmentBoth(104);
        } else if (entry == 2) {
            Refill(IDC_LEFT_LINES, 105);
            Refill(IDC_RIGHT_LINES, 105);
        }
        return;
    }
    // The loop does not stop at a match; each pair of mode and entry occurs once in the table, so
    // at most one list is refilled.
    for (const FilterRefill& refill : kRefills)
        if (refill.mode == m_mode && refill.entry == entry)
            Refill(refill.list, refill.query);
}

void CSPPIDMappingDLG::OnAutoTagClicked()
{
    if (m_mode != kConnectLines)
        return;
    const bool bothLines = Selection(IDC_RIGHT_LINES) >= 0 && Selection(IDC_LEFT_LINES) >= 0;
    // Brings the new check state into m_autoGenerate. Switching it off empties the tag; switching
    // it on builds one only if a line is selected on both sides, and otherwise leaves the tag as
    // it is.
    UpdateData(TRUE);
    if (!m_autoGenerate)
        ShowLineTag("");
    else if (bothLines)
        BuildLineTag();
}

// ---- Closing and help ----

void CSPPIDMappingDLG::OnOK()
{
}

// In mode 1 the update queries must succeed first; otherwise the dialog stays open. The base class
// is called directly because this class's OnOK is empty and would not close anything.
void CSPPIDMappingDLG::OnUpdateProject()
{
    if (m_mode == kMapPidItems && !RunUpdateQueries())
        return;
    CDialog::OnOK();
}

void CSPPIDMappingDLG::OnSaveAndExit()
{
    // Calls the base directly: this class's own OnCancel would restore the backup and lose the
    // edits. The result is still IDCANCEL, so ShowPidMappingDialog returns 0.
    CDialog::OnCancel();
}

void CSPPIDMappingDLG::OnCancel()
{
    // The database is let go before RestoreBackup replaces the file, since a connection still
    // holding it could block that. The dialog closes even if the restore fails, after the message.
    DeletePidDatabase();
    if (PidDatabaseMode == kPidModeProxy && PidDbProxy)
        DbProxyRelease();
    RestoreBackup();
    CDialog::OnCancel();
}

void CSPPIDMappingDLG::RestoreBackup()
{
    std::string reason;
    // The test order matters: without a backup from this session, RestorePidDatabase is not called
    // at all. Success is silent too.
    if (!m_backupTaken || RestorePidDatabase(m_projectFolder, reason))
        return;
    CString message;
    message.Format("The P&ID database could not be put back as it was (%s). Both \"%s\" and \"%s\" are kept in "
                   "\"%s\".",
                   reason.c_str(), kPidDatabaseFileName, kPidBackupFileName, m_projectFolder.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

LRESULT CSPPIDMappingDLG::OnCommandHelp(WPARAM, LPARAM)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
    // A nonzero answer tells the framework that the help request has been handled.
    return TRUE;
}

int ShowPidMappingDialog(int mode, int autoMappingFlag)
{
    try {
        CSPPIDMappingDLG dialog;
        // Both values must be in place before DoModal, because OnInitDialog reads them.
        dialog.SetMode(mode);
        dialog.SetAutoMappingFlag(autoMappingFlag);
        // IDOK comes from OnUpdateProject; saving and exiting, cancelling and a failed backup all
        // end as 0, so the caller cannot tell them apart.
        return dialog.DoModal() == IDOK ? 1 : 0;
    } catch (const CException&) {
        return 0;
    }
}
