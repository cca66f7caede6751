// The program's string table.
#include "resources/strings.h"

#include "platform/msgbox.h"
#include "platform/winapp.h"

#include <cstddef>

namespace resources {

namespace {

struct StringEntry
{
    UINT id;
    const char* text;
};

// Document strings: window title (empty), document name, name for new documents, filter text,
// extension, file type id, file type name.
constexpr StringEntry kStrings[] = {
    {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {AFX_IDS_APP_TITLE, "Tarvo VELMAR Products"},
    {IDS_SAVE_PROJECT_CHANGES, "Do you wish to save any changes to this project?"},
    {IDS_CONFIRM_DELETE_AREA, "Delete the selected Area and all of its components(if any)?\n\nPress YES to delete the Area "
                              "and all of its components.\n\nIf you want to keep the components, Press NO and unlink "
                              "them\nfrom the area before deleting this Area."},
    {IDS_CONFIRM_DELETE_COMPONENT, "Delete the selected component?"},
    {IDS_CONFIRM_DELETE_REPORT_GROUP, "Delete the selected report group?"},
    {129, "\nYQWPRJ\nYQWPRJ\nVELMAR Plexo Workstation (*.yqw)\n.yqw\nPlexoW.Document\nVELMAR Plexo Workstation Document"},
    {130, "\nBlock\nBlock\nBlock Diagram (*.blk)\n.blk\nBlock.Document\nBlock Document"},
    {138, "\nHTM\nHTM\n\n.htm\nHTM.Document\nReport Document"},
    {137, "\nPFD\nPFD\nProcess Flow Diagram (*.pfd)\n.pfd\nPFD.Document\nProcess Flow Document"},
    {139, "\nPPD\nPPD\nPlot Plan Diagram (*.ppd)\n.ppd\nPPD.Document\nPlot Plan Document"},
    {142, "\nStream\nStream\nStream List (*.slt)\n.slt\nStream.Document\nStream List Document"},
    {161, "\nVls\nVls\nVELMAR Spreadsheet (*.vls)\n.vls\nVLS.Document\nVELMAR Spreadsheet Document"},
    {7001, "\nScd\nScd\nVELMAR Schedule (*.scd)\n.scd\nSchedule.Document\nVELMAR Schedule Document"},
    {353, "\nSpb\nSpb\nVELMAR Schedule (*.spb)\n.spb\nSchedule.Document\nVELMAR Schedule Document"},
    {7002, "\nSpc\nSpc\nVELMAR Schedule (*.spc)\n.spc\nSchedule.Document\nVELMAR Schedule Document"},
    {7003, "\nSpd\nSpd\nVELMAR Schedule (*.spd)\n.spd\nSchedule.Document\nVELMAR Schedule Document"},
    {7004, "\nScs\nScs\nVELMAR Schedule (*.scs)\n.scs\nSchedule.Document\nVELMAR Schedule Document"},
    {167, "\nStdBasis\nStdBasis\nStandard Basis files (*.sbs)\n.sbs\nStandardBasis.Document\nStandard Basis Document"},
    {352, "\nPID\nPID\nPID (*.pid)\n.pid\nPID.Document\nPID Document"},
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
    {43040, "Allow Docking"},
    {43041, "Hide"},
};

// Command prompts: the status-bar text, then the tool tip after the line break.
constexpr StringEntry kCommandPrompts[] = {
    // File
    {1006, "Create a new project\nNew"},
    {1077, "Create a new project template\nNew Template"},
    {1007, "Open an existing project\nOpen"},
    {1076, "Open a project template\nOpen Template"},
    {1008, "Close the open project\nClose"},
    {1012, "Save the open project\nSave"},
    {1013, "Save the open project under a new name\nSave As"},
    {1075, "Save the open project as a template\nSave As Template"},
    {1078, "Protect the open project with a password\nSet Password"},
    {1079, "Change the password of the open project\nChange Password"},
    {1080, "Remove the password of the open project\nRemove Password"},
    {32968, "Import areas or components from another project\nImport"},
    {33062, "Import SP 3D spreadsheets into the open project\nImport SP 3D"},
    {33033, "Import a PID drawing into the open project\nImport PID Drawing"},
    {1040, "Export the project to a SPECS file\nExport to SPECS File"},
    {33098, "Exchange project data with spreadsheets\nSpreadsheet Import/Export"},
    {57607, "Print the active document\nPrint"},
    {57606, "Change the printer and the printing options\nPrint Setup"},
    {57616, "Open this recent project\nRecent File"},
    {57617, "Open this recent project\nRecent File"},
    {57618, "Open this recent project\nRecent File"},
    {57619, "Open this recent project\nRecent File"},
    {57620, "Open this recent project\nRecent File"},
    {57621, "Open this recent project\nRecent File"},
    {57665, "Close the program\nExit"},
    // Run
    {1054, "Load the simulator's data into the project\nLoad Data"},
    {32773, "Map the simulator's items to project components\nMap Items"},
    {32952, "Evaluate the costs of the project\nEvaluate Project"},
    {32953, "Develop the schedule only\nSchedule Only"},
    {32965, "Develop the schedule with cost reporting\nSchedule and Cost Reporting"},
    {32966, "View an existing schedule\nView an Existing Schedule"},
    {33108, "Create the input file of the risk analysis\nCreate Input File"},
    {33110, "Open the input file of the risk analysis\nOpen Input File"},
    {33111, "Delete the input file of the risk analysis\nDelete Input File"},
    {33109, "Run the risk analysis\nRun Analysis"},
    {32972, "Run Decision Tessary on the open project\nDecision Tessary"},
    {33027, "Run the utility model on the open project\nUtility Model"},
    {34101, "Display the unit rate report\nDisplay Unit Rate Report"},
    {34100, "Estimate with detailed unit rates\nDetailed Unit Rate Estimating"},
    {33021, "Run the project scheduler\nProject Scheduler"},
    {32951, "Scan the project for errors\nScan for Errors"},
    {32824, "Add an entry for the reporting assistant\nAdd Entry for Reporting Assistant"},
    {33063, "Link the project with Plinthwork\nPlinthwork Link"},
    {33030, "Map the PID items to DVXE\nMap PID to DVXE"},
    {33031, "Interconnect the piping lines\nInterconnect Piping Lines"},
    {33032, "Map the streams to piping lines\nMap Stream to Lines"},
    {32829, "Regenerate the block flow diagram\nRegenerate Block Diagram"},
    {32854, "Regenerate the process flow diagram\nRegenerate Process Flow Diagram"},
    {32955, "Renumber the areas of the project\nRenumber Project Areas"},
    {32956, "Renumber the components of the project\nRenumber Project Components"},
    {33093, "Merge another project into the open project\nMerge Project"},
    {33094, "Merge areas\nMerge Areas"},
    // View
    {59392, "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "Show or hide the status bar\nToggle StatusBar"},
    {32771, "Show or hide the project explorer\nProject Explorer"},
    {32860, "Show or hide the palette\nPalette"},
    {32950, "Show or hide the properties window\nProperties Window"},
    {32772, "Show documents as worksheet tabs or as separate windows\nWorkbook Mode"},
    {53304, "View the DVXE Insights dashboard\nView DVXE Insights"},
    {53305, "Manage the milestones of the project\nManage Milestones"},
    {1069, "Show the capital costs of the project\nCapital Costs View"},
    {1071, "Show the investment analysis of the project\nInvestment Analysis View"},
    {33068, "Open or close the spreadsheet of the areas\nAreas Spreadsheet"},
    {33089, "Open the spreadsheet of all compressors\nCompressors Spreadsheet"},
    {33090, "Open the spreadsheet of the air compressors\nAir Compressors Spreadsheet"},
    {33091, "Open the spreadsheet of the centrifugal gas compressors\nCentrifugal Gas Compressors Spreadsheet"},
    {33092, "Open the spreadsheet of the reciprocating gas compressors\nReciprocating Gas Compressors Spreadsheet"},
    {33066, "Open the spreadsheet of all heat exchangers and reboilers\nHeat Exchangers Spreadsheet"},
    {33075, "Open the spreadsheet of all heat exchangers\nAll Heat Exchangers Spreadsheet"},
    {33076, "Open the spreadsheet of the TEMA heat exchangers\nTEMA Heat Exchangers Spreadsheet"},
    {33077, "Open the spreadsheet of the sanitary heat exchangers\nSanitary Heat Exchangers Spreadsheet"},
    {33078, "Open the spreadsheet of the air coolers\nAir Coolers Spreadsheet"},
    {33079, "Open the spreadsheet of the miscellaneous heat exchangers\nMiscellaneous Heat Exchangers Spreadsheet"},
    {33080, "Open the spreadsheet of the reboilers\nReboilers Spreadsheet"},
    {33067, "Open the spreadsheet of all pumps\nPumps Spreadsheet"},
    {33081, "Open the spreadsheet of the gear pumps\nGear Pumps Spreadsheet"},
    {33082, "Open the spreadsheet of the positive displacement pumps\nPositive Displacement Pumps Spreadsheet"},
    {33083, "Open the spreadsheet of all centrifugal pumps\nCentrifugal Pumps Spreadsheet"},
    {33084, "Open the spreadsheet of the process centrifugal pumps\nProcess Pumps Spreadsheet"},
    {33085, "Open the spreadsheet of the vertical/sump centrifugal pumps\nVertical/Sump Pumps Spreadsheet"},
    {33086, "Open the spreadsheet of the sanitary/stock centrifugal pumps\nSanitary/Stock Pumps Spreadsheet"},
    {33096, "Open the spreadsheet of all quoted items\nQuoted Items Spreadsheet"},
    {33065, "Open the spreadsheet of all towers\nTowers Spreadsheet"},
    {33087, "Open the spreadsheet of the single towers\nSingle Towers Spreadsheet"},
    {33088, "Open the spreadsheet of the double towers\nDouble Towers Spreadsheet"},
    {33095, "Open the spreadsheet of the multiple towers\nMultiple Towers Spreadsheet"},
    {33064, "Open the spreadsheet of all vessels\nVessels Spreadsheet"},
    {33069, "Open the spreadsheet of the horizontal vessels\nHorizontal Vessels Spreadsheet"},
    {33074, "Open the spreadsheet of all vertical vessels\nVertical Vessels Spreadsheet"},
    {33071, "Open the spreadsheet of the vertical pressure vessels\nPressure Vessels Spreadsheet"},
    {33072, "Open the spreadsheet of the vertical storage vessels\nStorage Vessels Spreadsheet"},
    {33073, "Open the spreadsheet of the tile chests\nTile Chest Spreadsheet"},
    {32775, "Show or hide the block flow diagram\nBlock Flow Diagram"},
    {32780, "Show or hide the process flow diagram\nProcess Flow Diagram"},
    {32818, "Show or hide the streams list\nStreams List"},
    {33014, "Show the error messages of the capital cost report\nError Messages"},
    // Diagram commands on the tool bar, carried out by the active diagram
    {32844, "Edit the connections of the diagram's items\nEdit Connectivity"},
    {32825, "Add a stream to the diagram\nAdd Stream"},
    {32828, "Draw a stream that has no connections\nDraw Disconnected Stream"},
    {32841, "Zoom in on the diagram\nZoom In"},
    {32842, "Zoom out of the diagram\nZoom Out"},
    {32788, "Show or hide the ports of the diagram's units\nPorts Visible"},
    // Commands of every diagram view
    {57632, "Erase the selection\nErase"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57642, "Select the entire document\nSelect All"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57609, "Display full pages\nPrint Preview"},
    {53299, "Customize the zoom setting\nZoom Customize"},
    {53250, "Bring the selection in front of everything else\nBring to Front"},
    {53251, "Send the selection behind everything else\nSend to Back"},
    {53255, "Make the selection one group\nGroup"},
    {53257, "Break the selected groups into their parts\nUngroup"},
    {53258, "Centre the selection on the first selected item\nAlign Centres"},
    {53259, "Centre the selection on one vertical line\nAlign Centres Vertically"},
    {53260, "Centre the selection on one horizontal line\nAlign Centres Horizontally"},
    {53261, "Align the tops of the selection\nAlign Tops"},
    {53262, "Align the bottoms of the selection\nAlign Bottoms"},
    {53263, "Align the left sides of the selection\nAlign Left Sides"},
    {53264, "Align the right sides of the selection\nAlign Right Sides"},
    {53265, "Place each selected item left of the one before\nPlace Left Of"},
    {53266, "Place each selected item right of the one before\nPlace Right Of"},
    {53267, "Place each selected item above the one before\nPlace Above"},
    {53268, "Place each selected item below the one before\nPlace Below"},
    {53249, "Snap the selection to the grid\nAlign to Grid"},
    {53269, "Turn the selection a quarter turn to the left\nRotate Left"},
    {53272, "Turn the selection a quarter turn to the right\nRotate Right"},
    {53271, "Mirror the selection left to right\nFlip Horizontally"},
    {53270, "Mirror the selection top to bottom\nFlip Vertically"},
    {53253, "Show or hide the grid\nGrid Visible"},
    {53252, "Snap points to the grid\nSnap to Grid"},
    {53254, "Show or hide the page bounds\nShow Page Bounds"},
    {53273, "Show or hide the symbol palette\nPalette"},
    // Tool-bar commands that only the active window carries out
    {32801, "Carry out the first command of the active window\nWindow Command 1"},
    {32802, "Carry out the second command of the active window\nWindow Command 2"},
    // Tools
    {32853, "Run the report editor\nReport Editor"},
    {33100, "Open the estimate plan document of the project\nOpen Estimate Plan"},
    {34102, "Edit the custom user attributes\nCustom User Attributes"},
    {32822, "Open spreadsheets in the spreadsheet program\nView Spreadsheets in Excel"},
    {32823, "Edit the information of the reporting assistant\nReporting Assistant"},
    {32859, "Show the custom tasks\nCustomTasks"},
    {32875, "Set the preferences\nPreferences"},
    // Window
    {57648, "Open another window on the active document\nNew Window"},
    {57650, "Arrange the windows so that they overlap\nCascade Windows"},
    {57651, "Arrange the windows side by side\nTile Windows"},
    {57649, "Arrange the icons of minimised windows\nArrange Icons"},
    // Help
    {1027, "Show the contents of the help\nContents"},
    {33097, "Show what is new in this release\nWhat's New?"},
    {33028, "Show the cost basis\nShow Cost Basis"},
    {33015, "Open the documentation\nDocumentation"},
    {34000, "Show the start page\nStart Page"},
    {33019, "Open the training materials\nTraining"},
    {33099, "Open the online documentation\nOnline Documentation"},
    {33020, "Get product support on the web\nProduct Support on the Web"},
    {33112, "Open Tarvo Knowledge\nTarvo Knowledge"},
    {1029, "Show the program's version and copyright\nAbout"},
    // Commands other windows send
    {1004, "Edit the project specifications\nEdit Project"},
    {1024, "Display additional process data in the item report\nReport Additonal Process Data"},
    {1038, "Opens the Delete dialog\nDelete..."},
    {1070, "Load operating (and maintenance) cost data\nOperating costs"},
    {32817, "Show or hide the HTML toolbar\nToggle ToolBar"},
    {32840, "Show or hide the Graphics toolbar\nToggle ToolBar"},
    {32895, "Show or hide the ZOV toolbar\nToggle Toolbar"},
    {32919, "Show or hide the Graphical Views toolbar\nToggle Toolbar"},
    {32925, "Show or hide the Capital Costs toolbar\nToggle ToolBar"},
    {32848, "View capital cost reports in the tree browser\nUse Tree Browser"},
};

template <std::size_t N>
void RegisterTable(const StringEntry (&table)[N])
{
    for (const StringEntry& entry : table)
        AfxRegisterString(entry.id, entry.text);
}

} // namespace

void RegisterProgramStrings()
{
    RegisterTable(kStrings);
    RegisterTable(kCommandPrompts);
}

} // namespace resources
