// The 16 by 16 icons of the main tool bar's buttons, our own drawings in the XPM form,
// registered under the command id of their button so the tool bar finds them.
#include "resources/toolbar_icons.h"

#include "platform/imagelist.h"
#include "resources/resource_ids.h"

namespace resources {

namespace {

// New project: a blank sheet with a star.
const char* const kNewIcon[] = {
    "16 16 5 1", ". c None", "k c #303030", "w c #FFFFFF", "y c #F2C94C", "o c #B8862B",
    ".............o..",
    "............oyo.",
    ".kkkkkkkk..oyyyo",
    ".kwwwwwwkk..oyo.",
    ".kwwwwwwkwk.o.o.",
    ".kwwwwwwkkkk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwwwwwk....",
    ".kkkkkkkkkkk....",
    "................",
};

// Open: an opened folder.
const char* const kOpenIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "y c #F2C94C", "o c #B8862B",
    "................",
    "................",
    ".kkkk...........",
    "kyyyyk..........",
    "kyyyyykkkkkkk...",
    "kyyyyyyyyyyyk...",
    "kyyyyyyyyyyyk...",
    "kyykkkkkkkkkkkkk",
    "kyykoooooooooook",
    "kykoooooooooook.",
    "kykooooooooooko.",
    "kkooooooooooook.",
    "kkoooooooooook..",
    "kkkkkkkkkkkkk...",
    "................",
    "................",
};

// Save: a disk.
const char* const kSaveIcon[] = {
    "16 16 6 1", ". c None", "k c #303030", "b c #3A78C2", "w c #FFFFFF", "l c #C8C8C8", "d c #707070",
    "................",
    ".kkkkkkkkkkkkk..",
    ".kbwwwwwwwwwbkk.",
    ".kbwdddddddwbbk.",
    ".kbwwwwwwwwwbbk.",
    ".kbwdddddddwbbk.",
    ".kbwwwwwwwwwbbk.",
    ".kbbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbk.",
    ".kbblllllllllbk.",
    ".kbbllkkllllbbk.",
    ".kbbllkkllllbbk.",
    ".kbbllkkllllbbk.",
    ".kbblllllllllbk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// Print: a printer with a sheet.
const char* const kPrintIcon[] = {
    "16 16 6 1", ". c None", "k c #303030", "w c #FFFFFF", "l c #C8C8C8", "d c #707070", "g c #3E9B4F",
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwddddwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kllllllllllllk.",
    ".kllllllllllggk.",
    ".kllllllllllllk.",
    ".kddddddddddddk.",
    ".kkkkkkkkkkkkkk.",
    "...kwwwwwwwwk...",
    "...kwddddddwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
};

// Load data: an arrow down into a data store.
const char* const kLoadDataIcon[] = {
    "16 16 5 1", ". c None", "k c #303030", "g c #3E9B4F", "c c #A9CBF0", "b c #3A78C2",
    "......kggk......",
    "......kggk......",
    "......kggk......",
    "...kkkkggkkkk...",
    "....kggggggk....",
    ".....kggggk.....",
    "......kggk......",
    ".......kk.......",
    "..kkkkkkkkkkkk..",
    "..kcccccccccck..",
    "..kkkkkkkkkkkk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kkkkkkkkkkkk..",
    "..kbbbbbbbbbbk..",
    "...kkkkkkkkkk...",
};

// Map items: entries of one list linked to entries of another.
const char* const kMapItemsIcon[] = {
    "16 16 5 1", ". c None", "k c #303030", "b c #3A78C2", "g c #3E9B4F", "d c #707070",
    "................",
    "kkkk......d.kkkk",
    "kbbkddddddddkggk",
    "kkkk......d.kkkk",
    "................",
    "................",
    "kkkk......d.kkkk",
    "kbbkddddddddkggk",
    "kkkk......d.kkkk",
    "................",
    "................",
    "kkkk......d.kkkk",
    "kbbkddddddddkggk",
    "kkkk......d.kkkk",
    "................",
    "................",
};

// Evaluate project: a calculator.
const char* const kEvaluateIcon[] = {
    "16 16 6 1", ". c None", "k c #303030", "d c #707070", "g c #3E9B4F", "w c #FFFFFF", "r c #C8463C",
    "................",
    "..kkkkkkkkkkk...",
    "..kdddddddddk...",
    "..kdgggggggdk...",
    "..kdgggggggdk...",
    "..kdddddddddk...",
    "..kdwwdwwdrrk...",
    "..kdddddddddk...",
    "..kdwwdwwdrrk...",
    "..kdddddddddk...",
    "..kdwwdwwdrrk...",
    "..kdddddddddk...",
    "..kdwwdwwdrrk...",
    "..kdddddddddk...",
    "..kkkkkkkkkkk...",
    "................",
};

// Capital costs view: a sheet with a currency sign.
const char* const kCapitalCostsIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "w c #FFFFFF", "g c #3E9B4F",
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwkwk...",
    "..kwwwwwwwkkkk..",
    "..kwwwwgwwwwwk..",
    "..kwwwggggwwwk..",
    "..kwwgwgwwwwwk..",
    "..kwwgwgwwwwwk..",
    "..kwwwgggwwwwk..",
    "..kwwwwgwgwwwk..",
    "..kwwwwgwgwwwk..",
    "..kwwggggwwwwk..",
    "..kwwwwgwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
};

// Investment analysis view: a rising bar chart.
const char* const kInvestmentIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "g c #3E9B4F", "b c #3A78C2",
    "................",
    ".k..........gg..",
    ".k..........gg..",
    ".k..........gg..",
    ".k.......bb.gg..",
    ".k.......bb.gg..",
    ".k.......bb.gg..",
    ".k....gg.bb.gg..",
    ".k....gg.bb.gg..",
    ".k....gg.bb.gg..",
    ".k.bb.gg.bb.gg..",
    ".k.bb.gg.bb.gg..",
    ".k.bb.gg.bb.gg..",
    ".k.bb.gg.bb.gg..",
    ".kkkkkkkkkkkkkkk",
    "................",
};

