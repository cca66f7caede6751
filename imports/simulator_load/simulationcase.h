// The reader of a simulator's case file into the scenario: the report is read into the
// scenario's process file "proc" and its streams into the project (simload.h).
#pragma once

#include "imports/base_object/baseobject.h"

#include <string>

class CvlSimulationCase : public CvlBase
{
public:
    // The case of the report for the scenario; the type code is kept for the callers' form.
    CvlSimulationCase(unsigned userInstance, const char* project, const char* scenario, const char* report, int code);
    // Reads the report; nonzero when all of it was read and written.
    int Read();
    void* m_AdbTop = nullptr;

private:
    std::string m_project;
    std::string m_scenario;
    std::string m_report;
};
