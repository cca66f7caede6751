// Window handles of this process and the registered message numbers.
#include "platform/src/wnd_qt.h"

#include <algorithm>
#include <map>
#include <string>

namespace platform {

namespace {

// Keyed by handle value; values grow with each window, so the map is in creation order.
std::map<std::uintptr_t, CWnd*>& Windows()
{
    static std::map<std::uintptr_t, CWnd*> windows;
    return windows;
}

std::uintptr_t KeyOf(HWND hWnd)
{
    return reinterpret_cast<std::uintptr_t>(hWnd);
}

} // namespace

HWND AllocateWindowHandle(CWnd* wnd)
{
    // Steps of 16 from a high start keep handles far from small integers and null.
    static std::uintptr_t next = 0x10000;
    next += 16;
    Windows()[next] = wnd;
    return reinterpret_cast<HWND>(next);
}

void RebindWindowHandle(HWND hWnd, CWnd* wnd)
{
    if (auto found = Windows().find(KeyOf(hWnd)); found != Windows().end())
        found->second = wnd;
}

void ReleaseWindowHandle(HWND hWnd)
{
    Windows().erase(KeyOf(hWnd));
}

CWnd* LookupWindow(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto found = Windows().find(KeyOf(hWnd));
    return found == Windows().end() ? nullptr : found->second;
}

std::vector<CWnd*> ChildWindows(HWND hWnd)
{
    std::vector<CWnd*> children;
    for (const auto& [key, wnd] : Windows())
        if (wnd->WndImpl().parent == hWnd)
            children.push_back(wnd);
    return children;
}

QWidget* WidgetFromHandle(HWND hWnd)
{
    CWnd* wnd = LookupWindow(hWnd);
    return wnd ? wnd->WndImpl().widget.data() : nullptr;
}

namespace msgmap {

CWnd* WindowFromHandle(HWND hWnd)
{
    return LookupWindow(hWnd);
}

} // namespace msgmap

} // namespace platform

UINT RegisterWindowMessage(LPCTSTR lpszString)
{
    constexpr UINT kFirst = 0xC000;
    constexpr UINT kLast = 0xFFFF;
    static std::map<std::string, UINT> numbers;
    if (!lpszString || !*lpszString)
        return 0;
    std::string key(lpszString);
    // Case-blind over ASCII letters only, independent of the machine's locale.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    if (auto found = numbers.find(key); found != numbers.end())
        return found->second;
    const UINT number = kFirst + static_cast<UINT>(numbers.size());
    if (number > kLast)
        return 0;
    numbers.emplace(std::move(key), number);
    return number;
}
