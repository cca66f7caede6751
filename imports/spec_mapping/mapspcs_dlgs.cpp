/*
 * Plain functions that turn the caller's fixed-size text buffers and records into dialogs and
 * carry the answers back. Each builds its dialog from copies; the component and options functions
 * write results to the caller only when the dialog was not cancelled.
 */
#include "imports/spec_mapping/mapspcs_dlgs.h"

#include "imports/dialogs/standin_dialog.h"
#include "imports/spec_mapping/componentselectdlg.h"
#include "imports/spec_mapping/mapoptionsdlg.h"

#include <array>
#include <string>

int mapspcs_dlgs_component_select(HWND owner, ComponentSelectionRequest* request, int)
{
    if (!request)
        return 0;
    constexpr int kTexts = 5;   // the name, then the class labels from the top
    std::array<CString, CComponentSelectDlg::kLevels> labels;
    // Text 0 is the name, so text i belongs to label i - 1: texts 1 to 4 fill labels 0 to 3.
    for (int i = 1; i < kTexts; ++i)
        labels[i - 1] = TextOfBuffer(request->texts[i], MAPSPCS_NAME_SIZE);
    CComponentSelectDlg dialog(TextOfBuffer(request->texts[0], MAPSPCS_NAME_SIZE), labels,
                               owner ? CWnd::FromHandle(owner) : nullptr);
    request->answer = CComponentSelectDlg::AnswerOf(dialog.DoModal());
    // Select returns its texts just as OK does; after Cancel the request changes in its answer
    // alone.
    if (request->answer != CComponentSelectDlg::kAnswerCancel) {
        CopyToBuffer(dialog.Name(), request->texts[0], MAPSPCS_NAME_SIZE);
        for (int i = 1; i < kTexts; ++i)
            CopyToBuffer(dialog.Labels()[i - 1], request->texts[i], MAPSPCS_NAME_SIZE);
    }
    return request->answer;
}

int mapspc_dlg_list_select(HWND owner, char* title, char* list, char* value)
{
    CStandInDialog d("mapspc_dlg_list_select", TextOfBuffer(title, MAPSPCS_NAME_SIZE));
    // The value buffer is handed over with its size, and the list text supplies the choices.
    d.AddChoice("value", value, MAPSPCS_NAME_SIZE, TextOfBuffer(list, MAPSPCS_LIST_SIZE));
    return d.Run(owner);
}

int mapspcs_map_function(HWND owner, char* text, MappingOptionsRecord* options)
{
    if (!options)
        return 0;
    CMapOptionsDlg dialog(TextOfBuffer(text, MAPSPCS_TEXT_SIZE).c_str(), *options, owner ? CWnd::FromHandle(owner) : nullptr);
    const int answer = dialog.DoModal() == IDOK ? 1 : 0;
    // The record is replaced as a whole, and only after OK.
    if (answer)
        *options = dialog.Options();
    return answer;
}