// Edit connectivity: two blocks joined by a line with a handle.
const char* const kEditConnectivityIcon[] = {
    "16 16 5 1", ". c None", "k c #303030", "b c #3A78C2", "d c #707070", "r c #C8463C",
    "................",
    ".kkkkk..........",
    ".kbbbk..........",
    ".kbbbkddddddd...",
    ".kbbbk......d...",
    ".kkkkk......d...",
    "............d...",
    "...........rrr..",
    "...........rrr..",
    "............d...",
    "..........kkkkk.",
    "..........kbbbk.",
    "..........kbbbk.",
    "..........kbbbk.",
    "..........kkkkk.",
    "................",
};

// Add stream: a flow arrow with a plus.
const char* const kAddStreamIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "b c #3A78C2", "g c #3E9B4F",
    ".............g..",
    ".............g..",
    "...........ggggg",
    ".............g..",
    ".............g..",
    "................",
    "................",
    "..........k.....",
    "..........kk....",
    ".kkkkkkkkkkbk...",
    ".kbbbbbbbbbbbk..",
    ".kkkkkkkkkkbk...",
    "..........kk....",
    "..........k.....",
    "................",
    "................",
};

// Draw disconnected stream: a dashed flow arrow with a loose end.
const char* const kDrawStreamIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "b c #3A78C2", "r c #C8463C",
    "................",
    "................",
    "................",
    "................",
    "...........k....",
    "...........kk...",
    "...........kbk..",
    ".rr.bbb.bbbbbbk.",
    ".rr.bbb.bbbbbbk.",
    "...........kbk..",
    "...........kk...",
    "...........k....",
    "................",
    "................",
    "................",
    "................",
};

// Zoom in: a magnifier with a plus.
const char* const kZoomInIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "c c #A9CBF0", "d c #707070",
    "................",
    "...kkkkk........",
    "..kcccccck......",
    ".kccckccck......",
    ".kccckccck......",
    ".kckkkkkck......",
    ".kccckccck......",
    ".kccckccck......",
    "..kcccccck......",
    "...kkkkkkdd.....",
    ".........ddd....",
    "..........ddd...",
    "...........ddd..",
    "............dd..",
    "................",
    "................",
};

