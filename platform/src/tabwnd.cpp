// Tab windows on QTabWidget: each tab's page is the widget of the window it shows. A tab shows
// its whole label: tabs that do not fit scroll rather than cut their labels, and a docking bar
// that holds the tab window widens for a new or longer label as far as the documents allow.
#include "platform/tabwnd.h"

#include "platform/src/controlbar_qt.h"
#include "platform/src/icons_qt.h"
#include "platform/src/tabpage_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtWidgets/QTabWidget>

IMPLEMENT_DYNAMIC(SEC3DTabWnd, CWnd)

namespace {

// Null until the window's widget is made, which the methods below treat as having no tabs.
QTabWidget* TabsOf(const CWnd& wnd)
{
    return qobject_cast<QTabWidget*>(wnd.WndImpl().widget.data());
}

QWidget* WidgetOf(const CWnd* wnd)
{
    return wnd ? wnd->WndImpl().widget.data() : nullptr;
}

bool ValidIndex(const QTabWidget* tabs, int nIndex)
{
    return tabs && nIndex >= 0 && nIndex < tabs->count();
}

// Whether the page shows the window: its own widget, or the page its window is made on.
bool PageShows(QWidget* page, const CWnd* wnd)
{
    // Such a page stays in the tab even after its window is made, so the window is compared as an
    // object: its widget lies inside the page and is not the page itself.
    if (const platform::TabWindowPage* toMake = platform::AsTabWindowPage(page))
        return &toMake->Window() == wnd;
    // The test of page keeps a missing page from matching a window that has no widget, where both
    // would be null.
    return page && page == WidgetOf(wnd);
}

} // namespace

SEC3DTabWnd::SEC3DTabWnd()
{
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* tabs = new QTabWidget(parent);
        tabs->setIconSize(QSize(16, 16));
        tabs->setDocumentMode(true);
        // Uncut labels can need more room than there is, so the scroll buttons go together with
        // this.
        tabs->setElideMode(Qt::ElideNone);
        tabs->setUsesScrollButtons(true);
        return tabs;
    };
    WndImpl().applyText = [](QWidget*, const QString&) {};
}

SEC3DTabWnd::~SEC3DTabWnd() = default;

BOOL SEC3DTabWnd::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Can use the tabs without a test, since a successful Create has just run makeWidget.
    TabsOf(*this)->setTabPosition((dwStyle & TWS_TABS_ON_BOTTOM) ? QTabWidget::South : QTabWidget::North);
    return TRUE;
}

namespace {

int AddPage(QTabWidget* tabs, QWidget* page, LPCTSTR lpszLabel, const QIcon& icon)
{
    // A page that already has a tab is refused, so one window cannot stand on two tabs.
    if (!tabs || !page || tabs->indexOf(page) >= 0)
        return -1;
    const int index = tabs->addTab(page, icon, QString::fromUtf8(lpszLabel ? lpszLabel : ""));
    // Fitting lays the whole frame out: once for the tab with its icon, not again for the icon.
    platform::FitSideBarsToTheirTabs(tabs);
    return index;
}

} // namespace

int SEC3DTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel)
{
    return AddPage(TabsOf(*this), WidgetOf(pWnd), lpszLabel, QIcon());
}

int SEC3DTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, UINT nIDIcon)
{
    return AddPage(TabsOf(*this), WidgetOf(pWnd), lpszLabel, platform::QtIcon(platform::LoadIconResource(nIDIcon)));
}

// The page keeps a reference to pWnd, so that object must outlive the tab. FindTab also knows
// windows that are still to be made, so a second call for the same one answers -1.
int SEC3DTabWnd::AddTabToMake(CWnd* pWnd, LPCTSTR lpszLabel, UINT nIDIcon, MakeTabWindowFn makeWindow)
{
    int onTab = -1;
    if (!pWnd || !makeWindow || FindTab(pWnd, onTab))
        return -1;
    auto* page = new platform::TabWindowPage(*pWnd, *this, std::move(makeWindow));
    const int index =
        AddPage(TabsOf(*this), page, lpszLabel, platform::QtIcon(platform::LoadIconResource(nIDIcon)));
    // Until a tab takes the page it has no parent to delete it, so a refused page is deleted here.
    if (index < 0)
        delete page;
    return index;
}

// Makes the window without bringing its tab forward. On a page whose making was already tried, and
// on an ordinary tab, it just answers whether the window has a handle.
BOOL SEC3DTabWnd::MakeTabWindow(CWnd* pWnd)
{
    int index = -1;
    if (!FindTab(pWnd, index))
        return FALSE;
    platform::TabWindowPage* toMake = platform::AsTabWindowPage(TabsOf(*this)->widget(index));
    return (toMake ? toMake->MakeWindow() : pWnd->GetSafeHwnd() != nullptr) ? TRUE : FALSE;
}

