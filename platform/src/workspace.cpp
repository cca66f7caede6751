// The workspace manager: a frame's placement and bar layout kept in the per-user registry.
// Placement is the text "<show> <left> <top> <right> <bottom>"; the bar layout is the main
// window's own layout record in base64.
#include "platform/placement.h"
#include "platform/registry.h"
#include "platform/src/mdi_qt.h"
#include "platform/workbook.h"

#include <QtCore/QByteArray>

#include <sstream>

IMPLEMENT_DYNCREATE(SECWorkspaceManagerEx, CObject)

namespace {

constexpr const char* kWorkspacesKey = "Workspaces";
constexpr const char* kLastWorkspaceValue = "LastWorkspace";
constexpr const char* kPlacementValue = "Placement";
constexpr const char* kLayoutValue = "Layout";
// Bounds on what is read back, so a damaged value is refused instead of trusted.
constexpr std::size_t kMaxLayoutText = 1u << 20;
// The bound is exclusive on both sides, so a width or height is at most 2097150 and the
// subtraction cannot overflow an int.
constexpr int kMaxCoordinate = 1 << 20;

platform::RegistryHive& UserHive()
{
    return platform::RegistryFor(platform::RegistryRoot::CurrentUser);
}

// Changes `wp` only when all five numbers are there and pass the checks. "1 100 80 900 680" gives
// a normal window of 800 by 600 at (100, 80); an empty or inverted rectangle is refused. Text
// after the fifth number is not looked at.
bool ParsePlacement(const std::string& text, WINDOWPLACEMENT& wp)
{
    std::istringstream in(text);
    long show = 0;
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
    if (!(in >> show >> left >> top >> right >> bottom))
        return false;
    const auto inRange = [](long v) { return v > -kMaxCoordinate && v < kMaxCoordinate; };
    if (!inRange(left) || !inRange(top) || !inRange(right) || !inRange(bottom) || right <= left || bottom <= top)
        return false;
    if (show != SW_SHOWNORMAL && show != SW_SHOWMAXIMIZED && show != SW_SHOWMINIMIZED)
        return false;
    wp.showCmd = static_cast<UINT>(show);
    wp.rcNormalPosition = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                               static_cast<LONG>(bottom)};
    return true;
}

} // namespace

SECWorkspaceManagerEx::SECWorkspaceManagerEx() = default;
SECWorkspaceManagerEx::~SECWorkspaceManagerEx() = default;

void SECWorkspaceManagerEx::Initialize(CMDIFrameWnd* pFrame, LPCTSTR lpszRegKey)
{
    // The frame is held by plain pointer and not owned. With an empty key GetLastWorkspace answers
    // an empty name, and saving and restoring then answer FALSE.
    m_pFrame = pFrame;
    m_strKey = lpszRegKey ? lpszRegKey : "";
}

void SECWorkspaceManagerEx::SetOption(DWORD dwOption, BOOL bOn)
{
    m_dwOptions = bOn ? (m_dwOptions | dwOption) : (m_dwOptions & ~dwOption);
}

BOOL SECWorkspaceManagerEx::GetOption(DWORD dwOption) const
{
    // With several bits in dwOption, all of them must be set for TRUE.
    return (m_dwOptions & dwOption) == dwOption ? TRUE : FALSE;
}

CString SECWorkspaceManagerEx::WorkspaceKey(const CString& name) const
{
    return m_strKey + "\\" + kWorkspacesKey + "\\" + name;
}

CString SECWorkspaceManagerEx::GetLastWorkspace() const
{
    if (m_strKey.IsEmpty())
        return {};
    const auto name = UserHive().GetText(m_strKey.c_str(), kLastWorkspaceValue);
    return name ? CString(name->c_str()) : CString();
}

BOOL SECWorkspaceManagerEx::SaveWorkspace(LPCTSTR lpszName)
{
    QMainWindow* main = m_pFrame ? platform::MainWindowOf(*m_pFrame) : nullptr;
    WINDOWPLACEMENT wp;
    if (!main || !lpszName || !*lpszName || m_strKey.IsEmpty() || !GetWindowPlacement(m_pFrame->m_hWnd, &wp))
        return FALSE;
    const RECT& r = wp.rcNormalPosition;
    // Anything but maximized is stored as normal, so a frame saved while minimized comes back at
    // its normal rectangle.
    const UINT show = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    std::ostringstream placement;
    placement << show << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
    const CString key = WorkspaceKey(lpszName);
    platform::RegistryHive& hive = UserHive();
    // The writes stop at the first failure, and the last workspace's name is written at the end,
    // so a failed placement or layout write does not make this workspace the one to restore.
    // Values written before the failure stay.
    const bool saved = hive.SetText(key.c_str(), kPlacementValue, placement.str()) &&
                       hive.SetText(key.c_str(), kLayoutValue, main->saveState().toBase64().toStdString()) &&
                       hive.SetText(m_strKey.c_str(), kLastWorkspaceValue, lpszName);
    return saved ? TRUE : FALSE;
}

BOOL SECWorkspaceManagerEx::RestoreFrameState(BOOL bVisible, int nCmdShow)
{
    const CString name = GetLastWorkspace();
    if (!m_pFrame || name.IsEmpty())
        return FALSE;
    const auto text = UserHive().GetText(WorkspaceKey(name).c_str(), kPlacementValue);
    WINDOWPLACEMENT wp;
    if (!text || !ParsePlacement(*text, wp))
        return FALSE;
    // Here the caller's show command replaces the stored one; the rectangle still comes from the
    // registry.
    if (!bVisible)
        wp.showCmd = static_cast<UINT>(nCmdShow);
    return SetWindowPlacement(m_pFrame->m_hWnd, &wp);
}

// Works apart from RestoreFrameState: each looks up the last workspace again, so either can
// succeed when the other finds its value missing or refused.
BOOL SECWorkspaceManagerEx::RestoreBarLayout()
{
    const CString name = GetLastWorkspace();
    QMainWindow* main = m_pFrame ? platform::MainWindowOf(*m_pFrame) : nullptr;
    if (!main || name.IsEmpty())
        return FALSE;
    const auto text = UserHive().GetText(WorkspaceKey(name).c_str(), kLayoutValue);
    if (!text || text->empty() || text->size() > kMaxLayoutText)
        return FALSE;
    // fromBase64 skips characters it does not know, so damaged text still yields bytes;
    // restoreState is what decides whether they are a layout.
    const QByteArray state = QByteArray::fromBase64(QByteArray::fromStdString(*text));
    return main->restoreState(state) ? TRUE : FALSE;
}
