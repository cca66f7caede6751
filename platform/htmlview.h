// A view that shows a local HTML page, read-only: no script runs, nothing is fetched from the
// network, and a link opens only when it names a local file.
#pragma once

#include "platform/document.h"

class CHtmlView : public CView
{
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();
    ~CHtmlView() override;

    // Shows the file; FALSE when it cannot be read.
    BOOL Navigate(LPCTSTR lpszPath);
    // The path shown last, and the page's text as plain text (empty before a page is shown).
    const CString& GetLocationURL() const { return m_location; }
    CString GetPlainText() const;

private:
    CString m_location;
};
