// A scratch user (settings, projects folder, archive location) for tests of the project model,
// with helpers that make scenarios from the installed template projects.
#pragma once

#include "imports/base_object/templates.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/model/template_scenario.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <string>

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        CvlTemplateList::Clear();
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
    }
    void TearDown() override
    {
        CvlTemplateList::Clear();
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    static std::string Projects() { return projmodel::ProjectsDir(); }
    static std::string Archive() { return projmodel::ArchiveDir(); }
    static std::string TemplateFolder(const char* name)
    {
        return platform::PathJoin(platform::InstalledDataDir(), "template_projects", name, "BaseCase");
    }

    // A working copy of a template project with its main area for project/scenario; answers
    // its folder.
    static std::string MakeScenario(const char* project, const char* scenario = "BaseCase", const char* from = "US_IP")
    {
        const std::string folder = projmodel::WorkingFolder(project, scenario);
        EXPECT_TRUE(CopyTemplateWithMainArea(from, folder));
        return folder;
    }
    // The same, stored in the archive location.
    static std::string StoreScenario(const char* project, const char* scenario = "BaseCase", const char* from = "US_IP")
    {
        const std::string folder = projmodel::ArchiveFolder(project, scenario);
        EXPECT_TRUE(CopyTemplateWithMainArea(from, folder));
        return folder;
    }

    static std::string Bytes(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

    XdgSandbox m_sandbox;
};
