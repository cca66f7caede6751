/*
 * Checks a name's length and characters, and on a refusal shows the reason in a message box before
 * answering false.
 */
#include "controller/itemnamerules.h"

#include "platform/cstring.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <string_view>

bool IsAcceptableItemName(const char* name, const char* kind)
{
    // A null name counts as empty, and an empty name passes.
    const std::string_view text = name ? name : "";
    CString problem;
    // Length is counted in bytes: 511 pass, 512 do not. A name that breaks both rules gets only
    // this message.
    if (text.size() > static_cast<std::size_t>(kMaxItemNameLength))
        problem.Format("The %s name is %zu characters long; a name may hold at most %d characters. Please use a "
                       "shorter name.", kind, text.size(), kMaxItemNameLength);
    else if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        problem.Format("The %s name holds a control character (such as a tab or a line break). Please use a name "
                       "without one.", kind);
    if (problem.IsEmpty())
        return true;
    AfxMessageBox(problem.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
