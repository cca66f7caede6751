/*
 * Builds a stream list in two stages. The document's constructor opens the project named in a
 * settings object shared by all documents and reads the label template; opening a file then loads
 * the saved grid layout and marks the contents as pending. The view's first update hands that
 * layout to the grid and calls the two fill methods, rows before values, because the first fetches
 * the stream list that the second walks. Settings must be in place before a document is created,
 * and the stream kind and default file name are still read from them later.
 */
#include "simulator/strgriddoc.h"

#include "imports/base_object/slot.h"
#include "imports/project_model/project.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/stream.h"
#include "platform/carchive.h"
#include "platform/cexception.h"
#include "platform/cfile.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/gridstylesheet.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/workbook.h"
#include "resources/resource_ids.h"
#include "simulator/naturalorder.h"

#include <map>

IMPLEMENT_DYNCREATE(CStrGridDoc, CDocument)
IMPLEMENT_DYNCREATE(CStrGridView, CGXGridView)

BEGIN_MESSAGE_MAP(CStrGridDoc, CDocument)
    ON_COMMAND(resources::ID_SET_STYLE, &CStrGridDoc::OnSetStyle)
END_MESSAGE_MAP()

namespace {

// The values the opener sets for the next stream list.
struct StreamListSettings
{
    CString project;
    CString scenario;
    int streamKindFlag = 0;
    CString defaultFileName;
    CString labelTemplate;
};

// A function-local static is built on the first call, so the setters work however early they are
// called. Documents keep no copy: a setter called while a list is open also changes what that list
// reads from then on.
StreamListSettings& Settings()
{
    static StreamListSettings settings;
    return settings;
}

constexpr int kSimulatorStreamClass = 3005;
constexpr LONG kColumnWidth = 100;

// The grid has no header row or column of its own: the first row holds the column headings and
// the first column the stream names, both frozen so they stay while the rest scrolls.
constexpr ROWCOL kHeadingRow = 1;
constexpr ROWCOL kNameColumn = 1;

// The grid column of the template's label i (label 0 heads the name column).
ROWCOL LabelColumn(ROWCOL label)
{
    // Label 0 goes to column 1 and label 4 to column 5. Passing the number of labels gives the
    // first column after them.
    return label + kNameColumn;
}

void ShowMessage(const CString& text)
{
    AfxMessageBox(text.c_str(), MB_OK);
}

} // namespace

// This and the other string setters store a null pointer as an empty string and copy the text, so
// the caller's buffer may go afterwards.
void CStrGridDoc::SetProjectName(const char* name) { Settings().project = name ? name : ""; }
CString CStrGridDoc::GetProjectName() { return Settings().project; }
void CStrGridDoc::SetScenarioName(const char* name) { Settings().scenario = name ? name : ""; }
CString CStrGridDoc::GetScenarioName() { return Settings().scenario; }
void CStrGridDoc::SetStreamKindFlag(int flag) { Settings().streamKindFlag = flag; }
int CStrGridDoc::GetStreamKindFlag() { return Settings().streamKindFlag; }
void CStrGridDoc::SetDefaultFileName(const char* name) { Settings().defaultFileName = name ? name : ""; }
CString CStrGridDoc::GetDefaultFileName() { return Settings().defaultFileName; }
void CStrGridDoc::SetLabelTemplateFile(const char* path) { Settings().labelTemplate = path ? path : ""; }
CString CStrGridDoc::GetLabelTemplateFile() { return Settings().labelTemplate; }

CStrGridDoc::CStrGridDoc() : m_param(std::make_unique<CGXGridParam>())
{
    OpenProject();
    // m_bError starts as TRUE, so leaving here keeps the document marked as failed. The flag is
    // cleared before the template is read because ReadLabelTemplate may set it again; the other
    // order would lose that failure.
    if (!m_project)
        return;
    m_bError = FALSE;
    ReadLabelTemplate();
}

CStrGridDoc::~CStrGridDoc() = default;

