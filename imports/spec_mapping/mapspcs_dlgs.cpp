#include "imports/spec_mapping/mapspcs_dlgs.h"

#include "imports/dialogs/standin_dialog.h"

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
    CStandInDialog d("mapspcs_map_function", "Mapping");
    d.AddText("text", text, MAPSPCS_TEXT_SIZE);
    int mapBasis = options->mapBasis;
    struct { const char* key; std::int32_t* field; } const numbers[] = {
        {"user interaction", &options->userInteraction},
        {"map and select", &options->mapAndSelect},
        {"mapping scope", &options->mappingScope},
        {"review sizing selection", &options->reviewSizingSelection},
        {"automatic stream-to-line mapping", &options->autoStreamToLine},
        {"map and evaluate", &options->mapAndEvaluate},
    };
    int values[6];
    for (int i = 0; i < 6; ++i) {
        values[i] = *numbers[i].field;
        d.AddNumber(numbers[i].key, &values[i]);
    }
    d.AddNumber("map basis", &mapBasis);
    const int answer = d.Run(owner);
    for (int i = 0; i < 6; ++i)
        *numbers[i].field = values[i];
    options->mapBasis = static_cast<std::int16_t>(mapBasis);
    return answer;
}