// Zoom out: a magnifier with a minus.
const char* const kZoomOutIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "c c #A9CBF0", "d c #707070",
    "................",
    "...kkkkk........",
    "..kcccccck......",
    ".kccccccck......",
    ".kccccccck......",
    ".kckkkkkck......",
    ".kccccccck......",
    ".kccccccck......",
    "..kcccccck......",
    "...kkkkkkdd.....",
    ".........ddd....",
    "..........ddd...",
    "...........ddd..",
    "............dd..",
    "................",
    "................",
};

// Ports visible: a unit with its connection points.
const char* const kPortsIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "b c #3A78C2", "r c #C8463C",
    "................",
    "................",
    ".......rr.......",
    "..kkkkkkkkkkkk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "rrkbbbbbbbbbbkrr",
    "rrkbbbbbbbbbbkrr",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kkkkkkkkkkkk..",
    ".......rr.......",
    "................",
    "................",
};

// A command of the active window: a window with a pointer.
const char* const kPointerWindowIcon[] = {
    "16 16 5 1", ". c None", "k c #303030", "b c #3A78C2", "w c #FFFFFF", "d c #707070",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kbbbbbbbbbbbbk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwwkwwwwwwwwk.",
    ".kwwwkkwwwwwwwk.",
    ".kwwwkdkwwwwwwk.",
    ".kwwwkddkwwwwwk.",
    ".kwwwkdddkwwwwk.",
    ".kwwwkddkkkwwwk.",
    ".kwwwkkwkwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// A command of the active window: two windows.
const char* const kTwoWindowsIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "b c #3A78C2", "w c #FFFFFF",
    "................",
    ".kkkkkkkkkk.....",
    ".kbbbbbbbbk.....",
    ".kkkkkkkkkk.....",
    ".kwwwwwwwwk.....",
    ".kwwwkkkkkkkkkk.",
    ".kwwwkbbbbbbbbk.",
    ".kwwwkkkkkkkkkk.",
    ".kwwwkwwwwwwwwk.",
    ".kkkkkwwwwwwwwk.",
    ".....kwwwwwwwwk.",
    ".....kwwwwwwwwk.",
    ".....kwwwwwwwwk.",
    ".....kkkkkkkkkk.",
    "................",
    "................",
};

// Plinthwork link: two chain links.
const char* const kPlinthworkIcon[] = {
    "16 16 4 1", ". c None", "k c #303030", "d c #707070", "l c #C8C8C8",
    "................",
    "................",
    "................",
    "................",
    "..kkkkkk........",
    ".kllllllk.......",
    "kllkkkklkkkkk...",
    "klk....kllllllk.",
    "klk....klkkkklk.",
    "kllkkkklk....klk",
    ".kllllllk....klk",
    "..kkkkkkkkkkkllk",
    "........kllllllk",
    ".........kkkkkk.",
    "................",
    "................",
};

// Decision analysis: a decision tree.
const char* const kDecisionIcon[] = {
    "16 16 6 1", ". c None", "k c #303030", "y c #F2C94C", "g c #3E9B4F", "r c #C8463C", "d c #707070",
    "................",
    "................",
    "...........kgk..",
    "..........dkkk..",
    ".........d......",
    "...kk...d.......",
    "..kyyk.d........",
    ".kyyyykddddkrk..",
    ".kyyyyk....kkk..",
    "..kyyk.d........",
    "...kk...d.......",
    ".........d......",
    "..........dkkk..",
    "...........kgk..",
    "................",
    "................",
};

// Utility model: a lightning bolt.
const char* const kUtilityIcon[] = {
    "16 16 3 1", ". c None", "k c #303030", "y c #F2C94C",
    "................",
    ".........kkkkk..",
    "........kyyyk...",
    ".......kyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyyykkkk...",
    "...kyyyyyyyyk...",
    "...kkkkyyyyk....",
    ".....kyyyyk.....",
    "....kyyyk.......",
    "...kyyk.........",
    "..kyk...........",
    "..kk............",
    "................",
    "................",
};