void CStrGridDoc::OpenProject()
{
    const StreamListSettings& settings = Settings();
    auto project = std::make_unique<CvlProject>(0, settings.project.c_str(), settings.scenario.c_str(), 0, nullptr,
                                                nullptr, 0);
    if (!project->IsValid()) {
        CString message;
        message.Format("Could not access project, %s.\n", settings.project.c_str());
        ShowMessage(message);
        return;
    }
    m_project = std::move(project);
    // The case is optional: an invalid one is dropped here without a message, so m_simCase can be
    // null while m_project is set.
    auto simCase = std::make_unique<CvlSimCase>(0, "dummy", settings.project.c_str(), settings.scenario.c_str(), 0, 4);
    if (simCase->IsValid())
        m_simCase = std::move(simCase);
}

void CStrGridDoc::ReadLabelTemplate()
{
    m_labels = ReadStreamLabelTemplate(Settings().labelTemplate);
    for (const CString& message : m_labels.messages)
        ShowMessage(message);
    if (m_labels.failed)
        m_bError = TRUE;
}

BOOL CStrGridDoc::ReplaceExtension(CString& path, const char* ext)
{
    // The extension is given without its dot: "str" passes, ".str" has four characters and is
    // refused. Refusal comes before the path is touched.
    if (path.IsEmpty() || !ext || std::string_view(ext).size() != 3)
        return FALSE;
    path = platform::WithExtension(path.str(), ext).c_str();
    return TRUE;
}

void CStrGridDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_param.get());
        return;
    }
    // The object stays in this pointer until its class is confirmed, so the throw below frees it
    // and leaves m_param as it was. Only then does ownership move, with release() first so that
    // there is one owner.
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CGXGridParam)));
    auto* param = dynamic_cast<CGXGridParam*>(read.get());
    if (!param)
        throw CArchiveException(CArchiveException::badClass);
    read.release();
    m_param.reset(param);
}

BOOL CStrGridDoc::OnNewDocument()
{
    // A new list is opened like an existing one, so it picks up the layout saved under the default
    // name and gets its fill flag.
    OnOpenDocument(Settings().defaultFileName.c_str());
    return TRUE;
}

BOOL CStrGridDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    SetModifiedFlag(FALSE);
    SetPathName(lpszPathName);
    CString layoutPath(lpszPathName ? lpszPathName : "");
    // Only this copy gets the new extension; the document keeps the name it was opened under. An
    // empty name ends here, before a fill is pending.
    if (!ReplaceExtension(layoutPath, "str"))
        return FALSE;
    // Set before looking for the file, since a missing layout is normal for a first opening and
    // the grid needs its values all the same.
    m_bFillPending = TRUE;
    if (!platform::FileExists(layoutPath.str()))
        return TRUE;
    return LoadLayout(layoutPath);
}

BOOL CStrGridDoc::LoadLayout(const CString& layoutPath)
{
    CFile file;
    CFileException openError;
    if (!file.Open(layoutPath.c_str(), CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(layoutPath.c_str(), openError, FALSE);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        return TRUE;
    } catch (const CException&) {
        // Closes the file without throwing again, so it is no longer held open when it is renamed
        // below.
        file.Abort();
    }
    // A damaged layout must not make the list unopenable: it is kept for a look and the list
    // starts from the standard layout; the values come from the project anyway.
    m_param = std::make_unique<CGXGridParam>();
    // The suffix follows the whole name: "plant.str" becomes "plant.str.damaged". An earlier kept
    // copy of that name is replaced.
    const CString aside = layoutPath + ".damaged";
    CString message;
    if (MoveFileEx(layoutPath.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING))
        message.Format("The grid layout %s is damaged. It was kept as %s, and the list opens with the standard "
                       "layout.",
                       layoutPath.c_str(), aside.c_str());
    else
        message.Format("The grid layout %s is damaged. The list opens with the standard layout.", layoutPath.c_str());
    ShowMessage(message);
    return TRUE;
}

BOOL CStrGridDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    CString layoutPath(lpszPathName ? lpszPathName : "");
    if (!ReplaceExtension(layoutPath, "str"))
        return FALSE;
    // The base class calls Serialize on the file it is given, so passing the ".str" path keeps the
    // layout out of the file the list is named after.
    if (!CDocument::OnSaveDocument(layoutPath.c_str()))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CStrGridDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    // The layout is saved whether or not the document is modified. A successful save clears the
    // modified flag, so the base class then has no reason to ask about saving.
    const CString path = GetPathName().IsEmpty() ? Settings().defaultFileName : GetPathName();
    if (!OnSaveDocument(path.c_str()))
        ShowMessage("CanCloseFrame:  Could not save document.");
    return CDocument::CanCloseFrame(pFrame);
}

