/*
 * Keeps the basis sections in one fixed table and answers lookups by key or by enum value from it.
 * The current section is not stored: it is worked out from CurrentBasisSectionKey at every call,
 * so writing that key is enough to switch. The standard-basis path is built from the project's
 * folder.
 */
#include "controller/basissection.h"

#include "imports/project_model/zovlib.h"
#include "platform/paths.h"
#include "resources/resource_ids.h"

#include <array>

namespace {

constexpr const char* kStandardBasisFile = "STD";

constexpr std::array<BasisSectionInfo, 5> kSections = {{
    {BasisSection::Contractors, kContractorsKey, "Contractors", resources::IDR_CONTRACTORS_MENU, "CDTree.scd", "Contractors"},
    {BasisSection::PowerDistribution, kPowerDistributionKey, "Power Distribution", resources::IDR_POWER_DISTRIBUTION_MENU, "PDTree.spd",
     "Power Distribution"},
    {BasisSection::ProcessControl, kProcessControlKey, "Process Control", resources::IDR_PROCESS_CONTROL_MENU, "PCTree.spc", "Process Control"},
    {BasisSection::ContractsScope, kContractsScopeKey, "Scope", resources::IDR_CONTRACTS_SCOPE_MENU, "CSTree.scs", "Scope"},
    {BasisSection::PanelBoards, kPanelBoardKey, "Lighting Panelboard", resources::IDR_PANEL_BOARD_MENU, "PBTree.spb", "Panel Board"},
}};

} // namespace

CString CurrentBasisSectionKey;
int BasisTreeViewCount = 0;
int OpenBasisTreeCount = 0;

const BasisSectionInfo* BasisSections(int& count)
{
    count = static_cast<int>(kSections.size());
    return kSections.data();
}

const BasisSectionInfo* FindBasisSection(const char* key)
{
    // A null key fails the test for every entry and so ends in the null result.
    for (const BasisSectionInfo& info : kSections)
        if (key && CString(info.key).CompareNoCase(key) == 0)
            return &info;
    return nullptr;
}

const BasisSectionInfo& BasisSectionOf(BasisSection section)
{
    for (const BasisSectionInfo& info : kSections)
        if (info.section == section)
            return info;
    // Reached for None, which has no entry: the caller then gets Contractors, since a reference
    // cannot be null.
    return kSections.front();
}

BasisSection CurrentBasisSection()
{
    const BasisSectionInfo* info = FindBasisSection(CurrentBasisSectionKey.c_str());
    return info ? info->section : BasisSection::None;
}

std::string StandardBasisPath(const char* project, const char* scenario)
{
    if (!project || !*project)
        return kStandardBasisFile;
    const CString folder = CvlZOVLib::GetProjectDir(project, scenario);
    // A missing folder answers an empty path, so it cannot be mistaken for the no-project case,
    // which answers "STD".
    return folder.IsEmpty() ? std::string() : platform::PathJoin(folder.str(), kStandardBasisFile);
}
