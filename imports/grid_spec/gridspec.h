// The grid-spec library: its HTML report document classes and what the start-up tells it.
#pragma once

#include "imports/grid_spec/gridspec_docs.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/wintypes.h"

class CvlGXGridSpecHtmlDoc : public CDocument
{
    DECLARE_DYNCREATE(CvlGXGridSpecHtmlDoc)
public:
    CvlGXGridSpecHtmlDoc();
    ~CvlGXGridSpecHtmlDoc() override;
};

class CvlGXGridSpecChildFrm : public CFrameWnd
{
    DECLARE_DYNCREATE(CvlGXGridSpecChildFrm)
};

class CvlGXGridSpecHtmlView : public CView
{
    DECLARE_DYNCREATE(CvlGXGridSpecHtmlView)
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
