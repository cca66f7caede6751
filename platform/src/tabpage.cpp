#include "platform/src/tabpage_qt.h"

#include "platform/src/wnd_qt.h"

#include <QtWidgets/QVBoxLayout>

namespace platform {

TabWindowPage::TabWindowPage(CWnd& window, CWnd& tabWindow, SEC3DTabWnd::MakeTabWindowFn makeWindow)
    : m_window(window), m_tabWindow(tabWindow), m_makeWindow(std::move(makeWindow))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

bool TabWindowPage::MakeWindow()
{
    if (m_makeWindow) {
        // Cleared first: the window's own showing while it is made must not make it again.
        const SEC3DTabWnd::MakeTabWindowFn makeWindow = std::move(m_makeWindow);
        m_makeWindow = nullptr;
        if (makeWindow(m_window, &m_tabWindow))
            if (QWidget* widget = m_window.WndImpl().widget.data()) {
                // Shown at once, as a page is: a layout would only show it on the next turn of
                // the event loop.
                widget->setParent(this);
                layout()->addWidget(widget);
                widget->show();
                layout()->activate();
            }
    }
    return m_window.GetSafeHwnd() != nullptr;
}

void TabWindowPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MakeWindow();
}

TabWindowPage* AsTabWindowPage(QWidget* page)
{
    return dynamic_cast<TabWindowPage*>(page);
}

} // namespace platform
