// A scratch project for the cost engine's tests: made from a template project, with areas and
// components added through the model, a fixed run clock and, where a test asks, its own cost
// tables.
#pragma once

#include "imports/object_file/object_file.h"
#include "imports/project_model/costing/run.h"
#include "imports/project_model/costing/tables.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/model/model_fixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Builds a scratch project, prices it and reads the results back from the project's files. Open
// comes first, since it sets the folder and the project that the other helpers use; areas,
// components and STD values are then added, and Evaluate runs the costing. Slot and File read what
// is stored on disk, not the model's own objects. The run clock and the tables folder are settings
// outside the fixture, so TearDown resets both. OwnTables must run before WriteTable, which edits
// the copy it made.
class CostingTest : public ModelTest
{
protected:
    using Values = std::vector<std::pair<const char*, std::string>>;

    void SetUp() override
    {
        ModelTest::SetUp();
        costing::SetRunClockForTesting(1700000000);   // 2023-11-14 22:13:20 UTC
        costing::SetTablesFolderForTesting("");
    }
    void TearDown() override
    {
        // The project is released while the scratch environment still exists, before the base
        // class takes it down.
        m_project.reset();
        costing::SetRunClockForTesting(std::nullopt);
        costing::SetTablesFolderForTesting("");
        ModelTest::TearDown();
    }

    void Open(const char* from = "US_Metric")
    {
        m_folder = MakeScenario("Plant", "BaseCase", from);
        // The new project is built before the assignment destroys the old one, so a test that
        // opens the same scenario twice resets m_project and deletes the folder in between.
        m_project = std::make_unique<CvlProject>(0, "Plant", "BaseCase");
        ASSERT_TRUE(m_project->IsValid());
    }

    static std::string Key(const char* model, const char* name)
    {
        std::string key = model;
        // The model fills exactly 14 characters and the name follows: "EHE FIXED T S" has 13, so
        // one space is added before "E-101". A longer model would be cut off.
        key.resize(14, ' ');
        return key + name;
    }

    // A new area with its required values given.
    void AddArea(const char* name)
    {
        CvlProjectObject area(name, VL_CLASS_AREA, m_project.get(), 1);
        ASSERT_TRUE(area.IsValid());
        // A value carries its unit on a second line, and the unit must suit the project: "20\nM"
        // when metric, otherwise "20\nFEET".
        const std::string size = std::string("20\n") + (m_project->IsMetric() ? "M" : "FEET");
        for (const auto& [slot, value] : Values{{"ArAreaLength", size}, {"ArAreaWidth", size}, {"ArAreaSubAreaTitle", name}})
            ASSERT_TRUE(area.SetValue(slot, value.c_str()));
        ASSERT_TRUE(area.Commit());
    }

    // A new component of the model in the area; answers its object name.
    std::string AddComponent(const char* area, const char* model, const char* name, const Values& values)
    {
        CvlProjectObject parent(area, 0, m_project.get());
        const std::string key = Key(model, name);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &parent, 1);
        EXPECT_TRUE(component.IsValid());
        component.SetModel(model);
        component.SetValue("Display Name", key.c_str());
        component.SetValue("CpItemDescription", name);
        for (const auto& [slot, value] : values)
            EXPECT_TRUE(component.SetValue(slot, value.c_str())) << slot;
        EXPECT_TRUE(component.Commit());
        // The name is taken from the object, not from the key built above, so later lookups use
        // the name the model holds.
        return component.ObjectName().str();
    }

    std::string Slot(const std::string& record, const char* slot, const char* file = "proj") const
    {
        CString value;
        const std::string path = platform::PathJoin(m_folder, file);
        // The file is loaded only if it is not loaded yet, and only that own load is undone below,
        // so a file the project is using stays loaded.
        const bool loaded = _vl_ld_57(path.c_str());
        if (!loaded)
            _vl_ld_31(path.c_str());
        _vl_ld_10(path.c_str(), record.c_str(), slot, value, "<none>");
        if (!loaded)
            _vl_ld_33(path.c_str());
        return value.str();
    }

    void SetStd(const char* record, const char* slot, const char* value)
    {
        const std::string std = platform::PathJoin(m_folder, "STD");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(_vl_ld_32(std.c_str()));
        ASSERT_TRUE(_vl_ld_13(std.c_str(), record, slot, value));
        ASSERT_TRUE(_vl_ld_34(std.c_str()));
    }

    // A copy of the installed tables in the test's sandbox, edited by the test, used by the runs.
    std::string OwnTables()
    {
        const std::string folder = m_sandbox.Path("costing");
        // Removing an earlier copy first means that each call starts again from the unedited
        // tables.
        platform::DeleteTree(folder);
        EXPECT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "costing"), folder));
        costing::SetTablesFolderForTesting(folder);
        m_ownTables = folder;
        return folder;
    }
    void WriteTable(const char* name, const std::string& text)
    {
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_ownTables, name), text));
    }

    int Evaluate(const char* report = "Plant.ccp")
    {
        // Resetting the counts makes them describe the latest run alone, so a test can see a
        // warning disappear after a second evaluation.
        m_counts = {};
        return m_project->Evaluate(report, 4, &m_counts.errors, &m_counts.warnings, &m_counts.infos);
    }

    std::string File(const char* name) const { return Bytes(platform::PathJoin(m_folder, name)); }

    std::unique_ptr<CvlProject> m_project;
    std::string m_folder;
    std::string m_ownTables;
    costing::Counts m_counts;
};
