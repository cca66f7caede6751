// The program's string table.
#include "resources/strings.h"

#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"

#include <cstddef>

namespace resources {

namespace {

// One text of the string table under its id. Both tables below are constants built from literals,
// so they are ready before any code runs and need no clean-up. The entry gives no hint how its
// text is to be read: a line break may be part of a message, as in the question about deleting an
// Area, or separate the parts of a document string or a command prompt. Whoever edits an entry has
// to know which of these kinds it is.
struct StringEntry
{
    // For a command prompt this is the command's own id, which is how the framework finds the text
    // for a menu item or a button. In the same way, a document type's string shares its id with
    // the type's other resources, such as the menu of IDR_PROJECT_TYPE. The entries of both tables
    // are registered by the same function with nothing to tell the tables apart, so an id should
    // occur only once in the two together; no check for duplicates is made here.
    UINT id;
    // Parts are found by counting line breaks, so an empty part must keep its break.
    // IDR_BLOCK_TYPE starts with one because its window title is empty; "Block" is then the
    // document name and again the name for new documents, followed by the filter, ".blk", the type
    // id and the type name. IDR_HTML_REPORT_TYPE has two breaks in a row where its filter text
    // would be; with one of them removed, ".htm" would move into the filter's place. A prompt
    // without a break, as for the contractor items, has no tool tip part.
    const char* text;
};

// Document strings: window title (empty), document name, name for new documents, filter text,
// extension, file type id, file type name.
constexpr StringEntry kStrings[] = {
    {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {AFX_IDS_APP_TITLE, "Tarvo VELMAR Products"},
    // The framework's idle prompt: the status bar's text when no menu item or message is shown.
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {IDS_SAVE_PROJECT_CHANGES, "Do you wish to save any changes to this project?"},
    {IDS_CONFIRM_DELETE_AREA, "Delete the selected Area and all of its components(if any)?\n\nPress YES to delete the Area "
                              "and all of its components.\n\nIf you want to keep the components, Press NO and unlink "
                              "them\nfrom the area before deleting this Area."},
    {IDS_CONFIRM_DELETE_COMPONENT, "Delete the selected component?"},
    {IDS_CONFIRM_DELETE_REPORT_GROUP, "Delete the selected report group?"},
    {IDR_PROJECT_TYPE,
     "\nYQWPRJ\nYQWPRJ\nVELMAR Plexo Workstation (*.yqw)\n.yqw\nPlexoW.Document\nVELMAR Plexo Workstation Document"},
    {IDR_BLOCK_TYPE, "\nBlock\nBlock\nBlock Diagram (*.blk)\n.blk\nBlock.Document\nBlock Document"},
    {IDR_HTML_REPORT_TYPE, "\nHTM\nHTM\n\n.htm\nHTM.Document\nReport Document"},
    {IDR_PFD_TYPE, "\nPFD\nPFD\nProcess Flow Diagram (*.pfd)\n.pfd\nPFD.Document\nProcess Flow Document"},
    {IDR_PLOT_PLAN_TYPE, "\nPPD\nPPD\nPlot Plan Diagram (*.ppd)\n.ppd\nPPD.Document\nPlot Plan Document"},
    {IDR_STREAM_LIST_TYPE, "\nStream\nStream\nStream List (*.slt)\n.slt\nStream.Document\nStream List Document"},
    {IDR_SPREADSHEET_TYPE, "\nVls\nVls\nVELMAR Spreadsheet (*.vls)\n.vls\nVLS.Document\nVELMAR Spreadsheet Document"},
    {IDR_SCHEDULE_SCD_TYPE, "\nScd\nScd\nVELMAR Schedule (*.scd)\n.scd\nSchedule.Document\nVELMAR Schedule Document"},
    {IDR_SCHEDULE_SPB_TYPE, "\nSpb\nSpb\nVELMAR Schedule (*.spb)\n.spb\nSchedule.Document\nVELMAR Schedule Document"},
    {IDR_SCHEDULE_SPC_TYPE, "\nSpc\nSpc\nVELMAR Schedule (*.spc)\n.spc\nSchedule.Document\nVELMAR Schedule Document"},
    {IDR_SCHEDULE_SPD_TYPE, "\nSpd\nSpd\nVELMAR Schedule (*.spd)\n.spd\nSchedule.Document\nVELMAR Schedule Document"},
    {IDR_SCHEDULE_SCS_TYPE, "\nScs\nScs\nVELMAR Schedule (*.scs)\n.scs\nSchedule.Document\nVELMAR Schedule Document"},
    {IDR_STANDARD_BASIS_TYPE,
     "\nStdBasis\nStdBasis\nStandard Basis files (*.sbs)\n.sbs\nStandardBasis.Document\nStandard Basis Document"},
    {IDR_PID_TYPE, "\nPID\nPID\nPID (*.pid)\n.pid\nPID.Document\nPID Document"},
    // The list modes of the tool bar's combo box, in their order.
    {8000, "All components"},
    {8001, "Process equipment"},
    {8002, "Plant bulks"},
    {8003, "Site development"},
    {8004, "Buildings"},
    {8005, "Quoted equipment"},
    {8006, "Library items"},
    {8007, "? Incomplete items"},
    // The docking bars' context menu.
    {ID_CONTROLBAR_ALLOWDOCKING, "Allow Docking"},
    {ID_CONTROLBAR_HIDE, "Hide"},
    // An import refused for differing units of measure, by the kind of item dragged.
    {IDS_IMPORT_UNITS_AREA, "Unable to import the selected area.  The Units of Measure for this project are not the "
                            "same as the Units of Measure in the current project."},
    {IDS_IMPORT_UNITS_COMPONENT, "Unable to import the selected component.  The Units of Measure for this project are "
                                 "not the same as the Units of Measure in the current project."},
    {IDS_IMPORT_UNITS_SCENARIO, "Unable to import the selected scenario.  The Units of Measure for this project are "
                                "not the same as the Units of Measure in the current project."},
};

// Command prompts: the status-bar text, then the tool tip after the line break.
constexpr StringEntry kCommandPrompts[] = {
    // File
    {ID_PROJECT_NEW, "Create a new project\nNew"},
    {ID_PROJECT_NEW_TEMPLATE, "Create a new project template\nNew Template"},
    {ID_PROJECT_OPEN, "Open an existing project\nOpen"},
    {ID_PROJECT_OPEN_TEMPLATE, "Open a project template\nOpen Template"},
    {ID_PROJECT_CLOSE, "Close the open project\nClose"},
    {ID_PROJECT_SAVE, "Save the open project\nSave"},
    {ID_PROJECT_SAVE_AS, "Save the open project under a new name\nSave As"},
    {ID_PROJECT_SAVE_AS_TEMPLATE, "Save the open project as a template\nSave As Template"},
    {ID_PROJECT_SET_PASSWORD, "Protect the open project with a password\nSet Password"},
    {ID_PROJECT_CHANGE_PASSWORD, "Change the password of the open project\nChange Password"},
    {ID_PROJECT_REMOVE_PASSWORD, "Remove the password of the open project\nRemove Password"},
    {ID_FILE_IMPORT, "Import areas or components from another project\nImport"},
    {ID_FILE_IMPORT_SP3D, "Import SP 3D spreadsheets into the open project\nImport SP 3D"},
    {ID_FILE_IMPORT_PID_DRAWING, "Import a PID drawing into the open project\nImport PID Drawing"},
    {ID_FILE_EXPORT_SPECS, "Export the project to a SPECS file\nExport to SPECS File"},
    {ID_FILE_SPREADSHEET_IMPORT_EXPORT, "Exchange project data with spreadsheets\nSpreadsheet Import/Export"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_SETUP, "Change the printer and the printing options\nPrint Setup"},
    {ID_FILE_MRU_FILE1, "Open this recent project\nRecent File"},
    {ID_FILE_MRU_FILE2, "Open this recent project\nRecent File"},
    {ID_FILE_MRU_FILE3, "Open this recent project\nRecent File"},
    {ID_FILE_MRU_FILE4, "Open this recent project\nRecent File"},
    {ID_FILE_MRU_FILE5, "Open this recent project\nRecent File"},
    {ID_FILE_MRU_FILE6, "Open this recent project\nRecent File"},
    {ID_APP_EXIT, "Close the program\nExit"},
    // Run
    {ID_RUN_LOAD_DATA, "Load the simulator's data into the project\nLoad Data"},
    {ID_RUN_MAP_ITEMS, "Map the simulator's items to project components\nMap Items"},
    {ID_RUN_EVALUATE_PROJECT, "Evaluate the costs of the project\nEvaluate Project"},
    {ID_RUN_SCHEDULE_ONLY, "Develop the schedule only\nSchedule Only"},
    {ID_RUN_SCHEDULE_AND_COST_REPORTING, "Develop the schedule with cost reporting\nSchedule and Cost Reporting"},
    {ID_RUN_VIEW_SCHEDULE, "View an existing schedule\nView an Existing Schedule"},
    {ID_RISK_CREATE_INPUT_FILE, "Create the input file of the risk analysis\nCreate Input File"},
    {ID_RISK_OPEN_INPUT_FILE, "Open the input file of the risk analysis\nOpen Input File"},
    {ID_RISK_DELETE_INPUT_FILE, "Delete the input file of the risk analysis\nDelete Input File"},
    {ID_RISK_RUN_ANALYSIS, "Run the risk analysis\nRun Analysis"},
    {ID_RUN_DECISION_TESSARY, "Run Decision Tessary on the open project\nDecision Tessary"},
    {ID_RUN_UTILITY_MODEL, "Run the utility model on the open project\nUtility Model"},
    {ID_RUN_DISPLAY_UNIT_RATE_REPORT, "Display the unit rate report\nDisplay Unit Rate Report"},
    {ID_RUN_DETAILED_UNIT_RATE_ESTIMATING, "Estimate with detailed unit rates\nDetailed Unit Rate Estimating"},
    {ID_RUN_PROJECT_SCHEDULER, "Run the project scheduler\nProject Scheduler"},
    {ID_RUN_SCAN_FOR_ERRORS, "Scan the project for errors\nScan for Errors"},
    {ID_RUN_REPORTING_ASSISTANT_ENTRY, "Add an entry for the reporting assistant\nAdd Entry for Reporting Assistant"},
    {ID_RUN_PLINTHWORK_LINK, "Run Plinthwork Link\nPlinthwork Link"},
    {ID_RUN_MAP_PID_TO_DVXE, "Map the PID items to DVXE\nMap PID to DVXE"},
    {ID_RUN_INTERCONNECT_PIPING_LINES, "Interconnect the piping lines\nInterconnect Piping Lines"},
    {ID_RUN_MAP_STREAM_TO_LINES, "Map the streams to piping lines\nMap Stream to Lines"},
    {ID_RUN_REGENERATE_BLOCK_DIAGRAM, "Regenerate the block flow diagram\nRegenerate Block Diagram"},
    {ID_RUN_REGENERATE_PFD, "Regenerate the process flow diagram\nRegenerate Process Flow Diagram"},
    {ID_RENUMBER_PROJECT_AREAS, "Renumber the areas of the project\nRenumber Project Areas"},
    {ID_RENUMBER_PROJECT_COMPONENTS, "Renumber the components of the project\nRenumber Project Components"},
    {ID_MERGE_PROJECT, "Merge another project into the open project\nMerge Project"},
    {ID_MERGE_AREAS, "Merge areas\nMerge Areas"},
    // View
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_VIEW_PROJECT_EXPLORER, "Show or hide the project explorer\nProject Explorer"},
    {ID_VIEW_PALETTE, "Show or hide the palette\nPalette"},
    {ID_VIEW_PROPERTIES_WINDOW, "Show or hide the properties window\nProperties Window"},
    {ID_WINDOW_WORKBOOKMODE, "Show documents as worksheet tabs or as separate windows\nWorkbook Mode"},
    {ID_VIEW_DVXE_INSIGHTS, "View the DVXE Insights dashboard\nView DVXE Insights"},
    {ID_VIEW_MILESTONES, "Manage the milestones of the project\nManage Milestones"},
    {ID_VIEW_CAPITAL_COSTS, "Show the capital costs of the project\nCapital Costs View"},
    {ID_VIEW_INVESTMENT_ANALYSIS, "Show the investment analysis of the project\nInvestment Analysis View"},
    {ID_SHEET_AREAS, "Open or close the spreadsheet of the areas\nAreas Spreadsheet"},
    {ID_SHEET_COMPRESSORS_ALL, "Open the spreadsheet of all compressors\nCompressors Spreadsheet"},
    {ID_SHEET_COMPRESSORS_AIR, "Open the spreadsheet of the air compressors\nAir Compressors Spreadsheet"},
    {ID_SHEET_GAS_COMPRESSORS_CENTRIFUGAL,
     "Open the spreadsheet of the centrifugal gas compressors\nCentrifugal Gas Compressors Spreadsheet"},
    {ID_SHEET_GAS_COMPRESSORS_RECIPROCATING,
     "Open the spreadsheet of the reciprocating gas compressors\nReciprocating Gas Compressors Spreadsheet"},
    {ID_SHEET_EXCHANGERS_AND_REBOILERS_ALL,
     "Open the spreadsheet of all heat exchangers and reboilers\nHeat Exchangers Spreadsheet"},
    {ID_SHEET_HEAT_EXCHANGERS_ALL, "Open the spreadsheet of all heat exchangers\nAll Heat Exchangers Spreadsheet"},
    {ID_SHEET_HEAT_EXCHANGERS_TEMA,
     "Open the spreadsheet of the TEMA heat exchangers\nTEMA Heat Exchangers Spreadsheet"},
    {ID_SHEET_HEAT_EXCHANGERS_SANITARY,
     "Open the spreadsheet of the sanitary heat exchangers\nSanitary Heat Exchangers Spreadsheet"},
    {ID_SHEET_HEAT_EXCHANGERS_AIR_COOLER, "Open the spreadsheet of the air coolers\nAir Coolers Spreadsheet"},
    {ID_SHEET_HEAT_EXCHANGERS_MISCELLANEOUS,
     "Open the spreadsheet of the miscellaneous heat exchangers\nMiscellaneous Heat Exchangers Spreadsheet"},
    {ID_SHEET_REBOILERS, "Open the spreadsheet of the reboilers\nReboilers Spreadsheet"},
    {ID_SHEET_PUMPS_ALL, "Open the spreadsheet of all pumps\nPumps Spreadsheet"},
    {ID_SHEET_PUMPS_GEAR, "Open the spreadsheet of the gear pumps\nGear Pumps Spreadsheet"},
    {ID_SHEET_PUMPS_POSITIVE_DISPLACEMENT,
     "Open the spreadsheet of the positive displacement pumps\nPositive Displacement Pumps Spreadsheet"},
    {ID_SHEET_CENTRIFUGAL_PUMPS_ALL, "Open the spreadsheet of all centrifugal pumps\nCentrifugal Pumps Spreadsheet"},
    {ID_SHEET_CENTRIFUGAL_PUMPS_PROCESS,
     "Open the spreadsheet of the process centrifugal pumps\nProcess Pumps Spreadsheet"},
    {ID_SHEET_CENTRIFUGAL_PUMPS_VERTICAL_SUMP,
     "Open the spreadsheet of the vertical/sump centrifugal pumps\nVertical/Sump Pumps Spreadsheet"},
    {ID_SHEET_CENTRIFUGAL_PUMPS_SANITARY_STOCK,
     "Open the spreadsheet of the sanitary/stock centrifugal pumps\nSanitary/Stock Pumps Spreadsheet"},
    {ID_SHEET_QUOTED_ITEMS_ALL, "Open the spreadsheet of all quoted items\nQuoted Items Spreadsheet"},
    {ID_SHEET_TOWERS_ALL, "Open the spreadsheet of all towers\nTowers Spreadsheet"},
    {ID_SHEET_TOWERS_SINGLE, "Open the spreadsheet of the single towers\nSingle Towers Spreadsheet"},
    {ID_SHEET_TOWERS_DOUBLE, "Open the spreadsheet of the double towers\nDouble Towers Spreadsheet"},
    {ID_SHEET_TOWERS_MULTIPLE, "Open the spreadsheet of the multiple towers\nMultiple Towers Spreadsheet"},
    {ID_SHEET_VESSELS_ALL, "Open the spreadsheet of all vessels\nVessels Spreadsheet"},
    {ID_SHEET_VESSELS_HORIZONTAL, "Open the spreadsheet of the horizontal vessels\nHorizontal Vessels Spreadsheet"},
    {ID_SHEET_VERTICAL_VESSELS_ALL, "Open the spreadsheet of all vertical vessels\nVertical Vessels Spreadsheet"},
    {ID_SHEET_VERTICAL_VESSELS_PRESSURE,
     "Open the spreadsheet of the vertical pressure vessels\nPressure Vessels Spreadsheet"},
    {ID_SHEET_VERTICAL_VESSELS_STORAGE,
     "Open the spreadsheet of the vertical storage vessels\nStorage Vessels Spreadsheet"},
    {ID_SHEET_VERTICAL_VESSELS_TILE_CHEST, "Open the spreadsheet of the tile chests\nTile Chest Spreadsheet"},
    {ID_VIEW_BLOCK_FLOW_DIAGRAM, "Show or hide the block flow diagram\nBlock Flow Diagram"},
    {ID_VIEW_PROCESS_FLOW_DIAGRAM, "Show or hide the process flow diagram\nProcess Flow Diagram"},
    {ID_VIEW_STREAMS_LIST, "Show or hide the streams list\nStreams List"},
    {ID_VIEW_ERROR_MESSAGES, "Show the error messages of the capital cost report\nError Messages"},
    {ID_VIEW_PLOT_PLAN, "Show or hide the plot plan of the project's areas and equipment\nPlot Plan"},
    {ID_PLOT_PLAN_SET_BASE_SCALE, "Set the real-world length an inch of the plot plan shows\nSet Base Scale"},
    {ID_PP_SET_SCALE_FOR_ZOOM, "Set the plot plan's scale at its present zoom\nSet Scale for Zoom"},
    {ID_PP_SET_LABEL_ATTRIBUTES, "Choose which plot plan items show labels and their size\nSet Label Attributes"},
    // Diagram commands on the tool bar, carried out by the active diagram
    {ID_EDIT_CONNECTIVITY, "Edit the connections of the diagram's items\nEdit Connectivity"},
    {ID_ADD_STREAM, "Add a stream to the diagram\nAdd Stream"},
    {ID_DRAW_DISCONNECTED_STREAM, "Draw a stream that has no connections\nDraw Disconnected Stream"},
    {ID_ZOOM_IN, "Zoom in on the diagram\nZoom In"},
    {ID_ZOOM_OUT, "Zoom out of the diagram\nZoom Out"},
    {ID_PORTS_VISIBLE, "Show or hide the ports of the diagram's units\nPorts Visible"},
    // The process flow diagram and the P&ID
    {ID_VIEW_PID_DIAGRAM, "Show or hide the piping and instrumentation diagram\nP&ID Diagram"},
    {ID_PFD_VELMAR_MODE, "Draw the process flow diagram with the full symbols\nPFD VELMAR Mode"},
    {ID_USE_AUTOMATIC_ROUTING, "Route streams around the blocks as they are drawn\nUse Automatic Routing"},
    {ID_REROUTE_ALL_STREAMS, "Route every stream of the diagram again\nReroute All Streams"},
    {ID_USE_AUTOMATIC_PLACEMENT, "Place blocks on the grid and route streams\nUse Automatic Placement and Routing"},
    // Commands of every diagram view
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_VIEW_ZOOM_CUSTOM, "Customize the zoom setting\nZoom Customize"},
    {ID_DIAGRAM_BRING_TO_FRONT, "Bring the selection in front of everything else\nBring to Front"},
    {ID_DIAGRAM_SEND_TO_BACK, "Send the selection behind everything else\nSend to Back"},
    {ID_DIAGRAM_GROUP, "Make the selection one group\nGroup"},
    {ID_DIAGRAM_UNGROUP, "Break the selected groups into their parts\nUngroup"},
    {ID_DIAGRAM_ALIGN_CENTRES, "Centre the selection on the first selected item\nAlign Centres"},
    {ID_DIAGRAM_ALIGN_CENTRES_VERTICALLY, "Centre the selection on one vertical line\nAlign Centres Vertically"},
    {ID_DIAGRAM_ALIGN_CENTRES_HORIZONTALLY, "Centre the selection on one horizontal line\nAlign Centres Horizontally"},
    {ID_DIAGRAM_ALIGN_TOPS, "Align the tops of the selection\nAlign Tops"},
    {ID_DIAGRAM_ALIGN_BOTTOMS, "Align the bottoms of the selection\nAlign Bottoms"},
    {ID_DIAGRAM_ALIGN_LEFT_SIDES, "Align the left sides of the selection\nAlign Left Sides"},
    {ID_DIAGRAM_ALIGN_RIGHT_SIDES, "Align the right sides of the selection\nAlign Right Sides"},
    {ID_DIAGRAM_PLACE_LEFT_OF, "Place each selected item left of the one before\nPlace Left Of"},
    {ID_DIAGRAM_PLACE_RIGHT_OF, "Place each selected item right of the one before\nPlace Right Of"},
    {ID_DIAGRAM_PLACE_ABOVE, "Place each selected item above the one before\nPlace Above"},
    {ID_DIAGRAM_PLACE_BELOW, "Place each selected item below the one before\nPlace Below"},
    {ID_DIAGRAM_ALIGN_TO_GRID, "Snap the selection to the grid\nAlign to Grid"},
    {ID_DIAGRAM_ROTATE_LEFT, "Turn the selection a quarter turn to the left\nRotate Left"},
    {ID_DIAGRAM_ROTATE_RIGHT, "Turn the selection a quarter turn to the right\nRotate Right"},
    {ID_DIAGRAM_FLIP_HORIZONTALLY, "Mirror the selection left to right\nFlip Horizontally"},
    {ID_DIAGRAM_FLIP_VERTICALLY, "Mirror the selection top to bottom\nFlip Vertically"},
    {ID_DIAGRAM_GRID_VISIBLE, "Show or hide the grid\nGrid Visible"},
    {ID_DIAGRAM_SNAP_TO_GRID, "Snap points to the grid\nSnap to Grid"},
    {ID_DIAGRAM_SHOW_PAGE_BOUNDS, "Show or hide the page bounds\nShow Page Bounds"},
    {ID_DIAGRAM_PALETTE, "Show or hide the symbol palette\nPalette"},
    {ID_DIAGRAM_INSERT_BITMAP, "Place a picture from a BMP file\nInsert Bitmap"},
    // Tool-bar commands that only the active window carries out
    {ID_WINDOW_COMMAND_1, "Carry out the first command of the active window\nWindow Command 1"},
    {ID_WINDOW_COMMAND_2, "Carry out the second command of the active window\nWindow Command 2"},
    // Tools
    {ID_TOOLS_REPORT_EDITOR, "Run the report editor\nReport Editor"},
    {ID_TOOLS_OPEN_ESTIMATE_PLAN, "Open the estimate plan document of the project\nOpen Estimate Plan"},
    {ID_TOOLS_CUSTOM_USER_ATTRIBUTES, "Edit the custom user attributes\nCustom User Attributes"},
    {ID_OPTIONS_SPREADSHEETS_IN_EXCEL, "Open spreadsheets in the spreadsheet program\nView Spreadsheets in Excel"},
    {ID_OPTIONS_REPORTING_ASSISTANT, "Edit the information of the reporting assistant\nReporting Assistant"},
    {ID_TOOLS_CUSTOM_TASKS, "Show the custom tasks\nCustomTasks"},
    {ID_OPTIONS_PREFERENCES, "Set the preferences\nPreferences"},
    // Window
    {ID_WINDOW_NEW, "Open another window on the active document\nNew Window"},
    {ID_WINDOW_CASCADE, "Arrange the windows so that they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange the windows side by side\nTile Windows"},
    {ID_WINDOW_ARRANGE, "Arrange the icons of minimised windows\nArrange Icons"},
    // Help
    {ID_HELP_CONTENTS, "Show the contents of the help\nContents"},
    {ID_HELP_WHATS_NEW, "Show what is new in this release\nWhat's New?"},
    {ID_HELP_SHOW_COST_BASIS, "Show the cost basis\nShow Cost Basis"},
    {ID_HELP_DOCUMENTATION, "Open the documentation\nDocumentation"},
    {ID_HELP_START_PAGE, "Show the start page\nStart Page"},
    {ID_HELP_TRAINING, "Open the training materials\nTraining"},
    {ID_HELP_ONLINE_DOCUMENTATION, "Open the online documentation\nOnline Documentation"},
    {ID_HELP_PRODUCT_SUPPORT, "Get product support on the web\nProduct Support on the Web"},
    {ID_HELP_TARVO_KNOWLEDGE, "Open Tarvo Knowledge\nTarvo Knowledge"},
    {ID_HELP_ABOUT, "Show the program's version and copyright\nAbout"},
    // Commands other windows send
    {ID_EDIT_PROJECT, "Edit the project specifications\nEdit Project"},
    {1024, "Display additional process data in the item report\nReport Additonal Process Data"},
    {ID_DELETE_DIALOG, "Opens the Delete dialog\nDelete..."},
    {ID_VIEW_OPERATING_COSTS, "Load operating (and maintenance) cost data\nOperating costs"},
    {ID_VIEW_HTML_TOOLBAR, "Show or hide the HTML toolbar\nToggle ToolBar"},
    {ID_VIEW_GRAPHICS_TOOLBAR, "Show or hide the Graphics toolbar\nToggle ToolBar"},
    {ID_VIEW_ZOV_TOOLBAR, "Show or hide the ZOV toolbar\nToggle Toolbar"},
    {ID_VIEW_GRAPHICAL_VIEWS_TOOLBAR, "Show or hide the Graphical Views toolbar\nToggle Toolbar"},
    {ID_VIEW_CAPITAL_COSTS_TOOLBAR, "Show or hide the Capital Costs toolbar\nToggle ToolBar"},
    {ID_USE_TREE_BROWSER, "View capital cost reports in the tree browser\nUse Tree Browser"},
    // The contractor items of the basis tree's context menu (no tool tip: they are on no tool bar)
    {ID_ADD_CONTRACTOR, "Add a SubContractor Below the Present Item in the Tree"},
    {ID_LINK_CONSTRUCTION_WORKFORCE, "Link to a Construction Woek Force"},
    {ID_CONTRACTOR_DELETE, "Delete Contractor/Work Force"},
};

// Takes the table as a reference to an array, not as a pointer, so the compiler deduces the number
// of entries and the loop knows where to stop. An entry can therefore be added or removed without
// a count or an end mark to keep in step. The two tables may differ in length; the template is
// then instantiated once for each length.
template <std::size_t N>
void RegisterTable(const StringEntry (&table)[N])
{
    // Entries are handed over one by one in table order. Only the id and the pointer are passed,
    // and since the texts are string literals, the pointer stays valid until the program ends.
    for (const StringEntry& entry : table)
        AfxRegisterString(entry.id, entry.text);
}

} // namespace

// Puts both tables into the framework's string table. Until this has run, a lookup by id cannot
// find any text from here, so it belongs before the first menu prompt, message or document type
// that needs one. It keeps no record of having run: a second call would register every entry
// again.
void RegisterProgramStrings()
{
    // Messages, document strings, list modes and the docking bars' menu texts go in ahead of the
    // command prompts. If an id ever stood in both tables, its prompt would be the later
    // registration.
    RegisterTable(kStrings);
    // A table is registered only through a call like this one; a further table added above would
    // stay without effect until it gets its own.
    RegisterTable(kCommandPrompts);
}

} // namespace resources
