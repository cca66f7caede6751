// The installed data (the sample and the template projects) is only ever read: every way a user
// can reach one of its projects, or make a new project in it, works on the user's own copy, and
// open, save and close leave the installed files byte for byte as they were.
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/zovlib.h"
#include "platform/appdirs.h"
#include "platform/commdlg.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/specs_editor_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using D = CYqwProjectDialog;

class InstalledDataTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        // A copy of the installed data of its own, so that a fault cannot spoil the real one.
        m_installed = m_sandbox.Path("installed");
        ASSERT_TRUE(platform::CopyTree(platform::InstalledDataDir(), m_installed));
        setenv("VELMAR_DATA_DIR", m_installed.c_str(), 1);
        LifecycleTest::SetUp();
    }

    std::string Installed(const char* relative) const { return platform::PathJoin(m_installed, relative); }
    std::string CurrentLocation() const
    {
        CString location;
        CvlZOVLib::GetCurrentProjectLocation(location);
        return location.str();
    }
    // Opens the project through the Open dialog, its location typed into the dialog.
    int OpenTyped(const char* installedFolder, const char* project)
    {
        m_dialogs->DriveNextDialog(platform::DialogActions()
                                       .Type(D::IDC_LOCATION, Installed(installedFolder).c_str())
                                       .Type(D::IDC_PROJECT, project)
                                       .Type(D::IDC_SCENARIO, "BaseCase")
                                       .Click(IDOK),
                                   D::IDD);
        return m_shell->OpenProject(nullptr);
    }
    // Marks the open project, saves it and closes it with saving.
    void ChangeSaveAndClose(const char* description)
    {
        m_shell->SetProjectInfoValue("Brief Project Description", description);
        EXPECT_EQ(m_shell->SaveProject(), 1);
        EXPECT_EQ(m_shell->CloseProject(1), 1);
    }
    // The description stored in the user's copy, as an open from there reads it.
    CString StoredDescription(const std::string& location, const char* project, int templateMode = 0)
    {
        CvlOpenMode::SetTemplateMode(templateMode);
        m_shell->SetScenarioName("BaseCase");
        if (m_shell->OpenProjectByName(project, "BaseCase", location.c_str()) != 1)
            return "<not opened>";
        const CString description = m_shell->GetProjectInfoValue("Brief Project Description");
        m_shell->CloseProject(0);
        return description;
    }

    std::string m_installed;
};

TEST_F(InstalledDataTest, AnInstalledProjectOpensFromTheUsersCopyAndIsNeverWritten)
{
    struct Way
    {
        const char* name;
        const char* project;
        int templateMode;
        std::function<int()> open;
    };
    const Way ways[] = {
        {"the Location of the Open dialog", "Sample", 0, [this] { return OpenTyped("sample_projects", "Sample"); }},
        {"the Browse button of the Open dialog", "US_IP", 0,
         [this] {
             m_dialogs->DriveNextDialog(platform::DialogActions()
                                              .Click(D::IDC_BROWSE_LOCATION)
                                              .Type(D::IDC_PROJECT, "US_IP")
                                              .Type(D::IDC_SCENARIO, "BaseCase")
                                              .Click(IDOK),
                                          D::IDD);
             m_dialogs->DriveNextDialog(
                 platform::DialogActions().Type(edt1, Installed("template_projects").c_str()).Enter());
             return m_shell->OpenProject(nullptr);
         }},
        {"a project folder on the command line", "US_Metric", 0,
         [this] {
             return m_shell->OpenProjectByName("US_Metric", "BaseCase", Installed("template_projects").c_str());
         }},
        {"a recent entry naming its folder", "Sample", 0,
         [this] {
             m_shell->SetScenarioName("BaseCase");
             return m_shell->OpenProject(Installed("sample_projects/Sample").c_str());
         }},
        {"Open Template", "US_Metric", 1, [this] { return OpenTyped("template_projects", "US_Metric"); }},
    };
    const auto installed = StoredFiles(m_installed);
    ASSERT_FALSE(installed.empty());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CvlOpenMode::SetTemplateMode(way.templateMode);
        m_dialogs->AnswerNextBox(IDOK);
        ASSERT_EQ(way.open(), 1);
        EXPECT_NE(LastBoxText().find("installed data"), std::string::npos) << LastBoxText();
        const std::string own = projmodel::UserArchiveDir(way.templateMode != 0);
        EXPECT_EQ(CurrentLocation(), own);
        ChangeSaveAndClose(way.name);
        EXPECT_EQ(ChangedFiles(installed, StoredFiles(m_installed)), std::vector<std::string>{});
        EXPECT_EQ(StoredDescription(own, way.project, way.templateMode).str(), way.name);
    }
}

TEST_F(InstalledDataTest, ANewProjectAskedForInTheInstalledDataIsMadeInTheUsersArchive)
{
    const auto installed = StoredFiles(m_installed);
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Type(D::IDC_LOCATION, Installed("template_projects").c_str())
                                   .Type(D::IDC_PROJECT, "Plant")
                                   .Select(D::IDC_UNITS, 1)
                                   .Click(IDOK),
                               D::IDD);
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->DriveNextDialog(SpecsEditorAnswer({}), CvlSpecsEditorDialog::IDD);
    m_dialogs->DriveNextDialog(SpecsEditorAnswer({{"Currency Symbol", "$"}, {"Currency Name", "Dollar"},
                                                  {"Currency Description", "Dollars"}}),
                               CvlSpecsEditorDialog::IDD);
    ASSERT_EQ(m_shell->NewProject(), 1);
    EXPECT_NE(m_dialogs->Boxes().front().text.Find(Archive().c_str()), -1) << m_dialogs->Boxes().front().text.c_str();
    ChangeSaveAndClose("made");
    EXPECT_EQ(ChangedFiles(installed, StoredFiles(m_installed)), std::vector<std::string>{});
    EXPECT_EQ(StoredDescription(Archive(), "Plant").str(), "made");
}

TEST_F(InstalledDataTest, AnAutomationClientCanNeitherMakeNorDeleteProjectsInTheInstalledData)
{
    const auto installed = StoredFiles(m_installed);
    const std::string templates = Installed("template_projects");
    CString error;
    EXPECT_EQ(m_shell->CreateProjectForAutomation("Plant", "BaseCase", templates.c_str(), 1, 0, nullptr, 0), 0);
    EXPECT_EQ(ErrMsgDll_GetLastError(error), 20500);
    EXPECT_EQ(m_shell->CreateProjectForAutomation("US_IP", "BaseCase", templates.c_str(), 1, 0, nullptr, 1), 0);
    EXPECT_EQ(m_shell->DeleteProjectForAutomation(templates.c_str(), "US_Metric", "BaseCase"), 0);
    EXPECT_EQ(ErrMsgDll_GetLastError(error), 20481);
    EXPECT_EQ(ChangedFiles(installed, StoredFiles(m_installed)), std::vector<std::string>{});
}

} // namespace
