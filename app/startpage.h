// The start page: a document-less child window of the main frame that hosts the product's
// start-page control. The actions chosen on the page reach StartPageCallback.
#pragma once

#include "platform/workbook.h"

class CvlStartPageHost;

class CJZStartPageWnd : public SECWorksheetWnd
{
    DECLARE_DYNCREATE(CJZStartPageWnd)
public:
    CJZStartPageWnd();
    ~CJZStartPageWnd() override;

    // The caption the next load gives the control.
    void SetCaption(const char* caption);
    const CString& GetCaption() const { return m_caption; }
    // Makes a host on this window the program-wide one and loads the start-page control into
    // it; only a successful load gets StartPageCallback. A failed load leaves the host in place.
    void LoadStartPage();
    // Closes the window the way the user would.
    void ClosePage();

    // The page is always shown maximised.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;

protected:
    // Resizes the control; a page that is no longer maximised (restored by the user, or left
    // as a plain window when workbook mode went off) is maximised again right after.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnKeepMaximised(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();

private:
    CString m_caption;

    DECLARE_MESSAGE_MAP()
};

// The program-wide host of the start-page control, null while none is loaded.
CvlStartPageHost* GetStartPageHost();
// Destroys the program-wide host, if any.
void ReleaseStartPageHost();

// The start page's actions: 0 new project, 1 open project, 2 help; other codes do nothing.
void StartPageCallback(int action);
// The help context of the product's start-page help: "Zov" 600, "Plexo" 601, "RXT" 602, else 0.
DWORD StartPageHelpContext(const char* productName);
constexpr UINT kStartPageHelpCommand = 100;
