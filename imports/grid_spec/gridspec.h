// The grid-spec library: its HTML report document classes and what the start-up tells it.
#pragma once

#include "imports/grid_spec/gridspec_docs.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/htmlview.h"
#include "platform/mdi.h"
#include "platform/wintypes.h"

// An HTML report page: the document stands for the file, which its view shows.
class CvlGXGridSpecHtmlDoc : public CDocument
{
    DECLARE_DYNCREATE(CvlGXGridSpecHtmlDoc)
public:
    CvlGXGridSpecHtmlDoc();
    ~CvlGXGridSpecHtmlDoc() override;
    // The page is read by its view; opening only checks that the file is there.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
};

// The report window: a child frame of the main window.
class CvlGXGridSpecChildFrm : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CvlGXGridSpecChildFrm)
};

// Shows its document's page (local files only, no script).
class CvlGXGridSpecHtmlView : public CHtmlView
{
    DECLARE_DYNCREATE(CvlGXGridSpecHtmlView)
public:
    void OnInitialUpdate() override;
};

// The grid library's own document templates are registered for the main window.
void AddSTMDocTemplate(HWND mainWindow);
void AddSSMDocTemplate(HWND mainWindow);
void AddSMMDocTemplate(HWND mainWindow);
// The main window the templates were registered for (null before).
HWND GridSpecMainWindow();

// The window that shows the properties of the current selection.
void SetPropWnd(CWnd* propertiesWindow);
CWnd* GetPropWnd();

// Edition code characters by index ('0' or '1'); an index outside 0..63 is ignored.
void SetCode(int index, char value);
// '0' for an index that was never set or is outside 0..63.
char GetCode(int index);
