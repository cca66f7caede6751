// The five sections of the project basis that are shown as trees, the process-wide key of the
// section being shown, the counts of open basis trees and of live tree views, and the path of
// the standard-basis file the sections are read from.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <string>

enum class BasisSection { None, Contractors, PowerDistribution, ProcessControl, ContractsScope, PanelBoards };

constexpr const char* kContractorsKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS";
constexpr const char* kPowerDistributionKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_SYSTEMS_POWER_DISTRIBUTION";
constexpr const char* kProcessControlKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_SYSTEMS_PROCESS_CONTROL";
constexpr const char* kContractsScopeKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTS_SCOPE";
constexpr const char* kPanelBoardKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_PANEL_BOARD";

// The refusal while another basis tree is open.
constexpr const char* kBasisTreeInUse =
    "You cannot modify this item because either it is being edited by another user \n or you are editing another "
    "tree in this file";

// What the program knows of one section: its key, the title of its tree document, its
// context menu, the name its tree document is opened by and the title of its entry in the
// project-basis view.
struct BasisSectionInfo
{
    BasisSection section;
    const char* key;
    const char* documentTitle;
    UINT menuId;
    const char* treeFileName;
    const char* entryTitle;
};

// The five sections in the order the project-basis view lists them.
const BasisSectionInfo* BasisSections(int& count);
// The section of a key (compared without regard to case); null for any other key.
const BasisSectionInfo* FindBasisSection(const char* key);
const BasisSectionInfo& BasisSectionOf(BasisSection section);

// The key of the section being shown: set when a tree is opened and by every right click on a
// tree; every builder and command reads it when it runs.
extern CString CurrentBasisSectionKey;
// The section of CurrentBasisSectionKey (None for any other text).
BasisSection CurrentBasisSection();
// Live basis tree views (the four section views included).
extern int BasisTreeViewCount;
// Open basis trees: raised when a tree document opened, lowered when the view that shows it
// goes. Only one tree of any section is open at a time.
extern int OpenBasisTreeCount;

// The standard-basis file of a scenario: "STD" in the project's working folder, or "STD" alone
// without a project; empty for a project or scenario name that names no folder.
std::string StandardBasisPath(const char* project, const char* scenario);
