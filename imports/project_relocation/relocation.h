// Relocation of a project to another plant location (see README.md beside this header).
#pragma once

#include "imports/list/strlist.h"
#include "imports/project_dialog/decision_tessary.h"
#include "platform/cstring.h"

#include <array>

class CvlProject;

inline constexpr const char* kLocationsFile = "locations.tbl";
inline constexpr const char* kProjectLocationSlot = "Project Location";

class CArmObject
{
public:
    CArmObject(CvlProject* project, const DECISION_TESSARY* record);

    // Whether the plant location is one of the table's.
    bool Known() const { return m_known; }
    void Get_ConvFactors(double& factor1, double& factor2, double& factor3, double& factor4) const;
    CString Get_GELEC_FREQ_IL() const { return "50"; }
    CString Get_GELEC_FREQ_PL() const { return "50"; }
    void Get_USER_SPEC_VOL(CStrList& specifications) const { specifications.RemoveAll(); }
    CString Get_WIRE_SIZE_UNITS_INPUT() const { return ""; }
    int Get_UNIT_WIRE_SIZE() const { return 0; }

private:
    std::array<double, 4> m_factors = {1.0, 1.0, 1.0, 1.0};
    bool m_known = false;
};

// Stores the record's relocation in the project's configuration; nonzero when stored.
int ARM_RelocateProject(CvlProject* project, const DECISION_TESSARY* record, int flag);

// Rescales the costs the user gave the project's components himself (their quoted costs, which
// stand for the price where the plant stands): relocating multiplies each by conversion factor 2,
// a capacity factor other than 1 scales it by the six-tenths rule. Each change is added to the
// scaling report "scale.rep" of the scenario folder (item, slot, old value, new value). The
// escalate flag and factor 4 change nothing here: a quote carries no hours, and the evaluation
// escalates every cost to the project's date. 1 when every quote that needed it was rescaled.
int RelocScaleCostsHrs_ProjCards(CvlProject* project, int relocate, int escalate, double conversionFactor2,
                                 double conversionFactor4, double capacityFactor);
