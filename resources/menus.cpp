// Menus 128 and 129 and accelerator table 128 of the main frame, and menus 130, 137 and 139 of
// the diagram editors.
#include "resources/menus.h"

#include "platform/mdi.h"
#include "platform/menu.h"
#include "resources/basis_commands.h"

#include <string>
#include <vector>

namespace resources {

namespace {

using Item = platform::MenuTemplateItem;

// Command ids of the framework's own commands.
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

Item Sep()
{
    return Item::Separator();
}

std::vector<Item> ViewBars()
{
    return {Item{"&Toolbar", ID_VIEW_TOOLBAR},
            Item{"&Status Bar", ID_VIEW_STATUS_BAR},
            Item{"Project E&xplorer\tAlt+0", 32771},
            Item{"P&alette\tAlt+1", 32860},
            Item{"&Properties Window\tAlt+2", 32950},
            Item{"&Workbook Mode", 32772}};
}

Item HelpMenu()
{
    return Item{"&Help", 0, {Item{"&Contents\t F1", 1027},
                             Item{"&What's New?", 33097},
                             Item{"Show Cost &Basis", 33028},
                             Item{"&Documentation", 33015},
                             Item{"Start Page", 34000},
                             Sep(),
                             Item{"&Training", 33019},
                             Item{"Online Documentation", 33099},
                             Item{"Product &Support on the Web", 33020},
                             Item{"Tarvo Knowledge", 33112},
                             Sep(),
                             Item{"&About...", 1029}}};
}

std::vector<Item> NoDocumentMenu()
{
    return {
        Item{"&File", 0, {Item{"New...\tCtrl+N", 1006},
                          Item{"New Template", 1077},
                          Item{"&Open...\tCtrl+O", 1007},
                          Item{"Open Template", 1076},
                          Sep(),
                          Item{"Recent File", ID_FILE_MRU_FILE1, {}, MF_GRAYED},
                          Sep(),
                          Item{"E&xit", ID_APP_EXIT}}},
        Item{"&View", 0, ViewBars()},
        Item{"&Tools", 0, {Item{"Report &Editor", 32853},
                           Item{"Custom User Attributes", 34102},
                           Item{"&CustomTasks...", 32859},
                           Item{"&Options", 0, {Item{"&Preferences...", 32875}}}}},
        HelpMenu(),
    };
}

Item SpreadsheetViewMenu()
{
    return Item{"Spreadsheet View", 0, {
        Item{"Areas", 33068},
        Item{"Compressors", 0, {Item{"All", 33089}, Item{"Air", 33090},
                                Item{"Gas", 0, {Item{"Centrifugal", 33091}, Item{"Reciprocating", 33092}}}}},
        Item{"Heat Exchangers", 0, {Item{"All", 33066},
                                    Item{"Heat Exchangers", 0, {Item{"All", 33075}, Item{"TEMA", 33076},
                                                                Item{"Sanitary", 33077}, Item{"Air Cooler", 33078},
                                                                Item{"Miscellaneous", 33079}}},
                                    Item{"Reboilers", 33080}}},
        Item{"Pumps", 0, {Item{"All", 33067}, Item{"Gear", 33081}, Item{"Positive Displacement", 33082},
                          Item{"Centrifugal", 0, {Item{"All", 33083}, Item{"Process", 33084},
                                                  Item{"Vertical/Sump", 33085}, Item{"Sanitary/Stock", 33086}}}}},
        Item{"Quoted Items", 0, {Item{"All", 33096}}},
        Item{"Towers", 0, {Item{"All", 33065}, Item{"Single", 33087}, Item{"Double", 33088}, Item{"Multiple", 33095}}},
        Item{"Vessels", 0, {Item{"All", 33064}, Item{"Horizontal", 33069},
                            Item{"Vertical", 0, {Item{"All", 33074}, Item{"Pressure", 33071}, Item{"Storage", 33072},
                                                 Item{"Tile Chest", 33073}}}}},
    }};
}

std::vector<Item> ProjectMenu()
{
    std::vector<Item> view = ViewBars();
    for (Item item : {Sep(),
                      Item{"DVXE Insights", 0, {Item{"View DVXE Insights", 53304}, Item{"Milestones", 53305}}},
                      Item{"&Capital Costs View", 1069},
                      Item{"&Investment Analysis View", 1071},
                      SpreadsheetViewMenu(),
                      Sep(),
                      Item{"&Block Flow Diagram", 32775},
                      Item{"Process &Flow Diagram", 32780},
                      Item{"St&reams List", 32818},
                      Item{"&Error Messages", 33014}})
        view.push_back(item);
    return {
        Item{"&File", 0, {Item{"&New...\tCtrl+N", 1006},
                          Item{"New Template", 1077},
                          Item{"&Open...\tCtrl+O", 1007},
                          Item{"Open Template", 1076},
                          Item{"&Close", 1008},
                          Sep(),
                          Item{"&Save...\tCtrl+S", 1012},
                          Item{"Save &As...", 1013},
                          Item{"Save As Template", 1075},
                          Sep(),
                          Item{"Set Password", 1078},
                          Item{"Change Password", 1079},
                          Item{"Remove Password", 1080},
                          Sep(),
                          Item{"&Import", 32968},
                          Item{"Import SP 3D", 33062},
                          Item{"Import PID Drawing", 33033},
                          Item{"&Export to SPECS File", 1040},
                          Item{"Spreadsheet Import/Export", 33098},
                          Sep(),
                          Item{"&Print...\tCtrl+P", ID_FILE_PRINT},
                          Item{"Print Set&up...", ID_FILE_PRINT_SETUP},
                          Sep(),
                          Item{"Recent File", ID_FILE_MRU_FILE1, {}, MF_GRAYED},
                          Sep(),
                          Item{"E&xit", ID_APP_EXIT}}},
        Item{"&Run", 0, {Item{"&Load Data", 1054},
                         Item{"&Map Items", 32773},
                         Item{"&Evaluate Project", 32952},
                         Item{"&Develop Schedule", 0, {Item{"&Schedule Only", 32953},
                                                       Item{"Schedule and &Cost Reporting", 32965},
                                                       Item{"&View an Existing Schedule", 32966}}},
                         Item{"Risk Analysis", 0, {Item{"Create Input File", 33108}, Item{"Open Input File", 33110},
                                                   Item{"Delete Input File", 33111}, Item{"Run Analysis", 33109}}},
                         Item{"Decision &Tessary", 32972},
                         Item{"Utility Model", 33027},
                         Item{"Display Unit Rate Report", 34101},
                         Item{"Detailed Unit Rate Estimating", 34100},
                         Item{"&Project Scheduler", 33021},
                         Sep(),
                         Item{"S&can for Errors", 32951},
                         Item{"Add Entry for &Reporting Assistant", 32824},
                         Item{"Plinthwork Link", 33063},
                         Item{"Map PID to DVXE", 33030},
                         Item{"Interconnect Piping Lines", 33031},
                         Item{"Map Stream to Lines", 33032},
                         Sep(),
                         Item{"Regenerate &Block Diagram", 32829},
                         Item{"Regenerate Process &Flow Diagram", 32854},
                         Item{"Re-&number", 0, {Item{"Project &Areas", 32955}, Item{"Project &Components", 32956}}},
                         Item{"Merge", 0, {Item{"Merge Project", 33093}, Item{"Merge Areas", 33094}}}}},
        Item{"&View", 0, view},
        Item{"&Tools", 0, {Item{"Report &Editor", 32853},
                           Item{"Open Estimate Plan", 33100},
                           Item{"Custom User Attributes", 34102},
                           Item{"&CustomTasks...", 32859},
                           Item{"&Options", 0, {Item{"View Spreadsheets in E&xcel", 32822},
                                                Item{"&Reporting Assistant...", 32823},
                                                Item{"&Preferences...", 32875}}}}},
        Item{"&Window", 0, {Item{"&New Window", ID_WINDOW_NEW},
                            Item{"&Cascade", ID_WINDOW_CASCADE},
                            Item{"&Tile", ID_WINDOW_TILE_HORZ},
                            Item{"&Arrange Icons", ID_WINDOW_ARRANGE}}},
        HelpMenu(),
    };
}

// The diagram view's editing commands.
Item DiagramEditMenu()
{
    return Item{"&Edit", 0, {Item{"&Undo\tCtrl+Z", 57643},
                             Item{"&Redo", 57644},
                             Sep(),
                             Item{"Cu&t\tCtrl+X", 57635},
                             Item{"&Copy\tCtrl+C", 57634},
                             Item{"&Paste\tCtrl+V", 57637},
                             Item{"&Delete", 57632},
                             Item{"Select &All", 57642}}};
}

// The diagram view's drawing commands: order, grouping, alignment, turning, the grid, the
// palette and the zoom.
Item DiagramArrangeMenu()
{
    return Item{"&Arrange", 0, {
        Item{"Bring to &Front", 53250},
        Item{"Send to &Back", 53251},
        Item{"&Group", 53255},
        Item{"&Ungroup", 53257},
        Sep(),
        Item{"&Align", 0, {Item{"&Centres", 53258},
                           Item{"Centres &Vertically", 53259},
                           Item{"Centres &Horizontally", 53260},
                           Item{"&Tops", 53261},
                           Item{"&Bottoms", 53262},
                           Item{"&Left Sides", 53263},
                           Item{"&Right Sides", 53264},
                           Sep(),
                           Item{"Place Left Of", 53265},
                           Item{"Place Right Of", 53266},
                           Item{"Place Above", 53267},
                           Item{"Place Below", 53268},
                           Sep(),
                           Item{"To &Grid", 53249}}},
        Item{"&Rotate", 0, {Item{"&Left 90\xC2\xB0", 53269},
                            Item{"&Right 90\xC2\xB0", 53272},
                            Item{"Flip &Horizontally", 53271},
                            Item{"Flip &Vertically", 53270}}},
        Sep(),
        Item{"&Grid Visible", 53253},
        Item{"Snap to Gri&d", 53252},
        Item{"S&how Page Bounds", 53254},
        Sep(),
        Item{"&Palette", 53273},
        Item{"&Zoom...", 53299},
    }};
}

// A diagram's menu: the project menu with the diagram's Edit popup after File and its
// Arrange popup after View.
std::vector<Item> DiagramMenu()
{
    std::vector<Item> menu = ProjectMenu();
    menu.insert(menu.begin() + 1, DiagramEditMenu());
    for (auto item = menu.begin(); item != menu.end(); ++item) {
        if (item->text && std::string(item->text) == "&View") {
            menu.insert(item + 1, DiagramArrangeMenu());
            break;
        }
    }
    return menu;
}

// The document templates of the five basis trees.
constexpr UINT kBasisTreeTemplates[] = {7001, 353, 7002, 7003, 7004};

// The basis trees' context menus: one popup each, shown for a right click on a tree item.
void RegisterBasisTreeMenus()
{
    platform::RegisterMenuResource(IDR_CONTRACTORS_MENU,
                                   {Item{"ContextMenu", 0, {Item{"&Add Contractor", ID_ADD_CONTRACTOR},
                                                            Item{"&Link to Constr. Work Force", ID_LINK_CONSTRUCTION_WORKFORCE},
                                                            Item{"Link to &Engg.. Work Force", ID_LINK_ENGINEERING_WORKFORCE},
                                                            Item{"&Edit", ID_CONTRACTOR_EDIT},
                                                            Item{"&Delete", ID_CONTRACTOR_DELETE},
                                                            Item{"&Unlink", ID_CONTRACTOR_UNLINK}}}});
    platform::RegisterMenuResource(IDR_POWER_DISTRIBUTION_MENU,
                                   {Item{"PD Context Menu", 0, {Item{"Add &Transmission Line", ID_ADD_TRANSMISSION_LINE},
                                                                Item{"Add Main &Substation", ID_ADD_MAIN_SUBSTATION},
                                                                Item{"Add &Unit Substation", ID_ADD_UNIT_SUBSTATION},
                                                                Item{"&Link Area", ID_PD_LINK_AREA},
                                                                Item{"Link &Control System", ID_PD_LINK_CONTROL_SYSTEM},
                                                                Item{"&Edit", ID_PD_EDIT},
                                                                Item{"&Delete", ID_PD_DELETE},
                                                                Item{"&Unlink", ID_PD_UNLINK}}}});
    platform::RegisterMenuResource(IDR_PROCESS_CONTROL_MENU,
                                   {Item{"PCContextMenu", 0, {Item{"Add &Operator Center", ID_ADD_OPERATOR_CENTER},
                                                              Item{"Add &Control Center", ID_ADD_CONTROL_CENTER},
                                                              Item{"Add &PLC Center", ID_ADD_PLC_CENTER},
                                                              Item{"Add &SPC Center", ID_ADD_SPC_CENTER},
                                                              Item{"&Link Area", ID_PC_LINK_AREA},
                                                              Item{"&Edit", ID_PC_EDIT},
                                                              Item{"&Delete", ID_PC_DELETE},
                                                              Item{"&Unlink", ID_PC_UNLINK}}}});
    platform::RegisterMenuResource(IDR_CONTRACTS_SCOPE_MENU,
                                   {Item{"CS Context Menu", 0, {Item{"Add &Conset", ID_ADD_CONSET},
                                                                Item{"Link &Area", ID_CONSET_LINK_AREA},
                                                                Item{"Link to Power &Distribution", ID_CONSET_LINK_POWER_DISTRIBUTION},
                                                                Item{"Link to Process &Control", ID_CONSET_LINK_PROCESS_CONTROL},
                                                                Item{"&Delete", ID_CONSET_DELETE},
                                                                Item{"&Edit", ID_CONSET_EDIT},
                                                                Item{"&Unlink", ID_CONSET_UNLINK}}}});
    platform::RegisterMenuResource(IDR_PANEL_BOARD_MENU,
                                   {Item{"PBContextMenu", 0, {Item{"Add Lighting Panel Board", ID_ADD_LIGHTING_PANEL_BOARD},
                                                              Item{"Link Area", ID_PB_LINK_AREA},
                                                              Item{"Edit", ID_PB_EDIT},
                                                              Item{"Delete", ID_PB_DELETE},
                                                              Item{"Unlink", ID_PB_UNLINK}}}});
}

} // namespace

void RegisterProgramMenus()
{
    platform::RegisterMenuResource(IDR_MAINFRAME, NoDocumentMenu());
    platform::RegisterMenuResource(IDR_PROJECT_MENU, ProjectMenu());
    for (UINT diagram : {IDR_BLOCK_DIAGRAM, IDR_PROCESS_FLOW_DIAGRAM, IDR_PLOT_PLAN})
        platform::RegisterMenuResource(diagram, DiagramMenu());
    // A basis tree window belongs to the open project: while it is active the menu bar stays the
    // project's.
    for (UINT basisTree : kBasisTreeTemplates)
        platform::RegisterMenuResource(basisTree, ProjectMenu());
    RegisterBasisTreeMenus();
    platform::RegisterAcceleratorResource(IDR_MAINFRAME, {
        {"Alt+0", 32771}, {"Alt+1", 32860}, {"Alt+2", 32950}, {"Ctrl+Alt+B", 32864},
        {"Ctrl+C", 57634}, {"Ctrl+N", 1006}, {"Ctrl+O", 1007}, {"Ctrl+P", 57607},
        {"Ctrl+S", 1012}, {"Ctrl+Alt+T", 32863}, {"Ctrl+V", 57637}, {"Ctrl+W", 33097},
        {"Alt+Backspace", 57643}, {"Shift+Del", 57635}, {"Esc", 32768}, {"F1", 1027},
        {"F6", 57680}, {"Shift+F6", 57681}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637},
        {"Ctrl+X", 57635}, {"Ctrl+Z", 57643},
    });
}

} // namespace resources