void CStrGridDoc::OnSetStyle()
{
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
    if (auto* view = frame ? dynamic_cast<CStrGridView*>(frame->GetActiveViewWnd()) : nullptr)
        view->SetStyleOfSelection();
}

void CStrGridDoc::FillStreamRows(CGXGridCore& grid)
{
    const int kind = Settings().streamKindFlag ? kSimulatorStreamClass : 0;
    // Kept as a member because FillStreamValues walks the same list; a null result gives the
    // message and a grid with only its heading row.
    m_streams.reset(m_project ? m_project->GetStreams(kind) : nullptr);
    if (!m_streams)
        ShowMessage("No streams found.");
    const ROWCOL streams = m_streams ? static_cast<ROWCOL>(m_streams->GetCount()) : 0;
    const auto labels = static_cast<ROWCOL>(m_labels.columns.size());
    // The label columns and one empty column after them, as many rows as streams.
    grid.SetRowCount(streams + kHeadingRow);
    // With 4 labels and 12 streams the grid has 13 rows and 5 columns, and column 5 is the spare
    // one.
    grid.SetColCount(labels + kNameColumn);
    grid.SetFrozenRows(kHeadingRow, kHeadingRow);
    grid.SetFrozenCols(kNameColumn, kNameColumn);
    if (labels > 0)
        grid.SetColWidth(LabelColumn(0), LabelColumn(labels - 1), kColumnWidth);
    for (ROWCOL i = 0; i < labels; ++i)
        if (!m_labels.columns[i].label.IsEmpty())
            grid.SetValueRange(CGXRange(kHeadingRow, LabelColumn(i)), m_labels.columns[i].label.c_str());
    // Starts in row 2, so the headings keep their own style. Without streams the range would end
    // in row 1, above its start, hence the test.
    if (streams > 0)
        grid.SetStyleRange(CGXRange(kHeadingRow + 1, 1, kHeadingRow + streams, labels + kNameColumn),
                           CGXStyle().SetFont(CGXFont().SetFaceName("Courier New")).SetHorizontalAlignment(DT_RIGHT));
}

void CStrGridDoc::FillStreamValues(CGXGridCore& grid)
{
    // Streams whose names compare equal ("7", "007") are all listed, in the project's order.
    std::multimap<CString, int, decltype(&StreamNameLess)> order(&StreamNameLess);
    for (int i = 0; m_streams && i < m_streams->GetCount(); ++i) {
        // Streams are instantiated once for their names and again, after sorting, for their
        // values. The map holds indexes, so one stream object at a time is alive.
        std::unique_ptr<CvlObject> stream(m_streams->At(i)->InstantiateStream(m_project.get()));
        if (stream)
            order.emplace(stream->BaseDisplayName(), i);
    }
    // Advanced before use, so the first stream lands in row 2; a stream that cannot be
    // instantiated takes up no row.
    ROWCOL row = kHeadingRow;
    for (const auto& [name, index] : order) {
        std::unique_ptr<CvlObject> stream(m_streams->At(index)->InstantiateStream(m_project.get()));
        if (stream)
            FormatStreamValue(grid, *stream, ++row);
    }
    grid.SetValueRange(CGXRange(kHeadingRow, LabelColumn(static_cast<ROWCOL>(m_labels.columns.size()))), "");
}

