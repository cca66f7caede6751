// CTabCtrl: a tab bar over a framed page area. A tab the user picks is asked for before the bar
// changes (TCN_SELCHANGING) and told after (TCN_SELCHANGE).
#include "platform/commctrls.h"

#include "platform/imagelist.h"
#include "platform/src/controls_qt.h"
#include "platform/src/icons_qt.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QTabBar>

#include <cstring>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

constexpr int kFrame = 2;      // pixels of the page area's frame

class TabBar;

// The whole control: the bar along the top and the framed area below it.
class TabWidget : public QWidget
{
public:
    explicit TabWidget(QWidget* parent);

    // A Qt child of this widget, made in the constructor and deleted with it.
    TabBar* bar = nullptr;
    // Not owned: SetImageList swaps the pointer and hands the former one back.
    CImageList* images = nullptr;
    // Runs parallel to the bar's tabs, with -1 for a tab without an image. Inserting and deleting
    // must change both at the same index, or later tabs show their neighbours' images.
    std::vector<int> imageOfTab;

    // The user asks for another tab: the parent may refuse.
    bool UserPicks(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class TabBar : public QTabBar
{
public:
    TabBar(TabWidget* owner) : QTabBar(owner), m_owner(owner)
    {
        // TabWidget paints the frame below the tabs, so the bar draws no base line of its own.
        setDrawBase(false);
        setExpanding(false);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const int index = tabAt(event->position().toPoint());
        // The base class would switch tabs at once, before the parent could refuse, so a left
        // press on another tab goes to UserPicks and ends here. Presses on the current tab, on
        // empty space or with other buttons still reach Qt.
        if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            m_owner->UserPicks(index);
            return;
        }
        QTabBar::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        int step = 0;
        if (event->key() == Qt::Key_Left)
            step = -1;
        else if (event->key() == Qt::Key_Right)
            step = 1;
        if (step == 0 || currentIndex() < 0) {
            QTabBar::keyPressEvent(event);
            return;
        }
        // The arrows stop at the ends instead of wrapping: with three tabs and the last one
        // current, Right gives 3, which is out of range, and the key is used up without a
        // notification.
        const int next = currentIndex() + step;
        if (next >= 0 && next < count())
            m_owner->UserPicks(next);
    }

private:
    TabWidget* m_owner;
};

TabWidget::TabWidget(QWidget* parent) : QWidget(parent), bar(new TabBar(this)) {}

// Asks, changes, then tells. False means that nothing changed: there is no control for the widget,
// the index is out of range, or the parent answered TCN_SELCHANGING with a non-zero value. While
// it is asked, the parent still reads the old tab from GetCurSel; when it is told, it reads the
// new one.
bool TabWidget::UserPicks(int index)
{
    CWnd* control = platform::WindowOfWidget(this);
    if (!control || index < 0 || index >= bar->count())
        return false;
    NMHDR asking;
    if (platform::NotifyParent(control->m_hWnd, TCN_SELCHANGING, asking) != 0)
        return false;
    {
        // The block ends the quiet change before TCN_SELCHANGE goes out.
        platform::QuietChange quiet(*control);
        bar->setCurrentIndex(index);
    }
    NMHDR changed;
    platform::NotifyParent(control->m_hWnd, TCN_SELCHANGE, changed);
    return true;
}

void TabWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // AdjustRect takes the bar's height from the same size hint, so the two must stay alike for
    // pages to start right under the bar.
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
}

void TabWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame overlaps the bar's last pixel row so that the tabs join it. In a control 100 high
    // with a bar of 24 it starts at 23 and is 77 high, ending at the lower edge.
    frame.rect = QRect(0, bar->height() - 1, width(), height() - bar->height() + 1);
    frame.tabBarSize = bar->size();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

// Null until the widget exists, and for a window whose widget is of another kind, so callers test
// the result first.
TabWidget* TabCtrlWidgetOf(const CWnd& wnd)
{
    return dynamic_cast<TabWidget*>(wnd.WndImpl().widget.data());
}

