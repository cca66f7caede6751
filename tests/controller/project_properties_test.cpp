// The project properties dialog: the open project's description and remarks written whether the
// basis view or the import palette asked for them, another project's shown read-only and never
// written.
#include "controller/simulatorops.h"
#include "tests/controller/lifecycle_fixture.h"

#include "imports/object_file/object_file.h"
#include "imports/project_dialog/propertiesdlg.h"
#include "imports/project_model/zovlib.h"
#include "palettes/palettetrees.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Clears the palette's chosen project after a test, and reads a description back from the
// project's own file rather than from the shell.
class ProjectPropertiesTest : public LifecycleTest
{
protected:
    void TearDown() override
    {
        // The choice is set through the class, not through an object, so it would outlive the
        // fixture and steer the dialog of a later test.
        CImportPalette::SetChosenProject("", "", "");
        LifecycleTest::TearDown();
    }
    // An empty answer means that the slot holds no text or that the file could not be opened; a
    // comparison with a real text fails either way.
    std::string StoredDescription(const char* folder)
    {
        const std::string info = platform::PathJoin(folder, "projinfo");
        CString value;
        if (_vl_ld_31(info.c_str())) {
            _vl_ld_10(info.c_str(), "Project Information", "Brief Project Description", value);
            _vl_ld_33(info.c_str());
        }
        return value.str();
    }
};

TEST_F(ProjectPropertiesTest, TheOpenProjectsEditsAreWrittenByEitherRoad)
{
    Store("Props");
    ASSERT_EQ(Open("Props"), 1);
    const std::string working = Working("Props");
    // First from the basis view, then picked in the import palette under another case.
    for (const bool fromPalette : {false, true}) {
        // The first pass has no chosen project, so the dialog falls to the open one. The second
        // picks it as "PROPS" and "basecase" though it was stored as "Props" and "BaseCase": a
        // comparison that minded case would show it read-only.
        if (fromPalette)
            CImportPalette::SetChosenProject(Archive().c_str(), "PROPS", "basecase");
        // Each pass types its own text, so the second cannot succeed on what the first one left.
        const std::string description = fromPalette ? "second" : "first";
        m_dialogs->DriveNextDialog(platform::DialogActions()
                                       .Type(CYqwPropertiesDialog::IDC_DESCRIPTION, description.c_str())
                                       .Type(CYqwPropertiesDialog::IDC_REMARKS, (description + " remarks").c_str())
                                       .Click(IDOK));
        EXPECT_NE(ZovShell::SimulatorOps::EditProjectProperties(*m_shell), 0);
        EXPECT_EQ(m_dialogs->Driven().back().shown.caption, "Project Properties");
        EXPECT_EQ(StoredDescription(working.c_str()), description) << "palette: " << fromPalette;
        CString remarks;
        CvlZOVLib::GetProjRemarks("Props", "BaseCase", remarks);
        EXPECT_EQ(remarks.str(), description + " remarks");
    }
}

TEST_F(ProjectPropertiesTest, AnotherProjectIsShownReadOnlyAndNothingIsWritten)
{
    Store("Props");
    const std::string other = Store("Other");
    ASSERT_EQ(Open("Props"), 1);
    // Taken after the open, so that a difference can only come from the dialog.
    const auto before = StoredFiles(other);
    CImportPalette::SetChosenProject(Archive().c_str(), "Other", "BaseCase");
    m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDOK));
    EXPECT_NE(ZovShell::SimulatorOps::EditProjectProperties(*m_shell), 0);
    const auto& shown = m_dialogs->Driven().back().shown;
    EXPECT_EQ(shown.caption, "Project Properties (read only)");
    ASSERT_NE(shown.Find(CYqwPropertiesDialog::IDC_PROJECT), nullptr);
    EXPECT_EQ(shown.Find(CYqwPropertiesDialog::IDC_PROJECT)->text, "Other");
    ASSERT_NE(shown.Find(IDCANCEL), nullptr);
    // The Cancel button still exists in the read-only dialog but is hidden, hence the two checks.
    EXPECT_FALSE(shown.Find(IDCANCEL)->visible);
    EXPECT_TRUE(ChangedFiles(before, StoredFiles(other)).empty());
}

} // namespace
