// The report-group titles of the open project's areas, each read once while the list rows of many
// components are filled: every component of an area shows its area's title. Built with the rows
// in zovshell_itemattrs.cpp.
#pragma once

#include "platform/cstring.h"

#include <memory>
#include <string>
#include <unordered_map>

class CvlProject;

// The area slot that holds the title.
inline constexpr const char* kReportGroupTitleSlot = "ArReportGroupTitle";

class ReportGroupTitles
{
public:
    ReportGroupTitles(unsigned userInstance, std::string project, std::string scenario);
    ~ReportGroupTitles();
    ReportGroupTitles(const ReportGroupTitles&) = delete;
    ReportGroupTitles& operator=(const ReportGroupTitles&) = delete;

    // The title of the project's area of that object name; empty when it has none or cannot be read.
    const CString& TitleOfArea(const CString& areaName);

private:
    CString ReadTitle(const CString& areaName);

    unsigned m_userInstance;
    std::string m_project;
    std::string m_scenario;
    std::unique_ptr<CvlProject> m_openProject;   // opened at the first area asked for
    std::unordered_map<std::string, CString> m_titles;
};
