// Simulation cases: the object file "proc" of a scenario (or a scratch case such as "dummy"),
// its flowsheets (class 205) and blocks (class 405). The case keeps its flowsheets as relatives
// of its record "Simulation Case", each flowsheet its blocks.
#pragma once

#include "imports/base_object/object.h"

constexpr int VL_CLASS_FLOWSHEET = 205;
constexpr int VL_CLASS_BLOCK = 405;

class CvlSimCase : public CvlObject
{
public:
    // The case of that name (default "proc") in the scenario's working folder; valid when its
    // file exists. "dummy" is made when missing. The last two arguments are accepted for the
    // callers' form.
    CvlSimCase(unsigned userInstance, const char* caseName, const char* project, const char* scenario, int flag = 0,
               int kind = 4);
    CvlSimCase(unsigned userInstance, const char* project, const char* scenario)
        : CvlSimCase(userInstance, "proc", project, scenario) {}

    // The simulator of the scenario ("Input File Format" of its project information).
    int SimType() const;
    // The names of every block of every flowsheet, appended.
    int GetUnitOps(CStrList& names) const;

    CvlObject* InstantiateRelative(const CvlObjectInfoNode& node) const override;
};

class CvlSimCaseObject : public CvlObject
{
public:
    // A flowsheet or block of a case; valid when its record exists.
    CvlSimCaseObject(const char* name, int classId, const CvlSimCase& simCase);
    CvlSimCaseObject(const char* name, int classId, const char* caseFile);

    CvlObject* InstantiateRelative(const CvlObjectInfoNode& node) const override;
};