void ShowTabImage(TabWidget& tabs, int index)
{
    const int image = index < static_cast<int>(tabs.imageOfTab.size()) ? tabs.imageOfTab[static_cast<std::size_t>(index)] : -1;
    // Without a list, a loaded list or an image number the tab gets an empty icon, which also
    // clears an earlier one.
    tabs.bar->setTabIcon(index, tabs.images && tabs.images->ListImpl() && image >= 0 ? tabs.images->ListImpl()->Icon(image)
                                                                                      : QIcon());
}

} // namespace

CTabCtrl::CTabCtrl()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new TabWidget(parent); };
    impl.applyStyle = [](QWidget* widget, DWORD style) {
        // TCS_FOCUSNEVER wins over WS_TABSTOP. With neither, a click gives the bar the focus but
        // the Tab key passes it by.
        if (auto* tabs = dynamic_cast<TabWidget*>(widget))
            tabs->bar->setFocusPolicy((style & TCS_FOCUSNEVER) ? Qt::NoFocus
                                      : (style & WS_TABSTOP)   ? Qt::StrongFocus
                                                               : Qt::ClickFocus);
    };
    // Window text has no place on a tab bar, so setting it changes nothing on screen.
    impl.applyText = [](QWidget*, const QString&) {};
}

CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    // pszText wants writable characters, so the label is copied; the copy lives until the call
    // below returns. A null label becomes an empty one.
    std::string text = lpszItem ? lpszItem : "";
    item.pszText = text.data();
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    std::string text = lpszItem ? lpszItem : "";
    item.pszText = text.data();
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || !pTabCtrlItem || nItem < 0)
        return -1;
    platform::QuietChange quiet(*this);
    // An index past the end appends: 10 with three tabs gives 3. The caller gets the index really
    // used, or -1 on failure.
    const int index = std::min(nItem, tabs->bar->count());
    const QString text = (pTabCtrlItem->mask & TCIF_TEXT) ? platform::ToQt(pTabCtrlItem->pszText) : QString();
    tabs->bar->insertTab(index, text);
    // The entry goes in at the tab's own index and before ShowTabImage, which reads it.
    tabs->imageOfTab.insert(tabs->imageOfTab.begin() + index, (pTabCtrlItem->mask & TCIF_IMAGE) ? pTabCtrlItem->iImage : -1);
    // The lParam travels as a 64-bit integer in the tab's data, from which GetItem reads it back;
    // without TCIF_PARAM it is 0.
    tabs->bar->setTabData(index, QVariant::fromValue<qlonglong>((pTabCtrlItem->mask & TCIF_PARAM) ? pTabCtrlItem->lParam : 0));
    ShowTabImage(*tabs, index);
    return index;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || nItem < 0 || nItem >= tabs->bar->count())
        return FALSE;
    platform::QuietChange quiet(*this);
    tabs->bar->removeTab(nItem);
    // Erased with the tab, so that the images of the tabs behind it move down as the tabs do.
    tabs->imageOfTab.erase(tabs->imageOfTab.begin() + nItem);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs)
        return FALSE;
    platform::QuietChange quiet(*this);
    while (tabs->bar->count() > 0)
        tabs->bar->removeTab(0);
    tabs->imageOfTab.clear();
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    return tabs ? tabs->bar->count() : 0;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || !pTabCtrlItem || nItem < 0 || nItem >= tabs->bar->count())
        return FALSE;
    // The mask says which members the caller wants, and the others stay untouched. Text also needs
    // a buffer with room for at least the closing null.
    if ((pTabCtrlItem->mask & TCIF_TEXT) && pTabCtrlItem->pszText && pTabCtrlItem->cchTextMax > 0) {
        const std::string text = tabs->bar->tabText(nItem).toStdString();
        // One place is kept for the null: with cchTextMax 5, "Layout" comes back as "Layo".
        const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(pTabCtrlItem->cchTextMax - 1));
        std::memcpy(pTabCtrlItem->pszText, text.data(), length);
        pTabCtrlItem->pszText[length] = '\0';
    }
    if (pTabCtrlItem->mask & TCIF_IMAGE)
        pTabCtrlItem->iImage = tabs->imageOfTab[static_cast<std::size_t>(nItem)];
    if (pTabCtrlItem->mask & TCIF_PARAM)
        pTabCtrlItem->lParam = static_cast<LPARAM>(tabs->bar->tabData(nItem).toLongLong());
    return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || !pTabCtrlItem || nItem < 0 || nItem >= tabs->bar->count())
        return FALSE;
    if (pTabCtrlItem->mask & TCIF_TEXT)
        tabs->bar->setTabText(nItem, platform::ToQt(pTabCtrlItem->pszText));
    if (pTabCtrlItem->mask & TCIF_IMAGE) {
        tabs->imageOfTab[static_cast<std::size_t>(nItem)] = pTabCtrlItem->iImage;
        ShowTabImage(*tabs, nItem);
    }
    if (pTabCtrlItem->mask & TCIF_PARAM)
        tabs->bar->setTabData(nItem, QVariant::fromValue<qlonglong>(pTabCtrlItem->lParam));
    return TRUE;
}

