/*
 * Keeps a process-wide map from class names to factories, so that a window can be made from its
 * name alone, and a second set of the windows made that way. Both are built on first use inside a
 * function. A window stays in the set until its creation fails or ForgetWindowMadeByClassName
 * takes it out.
 */
#include "platform/wndclass.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

std::map<std::string, std::function<CWnd*()>>& Classes()
{
    static std::map<std::string, std::function<CWnd*()>> classes;
    return classes;
}

std::set<const CWnd*>& MadeByName()
{
    static std::set<const CWnd*> made;
    return made;
}

} // namespace

namespace platform {

BOOL RegisterWindowClass(const char* className, std::function<CWnd*()> make)
{
    if (!className || !*className || !make)
        return FALSE;
    // emplace leaves an entry that is already there alone, so registering a name twice answers
    // FALSE and keeps the first factory.
    return Classes().emplace(className, std::move(make)).second ? TRUE : FALSE;
}

void UnregisterWindowClass(const char* className)
{
    if (className)
        Classes().erase(className);
}

BOOL IsWindowClassRegistered(const char* className)
{
    return className && Classes().count(className) ? TRUE : FALSE;
}

CWnd* CreateWindowByClassName(const char* className, CWnd* pParentWnd, DWORD dwStyle, const RECT& rect, UINT nID)
{
    const auto found = className ? Classes().find(className) : Classes().end();
    if (found == Classes().end())
        return nullptr;
    std::unique_ptr<CWnd> wnd(found->second());
    if (!wnd)
        return nullptr;
    MadeByName().insert(wnd.get());
    if (!wnd->Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID)) {
        MadeByName().erase(wnd.get());
        return nullptr;
    }
    return wnd.release();
}

BOOL ForgetWindowMadeByClassName(const CWnd* wnd)
{
    return MadeByName().erase(wnd) ? TRUE : FALSE;
}

} // namespace platform
