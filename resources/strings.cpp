// The program's string table.
#include "resources/strings.h"

#include "platform/msgbox.h"
#include "platform/winapp.h"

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

} // namespace

void RegisterProgramStrings()
{
    for (const StringEntry& entry : kStrings)
        AfxRegisterString(entry.id, entry.text);
}

} // namespace resources
