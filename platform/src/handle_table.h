// Hands out HANDLE values for objects the Win32-shaped calls create (searches, processes) and
// owns the objects until the handle is closed. A value that was never handed out, or was
// already closed, is simply not found, so a stale handle fails instead of touching freed memory.
// Handles are numbers counted up and never reused, so an old handle cannot find a newer object
// that happens to live at the same address.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace platform::detail {

template <typename Object>
class HandleTable
{
public:
    HANDLE Add(std::unique_ptr<Object> object)
    {
        const std::lock_guard lock(m_mutex);
        HANDLE handle = reinterpret_cast<HANDLE>(++m_lastNumber);
        m_objects.emplace(handle, std::move(object));
        return handle;
    }

    // The object behind handle, or null. Stays valid until Remove of the same handle.
    Object* Find(HANDLE handle)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_objects.find(handle);
        return found == m_objects.end() ? nullptr : found->second.get();
    }

    // Takes the object out of the table; null when the handle is not known.
    std::unique_ptr<Object> Remove(HANDLE handle)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_objects.find(handle);
        if (found == m_objects.end())
            return nullptr;
        std::unique_ptr<Object> object = std::move(found->second);
        m_objects.erase(found);
        return object;
    }

private:
    std::mutex m_mutex;
    std::uintptr_t m_lastNumber = 0x1000;   // well clear of null and of INVALID_HANDLE_VALUE
    std::map<HANDLE, std::unique_ptr<Object>> m_objects;
};

} // namespace platform::detail
