/*
 * Keeps what start-up tells the grid windows in variables of this file (the main window, the
 * properties window and the code characters) and implements the HTML report document and its view.
 * The pointer and the handle are only stored here, not owned.
 */
#include "imports/grid_spec/gridspec.h"

#include "platform/files.h"

#include <array>

IMPLEMENT_DYNCREATE(CvlGXGridSpecHtmlDoc, CDocument)
IMPLEMENT_DYNCREATE(CvlGXGridSpecChildFrm, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CvlGXGridSpecHtmlView, CHtmlView)

namespace {

HWND g_mainWindow = nullptr;
CWnd* g_propertiesWindow = nullptr;
std::array<char, 64> g_codes = [] {
    std::array<char, 64> codes{};
    codes.fill('0');
    return codes;
}();

} // namespace

// Counting in the constructor and destructor keeps the total balanced even for a document whose
// opening fails.
CvlGXGridSpecHtmlDoc::CvlGXGridSpecHtmlDoc() { NoteUnnamedDocument(+1); }
CvlGXGridSpecHtmlDoc::~CvlGXGridSpecHtmlDoc() { NoteUnnamedDocument(-1); }

BOOL CvlGXGridSpecHtmlDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return lpszPathName && platform::FileExists(lpszPathName) ? TRUE : FALSE;
}

void CvlGXGridSpecHtmlView::OnInitialUpdate()
{
    if (CDocument* document = GetDocument())
        Navigate(document->GetPathName().c_str());
}

// All three registrations write the same variable, so the last call decides which window
// GridSpecMainWindow answers.
void AddSTMDocTemplate(HWND mainWindow) { g_mainWindow = mainWindow; }
void AddSSMDocTemplate(HWND mainWindow) { g_mainWindow = mainWindow; }
void AddSMMDocTemplate(HWND mainWindow) { g_mainWindow = mainWindow; }
HWND GridSpecMainWindow() { return g_mainWindow; }

void SetPropWnd(CWnd* propertiesWindow) { g_propertiesWindow = propertiesWindow; }
CWnd* GetPropWnd() { return g_propertiesWindow; }

void SetCode(int index, char value)
{
    if (index >= 0 && index < static_cast<int>(g_codes.size()))
        g_codes[static_cast<std::size_t>(index)] = value;
}

char GetCode(int index)
{
    return index >= 0 && index < static_cast<int>(g_codes.size()) ? g_codes[static_cast<std::size_t>(index)] : '0';
}
