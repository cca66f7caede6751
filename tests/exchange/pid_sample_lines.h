// The sample project's piping lines as the sample P&ID database's project side has them: each
// row of its PlexoPipingLine written into the working copy's component (by the equipment row's
// object name) as a piping-line entry with the row's number, description, diameter and length.
// The stored sample has no piping lines; the line-sizing scan of a project given these writes
// the sizing output the sample database's rows stand for.
#pragma once

#include "exchange/pidlineentries.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/cstring.h"
#include "tests/platform/sqlite_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// One line as "object name|line|description|diameter|length", in the order of the rows.
inline std::string SamplePipingLineRows(const std::string& database)
{
    return QuerySqliteFile(database, "SELECT p.ObjectName || '|' || l.LineNumber || '|' || l.LineDescription || '|' || "
                                     "l.Diameter || '|' || l.Length FROM PlexoPipingLine l JOIN PlexoEquipment p "
                                     "ON p.PlexoEquipmentIndex = l.PlexoEquipmentIndex ORDER BY l.PlexoLineID");
}

inline void GiveSampleProjectItsPipingLines(const std::string& sampleDatabase, const char* project,
                                            const char* scenario)
{
    CvlProject opened(0, project, scenario);
    ASSERT_TRUE(opened.IsValid());
    std::istringstream rows(SamplePipingLineRows(sampleDatabase));
    std::string row;
    while (std::getline(rows, row)) {
        std::istringstream fields(row);
        std::string component, line, description, diameter, length;
        std::getline(fields, component, '|');
        std::getline(fields, line, '|');
        std::getline(fields, description, '|');
        std::getline(fields, diameter, '|');
        std::getline(fields, length, '|');
        CvlProjectObject item(component.c_str(), VL_CLASS_COMPONENT, &opened);
        ASSERT_TRUE(item.IsValid()) << component;
        CStrList names, values;
        for (const auto& [name, value] : {std::pair<const char*, std::string>{"CpPipingItemDescription", description},
                                          {"CpPipeDiameter", diameter},
                                          {"CpPipeLength", length}}) {
            names.AddTail(name);
            values.AddTail(value.c_str());
        }
        ASSERT_EQ(WritePidLineSlots(1, std::stoi(line), item, names, values), 1) << row;
    }
}
