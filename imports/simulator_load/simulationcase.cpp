/*
 * Keeps copies of the names a case is made of, null ones as empty strings, and does no file work
 * until Read passes them, report first, to simload.
 */
#include "imports/simulator_load/simulationcase.h"

#include "imports/simulator_load/simload.h"

namespace {
constexpr const char* kProcessFile = "proc";
}

CvlSimulationCase::CvlSimulationCase(unsigned userInstance, const char* project, const char* scenario,
                                     const char* report, int)
    : CvlBase(userInstance), m_project(project ? project : ""), m_scenario(scenario ? scenario : ""),
      m_report(report ? report : "")
{
}

int CvlSimulationCase::Read()
{
    return simload::LoadReportIntoScenario(m_report.c_str(), m_project.c_str(), m_scenario.c_str(), kProcessFile);
}
