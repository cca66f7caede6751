// The page of a tab whose window is made when the tab is first shown: until then the page holds
// the window's object and what makes it, and from then on the made window fills the page.
#pragma once

#include "platform/tabwnd.h"

#include <QtWidgets/QWidget>

namespace platform {

class TabWindowPage : public QWidget
{
public:
    TabWindowPage(CWnd& window, CWnd& tabWindow, SEC3DTabWnd::MakeTabWindowFn makeWindow);

    CWnd& Window() const { return m_window; }
    bool IsMade() const { return !m_makeWindow; }
    // Makes the window now when it is not made yet (once: a window that cannot be made leaves
    // the page empty); true when the window is there.
    bool MakeWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CWnd& m_window;
    CWnd& m_tabWindow;
    SEC3DTabWnd::MakeTabWindowFn m_makeWindow;
};

// The page as a page of a window made when first shown; null when the page is a window's own widget.
TabWindowPage* AsTabWindowPage(QWidget* page);

} // namespace platform