int CTabCtrl::GetCurSel() const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    return tabs ? tabs->bar->currentIndex() : -1;
}

// A change by the program: it does not pass through UserPicks, so the parent is neither asked nor
// told from here. The result is the tab selected before, or -1 when nothing could be done.
int CTabCtrl::SetCurSel(int nItem)
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || nItem < 0 || nItem >= tabs->bar->count())
        return -1;
    const int previous = tabs->bar->currentIndex();
    platform::QuietChange quiet(*this);
    tabs->bar->setCurrentIndex(nItem);
    return previous;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || !lpRect || nItem < 0 || nItem >= tabs->bar->count())
        return FALSE;
    // tabRect is relative to the bar, so it is moved into the control's coordinates. QRect's right
    // edge is the last pixel inside while RECT's lies one past it: left 0 and width 50 give
    // right() 49 and a stored 50.
    const QRect r = tabs->bar->tabRect(nItem).translated(tabs->bar->pos());
    *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || !lpRect)
        return;
    const int barHeight = tabs->bar->sizeHint().height();
    // The sign turns one calculation both ways. With a bar of 24, the window rectangle 0,0,200,100
    // shrinks to the page area 2,26,198,98, and bLarger takes that back to the first.
    const int sign = bLarger ? -1 : 1;
    lpRect->left += sign * kFrame;
    lpRect->right -= sign * kFrame;
    lpRect->top += sign * (barHeight + kFrame);
    lpRect->bottom -= sign * kFrame;
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs || !pHitTestInfo)
        return -1;
    // The reverse of the shift in GetItemRect: from the control's coordinates to the bar's.
    const QPoint point = QPoint(pHitTestInfo->pt.x, pHitTestInfo->pt.y) - tabs->bar->pos();
    const int index = tabs->bar->tabAt(point);
    pHitTestInfo->flags = index >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
    return index;
}

int CTabCtrl::GetRowCount() const
{
    return m_hWnd ? 1 : 0;
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    if (!tabs)
        return nullptr;
    CImageList* previous = tabs->images;
    tabs->images = pImageList;
    // Tabs hold finished icons, not a link to the list, so each one is drawn again from the new
    // list.
    for (int i = 0; i < tabs->bar->count(); ++i)
        ShowTabImage(*tabs, i);
    return previous;
}

CImageList* CTabCtrl::GetImageList() const
{
    TabWidget* tabs = TabCtrlWidgetOf(*this);
    return tabs ? tabs->images : nullptr;
}

namespace platform {

// Takes the same path as a mouse press or arrow key, so the parent can refuse here too.
bool UserPicksTab(CWnd& control, int index)
{
    TabWidget* tabs = TabCtrlWidgetOf(control);
    return tabs && tabs->UserPicks(index);
}

bool IsTabControl(const CWnd& control)
{
    return TabCtrlWidgetOf(control) != nullptr;
}

} // namespace platform
