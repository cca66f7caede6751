// The selection and mapping dialogs of the spec-mapping library. Each is modal to the
// owner window given first and works on the caller's buffers of the sizes named below.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

constexpr int MAPSPCS_NAME_SIZE = 128;
constexpr int MAPSPCS_TEXT_SIZE = 256;
constexpr int MAPSPCS_LIST_SIZE = 4096;
constexpr int MAPSPCS_REQUEST_SIZE = 6144;

// The block handed to the component selection: five 128-byte texts (a text and the four
// levels of a component class, from the top), the answer the dialog fills in, and the caller's
// value. The rest of the block is the library's.
struct ComponentSelectionRequest
{
    char* texts[5];
    std::int32_t answer;
    std::int32_t value;
    unsigned char rest[MAPSPCS_REQUEST_SIZE - 5 * sizeof(char*) - 2 * sizeof(std::int32_t)];
};
static_assert(sizeof(ComponentSelectionRequest) == MAPSPCS_REQUEST_SIZE);

// The options of a mapping run; every field 32 bits but mapBasis, which is 16 bits and padded.
struct MappingOptionsRecord
{
    std::int32_t userInteraction;
    std::int32_t reserved1;
    std::int32_t mapAndSelect;
    std::int32_t mappingScope;
    std::int32_t reviewSizingSelection;
    std::int32_t autoStreamToLine;
    std::int16_t mapBasis;
    std::int16_t padding;
    std::int32_t reserved2;
    std::int32_t mapAndEvaluate;
    std::int32_t reserved3;
};
static_assert(sizeof(MappingOptionsRecord) == 40);

// Fills the request's texts and its answer (1 OK, 0 Cancel); answers the same.
int mapspcs_dlgs_component_select(HWND owner, ComponentSelectionRequest* request, int flags);
// Picks value (128) from list (4096, "\n"-separated) under title (128).
int mapspc_dlg_list_select(HWND owner, char* title, char* list, char* value);
// Edits the mapping options and the text (256); 1 OK, 0 Cancel.
int mapspcs_map_function(HWND owner, char* text, MappingOptionsRecord* options);