// One row of the icon table: it ties a tool bar command to the picture registered for it. Both
// members are plain values, a number and a pointer, so the whole table can be built as a constant
// and needs no construction or release at run time. The struct owns nothing. It refers to drawings
// defined above as constant arrays, which live as long as the program, so a row's pointer can't
// dangle. A picture built in a local array would break that rule.
struct ButtonIcon
{
    // The command id does double duty: the button sends it as its command, and the picture is
    // registered under the same number as an icon resource. For that reason the rows use the ID_
    // constants from resource_ids.h rather than icon ids of their own. The two must stay the same
    // number. If a button gets another command constant in the tool bar list, its row here has to
    // change too, or the picture stays filed under the old id.
    UINT commandId;
    // Points to the first string of an XPM drawing. The array's length is lost here, so only the
    // drawing's own first string tells how many strings follow. It gives width, height, number of
    // colours and characters per pixel. For kNewIcon, "16 16 5 1" means 5 colour strings and then
    // 16 rows of 16 characters, 1 + 5 + 16 = 22 strings. For kUtilityIcon, with 3 colours, it is
    // 20. A colour or row added without correcting the header makes a reader take colours for
    // pixels or run past the array.
    const char* const* xpm;
};

// The rows follow the order of the buttons in RegisterProgramToolBars, which makes the two lists
// easy to compare, but the order carries no meaning: each row names its own id, so moving a row
// can't give a button another's picture. A new picture button needs an entry in both places, the
// bar's list for the button and this table for its drawing. The separators and ID_LIST_MODE_COMBO
// of that list have no row here. Each id stands in one row only, so no registration made from this
// table competes with another one from it.
constexpr ButtonIcon kButtonIcons[] = {
    {ID_PROJECT_NEW, kNewIcon},
    {ID_PROJECT_OPEN, kOpenIcon},
    {ID_PROJECT_SAVE, kSaveIcon},
    {ID_FILE_PRINT, kPrintIcon},
    {ID_RUN_LOAD_DATA, kLoadDataIcon},
    {ID_RUN_MAP_ITEMS, kMapItemsIcon},
    {ID_RUN_EVALUATE_PROJECT, kEvaluateIcon},
    {ID_VIEW_CAPITAL_COSTS, kCapitalCostsIcon},
    {ID_VIEW_INVESTMENT_ANALYSIS, kInvestmentIcon},
    {ID_EDIT_CONNECTIVITY, kEditConnectivityIcon},
    {ID_ADD_STREAM, kAddStreamIcon},
    {ID_DRAW_DISCONNECTED_STREAM, kDrawStreamIcon},
    {ID_ZOOM_IN, kZoomInIcon},
    {ID_ZOOM_OUT, kZoomOutIcon},
    {ID_PORTS_VISIBLE, kPortsIcon},
    {ID_WINDOW_COMMAND_1, kPointerWindowIcon},
    {ID_WINDOW_COMMAND_2, kTwoWindowsIcon},
    {ID_RUN_PLINTHWORK_LINK, kPlinthworkIcon},
    {ID_RUN_DECISION_TESSARY, kDecisionIcon},
    {ID_RUN_UTILITY_MODEL, kUtilityIcon},
};

} // namespace

// Walks kButtonIcons and hands each row to the platform's icon registry, so adding a picture means
// adding a drawing and a row, with no change here. RegisterProgramIcons calls this along with the
// tab and product icons, so code that goes through that function needs no separate call. The
// function takes no arguments, returns nothing and reports no failure of its own. It deals with
// pictures only: the buttons and their order come from RegisterProgramToolBars.
void RegisterToolBarIcons()
{
    // The loop takes its length from the array itself, so no count has to be kept in step with the
    // table. The first row, for example, registers kNewIcon under ID_PROJECT_NEW, the same
    // constant that opens the main tool bar's list. What is passed on is the address of the
    // drawing, not a copy made here, which works because the drawings are constants of the program
    // and not locals of this function.
    for (const ButtonIcon& icon : kButtonIcons)
        platform::RegisterIconResource(icon.commandId, icon.xpm);
}

} // namespace resources
