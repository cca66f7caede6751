#include "imports/spec_mapping/mapspcs_dlgs.h"

#include "imports/dialogs/standin_dialog.h"
#include "imports/spec_mapping/mapoptionsdlg.h"

#include <string>

int mapspcs_dlgs_component_select(HWND owner, ComponentSelectionRequest* request, int)
{
    if (!request)
        return 0;
    CStandInDialog d("mapspcs_dlgs_component_select", "Select Component");
    static constexpr const char* kKeys[5] = {"text", "level 1", "level 2", "level 3", "level 4"};
    for (int i = 0; i < 5; ++i)
        if (request->texts[i])
            d.AddText(kKeys[i], request->texts[i], MAPSPCS_NAME_SIZE);
    request->answer = d.Run(owner);
    return request->answer;
}

int mapspc_dlg_list_select(HWND owner, char* title, char* list, char* value)
{
    CStandInDialog d("mapspc_dlg_list_select", TextOfBuffer(title, MAPSPCS_NAME_SIZE));
    d.AddChoice("value", value, MAPSPCS_NAME_SIZE, TextOfBuffer(list, MAPSPCS_LIST_SIZE));
    return d.Run(owner);
}

int mapspcs_map_function(HWND owner, char* text, MappingOptionsRecord* options)
{
    if (!options)
        return 0;
    CMapOptionsDlg dialog(TextOfBuffer(text, MAPSPCS_TEXT_SIZE).c_str(), *options, owner ? CWnd::FromHandle(owner) : nullptr);
    const int answer = dialog.DoModal() == IDOK ? 1 : 0;
    if (answer)
        *options = dialog.Options();
    return answer;
}
