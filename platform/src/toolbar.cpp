// Tool bars on QToolBar: buttons from tool-bar resources, drawn from icon resources or a plain
// glyph, and wide separators that carry controls laid over them.
#include "platform/toolbar.h"

#include "platform/framewnd.h"
#include "platform/msgbox.h"
#include "platform/src/controlbar_qt.h"
#include "platform/src/icons_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <map>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(SECToolBar, CToolBar)

namespace platform {

namespace {

std::map<UINT, std::vector<UINT>>& ToolBarResources()
{
    // Made on first use, so a registration that runs during static initialisation finds the map
    // ready.
    static std::map<UINT, std::vector<UINT>> resources;
    return resources;
}

// The tool tip of a command: its prompt string after the line break, else the whole prompt.
QString ToolTipOf(UINT id)
{
    CString prompt;
    if (!AfxLoadString(id, prompt))
        return QString::number(id);
    // "Opens a file\nOpen" gives "Open"; a prompt without a line break is used whole, and an id
    // without a string shows as its number.
    const int lineBreak = prompt.Find('\n');
    return QString::fromUtf8((lineBreak >= 0 ? prompt.Mid(lineBreak + 1) : prompt).c_str());
}

// A button without an icon resource gets a plain glyph: the tool tip's first letter on a
// colour of its own.
QIcon GlyphFor(UINT id, const QString& toolTip)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue follows from the id alone, so a command keeps its colour between runs: id 10 gives
    // 470 % 360 = 110.
    painter.setBrush(QColor::fromHsv(static_cast<int>((id * 47u) % 360u), 140, 200));
    painter.setPen(QColor(60, 60, 60));
    // The half-pixel inset centres the one-pixel outline on the outermost pixels of the 16 by 16
    // image.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, toolTip.left(1).toUpper());
    return QIcon(pixmap);
}

} // namespace

void RegisterToolBarResource(UINT nID, std::vector<UINT> buttons)
{
    // Registering an id again replaces its earlier list; bars already loaded from it keep their
    // buttons.
    ToolBarResources()[nID] = std::move(buttons);
}

} // namespace platform

// Keeps the list of items apart from the QToolBar, so buttons can be set before the bar exists and
// are turned into actions once it does. It is a QObject so that it can watch the bar and the
// widened separators as an event filter.
struct CToolBar::Impl : public QObject
{
    struct Item
    {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int width = 0;                 // of a widened separator
        // The bar owns the action; the guarded pointer turns null when the bar deletes it first.
        QPointer<QAction> action;
        QPointer<QWidget> placeholder; // the widened separator's space
    };

    // In bar order: an index given to the public methods is a position in this list.
    std::vector<Item> items;
    // Controls laid over a widened separator follow it when the bar's layout moves it.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> tenants;
    QPointer<QToolBar> bar;
    // For comparing only: events may still arrive while the bar is half destroyed.
    const QObject* barObject = nullptr;
    // The window that gets the commands and the hover messages; null when the bar was created
    // without a parent.
    HWND owner = nullptr;

