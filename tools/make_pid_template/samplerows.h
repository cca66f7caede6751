// The sample project's equipment and streams as the export writes them into the P&ID database.
#pragma once

#include <vector>

namespace pidgen {

struct SampleEquipmentRow
{
    int index;
    int referenceNumber;
    const char* description;
    const char* userTag;
    const char* appTypeSymbol;
    const char* itemType;
    const char* objectName;
    const char* units;
};

struct SampleStreamRow
{
    int id;
    const char* name;
    const char* composite;
};

const std::vector<SampleEquipmentRow>& SampleEquipmentRows();
const std::vector<SampleStreamRow>& SampleStreamRows();

} // namespace pidgen
