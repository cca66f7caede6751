// Drag and drop over Qt: the drop target as an event filter on the window's input widget, the
// item drag as a QDrag (or a scripted drop), and the Object Descriptor block.
#include "platform/dragdrop.h"

#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/olesrvdoc.h"
#include "platform/winapp.h"
#include "platform/src/clipboard_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <deque>

namespace {

constexpr int kHimetricPerInch = 2540;

// Little-endian 32-bit values of the Object Descriptor's fixed part, by byte offset.
constexpr std::size_t kSizeField = 0;
constexpr std::size_t kDrawAspectField = 20;
constexpr std::size_t kWidthField = 24;
constexpr std::size_t kHeightField = 28;
constexpr std::size_t kHotSpotXField = 32;
constexpr std::size_t kHotSpotYField = 36;
constexpr DWORD kDrawAspectContent = 1;

void StoreLong(std::vector<BYTE>& block, std::size_t at, LONG value)
{
    const auto bits = static_cast<DWORD>(value);
    for (std::size_t i = 0; i < 4; ++i)
        block[at + i] = static_cast<BYTE>(bits >> (8 * i));
}

LONG LoadLong(const std::vector<BYTE>& block, std::size_t at)
{
    DWORD bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<DWORD>(block[at + i]) << (8 * i);
    return static_cast<LONG>(bits);
}

bool WithinExtent(LONG value)
{
    return value >= -platform::kLargestObjectExtent && value <= platform::kLargestObjectExtent;
}

struct KeyModifier
{
    DWORD key;
    Qt::KeyboardModifier modifier;
};
constexpr KeyModifier kKeyModifiers[] = {
    {MK_CONTROL, Qt::ControlModifier}, {MK_SHIFT, Qt::ShiftModifier}, {MK_ALT, Qt::AltModifier}};

struct EffectAction
{
    DROPEFFECT effect;
    Qt::DropAction action;
};
constexpr EffectAction kEffectActions[] = {
    {DROPEFFECT_COPY, Qt::CopyAction}, {DROPEFFECT_MOVE, Qt::MoveAction}, {DROPEFFECT_LINK, Qt::LinkAction}};

DWORD KeyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    DWORD keys = 0;
    for (const KeyModifier& pair : kKeyModifiers)
        keys |= modifiers & pair.modifier ? pair.key : 0;
    keys |= buttons & Qt::LeftButton ? MK_LBUTTON : 0;
    keys |= buttons & Qt::RightButton ? MK_RBUTTON : 0;
    keys |= buttons & Qt::MiddleButton ? MK_MBUTTON : 0;
    return keys;
}

Qt::KeyboardModifiers ModifiersOf(DWORD keys)
{
    Qt::KeyboardModifiers modifiers;
    for (const KeyModifier& pair : kKeyModifiers)
        modifiers.setFlag(pair.modifier, (keys & pair.key) != 0);
    return modifiers;
}

Qt::DropActions ActionsOf(DROPEFFECT effects)
{
    Qt::DropActions actions;
    for (const EffectAction& pair : kEffectActions)
        actions.setFlag(pair.action, (effects & pair.effect) != 0);
    return actions;
}

DROPEFFECT EffectOf(Qt::DropActions actions)
{
    DROPEFFECT effect = DROPEFFECT_NONE;
    for (const EffectAction& pair : kEffectActions)
        effect |= actions & pair.action ? pair.effect : 0;
    return effect;
}

// One action for an effect: a target answers one, and moving wins over copying.
Qt::DropAction ActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

CPoint ClientPoint(const QDropEvent& event)
{
    const QPoint point = event.position().toPoint();
    return CPoint(point.x(), point.y());
}

std::deque<platform::ScriptedDrop>& Script()
{
    static std::deque<platform::ScriptedDrop> script;
    return script;
}

} // namespace

// ------------------------------------------------------------------------- the drop target

struct COleDropTarget::Impl : QObject
{
    COleDropTarget* target = nullptr;
    HWND window = nullptr;
    QPointer<QWidget> widget;
    COleDataObject data;   // what the drag in progress offers
    bool inside = false;   // between an enter and the drop or leave

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWnd* Window() const { return platform::LookupWindow(window); }
    // The handler's answer limited to what the dragging side allows, shown to Qt.
    DROPEFFECT Answer(QDropEvent& event, DROPEFFECT effect);
    void Enter(QDragEnterEvent& event);
    void Over(QDragMoveEvent& event);
    void Leave();
    void Drop(QDropEvent& event);
};

DROPEFFECT COleDropTarget::Impl::Answer(QDropEvent& event, DROPEFFECT effect)
{
    const Qt::DropAction action = ActionOf(effect & EffectOf(event.possibleActions()));
    if (action == Qt::IgnoreAction) {
        event.setDropAction(Qt::IgnoreAction);
        return DROPEFFECT_NONE;
    }
    event.setDropAction(action);
    event.accept();
    return EffectOf(action);
}