    // A new action for the item, owned by the bar but not yet on it.
    QAction* MakeAction(Item& item);
    // Makes every item's action afresh, in order.
    void Rebuild();
    // Puts a new action in place of one item's, leaving the other buttons as they are.
    void Replace(std::size_t index);
    void PlaceTenants();
    void AdoptTenant(QWidget* child);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

QAction* CToolBar::Impl::MakeAction(Item& item)
{
    // The old placeholder belongs to the action being replaced, so it must not be found again by
    // AdoptTenant.
    item.placeholder = nullptr;
    if (item.style & TBBS_SEPARATOR) {
        if (item.width <= 0) {
            auto* separator = new QAction(bar);
            separator->setSeparator(true);
            return separator;
        }
        auto* space = new QWidget;
        space->setFixedWidth(item.width);
        // The move and resize events of the space are what make PlaceTenants run when the layout
        // shifts it.
        space->installEventFilter(this);
        auto* action = new QWidgetAction(bar);
        // The action takes ownership of the space, so deleting the action removes the space as
        // well.
        action->setDefaultWidget(space);
        item.placeholder = space;
        return action;
    }
    const QString toolTip = platform::ToolTipOf(item.id);
    QIcon icon = platform::QtIcon(platform::LoadIconResource(item.id));
    if (icon.isNull())
        icon = platform::GlyphFor(item.id, toolTip);
    auto* action = new QAction(icon, toolTip, bar);
    action->setToolTip(toolTip);
    // Copied for the lambdas: a reference to the item would dangle once the items vector is
    // cleared or grows.
    const UINT id = item.id;
    const HWND frame = owner;
    // Posted, so the command is handled after the button's click has returned and may itself
    // change the bar; the hover message below is sent at once.
    QObject::connect(action, &QAction::triggered, action,
                     [frame, id] { ::PostMessage(frame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); });
    QObject::connect(action, &QAction::hovered, action,
                     [frame, id] { ::SendMessage(frame, WM_SETMESSAGESTRING, id, 0); });
    return action;
}

void CToolBar::Impl::Rebuild()
{
    // Deleting an action also takes its button off the bar, and deleting a null pointer does
    // nothing on the first build.
    for (Item& item : items)
        delete item.action.data();
    if (!bar)
        return;
    for (Item& item : items) {
        item.action = MakeAction(item);
        bar->addAction(item.action);
    }
}

void CToolBar::Impl::Replace(std::size_t index)
{
    if (!bar)
        return;
    Item& item = items[index];
    // The nearest later item that has an action marks the place; with none left, before stays null
    // and insertAction appends.
    QAction* before = nullptr;
    for (std::size_t next = index + 1; next < items.size() && !before; ++next)
        before = items[next].action;
    QAction* old = item.action;
    item.action = MakeAction(item);
    bar->insertAction(before, item.action);
    delete old;
}

void CToolBar::Impl::PlaceTenants()
{
    for (const auto& [space, tenant] : tenants) {
        // Either side may have been destroyed since the pair was noted; such a pair is passed
        // over, not removed.
        if (!space || !tenant)
            continue;
        const QRect r = space->geometry();
        // Takes the width of the space but keeps the control's own height, centred: a space at top
        // 2 with height 24 puts a control of height 20 at 2 + (24 - 20) / 2 = 4.
        tenant->setGeometry(r.left(), r.top() + (r.height() - tenant->height()) / 2, r.width(), tenant->height());
    }
}

// Ties a child of the bar to the first widened separator that its rectangle overlaps, so the
// caller must have placed the child over the separator beforehand. A child that overlaps none is
// left where it is.
void CToolBar::Impl::AdoptTenant(QWidget* child)
{
    for (const Item& item : items) {
        if (!item.placeholder || child == item.placeholder)
            continue;
        if (item.action && bar->widgetForAction(item.action) == child)
            return;
        if (item.placeholder->geometry().intersects(child->geometry())) {
            tenants.emplace_back(item.placeholder, child);
            PlaceTenants();
            return;
        }
    }
}

bool CToolBar::Impl::eventFilter(QObject* watched, QEvent* event)
{
    // ChildPolished comes later than the child's creation, when the child is a complete widget and
    // its geometry can be compared.
    if (watched == barObject && event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            AdoptTenant(static_cast<QWidget*>(child));
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        PlaceTenants();
    }
    // The filter only watches: false lets the event go on to its receiver.
    return false;
}

CToolBar::CToolBar() : m_toolImpl(std::make_unique<Impl>())
{
    // Stored here and run later, when the bar's window is created; until then impl.bar is null.
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* bar = new QToolBar(parent);
        bar->setIconSize(QSize(16, 16));
        return bar;
    };
}

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    if (!CreateBar(pParentWnd, nullptr, dwStyle, nID))
        return FALSE;
    Impl& impl = *m_toolImpl;
    // The widget exists only after CreateBar has succeeded, so the pointers, the filter and the
    // buttons follow it.
    impl.bar = qobject_cast<QToolBar*>(WndImpl().widget.data());
    impl.barObject = impl.bar.data();
    impl.owner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    impl.bar->setWindowTitle(QStringLiteral("Toolbar"));
    impl.bar->installEventFilter(&impl);
    // Buttons set before creation have no actions yet and get them here.
    impl.Rebuild();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const auto found = platform::ToolBarResources().find(nIDResource);
    // An unregistered id fails before SetButtons runs, so the present buttons stay.
    if (found == platform::ToolBarResources().end())
        return FALSE;
    return SetButtons(found->second.data(), static_cast<int>(found->second.size()));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    Impl& impl = *m_toolImpl;
    // The bar owns the actions, so clearing the list alone would leave the old buttons standing on
    // it.
    for (Impl::Item& item : impl.items)
        delete item.action.data();
    impl.items.clear();
    impl.tenants.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Impl::Item item;
        item.id = lpIDArray[i];
        item.style = item.id == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
        impl.items.push_back(item);
    }
    impl.Rebuild();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(m_toolImpl->items.size());
}

