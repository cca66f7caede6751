#include "controller/notavailable.h"

#include "platform/msgbox.h"

#include <string_view>

namespace {

// A menu entry that opens a dialog ends in "..."; the sentence names the command, not the menu.
std::string_view WithoutEllipsis(std::string_view name)
{
    constexpr std::string_view kEllipsis = "...";
    if (name.ends_with(kEllipsis))
        name.remove_suffix(kEllipsis.size());
    return name;
}

}  // namespace

CString NotAvailableText(const char* what)
{
    const std::string_view name = WithoutEllipsis(what ? what : "");
    CString text;
    text.Format("%.*s is not available yet.", static_cast<int>(name.size()), name.data());
    return text;
}

void TellNotAvailable(const char* what)
{
    AfxMessageBox(NotAvailableText(what).c_str(), MB_OK | MB_ICONINFORMATION);
}