void COleDropTarget::Impl::Enter(QDragEnterEvent& event)
{
    platform::DataObjectAccess::Attach(data, *event.mimeData(), platform::IsOwnDrag(event.mimeData()));
    inside = true;
    const DWORD keys = KeyStateOf(event.modifiers(), event.buttons());
    Answer(event, target->OnDragEnter(Window(), &data, keys, ClientPoint(event)));
    // Accepted whatever the answer, so that the moves come: the answer may change on the way.
    event.accept();
}

void COleDropTarget::Impl::Over(QDragMoveEvent& event)
{
    if (!inside)
        return event.ignore();
    const DWORD keys = KeyStateOf(event.modifiers(), event.buttons());
    if (Answer(event, target->OnDragOver(Window(), &data, keys, ClientPoint(event))) == DROPEFFECT_NONE)
        event.ignore();
}

void COleDropTarget::Impl::Leave()
{
    if (!inside)
        return;
    inside = false;
    target->OnDragLeave(Window());
    data.Release();
}

void COleDropTarget::Impl::Drop(QDropEvent& event)
{
    if (!inside)
        return event.ignore();
    // The effect of the drop is the target's answer for the keys held as the button went up.
    const DWORD keys = KeyStateOf(event.modifiers(), event.buttons());
    const DROPEFFECT effect = Answer(event, target->OnDragOver(Window(), &data, keys, ClientPoint(event)));
    if (effect == DROPEFFECT_NONE) {
        event.ignore();
        Leave();
        return;
    }
    inside = false;
    if (target->OnDrop(Window(), &data, effect, ClientPoint(event)))
        event.accept();
    else
        event.ignore();
    data.Release();
}

bool COleDropTarget::Impl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget || !Window())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        Enter(static_cast<QDragEnterEvent&>(*event));
        return true;
    case QEvent::DragMove:
        Over(static_cast<QDragMoveEvent&>(*event));
        return true;
    case QEvent::DragLeave:
        Leave();
        return true;
    case QEvent::Drop:
        Drop(static_cast<QDropEvent&>(*event));
        return true;
    default:
        return false;
    }
}

COleDropTarget::COleDropTarget() : m_impl(std::make_unique<Impl>())
{
    m_impl->target = this;
}

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    QWidget* input = pWnd && pWnd->GetSafeHwnd() ? platform::InputWidget(*pWnd) : nullptr;
    if (!input || m_impl->widget || input->acceptDrops())
        return FALSE;
    m_impl->window = pWnd->GetSafeHwnd();
    m_impl->widget = input;
    input->setAcceptDrops(true);
    input->installEventFilter(m_impl.get());
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_impl->widget) {
        m_impl->widget->removeEventFilter(m_impl.get());
        m_impl->widget->setAcceptDrops(false);
    }
    m_impl->widget = nullptr;
    m_impl->window = nullptr;
    m_impl->inside = false;
    m_impl->data.Release();
}

