// The main frame's tool bar and the program's icons (our own drawings, in the XPM form).
#include "resources/menus.h"
#include "resources/product_icons.h"
#include "resources/toolbar_icons.h"

#include "platform/imagelist.h"
#include "platform/toolbar.h"
#include "resources/ole_resource_ids.h"
#include "resources/resource_ids.h"

namespace resources {

namespace {

// Process view: three linked units.
const char* const kProcessIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "b c #3A78C2", "w c #FFFFFF",
    "................",
    ".kkkk...........",
    ".kbbk...........",
    ".kbbkkkkkk......",
    ".kkkk....k......",
    ".........k......",
    "......kkkkk.....",
    "......kbbbk.....",
    "......kbbbkkkk..",
    "......kkkkk..k..",
    ".............k..",
    "...........kkkkk",
    "...........kbbbk",
    "...........kbbbk",
    "...........kkkkk",
    "................",
};

// Project view: a folder.
const char* const kProjectIcon[] = {
    "16 16 4 1", ". c None", "k c #5A4A10", "y c #F2C94C", "d c #D9A82E",
    "................",
    "................",
    ".kkkkk..........",
    ".kyyyyk.........",
    ".kyyyyykkkkkkkk.",
    ".kddddddddddddk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
};

// Basis view: a ruled sheet.
const char* const kBasisIcon[] = {
    "16 16 4 1", ". c None", "k c #404040", "w c #FFFFFF", "g c #4CA35A",
    "................",
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwggggwwkwk...",
    "..kwwwwwwwkkkk..",
    "..kwggggggwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggggggwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggggggwk..",
    "..kwwwwwwwwwwk..",
    "..kwgggggwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
};

} // namespace

// Describes two tool bars to the platform as lists of command ids. No picture is named here: the
// pictures are registered by RegisterProgramIcons, which this function doesn't call, so a program
// that wants both has to call both.
void RegisterProgramToolBars()
{
    // The list order is the order of the buttons, and ID_SEPARATOR may repeat because it marks a
    // gap between groups and not a command. The ids with pictures match the rows of kButtonIcons.
    // ID_LIST_MODE_COMBO closes the bar and has no picture there.
    platform::RegisterToolBarResource(IDR_MAIN_TOOLBAR, {
        ID_PROJECT_NEW, ID_PROJECT_OPEN, ID_PROJECT_SAVE, ID_SEPARATOR,
        ID_FILE_PRINT, ID_SEPARATOR,
        ID_RUN_LOAD_DATA, ID_RUN_MAP_ITEMS, ID_RUN_EVALUATE_PROJECT, ID_SEPARATOR,
        ID_VIEW_CAPITAL_COSTS, ID_VIEW_INVESTMENT_ANALYSIS, ID_SEPARATOR,
        ID_EDIT_CONNECTIVITY, ID_ADD_STREAM, ID_DRAW_DISCONNECTED_STREAM, ID_ZOOM_IN, ID_ZOOM_OUT, ID_PORTS_VISIBLE,
        ID_SEPARATOR,
        ID_WINDOW_COMMAND_1, ID_WINDOW_COMMAND_2, ID_RUN_PLINTHWORK_LINK, ID_RUN_DECISION_TESSARY, ID_RUN_UTILITY_MODEL,
        ID_SEPARATOR,
        ID_LIST_MODE_COMBO,
    });
    // A second, much shorter bar with its own resource id, holding just the three clipboard
    // commands and no separators.
    platform::RegisterToolBarResource(IDR_SRVR_INPLACE, {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE});
}

// Gathers the icon registrations in one call: the three drawings of this file first, then the tool
// bar's and the product's, each from its own function.
void RegisterProgramIcons()
{
    // These three are filed under icon ids (IDI_) of their own, unlike the tool bar pictures,
    // which go under command ids.
    platform::RegisterIconResource(IDI_PROCESS_TAB, kProcessIcon);
    platform::RegisterIconResource(IDI_PROJECT_TAB, kProjectIcon);
    platform::RegisterIconResource(IDI_BASIS_TAB, kBasisIcon);
    RegisterToolBarIcons();
    RegisterProductIcons();
}

} // namespace resources
