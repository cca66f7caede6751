// An open project for the evaluation tests: two areas (the main area a new project gets and one
// more) and three components, one of them incomplete (a drum without its height), stored and
// opened through the project lifecycle, with a fixed engine clock, a fixed local time, and
// recording fake programs for the report viewer and the reporter in a scratch install folder.
#pragma once

#include "imports/dialogs/zov_dlgs.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/costing/run.h"
#include "imports/project_model/costing/tables.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/model/template_scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

// Base for tests that need an evaluable project. SetUp fixes the clocks, builds the install
// folder, puts the project in the store and opens it; File and Exists then look in its working
// folder. Derived classes that override SetUp call this one first.
class EvaluationTest : public LifecycleTest
{
protected:
    static constexpr const char* kProject = "Plant";

    void SetUp() override
    {
        LifecycleTest::SetUp();
        costing::SetRunClockForTesting(1700000000);
        costing::SetTablesFolderForTesting("");
        ErrMsgDll_SetUserMode(0);
        m_shell->SetLocalTimeSource(&FixedTime);
        MakeInstallFolder();
        // Open takes the project from the store, so it has to be built there first.
        BuildStoredProject();
        ASSERT_EQ(Open(kProject), 1);
        m_folder = Working(kProject);
    }
    void TearDown() override
    {
        // The error window, user mode, run clock and tables folder are set through free functions,
        // not through this object, so they are put back here lest they carry over into the next
        // test.
        zov_dlgs_close_errors(nullptr);
        ErrMsgDll_SetUserMode(0);
        costing::SetRunClockForTesting(std::nullopt);
        costing::SetTablesFolderForTesting("");
        LifecycleTest::TearDown();
    }

    // Monday, 14 December 2026, 09:05:07. Nothing derives the weekday from the date, so wDayOfWeek
    // (Sunday is 0) has to be changed along with the day.
    static void FixedTime(SYSTEMTIME* time)
    {
        *time = SYSTEMTIME{};
        time->wYear = 2026;
        time->wMonth = 12;
        time->wDayOfWeek = 1;
        time->wDay = 14;
        time->wHour = 9;
        time->wMinute = 5;
        time->wSecond = 7;
    }

    // The model is padded to 14 characters and the name follows: "DVT CYLINDER" has 12, so two
    // spaces come before "V-201". A model longer than 14 characters would be cut.
    static std::string Key(const char* model, const char* name)
    {
        std::string key = model;
        key.resize(14, ' ');
        return key + name;
    }

