// The dialog templates, one table entry each, written as a resource script would give them:
// the statements LText, DefPushButton, EditText ... take text, id, x, y, width and height in
// dialog units.
#include "resources/dialogs.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <vector>

namespace resources {

namespace {

using namespace platform::dlg;
using platform::DialogTemplate;

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kFont = "MS Sans Serif";

const std::vector<DialogTemplate>& Templates()
{
    static const std::vector<DialogTemplate> templates = {
        {IDD_DELETE_CONFIRMATION, "Delete Main/Line/Unit/Link", kModal, 0, 0, 0, 172, 66, kFont, 8,
         {
             DefPushButton("Yes", IDOK, 27, 32, 50, 14),
             PushButton("No", IDCANCEL, 92, 32, 50, 14),
             LText("Are you sure you want to delete this item?", IDC_STATIC, 7, 7, 158, 10),
         }},
        {IDD_LIGHTING_PANELBOARD_NAME, "Add Lighting PanelBoard", kModal, 0, 0, 0, 225, 60, kFont, 8,
         {
             LText("Please enter the name of Lighting PanelBoard:", IDC_STATIC, 7, 15, 147, 8),
             EditText(1018, 7, 26, 140, 14, ES_AUTOHSCROLL),
             DefPushButton("OK", IDOK, 168, 7, 50, 14),
             PushButton("Cancel", IDCANCEL, 168, 24, 50, 14),
         }},
    };
    return templates;
}

} // namespace

void RegisterProgramDialogs()
{
    for (const DialogTemplate& dialogTemplate : Templates())
        platform::RegisterDialogTemplate(dialogTemplate);
}

} // namespace resources
