// The mapping dialog's layout table.
#include "exchange/pidmappinglayout.h"

#include "exchange/sppidmappingdlg.h"

namespace {

using D = CSPPIDMappingDLG;

// Holds one row per dialog mode and answers lookups in it. PidMappingLayoutOf picks the row of a
// mode, and PidLayoutText then finds one control's text in that row. A row is filled by position,
// in the field order of PidMappingLayout, so of the two id lists after the texts the first hides
// controls and the second disables them; swapping them still compiles. The vectors are filled when
// the program starts, so neither lookup belongs in another file's static initializer.
const PidMappingLayout kLayouts[] = {
    {D::kMapPidItems,
     "Map PID to Plexo",
     {{D::IDC_ACTION, "Map"},
      {D::IDC_UNMAP_ALL, "Un-Map All"},
      // The pane says what it shows, P&ID information, and names no other program.
      {D::IDC_LEFT_PANE, "----PID information----"},
      {D::IDC_RIGHT_PANE, "----Plexo information----"},
      {D::IDC_LEFT_EQUIPMENT_LABEL, "PID Equipment"},
      {D::IDC_LEFT_LINES_LABEL, "PID Line"},
      {D::IDC_MAPPINGS_LABEL, "Mapping"},
      {D::IDC_RIGHT_LINES_LABEL, "Plexo Line"},
      {D::IDC_RIGHT_EQUIPMENT_LABEL, "Plexo Equipment"}},
     {D::IDC_RIGHT_LINES, D::IDC_LINE_TAG_LABEL, D::IDC_LINE_TAG, D::IDC_AUTO_TAG, D::IDC_RENAME_TAG},
     {},
     {"List All Un-Mapped PID Lines", "List All Un-Mapped Plexo Lines", "List All Un-Mapped PID Equipment",
      "List All Un-Mapped Plexo Equipment", "List All Plexo Equipment"},
     "Map",
     "Un-Map",
     "Are you sure you want to Un-Map all items?"},
    {D::kConnectLines,
     "Create Connected Line List",
     {{D::IDC_ACTION, "Connect"},
      {D::IDC_UNMAP_ALL, "Disconnect All"},
      {D::IDC_LEFT_PANE, "----Connect From----"},
      {D::IDC_RIGHT_PANE, "----Connect To----"},
      {D::IDC_LEFT_EQUIPMENT_LABEL, "Equipment"},
      {D::IDC_LEFT_LINES_LABEL, "Line"},
      {D::IDC_MAPPINGS_LABEL, "Connect:"},
      {D::IDC_RIGHT_LINES_LABEL, "Line"},
      {D::IDC_RIGHT_EQUIPMENT_LABEL, "Equipment"},
      {D::IDC_LEFT_GROUP, "Connect From"},
      {D::IDC_RIGHT_GROUP, "Connect To"}},
     {D::IDC_PROJECT_LINES, D::IDC_AUTO_MAP},
     {D::IDC_RENAME_TAG},
     {"List All Un-Connected Equipments", "List All Un-Connected Lines"},
     "Connect",
     "Disconnect",
     "Are you sure you want to Disconnect all items?"},
    {D::kMapStreams,
     "Map Stream to Lines",
     {{D::IDC_ACTION, "Map"},
      {D::IDC_UNMAP_ALL, "Un-Map All"},
      {D::IDC_LEFT_PANE, "----Stream information----"},
      {D::IDC_RIGHT_PANE, "----Plexo information----"},
      {D::IDC_LEFT_EQUIPMENT_LABEL, ""},
      {D::IDC_LEFT_LINES_LABEL, "STREAM"},
      {D::IDC_MAPPINGS_LABEL, "Mapping"},
      {D::IDC_RIGHT_LINES_LABEL, "Line"},
      {D::IDC_RIGHT_EQUIPMENT_LABEL, "Equipment"},
      {D::IDC_LEFT_GROUP, "Plexo"}},
     {D::IDC_PROJECT_LINES, D::IDC_LINE_TAG_LABEL, D::IDC_LINE_TAG, D::IDC_AUTO_TAG, D::IDC_RENAME_TAG},
     {D::IDC_LEFT_EQUIPMENT, D::IDC_LEFT_EQUIPMENT_LABEL},
     {"List All Un-Mapped Streams", "List All Un-Mapped Equipments", "List All Un-Mapped Lines"},
     "Map",
     "Un-Map",
     "Are you sure you want to Un-Map all items?"},
};

} // namespace

// The reference points into the static table, so it stays valid until the program ends and is not
// the caller's to free.
const PidMappingLayout& PidMappingLayoutOf(int mode)
{
    for (const PidMappingLayout& layout : kLayouts)
        if (layout.mode == mode)
            return layout;
    // A number without a row, such as 7, falls back to the first row, so the row of kMapPidItems
    // has to stay at the top.
    return kLayouts[0];
}

// Null means that the row does not list the control. IDC_LEFT_GROUP gives "Connect From" in the
// kConnectLines row and null in the kMapPidItems row.
const char* PidLayoutText(const PidMappingLayout& layout, int id)
{
    for (const PidControlText& text : layout.texts)
        if (text.id == id)
            return text.text;
    return nullptr;
}
