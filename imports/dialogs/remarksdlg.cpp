#include "imports/dialogs/remarksdlg.h"

#include "imports/dialogs/standin_dialog.h"

#include <cstring>
#include <vector>

int zov_dlgs_Remarks_Edit(HWND owner, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Edited in a copy, so a cancelled dialog leaves the caller's text as it was.
    std::vector<char> edited(buffer, buffer + size);
    edited.back() = '\0';
    CStandInDialog dialog(kRemarksDialog, "Remarks");
    dialog.AddText("Remarks", edited.data(), edited.size());
    if (dialog.Run(owner) != 1)
        return 0;
    std::memcpy(buffer, edited.data(), edited.size());
    return 1;
}