BOOL SEC3DTabWnd::RemoveTab(int nIndex)
{
    QTabWidget* tabs = TabsOf(*this);
    if (!ValidIndex(tabs, nIndex))
        return FALSE;
    // Fetched before the removal, after which the index names the next tab or none.
    QWidget* page = tabs->widget(nIndex);
    tabs->removeTab(nIndex);
    // QTabWidget gives up the tab but does not delete its page, so the page is hidden and its
    // window can live on.
    page->hide();
    // A page whose window was never made holds nothing: it goes with its tab.
    if (const platform::TabWindowPage* toMake = platform::AsTabWindowPage(page); toMake && !toMake->IsMade())
        page->deleteLater();
    return TRUE;
}

// Leaves nTab as it was when nothing is found, and a null pWnd finds nothing.
BOOL SEC3DTabWnd::FindTab(const CWnd* pWnd, int& nTab) const
{
    QTabWidget* tabs = TabsOf(*this);
    for (int index = 0; pWnd && tabs && index < tabs->count(); ++index)
        if (PageShows(tabs->widget(index), pWnd)) {
            nTab = index;
            return TRUE;
        }
    return FALSE;
}

int SEC3DTabWnd::GetTabCount() const
{
    QTabWidget* tabs = TabsOf(*this);
    return tabs ? tabs->count() : 0;
}

CWnd* SEC3DTabWnd::GetTabWnd(int nIndex) const
{
    QTabWidget* tabs = TabsOf(*this);
    if (!ValidIndex(tabs, nIndex))
        return nullptr;
    QWidget* page = tabs->widget(nIndex);
    if (const platform::TabWindowPage* toMake = platform::AsTabWindowPage(page))
        return &toMake->Window();
    // An ordinary page is a bare widget, so its window is looked for among this window's children.
    // One that is not among them gives null although its tab exists.
    for (CWnd* child : platform::ChildWindows(m_hWnd))
        if (WidgetOf(child) == page)
            return child;
    return nullptr;
}

CString SEC3DTabWnd::GetTabLabel(int nIndex) const
{
    QTabWidget* tabs = TabsOf(*this);
    return ValidIndex(tabs, nIndex) ? CString(tabs->tabText(nIndex).toUtf8().constData()) : CString();
}

BOOL SEC3DTabWnd::RenameTab(int nIndex, LPCTSTR lpszLabel)
{
    QTabWidget* tabs = TabsOf(*this);
    if (!ValidIndex(tabs, nIndex))
        return FALSE;
    tabs->setTabText(nIndex, QString::fromUtf8(lpszLabel ? lpszLabel : ""));
    // A new label can change the width the tabs need, so the fitting is repeated as it is after
    // adding a tab.
    platform::FitSideBarsToTheirTabs(tabs);
    return TRUE;
}

void SEC3DTabWnd::ActivateTab(int nIndex)
{
    // An index out of range is ignored. Bringing a tab forward shows its page, and that is the
    // moment a window still to be made gets made.
    if (QTabWidget* tabs = TabsOf(*this); ValidIndex(tabs, nIndex))
        tabs->setCurrentIndex(nIndex);
}

void SEC3DTabWnd::ActivateTab(CWnd* pWnd)
{
    int index = -1;
    if (FindTab(pWnd, index))
        ActivateTab(index);
}

BOOL SEC3DTabWnd::GetActiveTab(int& nIndex) const
{
    QTabWidget* tabs = TabsOf(*this);
    // Qt gives -1 as the current index when there are no tabs; nIndex is then left alone.
    if (!tabs || tabs->currentIndex() < 0)
        return FALSE;
    nIndex = tabs->currentIndex();
    return TRUE;
}

BOOL SEC3DTabWnd::GetActiveTab(CWnd*& pWnd) const
{
    int index = -1;
    if (!GetActiveTab(index))
        return FALSE;
    // Written even when no window is found, so after a FALSE the caller may hold null here.
    pWnd = GetTabWnd(index);
    return pWnd ? TRUE : FALSE;
}

void SEC3DTabWnd::SetTabIcon(int nIndex, HICON hIcon)
{
    if (QTabWidget* tabs = TabsOf(*this); ValidIndex(tabs, nIndex)) {
        tabs->setTabIcon(nIndex, platform::QtIcon(hIcon));
        platform::FitSideBarsToTheirTabs(tabs);
    }
}

void SEC3DTabWnd::SetTabIcon(int nIndex, UINT nIDIcon)
{
    SetTabIcon(nIndex, platform::LoadIconResource(nIDIcon));
}

BOOL SEC3DTabWnd::HasTabIcon(int nIndex) const
{
    QTabWidget* tabs = TabsOf(*this);
    // The conditional binds last, so an index out of range gives FALSE without asking for an icon.
    return ValidIndex(tabs, nIndex) && !tabs->tabIcon(nIndex).isNull() ? TRUE : FALSE;
}

void SEC3DTabWnd::EnableTab(int nIndex, BOOL bEnable)
{
    if (QTabWidget* tabs = TabsOf(*this); ValidIndex(tabs, nIndex))
        tabs->setTabEnabled(nIndex, bEnable != FALSE);
}

BOOL SEC3DTabWnd::IsTabEnabled(int nIndex) const
{
    QTabWidget* tabs = TabsOf(*this);
    return ValidIndex(tabs, nIndex) && tabs->isTabEnabled(nIndex) ? TRUE : FALSE;
}
