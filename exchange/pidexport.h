// The project's equipment and streams written into the P&ID database ("PlexoEquipment",
// "PlexoStreams") before the mapping dialog sets them beside the P&ID items. Each export first
// empties its table; over the shared connection the whole export is one transaction, so a
// failed write leaves the table as it was.
#pragma once

#include "platform/cstring.h"

class CvlProject;

struct PlexoEquipmentRow
{
    int index = -1;
    int referenceNumber = -1;
    CString description;
    CString userTag;
    CString appTypeSymbol;
    CString itemType;
    CString objectName;
    CString units;
};

// The database path is not used: the export writes through the shared connection.
void ExportPlexoEquipment(const CvlProject& project, const CString& databasePath);
void ExportPlexoStreams(const CvlProject& project, const CString& databasePath);
// One row each; false, with the reason when asked, when the insert failed.
bool InsertPlexoEquipmentRow(const PlexoEquipmentRow& row, CString* failure = nullptr);
bool InsertPlexoStreamRow(int streamId, const CString& streamName, const CString& composite, CString* failure = nullptr);

// The pieces of a row, for the export and its tests.
PlexoEquipmentRow ReadPlexoEquipmentRow(const CvlProject& project, const CString& component, const CString& units);
// A description that begins with an identifier in groups of 8, 4, 4, 4 and 12 characters and a
// blank loses them (as much of the 37 characters as there is).
CString WithoutLeadingIdentifier(const CString& description);
CString PlexoStreamComposite(const CString& description, const CString& fluid, const CString& molecularWeight,
                             const CString& pressure, const CString& temperature, const CString& flowRate);
