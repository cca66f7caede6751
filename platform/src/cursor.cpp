// Cursors: predefined ones as Qt's cursor shapes, the program's own from registered images.
#include "platform/cursor.h"

#include "platform/src/wnd_qt.h"

#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <map>
#include <memory>
#include <optional>

namespace {

// A cursor as it was registered; the Qt cursor is made at first use, when the GUI exists.
struct CursorEntry
{
    QImage image;
    int hotX = 0, hotY = 0;
    Qt::CursorShape shape = Qt::ArrowCursor;   // for predefined cursors (image null)
    std::optional<QCursor> made;

    const QCursor& Cursor()
    {
        if (!made)
            made = image.isNull() ? QCursor(shape) : QCursor(QPixmap::fromImage(image), hotX, hotY);
        return *made;
    }
};

using CursorTable = std::map<UINT, std::unique_ptr<CursorEntry>>;

CursorTable& ResourceCursors()
{
    static CursorTable cursors;
    return cursors;
}

CursorTable& SystemCursors()
{
    static CursorTable cursors;
    return cursors;
}

std::optional<Qt::CursorShape> SystemShape(UINT id)
{
    switch (id) {
    case 32512: return Qt::ArrowCursor;
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    // The icon cursor marks the place where a picture goes.
    case 32641: return Qt::CrossCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    default: return std::nullopt;
    }
}

HCURSOR HandleOf(CursorEntry* entry) { return reinterpret_cast<HCURSOR>(entry); }

CursorEntry* EntryOf(HCURSOR cursor)
{
    for (CursorTable* table : {&ResourceCursors(), &SystemCursors()})
        for (const auto& [id, entry] : *table)
            if (HandleOf(entry.get()) == cursor)
                return entry.get();
    return nullptr;
}

HCURSOR g_current = nullptr;

HINSTANCE ProgramInstance()
{
    static char program;
    return reinterpret_cast<HINSTANCE>(&program);
}

} // namespace

HINSTANCE AfxGetResourceHandle() { return ProgramInstance(); }
HINSTANCE AfxGetInstanceHandle() { return ProgramInstance(); }

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;   // cursors are numbered resources only
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    if (instance) {
        const auto found = ResourceCursors().find(id);
        return found == ResourceCursors().end() ? nullptr : HandleOf(found->second.get());
    }
    const std::optional<Qt::CursorShape> shape = SystemShape(id);
    if (!shape)
        return nullptr;
    auto& slot = SystemCursors()[id];
    if (!slot) {
        slot = std::make_unique<CursorEntry>();
        slot->shape = *shape;
    }
    return HandleOf(slot.get());
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_current;
    g_current = cursor;
    QWidget* widget = platform::CursorWidget();
    if (!widget)
        return previous;
    if (CursorEntry* entry = EntryOf(cursor))
        widget->setCursor(entry->Cursor());
    else
        widget->unsetCursor();
    return previous;
}

HCURSOR GetCursor() { return g_current; }

namespace platform {

bool RegisterCursorResource(UINT nID, const char* const* xpm, int hotX, int hotY)
{
    if (!xpm)
        return false;
    const QImage image(xpm);
    if (image.isNull())
        return false;
    auto& slot = ResourceCursors()[nID];
    if (!slot)
        slot = std::make_unique<CursorEntry>();
    slot->image = image;
    slot->hotX = hotX;
    slot->hotY = hotY;
    slot->made.reset();
    return true;
}

} // namespace platform

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    const QPoint at = QCursor::pos();
    point->x = at.x();
    point->y = at.y();
    return TRUE;
}