UINT CToolBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return m_toolImpl->items[static_cast<std::size_t>(nIndex)].id;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // With duplicate ids the first position wins; asking for the separator id finds the first
    // separator.
    for (int i = 0; i < GetCount(); ++i)
        if (m_toolImpl->items[static_cast<std::size_t>(i)].id == nIDFind)
            return i;
    return -1;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = RECT{};
    const Impl& impl = *m_toolImpl;
    if (nIndex < 0 || nIndex >= GetCount() || !impl.bar)
        return;
    const Impl::Item& item = impl.items[static_cast<std::size_t>(nIndex)];
    // Runs a pending layout now; otherwise the geometry read below could date from before the last
    // button change.
    if (impl.bar->layout())
        impl.bar->layout()->activate();
    QWidget* widget = item.action ? impl.bar->widgetForAction(item.action) : nullptr;
    if (!widget)
        return;
    // Right and bottom are exclusive in a RECT but not in QRect: left 10 and width 24 give 34,
    // where QRect::right() would say 33.
    const QRect r = widget->geometry();
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Impl::Item& item = m_toolImpl->items[static_cast<std::size_t>(nIndex)];
    item.id = nID;
    item.style = nStyle;
    // For a separator iImage is its width in pixels, with negative values taken as 0; for a button
    // it is not kept, and GetButtonInfo gives back 0.
    item.width = (nStyle & TBBS_SEPARATOR) ? std::max(iImage, 0) : 0;
    m_toolImpl->Replace(static_cast<std::size_t>(nIndex));
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = GetItemID(nIndex);
    nStyle = GetButtonStyle(nIndex);
    iImage = (nIndex >= 0 && nIndex < GetCount()) ? m_toolImpl->items[static_cast<std::size_t>(nIndex)].width : 0;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    const Impl::Item& item = m_toolImpl->items[static_cast<std::size_t>(nIndex)];
    // Enabled and checked are read from the live action, since OnUpdateCmdUI changes them there
    // and not in the stored style.
    UINT style = item.style;
    if (item.action && !(style & TBBS_SEPARATOR)) {
        if (!item.action->isEnabled())
            style |= TBBS_DISABLED;
        if (item.action->isChecked())
            style |= TBBS_CHECKED;
    }
    return style;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget)
        return;
    for (Impl::Item& item : m_toolImpl->items) {
        if ((item.style & TBBS_SEPARATOR) || !item.action)
            continue;
        const platform::CommandState state = platform::QueryCommandState(*pTarget, item.id, bDisableIfNoHndler != FALSE);
        item.action->setEnabled(state.enabled);
        // A check of 1 shows the button pressed; another value but 0 leaves it checkable and not
        // pressed.
        item.action->setCheckable(state.check != 0);
        item.action->setChecked(state.check == 1);
    }
}
