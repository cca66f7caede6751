// The grid-spec window: a child window that holds one specification document (a specification
// editor's window, hosted as a borderless pane that fills it), closes it on request (asking
// whether to save typed values) and prints it as a table of names, values and units.
#pragma once

#include "platform/wnd.h"

#include <memory>

class CDC;
class CPrintInfo;
class CvlObjectUI;
class CvlSpecWindow;
struct CCreateContext;

class CvlGXGridSpecWnd : public CWnd
{
    DECLARE_DYNAMIC(CvlGXGridSpecWnd)
public:
    // Style bit of a grid-spec window whose document fills it as a pane.
    static constexpr DWORD kPaneStyle = 0x0002;

    CvlGXGridSpecWnd();
    ~CvlGXGridSpecWnd() override;

    BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr);

    // Shows the editor's specification document, closing the one shown before; the window keeps
    // the editor. 0 when the shown one refuses to close or the document cannot be opened.
    int OpenSTMDocument(std::unique_ptr<CvlObjectUI> editor);
    // Nonzero while a document is shown (its window may end itself through Save or Close).
    int HasOpenDocument() const;
    // Closes the shown document. With values typed and not saved the user is asked whether to
    // save them: Yes saves (a failed save keeps the document), No drops them, Cancel keeps it.
    void CloseDocument();
    // The shown document's window; null when none is shown.
    CvlSpecWindow* GetSpecWindow() const;

    // Printing: one line a value (name, value, unit) under the document's title, as many lines
    // as fit a page.
    void OnPreparePrinting(CPrintInfo* info);
    void OnPrepareDC(CDC* dc, CPrintInfo* info);
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrint(CDC* dc, CPrintInfo* info);
    void OnEndPrinting(CDC* dc, CPrintInfo* info);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

private:
    void FitDocument();

    std::unique_ptr<CvlObjectUI> m_editor;
    CvlSpecWindow* m_window = nullptr;
    int m_lineHeight = 1;
    int m_linesPerPage = 1;

    DECLARE_MESSAGE_MAP()
};