BOOL CStrGridDoc::FormatStreamValue(CGXGridCore& grid, const CvlObject& object, ROWCOL row)
{
    const auto* stream = dynamic_cast<const CvlStream*>(&object);
    if (!stream || !stream->IsValid())
        return FALSE;
    // A stream without a line name is still listed, under its display name.
    CString rowName;
    stream->GetLineName(rowName);
    const CString displayName = stream->BaseDisplayName();
    // Trimming a copy only tests for blanks: a blank display name leaves the line name in place,
    // and any other is shown unchanged.
    if (!CString(displayName).Trim().IsEmpty())
        rowName = displayName;
    // Label 0 takes part too, but its cell is overwritten by the stream's name afterwards, so that
    // write has to stay last.
    for (std::size_t i = 0; i < m_labels.columns.size(); ++i) {
        const StreamLabel& column = m_labels.columns[i];
        CvlSlot slot;
        if (!stream->GetValueWithInheritance(column.attribute.c_str(), slot) || !slot.IsValid())
            continue;
        grid.SetValueRange(CGXRange(row, LabelColumn(static_cast<ROWCOL>(i))), FormatStreamCell(column, slot).c_str());
    }
    // The first label's column is the row heading: the stream's name.
    grid.SetValueRange(CGXRange(row, kNameColumn), rowName.c_str());
    return TRUE;
}

// ---- The view ------------------------------------------------------------------------------

CStrGridDoc* CStrGridView::GetDocument() const
{
    return dynamic_cast<CStrGridDoc*>(CView::GetDocument());
}

void CStrGridView::SetPrintMargins(CGXGridParam& param, double top, double left, double bottom, double right)
{
    // The cast cuts off the fraction, so adding 0.51 rounds: 22.5 units become 23.01 and are
    // stored as 23, while 22.2 become 22.71 and are stored as 22.
    const auto units = [](double inches) { return static_cast<LONG>(inches * GX_UNITS_PER_INCH + 0.51); };
    param.SetPrintMargins(units(top), units(left), units(bottom), units(right));
}

CGXStyle CStrGridView::GetCurrentCellStyle()
{
    return CurrentCellStyleOf(*this);
}

void CStrGridView::SetStyleOfSelection()
{
    EditSelectedCellsStyle(*this, GetCurrentCellStyle(), this);
}

void CStrGridView::OnInitialUpdate()
{
    CStrGridDoc* document = GetDocument();
    if (!document || document->HasError()) {
        CGXGridView::OnInitialUpdate();
        return;
    }
    // Must precede the base call, so that the grid starts on the document's layout. FALSE leaves
    // the object to the document, whose unique_ptr deletes it.
    SetParam(document->GetGridParam(), FALSE);
    CGXGridView::OnInitialUpdate();
    // Applied after loading, so these margins replace any that the layout file held.
    SetPrintMargins(*document->GetGridParam(), 0.25, 0.625, 0.25, 0.25);
    if (document->IsFillPending()) {
        EnableHints(FALSE);
        const BOOL wasLocked = LockUpdate(TRUE);
        EnableUndo(FALSE);
        document->FillStreamRows(*this);
        document->FillStreamValues(*this);
        // Comes after the fill, because a read-only grid would refuse the fill's own writes.
        SetReadOnly(TRUE);
        EnableUndo(TRUE);
        // Restores the earlier lock state instead of simply unlocking, so a lock set by a caller
        // survives.
        LockUpdate(wasLocked);
        document->ClearFillPending();
    }
    Redraw();
    EnableHints(TRUE);
}

CMultiDocTemplate* CreateStrGridDocTemplate(UINT nIDResource)
{
    return new CMultiDocTemplate(nIDResource, RUNTIME_CLASS(CStrGridDoc), RUNTIME_CLASS(SECWorksheetWnd),
                                 RUNTIME_CLASS(CStrGridView));
}