CWnd* COleDropTarget::GetRegisteredWindow() const
{
    return m_impl->widget ? platform::LookupWindow(m_impl->window) : nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

// ------------------------------------------------------------------- the Object Descriptor

std::vector<BYTE> platform::WriteObjectDescriptor(const ObjectDescriptor& descriptor)
{
    std::vector<BYTE> block(kObjectDescriptorFixedBytes, 0);
    StoreLong(block, kSizeField, static_cast<LONG>(kObjectDescriptorFixedBytes));
    StoreLong(block, kDrawAspectField, kDrawAspectContent);
    StoreLong(block, kWidthField, descriptor.size.cx);
    StoreLong(block, kHeightField, descriptor.size.cy);
    StoreLong(block, kHotSpotXField, descriptor.hotSpot.x);
    StoreLong(block, kHotSpotYField, descriptor.hotSpot.y);
    return block;
}

std::optional<platform::ObjectDescriptor> platform::ReadObjectDescriptor(const std::vector<BYTE>& block)
{
    if (block.size() < kObjectDescriptorFixedBytes)
        return std::nullopt;
    const LONG declared = LoadLong(block, kSizeField);
    if (declared < static_cast<LONG>(kObjectDescriptorFixedBytes) || static_cast<std::size_t>(declared) > block.size())
        return std::nullopt;
    ObjectDescriptor descriptor;
    descriptor.size = SIZE{LoadLong(block, kWidthField), LoadLong(block, kHeightField)};
    descriptor.hotSpot = POINT{LoadLong(block, kHotSpotXField), LoadLong(block, kHotSpotYField)};
    if (descriptor.size.cx < 0 || descriptor.size.cy < 0)
        return std::nullopt;
    for (const LONG value : {descriptor.size.cx, descriptor.size.cy, descriptor.hotSpot.x, descriptor.hotSpot.y})
        if (!WithinExtent(value))
            return std::nullopt;
    return descriptor;
}

// ------------------------------------------------------------------------------ dragging

void platform::ScriptDrops(std::vector<ScriptedDrop> drops)
{
    Script().assign(drops.begin(), drops.end());
}

std::optional<platform::ScriptedDrop> platform::TakeScriptedDrop()
{
    if (Script().empty())
        return std::nullopt;
    ScriptedDrop drop = Script().front();
    Script().pop_front();
    return drop;
}

namespace {

// The scripted drop: enter, one move, then the drop when the move was taken, else the leave.
DROPEFFECT DeliverScriptedDrop(const platform::ScriptedDrop& drop, const QMimeData& mime, Qt::DropActions actions)
{
    QWidget* input = drop.window && drop.window->GetSafeHwnd() ? platform::InputWidget(*drop.window) : nullptr;
    if (!input || !input->acceptDrops())
        return DROPEFFECT_NONE;
    const QPointF at(drop.point.x, drop.point.y);
    const Qt::KeyboardModifiers modifiers = ModifiersOf(drop.keys);
    QPointer<QWidget> target(input);
    QDragEnterEvent enter(at.toPoint(), actions, &mime, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    if (!target || !enter.isAccepted())
        return DROPEFFECT_NONE;
    QDragMoveEvent move(at.toPoint(), actions, &mime, Qt::LeftButton, modifiers);
    move.ignore();
    QCoreApplication::sendEvent(target, &move);
    if (!target)
        return DROPEFFECT_NONE;
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return DROPEFFECT_NONE;
    }
    QDropEvent dropped(at, actions, &mime, Qt::NoButton, modifiers);
    dropped.ignore();
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted() ? EffectOf(dropped.dropAction()) : DROPEFFECT_NONE;
}

DROPEFFECT RunSystemDrag(std::unique_ptr<QMimeData> mime, Qt::DropActions actions, const COleDataSource& source,
                         CPoint hotSpot)
{
    // A drag follows the mouse only on a display that can grab it; elsewhere (offscreen) it
    // would wait for a release that never comes.
    if (!platform::CanGrabMouse())
        return DROPEFFECT_NONE;
    QWidget* from = platform::CursorWidget();
    if (!from)
        from = QApplication::activeWindow();
    if (!from)
        return DROPEFFECT_NONE;
    QPointer<QDrag> drag = new QDrag(from);   // the widget owns it
    if (const std::vector<BYTE>* png = source.GetData(CF_DIB)) {
        QPixmap picture;
        if (picture.loadFromData(png->data(), static_cast<uint>(png->size()), "PNG")) {
            drag->setPixmap(picture);
            drag->setHotSpot(QPoint(hotSpot.x, hotSpot.y));
        }
    }
    const QMimeData* offered = mime.get();
    drag->setMimeData(mime.release());
    platform::RegisterOwnDrag(offered);
    const DROPEFFECT effect = EffectOf(drag->exec(actions, Qt::CopyAction));
    platform::UnregisterOwnDrag(offered);
    return effect;
}

// The drag of the data source's formats: scripted when a drop is scripted, else with the mouse.
DROPEFFECT RunDrag(const COleDataSource& source, DWORD effects, CPoint hotSpot)
{
    platform::EnsureGuiApplication();
    std::unique_ptr<QMimeData> mime = platform::MimeDataOf(source);
    const Qt::DropActions actions = ActionsOf(effects);
    if (const std::optional<platform::ScriptedDrop> drop = platform::TakeScriptedDrop()) {
        const bool own = !drop->fromAnotherProcess;
        if (own)
            platform::RegisterOwnDrag(mime.get());
        const DROPEFFECT effect = DeliverScriptedDrop(*drop, *mime, actions);
        platform::UnregisterOwnDrag(mime.get());
        return effect;
    }
    return RunSystemDrag(std::move(mime), actions, source, hotSpot);
}

} // namespace

DROPEFFECT COleServerItem::DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink, DWORD dwEffects,
                                      LPCRECT)
{
    const CRect item = lpItemRect ? CRect(*lpItemRect) : CRect();
    CPoint offset = ptOffset;
    CSize size(item.Width(), item.Height());
    std::unique_ptr<COleDataSource> source(OnGetClipboardData(bIncludeLink, &offset, &size));
    if (!source)
        return DROPEFFECT_NONE;
    const UINT descriptorFormat = RegisterClipboardFormat(platform::kObjectDescriptorFormatName);
    if (!source->IsDataAvailable(descriptorFormat)) {
        const int dpi = platform::GetScreenDpi();
        platform::ObjectDescriptor descriptor;
        descriptor.size = SIZE{MulDiv(size.cx, kHimetricPerInch, dpi), MulDiv(size.cy, kHimetricPerInch, dpi)};
        descriptor.hotSpot = POINT{MulDiv(offset.x, kHimetricPerInch, dpi), MulDiv(offset.y, kHimetricPerInch, dpi)};
        const std::vector<BYTE> block = platform::WriteObjectDescriptor(descriptor);
        source->CacheData(descriptorFormat, block.data(), block.size());
    }
    return RunDrag(*source, dwEffects, offset);
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT)
{
    return RunDrag(*this, dwEffects, CPoint(0, 0));
}
