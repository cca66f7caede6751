// Odds and ends of the model that the program calls around projects: comparisons between
// scenarios, install files, stored scenarios, the area object cache and the model's path state.
#pragma once

#include "imports/base_object/object.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <string>

class CvlSimCaseObject;

// Brings the design criteria of the specification file up to the current version (the model's
// own upgrade, CvlZOVLib::UpdatedDesCritToCurVer); its answer.
int pxl_update_ProjDesCriteria(unsigned userInstance, const char* file);

class CvlAppTasks
{
public:
    // Nonzero when both scenario folders use the same units and the same pipeline flag.
    static int CompareUnits(const char* folder1, const char* folder2);
    // Compares a standard-basis object file with the project's: flags[0..6] are set to 0 or 1;
    // flag 2 means other units, flag 3 another currency. Nonzero when compared.
    static int CompareBasisSpecs(unsigned userInstance, const char* project, const char* scenario, const char* file,
                                 int flags[7]);
    // The model's steps after a simulator load (simulatortasks.cpp; README.md, "After a simulator
    // load"). Each answers 1 when it did its work, or 0 having changed nothing, with the reason
    // in SimulatorTaskFault().
    static int hx_get_kvmr_info(CvlSimCaseObject& unitOperation, const char* project, const char* scenario);
    static int tqn_util_tarvo_sim_utilities_Api(unsigned userInstance, const char* project, const char* scenario);
    static int tqn_util_fluid_classifier_Api(unsigned userInstance, const char* project, const char* scenario);
    static int CreateRawAndProductStreams(unsigned userInstance, const char* project);
    static int tqn_rw_blocks_init_Api(unsigned userInstance, const char* project, const char* scenario,
                                      const CStrList* blocks = nullptr);
    static int DevelopUpdate_Api(int code, unsigned userInstance, const char* project, const char* scenario);
    static const std::string& SimulatorTaskFault();
};

class CvlAppFiles
{
public:
    // Install files by name ("SourceDir"-relative); nonzero when the folder is known.
    static int GetObvlsAddressFile(CString& file);
    static int GetVLSRefFile(CString& file);
    static int GetZOVDir(CString& folder);
    static int GetDrawingRefFile(int type, CString& file);
};

// A stored project of the current location: its scenarios.
class CvlArchivedProject
{
public:
    explicit CvlArchivedProject(const char* project);
    int IsValid() const { return m_valid ? 1 : 0; }
    int GetScenarios(CStrList& scenarios) const;

private:
    CString m_project;
    bool m_valid = false;
};

class CvlArchivedScenario
{
public:
    CvlArchivedScenario(const char* project, const char* scenario);
    // Joins the scenario to the shared data store. No such store is reachable from this program:
    // the answer is 0, with the reason in Fault().
    int ConnectToTarvoDataShare();
    const std::string& Fault() const { return m_fault; }

private:
    bool m_valid = false;
    std::string m_fault;
};

// Area objects parked while their components load; an entry stays while it is locked.
class cvlObjectCache
{
public:
    static int Add(const char* file, const char* name);
    static CvlObject* Find(const char* source, const char* name);
    static int Lock(const char* file, const char* name);
    static int Unlock(const char* file, const char* name);
    static int Remove(const char* file, const char* name);
    static int Count();
};

class CvlProjectPath
{
public:
    // Forgets the model's current project and scenario (at close).
    static void Clear();
};
