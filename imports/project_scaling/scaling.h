// Scaling of a project's component sizes to another capacity (see README.md beside this header).
#pragma once

#include "imports/list/strlist.h"
#include "imports/project_dialog/decision_tessary.h"
#include "platform/cstring.h"

#include <functional>
#include <string>
#include <vector>

class CvlProject;
class CvlProjectObject;

class CvlScale
{
public:
    // The work folder is made when missing; the scaler is valid when it is there and the project
    // and the cost tables are readable.
    CvlScale(const char* projectName, const char* scenarioName, const char* workFolder, const char* unused,
             const char* reportName, int flag, CvlProject* project);

    bool IsValid() const { return m_valid; }
    void Set_WIRE_SIZE_UNITS_INPUT(const char* units) { m_wireSizeUnits = units ? units : ""; }

    // Every component's size value times the capacity factor; 1 when the report was written.
    int Scale(double capacityFactor, double conversionFactor2, double conversionFactor4, const char* frequencyIL,
              const char* frequencyPL, int flag, const CStrList& userSpecifications, int wireSizeFlag);
    // Each listed area's components' size values times the area's percent / 100.
    int Scale(const DECISION_TESSARY& record, double conversionFactor2, double conversionFactor4,
              const char* frequencyIL, const char* frequencyPL, int flag, const CStrList& userSpecifications,
              int wireSizeFlag);

    int ErrorCount() const { return static_cast<int>(m_errors.size()); }
    // Tells the user how many components could not be scaled; 1 when they choose to go on.
    int ShowScalingErrors();

private:
    // Scales every component by the factor of its area (by the area's object name); an area of
    // factor 1 is left alone.
    int ScaleAreas(const std::function<double(const std::string& area)>& factorOf);
    void ScaleComponent(CvlProjectObject& component, const std::string& slot, double factor);
    int WriteReport() const;

    CvlProject* m_project = nullptr;
    std::string m_reportPath;
    std::string m_wireSizeUnits;
    std::string m_tablesFolder;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_errors;
    bool m_valid = false;
};