    // A program that writes its arguments, one a line, to the file of the same name with
    // ".args" in the install folder.
    std::string FakeProgram(const char* name)
    {
        const std::string path = platform::PathJoin(m_install, name);
        const std::string record = path + ".args";
        // The script writes to a .tmp file and renames it when done, so RecordedArguments, which
        // waits for the .args file to appear, does not read a half-written list. Quoting "$@"
        // keeps an argument with spaces on one line.
        EXPECT_TRUE(platform::WriteFileAtomically(
            path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record + ".tmp\"\nmv \"" + record +
                      ".tmp\" \"" + record + "\"\n"));
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // The arguments a fake program recorded, once it has run (empty when it did not within 10 s).
    std::vector<std::string> RecordedArguments(const char* name, int waitMs = 10000)
    {
        const std::string record = platform::PathJoin(m_install, name) + ".args";
        // Looks every 20 ms, at most 500 times for the default 10000 ms, since the program runs as
        // a process of its own and may finish after the command returns.
        for (int waited = 0; !platform::FileExists(record) && waited < waitMs; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> lines;
        const auto bytes = platform::ReadWholeFile(record);
        if (!bytes)
            return lines;
        std::string line;
        // The script ends each argument with a line break, so nothing is left in line after the
        // loop. An argument that itself holds a line break comes out as two entries.
        for (char c : *bytes) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    // Goes by the recorded arguments, so it suits programs started with at least one. Expecting
    // false for a program that was not started costs the full wait.
    bool Ran(const char* name, int waitMs = 1500) { return !RecordedArguments(name, waitMs).empty(); }

    // An unreadable file answers "<missing>" instead of failing, so a search in it finds nothing
    // and the check fails there. Before comparing two files, check with Exists that they are
    // there.
    std::string File(const char* name) const
    {
        return platform::ReadWholeFile(platform::PathJoin(m_folder, name)).value_or("<missing>");
    }
    bool Exists(const char* name) const { return platform::FileExists(platform::PathJoin(m_folder, name)); }

    std::string ProjectSlot(const std::string& record, const char* slot)
    {
        CString value;
        // Loads the object file only if it is not loaded already and lets go of it only in that
        // case, so a copy the program itself is working with stays as it was.
        const bool loaded = _vl_ld_57("proj") != 0;
        if (!loaded)
            _vl_ld_31("proj");
        _vl_ld_10("proj", record.c_str(), slot, value, "<none>");
        if (!loaded)
            _vl_ld_33("proj");
        return value.str();
    }

    static void SetSetting(const char* value, DWORD number) { ASSERT_TRUE(VlRegSetUserInfoDW("Settings", value, number)); }

    // A new component of the model in the area, under its key as its display name; answers its
    // object name.
    static std::string AddComponent(CvlProject& project, const char* area, const char* model, const char* name,
                                    const std::vector<std::pair<const char*, const char*>>& values)
    {
        // The padded key serves both as the object's key and as its display name, and the bare
        // name becomes the description. The checks are EXPECTs because a function that returns a
        // value cannot use ASSERT.
        CvlProjectObject parent(area, 0, &project);
        const std::string key = Key(model, name);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &parent, 1);
        EXPECT_TRUE(component.IsValid());
        component.SetModel(model);
        component.SetValue("Display Name", key.c_str());
        component.SetValue("CpItemDescription", name);
        for (const auto& [slot, value] : values)
            EXPECT_TRUE(component.SetValue(slot, value)) << slot;
        EXPECT_TRUE(component.Commit());
        // Tests open the component again by this object name, not by the key it was created under.
        return component.ObjectName().str();
    }

    std::string m_folder;
    std::string m_install;
    std::string m_exchanger, m_pump, m_drum;

private:
    void MakeInstallFolder()
    {
        m_install = platform::PathJoin(m_sandbox.Root().string(), "install");
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_install, "template")));
        // The shipped data is copied, so whatever a test writes or replaces in the install folder
        // leaves the original alone.
        for (const char* folder : {"template", "costing", "class_templates"})
            ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), folder),
                                           platform::PathJoin(m_install, folder)));
        // Points the install folder setting at the copy. The reporter gets its full path in a
        // setting of its own, while the fake VLEDIT32 is only placed in the folder.
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "SourceDir", m_install.c_str()));
        FakeProgram("VLEDIT32");
        ASSERT_TRUE(VlRegSetUserInfo("Tarvo-VELMAR Reporter", "AppPath", FakeProgram("Reporter").c_str()));
    }

    void BuildStoredProject()
    {
        const std::string working = projmodel::WorkingFolder(kProject, "BaseCase");
        ASSERT_TRUE(CopyTemplateWithMainArea("US_Metric", working));
        {
            // The inner block destroys the project and its objects before the folder is
            // renumbered, copied and deleted below.
            CvlProject project(0, kProject, "BaseCase");
            ASSERT_TRUE(project.IsValid());
            CvlProjectObject area("Utilities Area", VL_CLASS_AREA, &project, 1);
            ASSERT_TRUE(area.IsValid());
            for (const auto& [slot, value] : std::vector<std::pair<const char*, const char*>>{
                     {"ArAreaLength", "20\nM"}, {"ArAreaWidth", "20\nM"}, {"ArAreaSubAreaTitle", "Utilities Area"}})
                area.SetValue(slot, value);
            ASSERT_TRUE(area.Commit());
            // The 100 m2 are the starting value for the capacity test, which expects 200 m2 after
            // scaling by 200 %.
            m_exchanger = AddComponent(project, "Main Area", "EHE FIXED T S", "E-101", {{"CpHeatTransferArea", "100\nM2"}});
            m_pump = AddComponent(project, "Main Area", "DCP CENTRIF", "P-101",
                                  {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}, {"CpDriverPower", "10\nKW"}});
            // Only the diameter is given. Without CpHeight the drum is incomplete, and a test that
            // needs a successful evaluation has to set it first.
            m_drum = AddComponent(project, "Utilities Area", "DVT CYLINDER", "V-201", {{"CpDiameter", "1.5\nM"}});
        }
        ASSERT_TRUE(vlRenumberProject(kProject, "BaseCase", 1, 1));
        // The working folder is released before it is copied to the store and deleted. Once it is
        // gone, the project that Open brings up can only come from the stored copy.
        ftRelease(working.c_str());
        ASSERT_TRUE(platform::CopyTree(working, StoredFolder(kProject)));
        ASSERT_TRUE(platform::DeleteTree(working));
    }
};
