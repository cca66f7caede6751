/*
 * Hosts one specification window as a pane that fills this window, and prints its values.
 * OpenSTMDocument closes the previous pane, asking about unsaved changes, then takes over the
 * editor that opened the new one. The pane can delete itself, so the methods reach it through
 * GetSpecWindow and not through m_window directly. For printing, OnBeginPrinting works out the
 * line height and the lines per page, which OnPrint then relies on for each page.
 */
#include "imports/grid_spec/gridspecwnd.h"

#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specwnd.h"
#include "platform/dc.h"
#include "platform/framewnd.h"
#include "platform/msgbox.h"
#include "platform/printinfo.h"
#include "platform/winapp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CvlGXGridSpecWnd, CWnd)

BEGIN_MESSAGE_MAP(CvlGXGridSpecWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char* kSaveChangesFormat = "Save changes to %s?";
// Margins of a printed page, in lines; the columns start at these fractions of its width.
constexpr int kPrintMarginLines = 3;
constexpr double kValueColumn = 0.45;
constexpr double kUnitColumn = 0.75;

} // namespace

CvlGXGridSpecWnd::CvlGXGridSpecWnd() = default;

CvlGXGridSpecWnd::~CvlGXGridSpecWnd()
{
    // The document's window is a child of this one and goes with it; the editor stays until here.
    m_window = nullptr;
}

BOOL CvlGXGridSpecWnd::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                              CCreateContext* context)
{
    return CWnd::Create(nullptr, windowName, style, rect, parent, id, context);
}

CvlSpecWindow* CvlGXGridSpecWnd::GetSpecWindow() const
{
    if (!m_window)
        return nullptr;
    // The window deletes itself when the user saves or closes it; then it is no longer listed.
    const std::vector<CvlSpecWindow*> open = CvlSpecWindow::OpenWindows();
    // Only the pointer's value is compared, so a window that has already deleted itself is not
    // touched; the stored pointer may be used only after it has been found in the list.
    return std::find(open.begin(), open.end(), m_window) != open.end() ? m_window : nullptr;
}

int CvlGXGridSpecWnd::HasOpenDocument() const { return GetSpecWindow() ? 1 : 0; }

int CvlGXGridSpecWnd::OpenSTMDocument(std::unique_ptr<CvlObjectUI> editor)
{
    if (!editor || !m_hWnd)
        return 0;
    if (HasOpenDocument()) {
        CloseDocument();
        // The user may have cancelled, or the save may have left the window open; the old document
        // then stays, and the new editor is released on return.
        if (HasOpenDocument())
            return 0;
    }
    CWnd* main = AfxGetMainWnd();
    CvlSpecWindow* window = editor->OpenSpecPane(main ? main->GetSafeHwnd() : nullptr, this);
    if (!window)
        return 0;
    // Taken over only once the pane is open: on failure the editor is released with the argument.
    // The assignment also destroys the previous editor, whose window has gone by now.
    m_editor = std::move(editor);
    m_window = window;
    FitDocument();
    return 1;
}

// Reports no result: a caller learns whether the pane went by asking HasOpenDocument afterwards,
// as OpenSTMDocument does.
void CvlGXGridSpecWnd::CloseDocument()
{
    CvlSpecWindow* window = GetSpecWindow();
    if (!window) {
        m_window = nullptr;
        return;
    }
    if (window->IsModified()) {
        CString question;
        question.Format(kSaveChangesFormat, window->Title().c_str());
        const int answer = AfxMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            window->SaveAndClose();
            // The pointer is dropped only if the window really went; after a save that left it
            // open it is still the current document.
            if (!GetSpecWindow())
                m_window = nullptr;
            return;
        }
    }
    // Reached with nothing modified or after the answer No, so the changes are dropped without a
    // further question.
    window->DestroyWindow();
    m_window = nullptr;
}

void CvlGXGridSpecWnd::FitDocument()
{
    CvlSpecWindow* window = GetSpecWindow();
    if (!window || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    window->MoveWindow(client);
}

void CvlGXGridSpecWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    FitDocument();
}

void CvlGXGridSpecWnd::OnDestroy()
{
    // Ends the document's window first, so that it reports its close while the owner listens.
    if (CvlSpecWindow* window = GetSpecWindow())
        window->DestroyWindow();
    m_window = nullptr;
    CWnd::OnDestroy();
}

// ---- printing -----------------------------------------------------------------------------

void CvlGXGridSpecWnd::OnPreparePrinting(CPrintInfo* info)
{
    if (info && !HasOpenDocument())
        info->SetMaxPage(0);
}

void CvlGXGridSpecWnd::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // Ends the job once the current page is past the last one; a maximum of 0 is passed over here.
    if (info && info->GetMaxPage() > 0 && info->m_nCurPage > info->GetMaxPage())
        info->m_bContinuePrinting = FALSE;
}

void CvlGXGridSpecWnd::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    // At least 1, since the page height is divided by it next.
    m_lineHeight = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    // With a page 3000 units high and lines of 50, this gives 60 lines; two margins of 3 lines and
    // the 2 title lines leave 52 for values.
    const int pageLines = info->m_rectDraw.Height() / m_lineHeight;
    // The title and a blank line stand above the values on every page.
    m_linesPerPage = std::max(1, pageLines - 2 * kPrintMarginLines - 2);
    const CvlSpecWindow* window = GetSpecWindow();
    const int values = window ? static_cast<int>(window->Entries().size()) : 0;
    // Rounds up: 100 values at 52 a page give (100 + 51) / 52 = 2 pages. Without values there is
    // still one page, which carries the title.
    info->SetMaxPage(static_cast<UINT>(std::max(1, (values + m_linesPerPage - 1) / m_linesPerPage)));
}

void CvlGXGridSpecWnd::OnPrint(CDC* dc, CPrintInfo* info)
{
    const CvlSpecWindow* window = GetSpecWindow();
    if (!dc || !info || !window)
        return;
    const CRect& page = info->m_rectDraw;
    // The side margins are measured in line heights too, so they grow with the font as the top
    // margin does.
    const int left = page.left + kPrintMarginLines * m_lineHeight;
    const int width = page.Width() - 2 * kPrintMarginLines * m_lineHeight;
    int y = page.top + kPrintMarginLines * m_lineHeight;
    dc->TextOut(left, y, window->Title());
    y += 2 * m_lineHeight;
    const auto& entries = window->Entries();
    // Pages count from 1. With 52 lines a page, page 2 starts at entry 52, and with 100 entries it
    // ends at 100 and not at 104.
    const std::size_t first = static_cast<std::size_t>(info->m_nCurPage - 1) * static_cast<std::size_t>(m_linesPerPage);
    const std::size_t end = std::min(entries.size(), first + static_cast<std::size_t>(m_linesPerPage));
    for (std::size_t i = first; i < end; ++i, y += m_lineHeight) {
        dc->TextOut(left, y, entries[i].name);
        dc->TextOut(left + static_cast<int>(width * kValueColumn), y, entries[i].value);
        dc->TextOut(left + static_cast<int>(width * kUnitColumn), y, entries[i].unit);
    }
}

void CvlGXGridSpecWnd::OnEndPrinting(CDC*, CPrintInfo*)
{
    // Back to 1 and not 0, so that the values stay usable as divisors.
    m_lineHeight = 1;
    m_linesPerPage = 1;
}
