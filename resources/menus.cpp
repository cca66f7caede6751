// The main frame's menus, its accelerator table, the diagram editors' menus and the basis trees'
// context menus.
#include "resources/menus.h"

#include "platform/mdi.h"
#include "platform/menu.h"
#include "resources/resource_ids.h"

#include <string>
#include <vector>

namespace resources {

namespace {

using Item = platform::MenuTemplateItem;

// Shorthand for the nested lists below. It answers an Item like the other entries, so it can also
// stand in the braced lists that the loops run over, where the elements must all have one type.
Item Sep()
{
    return Item::Separator();
}

// The start of the View popup, shared by the menu without a document and the project menu. Each
// call builds a new vector, so ProjectMenu can append to its own without changing the other menu.
std::vector<Item> ViewBars()
{
    // The ampersand marks the letter that picks the entry from the keyboard. The text after the
    // tab only displays a shortcut; the key itself works through the accelerator table in
    // RegisterProgramMenus. A changed shortcut therefore needs both places changed, as with Alt+0
    // for the Project Explorer.
    return {Item{"&Toolbar", ID_VIEW_TOOLBAR},
            Item{"&Status Bar", ID_VIEW_STATUS_BAR},
            Item{"Project E&xplorer\tAlt+0", ID_VIEW_PROJECT_EXPLORER},
            Item{"P&alette\tAlt+1", ID_VIEW_PALETTE},
            Item{"&Properties Window\tAlt+2", ID_VIEW_PROPERTIES_WINDOW},
            Item{"&Workbook Mode", ID_WINDOW_WORKBOOKMODE}};
}

// Closes both menu bars, and through ProjectMenu those of the diagrams too. An entry added here
// appears in all of them.
Item HelpMenu()
{
    return Item{"&Help", 0, {Item{"&Contents\t F1", ID_HELP_CONTENTS},
                             Item{"&What's New?", ID_HELP_WHATS_NEW},
                             Item{"Show Cost &Basis", ID_HELP_SHOW_COST_BASIS},
                             Item{"&Documentation", ID_HELP_DOCUMENTATION},
                             Item{"Start Page", ID_HELP_START_PAGE},
                             Sep(),
                             Item{"&Training", ID_HELP_TRAINING},
                             Item{"Online Documentation", ID_HELP_ONLINE_DOCUMENTATION},
                             Item{"Product &Support on the Web", ID_HELP_PRODUCT_SUPPORT},
                             Item{"Tarvo Knowledge", ID_HELP_TARVO_KNOWLEDGE},
                             Sep(),
                             Item{"&About...", ID_HELP_ABOUT}}};
}

// The short menu bar registered for the main frame itself. It leaves out what needs an open
// project, such as Save, Run and the diagram views.
std::vector<Item> NoDocumentMenu()
{
    // The recent file entry is a greyed placeholder. In MFC the recent file list finds its place
    // in the menu by ID_FILE_MRU_FILE1 and puts the file names there. The empty braces before
    // MF_GRAYED stand for the list of children, which comes before the flags.
    return {
        Item{"&File", 0, {Item{"New...\tCtrl+N", ID_PROJECT_NEW},
                          Item{"New Template", ID_PROJECT_NEW_TEMPLATE},
                          Item{"&Open...\tCtrl+O", ID_PROJECT_OPEN},
                          Item{"Open Template", ID_PROJECT_OPEN_TEMPLATE},
                          Sep(),
                          Item{"Recent File", ID_FILE_MRU_FILE1, {}, MF_GRAYED},
                          Sep(),
                          Item{"E&xit", ID_APP_EXIT}}},
        Item{"&View", 0, ViewBars()},
        Item{"&Tools", 0, {Item{"Report &Editor", ID_TOOLS_REPORT_EDITOR},
                           Item{"Custom User Attributes", ID_TOOLS_CUSTOM_USER_ATTRIBUTES},
                           Item{"&CustomTasks...", ID_TOOLS_CUSTOM_TASKS},
                           Item{"&Options", 0, {Item{"&Preferences...", ID_OPTIONS_PREFERENCES}}}}},
        HelpMenu(),
    };
}

// A tree of popups up to three levels deep. An entry with children carries the id 0 and only opens
// its popup; an entry without children carries the command that is sent.
Item SpreadsheetViewMenu()
{
    // Labels repeat and only the ids tell the entries apart. Under Heat Exchangers the first "All"
    // covers exchangers and reboilers together, while the "All" one level deeper covers the
    // exchangers alone. "Centrifugal" is a command under Gas but a popup under Pumps.
    return Item{"Spreadsheet View", 0, {
        Item{"Areas", ID_SHEET_AREAS},
        Item{"Compressors", 0, {
            Item{"All", ID_SHEET_COMPRESSORS_ALL},
            Item{"Air", ID_SHEET_COMPRESSORS_AIR},
            Item{"Gas", 0, {Item{"Centrifugal", ID_SHEET_GAS_COMPRESSORS_CENTRIFUGAL},
                            Item{"Reciprocating", ID_SHEET_GAS_COMPRESSORS_RECIPROCATING}}}}},
        Item{"Heat Exchangers", 0, {
            Item{"All", ID_SHEET_EXCHANGERS_AND_REBOILERS_ALL},
            Item{"Heat Exchangers", 0, {Item{"All", ID_SHEET_HEAT_EXCHANGERS_ALL},
                                        Item{"TEMA", ID_SHEET_HEAT_EXCHANGERS_TEMA},
                                        Item{"Sanitary", ID_SHEET_HEAT_EXCHANGERS_SANITARY},
                                        Item{"Air Cooler", ID_SHEET_HEAT_EXCHANGERS_AIR_COOLER},
                                        Item{"Miscellaneous", ID_SHEET_HEAT_EXCHANGERS_MISCELLANEOUS}}},
            Item{"Reboilers", ID_SHEET_REBOILERS}}},
        Item{"Pumps", 0, {
            Item{"All", ID_SHEET_PUMPS_ALL},
            Item{"Gear", ID_SHEET_PUMPS_GEAR},
            Item{"Positive Displacement", ID_SHEET_PUMPS_POSITIVE_DISPLACEMENT},
            Item{"Centrifugal", 0, {Item{"All", ID_SHEET_CENTRIFUGAL_PUMPS_ALL},
                                    Item{"Process", ID_SHEET_CENTRIFUGAL_PUMPS_PROCESS},
                                    Item{"Vertical/Sump", ID_SHEET_CENTRIFUGAL_PUMPS_VERTICAL_SUMP},
                                    Item{"Sanitary/Stock", ID_SHEET_CENTRIFUGAL_PUMPS_SANITARY_STOCK}}}}},
        Item{"Quoted Items", 0, {Item{"All", ID_SHEET_QUOTED_ITEMS_ALL}}},
        Item{"Towers", 0, {
            Item{"All", ID_SHEET_TOWERS_ALL},
            Item{"Single", ID_SHEET_TOWERS_SINGLE},
            Item{"Double", ID_SHEET_TOWERS_DOUBLE},
            Item{"Multiple", ID_SHEET_TOWERS_MULTIPLE}}},
        Item{"Vessels", 0, {
            Item{"All", ID_SHEET_VESSELS_ALL},
            Item{"Horizontal", ID_SHEET_VESSELS_HORIZONTAL},
            Item{"Vertical", 0, {Item{"All", ID_SHEET_VERTICAL_VESSELS_ALL},
                                 Item{"Pressure", ID_SHEET_VERTICAL_VESSELS_PRESSURE},
                                 Item{"Storage", ID_SHEET_VERTICAL_VESSELS_STORAGE},
                                 Item{"Tile Chest", ID_SHEET_VERTICAL_VESSELS_TILE_CHEST}}}}},
    }};
}

// The base of each menu bar that belongs to an open project. The diagram menus are made by
// changing its result, and they find their places by the position of File and by the exact text
// "&View". Renaming or moving these popups affects the functions below as well.
std::vector<Item> ProjectMenu()
{
    // Starts with the six shared entries. The loop appends thirteen more, counting the two
    // separators, so the popup ends up with nineteen.
    std::vector<Item> view = ViewBars();
    // The elements of a braced list are constant, so each is copied into the popup and cannot be
    // moved. The doubled ampersand in "P&&ID Diagram" shows as a single one, since a lone
    // ampersand would only underline the next letter.
    for (Item item : {Sep(),
                      Item{"DVXE Insights", 0, {Item{"View DVXE Insights", ID_VIEW_DVXE_INSIGHTS},
                                                Item{"Milestones", ID_VIEW_MILESTONES}}},
                      Item{"&Capital Costs View", ID_VIEW_CAPITAL_COSTS},
                      Item{"&Investment Analysis View", ID_VIEW_INVESTMENT_ANALYSIS},
                      SpreadsheetViewMenu(),
                      Sep(),
                      Item{"&Block Flow Diagram", ID_VIEW_BLOCK_FLOW_DIAGRAM},
                      Item{"Process &Flow Diagram", ID_VIEW_PROCESS_FLOW_DIAGRAM},
                      Item{"P&&ID Diagram", ID_VIEW_PID_DIAGRAM},
                      Item{"PFD VELMAR &Mode", ID_PFD_VELMAR_MODE},
                      Item{"St&reams List", ID_VIEW_STREAMS_LIST},
                      Item{"&Error Messages", ID_VIEW_ERROR_MESSAGES},
                      Item{"&Plot Plan", ID_VIEW_PLOT_PLAN}})
        view.push_back(item);
    // The order is File, Run, View, Tools, Window, Help. File has to stay first, because
    // DiagramMenu inserts its Edit popup at position 1. There is no Edit popup here: a window that
    // is not a diagram gets none from this menu.
    return {
        Item{"&File", 0, {Item{"&New...\tCtrl+N", ID_PROJECT_NEW},
                          Item{"New Template", ID_PROJECT_NEW_TEMPLATE},
                          Item{"&Open...\tCtrl+O", ID_PROJECT_OPEN},
                          Item{"Open Template", ID_PROJECT_OPEN_TEMPLATE},
                          Item{"&Close", ID_PROJECT_CLOSE},
                          Sep(),
                          Item{"&Save...\tCtrl+S", ID_PROJECT_SAVE},
                          Item{"Save &As...", ID_PROJECT_SAVE_AS},
                          Item{"Save As Template", ID_PROJECT_SAVE_AS_TEMPLATE},
                          Sep(),
                          Item{"Set Password", ID_PROJECT_SET_PASSWORD},
                          Item{"Change Password", ID_PROJECT_CHANGE_PASSWORD},
                          Item{"Remove Password", ID_PROJECT_REMOVE_PASSWORD},
                          Sep(),
                          Item{"&Import", ID_FILE_IMPORT},
                          Item{"Import SP 3D", ID_FILE_IMPORT_SP3D},
                          Item{"Import PID Drawing", ID_FILE_IMPORT_PID_DRAWING},
                          Item{"&Export to SPECS File", ID_FILE_EXPORT_SPECS},
                          Item{"Spreadsheet Import/Export", ID_FILE_SPREADSHEET_IMPORT_EXPORT},
                          Sep(),
                          Item{"&Print...\tCtrl+P", ID_FILE_PRINT},
                          Item{"Print Set&up...", ID_FILE_PRINT_SETUP},
                          Sep(),
                          Item{"Recent File", ID_FILE_MRU_FILE1, {}, MF_GRAYED},
                          Sep(),
                          Item{"E&xit", ID_APP_EXIT}}},
        Item{"&Run", 0, {Item{"&Load Data", ID_RUN_LOAD_DATA},
                         Item{"&Map Items", ID_RUN_MAP_ITEMS},
                         Item{"&Evaluate Project", ID_RUN_EVALUATE_PROJECT},
                         Item{"&Develop Schedule", 0, {
                             Item{"&Schedule Only", ID_RUN_SCHEDULE_ONLY},
                             Item{"Schedule and &Cost Reporting", ID_RUN_SCHEDULE_AND_COST_REPORTING},
                             Item{"&View an Existing Schedule", ID_RUN_VIEW_SCHEDULE}}},
                         Item{"Risk Analysis", 0, {Item{"Create Input File", ID_RISK_CREATE_INPUT_FILE},
                                                   Item{"Open Input File", ID_RISK_OPEN_INPUT_FILE},
                                                   Item{"Delete Input File", ID_RISK_DELETE_INPUT_FILE},
                                                   Item{"Run Analysis", ID_RISK_RUN_ANALYSIS}}},
                         Item{"Decision &Tessary", ID_RUN_DECISION_TESSARY},
                         Item{"Utility Model", ID_RUN_UTILITY_MODEL},
                         Item{"Display Unit Rate Report", ID_RUN_DISPLAY_UNIT_RATE_REPORT},
                         Item{"Detailed Unit Rate Estimating", ID_RUN_DETAILED_UNIT_RATE_ESTIMATING},
                         Item{"&Project Scheduler", ID_RUN_PROJECT_SCHEDULER},
                         Sep(),
                         Item{"S&can for Errors", ID_RUN_SCAN_FOR_ERRORS},
                         Item{"Add Entry for &Reporting Assistant", ID_RUN_REPORTING_ASSISTANT_ENTRY},
                         Item{"Plinthwork Link", ID_RUN_PLINTHWORK_LINK},
                         Item{"Map PID to DVXE", ID_RUN_MAP_PID_TO_DVXE},
                         Item{"Interconnect Piping Lines", ID_RUN_INTERCONNECT_PIPING_LINES},
                         Item{"Map Stream to Lines", ID_RUN_MAP_STREAM_TO_LINES},
                         Sep(),
                         Item{"Regenerate &Block Diagram", ID_RUN_REGENERATE_BLOCK_DIAGRAM},
                         Item{"Regenerate Process &Flow Diagram", ID_RUN_REGENERATE_PFD},
                         Item{"Re-&number", 0, {Item{"Project &Areas", ID_RENUMBER_PROJECT_AREAS},
                                                Item{"Project &Components", ID_RENUMBER_PROJECT_COMPONENTS}}},
                         Item{"Merge", 0, {Item{"Merge Project", ID_MERGE_PROJECT},
                                           Item{"Merge Areas", ID_MERGE_AREAS}}}}},
        Item{"&View", 0, view},
        Item{"&Tools", 0, {Item{"Report &Editor", ID_TOOLS_REPORT_EDITOR},
                           Item{"Open Estimate Plan", ID_TOOLS_OPEN_ESTIMATE_PLAN},
                           Item{"Custom User Attributes", ID_TOOLS_CUSTOM_USER_ATTRIBUTES},
                           Item{"&CustomTasks...", ID_TOOLS_CUSTOM_TASKS},
                           Item{"&Options", 0, {Item{"View Spreadsheets in E&xcel", ID_OPTIONS_SPREADSHEETS_IN_EXCEL},
                                                Item{"&Reporting Assistant...", ID_OPTIONS_REPORTING_ASSISTANT},
                                                Item{"&Preferences...", ID_OPTIONS_PREFERENCES}}}}},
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
    // BlockDiagramMenu finds this popup by the text "&Edit" and appends to its end. The labels
    // show one shortcut for a command, but the accelerator table has a second for some: Undo also
    // answers to Alt+Backspace and Cut to Shift+Del.
    return Item{"&Edit", 0, {Item{"&Undo\tCtrl+Z", ID_EDIT_UNDO},
                             Item{"&Redo", ID_EDIT_REDO},
                             Sep(),
                             Item{"Cu&t\tCtrl+X", ID_EDIT_CUT},
                             Item{"&Copy\tCtrl+C", ID_EDIT_COPY},
                             Item{"&Paste\tCtrl+V", ID_EDIT_PASTE},
                             Item{"&Delete", ID_EDIT_CLEAR},
                             Item{"Select &All", ID_EDIT_SELECT_ALL},
                             Sep(),
                             Item{"Insert &Bitmap...", ID_DIAGRAM_INSERT_BITMAP}}};
}

// The diagram view's drawing commands: order, grouping, alignment, turning, the grid, the
// palette and the zoom.
Item DiagramArrangeMenu()
{
    // The block, process flow and plot plan menus look for the text "&Arrange" and append their
    // own entries after Zoom, so the text must match theirs exactly. The bytes C2 B0 in the Rotate
    // entries are the degree sign in UTF-8. A hex escape takes in every hex digit that follows it,
    // so text placed directly after the sign must not begin with one.
    return Item{"&Arrange", 0, {
        Item{"Bring to &Front", ID_DIAGRAM_BRING_TO_FRONT},
        Item{"Send to &Back", ID_DIAGRAM_SEND_TO_BACK},
        Item{"&Group", ID_DIAGRAM_GROUP},
        Item{"&Ungroup", ID_DIAGRAM_UNGROUP},
        Sep(),
        Item{"&Align", 0, {Item{"&Centres", ID_DIAGRAM_ALIGN_CENTRES},
                           Item{"Centres &Vertically", ID_DIAGRAM_ALIGN_CENTRES_VERTICALLY},
                           Item{"Centres &Horizontally", ID_DIAGRAM_ALIGN_CENTRES_HORIZONTALLY},
                           Item{"&Tops", ID_DIAGRAM_ALIGN_TOPS},
                           Item{"&Bottoms", ID_DIAGRAM_ALIGN_BOTTOMS},
                           Item{"&Left Sides", ID_DIAGRAM_ALIGN_LEFT_SIDES},
                           Item{"&Right Sides", ID_DIAGRAM_ALIGN_RIGHT_SIDES},
                           Sep(),
                           Item{"Place Left Of", ID_DIAGRAM_PLACE_LEFT_OF},
                           Item{"Place Right Of", ID_DIAGRAM_PLACE_RIGHT_OF},
                           Item{"Place Above", ID_DIAGRAM_PLACE_ABOVE},
                           Item{"Place Below", ID_DIAGRAM_PLACE_BELOW},
                           Sep(),
                           Item{"To &Grid", ID_DIAGRAM_ALIGN_TO_GRID}}},
        Item{"&Rotate", 0, {Item{"&Left 90\xC2\xB0", ID_DIAGRAM_ROTATE_LEFT},
                            Item{"&Right 90\xC2\xB0", ID_DIAGRAM_ROTATE_RIGHT},
                            Item{"Flip &Horizontally", ID_DIAGRAM_FLIP_HORIZONTALLY},
                            Item{"Flip &Vertically", ID_DIAGRAM_FLIP_VERTICALLY}}},
        Sep(),
        Item{"&Grid Visible", ID_DIAGRAM_GRID_VISIBLE},
        Item{"Snap to Gri&d", ID_DIAGRAM_SNAP_TO_GRID},
        Item{"S&how Page Bounds", ID_DIAGRAM_SHOW_PAGE_BOUNDS},
        Sep(),
        Item{"&Palette", ID_DIAGRAM_PALETTE},
        Item{"&Zoom...", ID_VIEW_ZOOM_CUSTOM},
    }};
}

// A diagram's menu: the project menu with the diagram's Edit popup after File and its
// Arrange popup after View.
std::vector<Item> DiagramMenu()
{
    // Works on its own copy of the project menu and ends with eight popups: File, Edit, Run, View,
    // Arrange, Tools, Window, Help.
    std::vector<Item> menu = ProjectMenu();
    // Done before the loop starts, because an insertion can move the vector's storage and would
    // leave the loop's iterators pointing at the old one.
    menu.insert(menu.begin() + 1, DiagramEditMenu());
    // View is searched for by text and not by a fixed position, so popups can be added before it
    // without a change here. If no popup has that text, the menu comes back without Arrange, and
    // the additions that the callers make to Arrange are left out without an error.
    for (auto item = menu.begin(); item != menu.end(); ++item) {
        // The text is a plain pointer, so it is tested for null before a string is made from it.
        // Comparing as a string compares the characters; comparing the pointers would compare
        // addresses.
        if (item->text && std::string(item->text) == "&View") {
            menu.insert(item + 1, DiagramArrangeMenu());
            // Needed for more than speed: after the insertion the iterator may no longer be valid,
            // so the loop must not advance it.
            break;
        }
    }
    return menu;
}

// The document templates of the project's other windows that have no menu of their own.
constexpr UINT kProjectWindowTemplates[] = {IDR_HTML_REPORT_TYPE, IDR_STREAM_LIST_TYPE, IDR_SPREADSHEET_TYPE,
                                            IDR_STANDARD_BASIS_TYPE};

// The document templates of the five basis trees.
constexpr UINT kBasisTreeTemplates[] = {IDR_SCHEDULE_SCD_TYPE, IDR_SCHEDULE_SPB_TYPE, IDR_SCHEDULE_SPC_TYPE,
                                         IDR_SCHEDULE_SPD_TYPE, IDR_SCHEDULE_SCS_TYPE};

// The basis trees' context menus: one popup each, shown for a right click on a tree item.
void RegisterBasisTreeMenus()
{
    // The outer entry is only a holder. Windows shows a context menu from a popup and not from a
    // menu bar, so the commands sit one level down, in the popup at position 0. Its text is not
    // part of the shown popup.
    platform::RegisterMenuResource(IDR_CONTRACTORS_MENU,
                                   {Item{"ContextMenu", 0, {Item{"&Add Contractor", ID_ADD_CONTRACTOR},
                                                            Item{"&Link to Constr. Work Force", ID_LINK_CONSTRUCTION_WORKFORCE},
                                                            Item{"Link to &Engg.. Work Force", ID_LINK_ENGINEERING_WORKFORCE},
                                                            Item{"&Edit", ID_CONTRACTOR_EDIT},
                                                            Item{"&Delete", ID_CONTRACTOR_DELETE},
                                                            Item{"&Unlink", ID_CONTRACTOR_UNLINK}}}});
    // Edit, Delete and Unlink have ids of their own in each of the five trees, here with the
    // prefix ID_PD. A command therefore tells which tree's menu it came from, and a handler for
    // one tree does not answer for another.
    platform::RegisterMenuResource(IDR_POWER_DISTRIBUTION_MENU,
                                   {Item{"PD Context Menu", 0, {Item{"Add &Transmission Line", ID_ADD_TRANSMISSION_LINE},
                                                                Item{"Add Main &Substation", ID_ADD_MAIN_SUBSTATION},
                                                                Item{"Add &Unit Substation", ID_ADD_UNIT_SUBSTATION},
                                                                Item{"&Link Area", ID_PD_LINK_AREA},
                                                                Item{"Link &Control System", ID_PD_LINK_CONTROL_SYSTEM},
                                                                Item{"&Edit", ID_PD_EDIT},
                                                                Item{"&Delete", ID_PD_DELETE},
                                                                Item{"&Unlink", ID_PD_UNLINK}}}});
    // The four Add commands are all present in the registered menu. Nothing here ties an entry to
    // the kind of tree item that was clicked.
    platform::RegisterMenuResource(IDR_PROCESS_CONTROL_MENU,
                                   {Item{"PCContextMenu", 0, {Item{"Add &Operator Center", ID_ADD_OPERATOR_CENTER},
                                                              Item{"Add &Control Center", ID_ADD_CONTROL_CENTER},
                                                              Item{"Add &PLC Center", ID_ADD_PLC_CENTER},
                                                              Item{"Add &SPC Center", ID_ADD_SPC_CENTER},
                                                              Item{"&Link Area", ID_PC_LINK_AREA},
                                                              Item{"&Edit", ID_PC_EDIT},
                                                              Item{"&Delete", ID_PC_DELETE},
                                                              Item{"&Unlink", ID_PC_UNLINK}}}});
    // Delete stands before Edit here, while the other four tree menus have Edit first. Code that
    // enables or removes entries should go by command id and not by position.
    platform::RegisterMenuResource(IDR_CONTRACTS_SCOPE_MENU,
                                   {Item{"CS Context Menu", 0, {Item{"Add &Conset", ID_ADD_CONSET},
                                                                Item{"Link &Area", ID_CONSET_LINK_AREA},
                                                                Item{"Link to Power &Distribution", ID_CONSET_LINK_POWER_DISTRIBUTION},
                                                                Item{"Link to Process &Control", ID_CONSET_LINK_PROCESS_CONTROL},
                                                                Item{"&Delete", ID_CONSET_DELETE},
                                                                Item{"&Edit", ID_CONSET_EDIT},
                                                                Item{"&Unlink", ID_CONSET_UNLINK}}}});
    // These labels have no ampersand. Windows then takes the first letter of an entry as its key,
    // and Lighting and Link differ from the marked letters used in the other trees.
    platform::RegisterMenuResource(IDR_PANEL_BOARD_MENU,
                                   {Item{"PBContextMenu", 0, {Item{"Add Lighting Panel Board", ID_ADD_LIGHTING_PANEL_BOARD},
                                                              Item{"Link Area", ID_PB_LINK_AREA},
                                                              Item{"Edit", ID_PB_EDIT},
                                                              Item{"Delete", ID_PB_DELETE},
                                                              Item{"Unlink", ID_PB_UNLINK}}}});
}

// The block flow diagram's menu: the diagram menu whose Arrange popup ends with the block view's
// ports and zoom steps, and whose Edit popup offers embedding greyed.
std::vector<Item> BlockDiagramMenu()
{
    // Only the contents of existing popups change, so the menu bar keeps the eight popups and the
    // order of DiagramMenu.
    std::vector<Item> menu = DiagramMenu();
    // The loop has to run by reference, as a copy would take the additions and be thrown away. The
    // top level vector does not grow here, only the lists of children do, so the loop stays valid
    // and can run on to treat both popups.
    for (Item& item : menu) {
        // An entry without text becomes an empty string, which matches neither name and is passed
        // over.
        const std::string text = item.text ? item.text : "";
        // The separator sets the additions apart from Zoom, the last entry of the shared popup.
        // Only top level texts are compared, so the Edit and Arrange Icons entries inside other
        // popups cannot be mistaken for these.
        if (text == "&Arrange")
            for (Item extra : {Sep(), Item{"Po&rts Visible", ID_PORTS_VISIBLE}, Item{"Zoom In", ID_ZOOM_IN},
                               Item{"Zoom Out", ID_ZOOM_OUT}})
                item.items.push_back(extra);
        // Lands directly after Insert Bitmap, with no separator between them. MF_GRAYED is the
        // state the entry starts with.
        if (text == "&Edit")
            item.items.push_back(Item{"Insert &New Object...", ID_OLE_INSERT_NEW, {}, MF_GRAYED});
    }
    return menu;
}

// The process flow diagram's menu: the diagram menu whose Arrange popup ends with the view's ports
// and zoom steps, with a Streams popup of the drawing, connectivity and routing commands.
std::vector<Item> ProcessFlowDiagramMenu()
{
    // Adds a ninth popup, so the bar reads File, Edit, Run, View, Arrange, Streams, Tools, Window,
    // Help.
    std::vector<Item> menu = DiagramMenu();
    // Uses iterators, unlike the block diagram's loop, because the new popup needs a position to
    // be inserted at.
    for (auto item = menu.begin(); item != menu.end(); ++item) {
        const std::string text = item->text ? item->text : "";
        if (text != "&Arrange")
            continue;
        // Arrange is filled before Streams is inserted. The other way round, the insertion could
        // move the popups in memory and this iterator would no longer be usable.
        for (Item extra : {Sep(), Item{"Po&rts Visible", ID_PORTS_VISIBLE}, Item{"Zoom In", ID_ZOOM_IN},
                           Item{"Zoom Out", ID_ZOOM_OUT}})
            item->items.push_back(extra);
        // The position after the found entry puts Streams between Arrange and Tools. Inserting
        // there is valid even if Arrange were the last popup, as the position would then be the
        // end of the vector.
        menu.insert(item + 1, Item{"&Streams", 0, {Item{"Add S&tream", ID_ADD_STREAM},
                                                   Item{"Draw Disco&nnected Stream", ID_DRAW_DISCONNECTED_STREAM},
                                                   Item{"&Edit Connectivity", ID_EDIT_CONNECTIVITY},
                                                   Sep(),
                                                   Item{"Use Automatic Rou&ting", ID_USE_AUTOMATIC_ROUTING},
                                                   Item{"Reroute All &Streams", ID_REROUTE_ALL_STREAMS},
                                                   Item{"Use Automatic &Placement and Routing", ID_USE_AUTOMATIC_PLACEMENT}}});
        // The iterator may be invalid after the insertion, so the loop ends here.
        break;
    }
    return menu;
}

// The plot plan's menu: the diagram menu whose View popup ends with the base scale and whose
// Arrange popup ends with the zoom steps, the scale for the zoom and the label attributes.
std::vector<Item> PlotPlanMenu()
{
    // Adds to two popups that already exist, with the same loop by reference as the block
    // diagram's menu.
    std::vector<Item> menu = DiagramMenu();
    for (Item& item : menu) {
        const std::string text = item.text ? item.text : "";
        // The View popup comes from ProjectMenu with nineteen entries, so this becomes the
        // twentieth, directly below Plot Plan. It changes this copy only; the View popup of the
        // other windows does not get the entry.
        if (text == "&View")
            item.items.push_back(Item{"Set Base Scale...", ID_PLOT_PLAN_SET_BASE_SCALE});
        // Unlike the block and process flow menus there is no Ports Visible entry here. Zoom In
        // and Zoom Out use the same command ids in all three.
        if (text == "&Arrange")
            for (Item extra : {Sep(), Item{"Zoom In", ID_ZOOM_IN}, Item{"Zoom Out", ID_ZOOM_OUT},
                               Item{"Set Scale for Zoom...", ID_PP_SET_SCALE_FOR_ZOOM},
                               Item{"Set Label Attributes", ID_PP_SET_LABEL_ATTRIBUTES}})
                item.items.push_back(extra);
    }
    return menu;
}

} // namespace

// Registers everything under resource ids, so it has to run before a window or document template
// asks for one of these menus or for the accelerators. Each call builds its menu anew, and none of
// them depends on the result of another.
void RegisterProgramMenus()
{
    // In an MFC frame with several documents, the main frame's own menu is the one shown while no
    // document window is active.
    platform::RegisterMenuResource(IDR_MAINFRAME, NoDocumentMenu());
    platform::RegisterMenuResource(IDR_PROJECT_TYPE, ProjectMenu());
    platform::RegisterMenuResource(IDR_BLOCK_TYPE, BlockDiagramMenu());
    platform::RegisterMenuResource(IDR_PFD_TYPE, ProcessFlowDiagramMenu());
    platform::RegisterMenuResource(IDR_PLOT_PLAN_TYPE, PlotPlanMenu());
    // A basis tree, report, stream list, result sheet or standard basis window belongs to the
    // open project: while it is active the menu bar stays the project's.
    for (UINT basisTree : kBasisTreeTemplates)
        platform::RegisterMenuResource(basisTree, ProjectMenu());
    // Each template gets its own copy of the project menu under its own id. A new kind of project
    // window without special commands needs only an entry in one of the two tables above.
    for (UINT projectWindow : kProjectWindowTemplates)
        platform::RegisterMenuResource(projectWindow, ProjectMenu());
    // These are the popups for a right click, under ids of their own. The menu bars of the same
    // trees' windows were registered above under the template ids.
    RegisterBasisTreeMenus();
    // Shares its id with the main frame's menu, which works because menus and accelerators are
    // separate kinds of resource. Several keys may lead to one command: Copy has Ctrl+C and
    // Ctrl+Ins, Paste has Ctrl+V and Shift+Ins. Some commands, such as the two for changing panes
    // on F6 and Shift+F6, are in none of the menus registered here, so the key is their only entry
    // in these resources.
    platform::RegisterAcceleratorResource(IDR_MAINFRAME, {
        {"Alt+0", ID_VIEW_PROJECT_EXPLORER},
        {"Alt+1", ID_VIEW_PALETTE},
        {"Alt+2", ID_VIEW_PROPERTIES_WINDOW},
        {"Ctrl+Alt+B", ID_SHORTCUT_CTRL_ALT_B},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+N", ID_PROJECT_NEW},
        {"Ctrl+O", ID_PROJECT_OPEN},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+S", ID_PROJECT_SAVE},
        {"Ctrl+Alt+T", ID_VIEW_SETTINGS},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Ctrl+W", ID_HELP_WHATS_NEW},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"Shift+Del", ID_EDIT_CUT},
        {"Esc", ID_CANCEL_EDIT_CNTR},
        {"F1", ID_HELP_CONTENTS},
        {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Ctrl+Z", ID_EDIT_UNDO},
    });
}

} // namespace resources
