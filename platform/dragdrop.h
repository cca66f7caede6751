// Drag and drop between windows: the drop effects, the drop target that turns Qt's drag events
// over a window into OnDragEnter, OnDragOver, OnDragLeave and OnDrop, the standard "Object
// Descriptor" format that tells a target the dragged item's size and hot spot, and a scripted
// drop for tests (a drag started then lands where the script says instead of following the
// mouse). The dragging side is COleServerItem::DoDragDrop or COleDataSource::DoDragDrop
// (platform/olesrvdoc.h).
#pragma once

#include "platform/cmdtarget.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class COleDataObject;
class CWnd;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

// The Alt key in the key state of a drag (the mouse messages' MK_ flags have no Alt).
constexpr UINT MK_ALT = 0x0020;

// Makes a window a drop target. While registered, a drag over the window's input widget calls
// the handlers with the dragged data, the key state (MK_ flags) and the point in client
// coordinates; the handlers of the base take nothing (a window's own target overrides them).
// As with the system's drags: OnDragOver follows every OnDragEnter and comes once more as the
// button goes up, deciding the effect of the drop; a drag whose last OnDragOver answered
// DROPEFFECT_NONE (or an effect the dragging side does not allow) ends with OnDragLeave, never
// with OnDrop; and the dragging side learns of an effect only when OnDrop answered TRUE.
class COleDropTarget : public CCmdTarget
{
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when the window has no widget yet or another target is registered on it.
    BOOL Register(CWnd* pWnd);
    void Revoke();
    CWnd* GetRegisteredWindow() const;

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

namespace platform {

// The name of the standard format that describes a dragged or copied item.
constexpr const char* kObjectDescriptorFormatName = "Object Descriptor";
// Its fixed part, all little-endian 32-bit values: size of the whole block, class id (16 bytes),
// draw aspect, item width and height (HIMETRIC), hot spot x and y from the item's top-left
// (HIMETRIC), status, and the offsets of the two names that may follow (0: none).
constexpr std::size_t kObjectDescriptorFixedBytes = 52;

struct ObjectDescriptor
{
    SIZE size{0, 0};     // HIMETRIC
    POINT hotSpot{0, 0};   // HIMETRIC, from the item's top-left
};

// The fixed part for an item of that size and hot spot, with no names.
std::vector<BYTE> WriteObjectDescriptor(const ObjectDescriptor& descriptor);
// The descriptor in a block from any program: none when the block is shorter than the fixed
// part or than the size it declares, or when the item's size is negative or either value is
// beyond kLargestObjectExtent.
std::optional<ObjectDescriptor> ReadObjectDescriptor(const std::vector<BYTE>& block);
// A hundred metres: larger than any drawing, small enough that every conversion stays in range.
constexpr LONG kLargestObjectExtent = 10'000'000;

// Where a scripted drag lands: the client point of the window, with the keys (MK_ flags) held.
// No window: the drag ends where nothing takes it. fromAnotherProcess makes the drop arrive as
// another program's drag of the same data would (COleDataObject::IsFromThisProcess says no).
struct ScriptedDrop
{
    CWnd* window = nullptr;
    CPoint point;
    DWORD keys = 0;
    bool fromAnotherProcess = false;
};

// The next drags started (COleServerItem::DoDragDrop, COleDataSource::DoDragDrop) land as scripted, one drop each, in
// order: the window's drop target receives Qt's drag events (enter, a move, then the drop or
// the leave) as a user's drag would send them. With no script left a drag follows the mouse.
void ScriptDrops(std::vector<ScriptedDrop> drops);
// Takes the next scripted drop; none when there is no script left.
std::optional<ScriptedDrop> TakeScriptedDrop();

} // namespace platform
