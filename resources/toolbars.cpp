// Tool bar 232 of the main frame and the program's icons (our own drawings, in the XPM form).
#include "resources/menus.h"
#include "resources/product_icons.h"
#include "resources/toolbar_icons.h"

#include "platform/imagelist.h"
#include "platform/toolbar.h"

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

void RegisterProgramToolBars()
{
    platform::RegisterToolBarResource(IDR_MAIN_TOOLBAR, {
        1006, 1007, 1012, ID_SEPARATOR, 57607, ID_SEPARATOR, 1054, 32773, 32952, ID_SEPARATOR, 1069, 1071,
        ID_SEPARATOR, 32844, 32825, 32828, 32841, 32842, 32788, ID_SEPARATOR, 32801, 32802, 33063, 32972, 33027,
        ID_SEPARATOR, 120,
    });
}

void RegisterProgramIcons()
{
    platform::RegisterIconResource(IDI_PROCESS_TAB, kProcessIcon);
    platform::RegisterIconResource(IDI_PROJECT_TAB, kProjectIcon);
    platform::RegisterIconResource(IDI_BASIS_TAB, kBasisIcon);
    RegisterToolBarIcons();
    RegisterProductIcons();
}

} // namespace resources
