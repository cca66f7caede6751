// Equipment classification through fake classifier programs that answer in "proc", and the
// re-sizing editor's option.
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model_editor/objecteditors.h"
#include "tests/controller/companion_fakes.h"
#include "tests/controller/lifecycle_fixture.h"

#include <optional>

namespace {

// The category code fills four characters, "DVT" and a blank, and the item type ten, "CYLINDER"
// and two blanks. The padding counts: the test for short codes drops just the last blank, and 13
// characters are already too few.
constexpr const char* kCode = "DVT CYLINDER  ";   // 4 + 10 characters

// Gives each test an open project, a known backup of "proc", settings that lead from the category
// VESSELS to a program called "select", and a folder for fake classifiers. No program is added
// here, so a test that expects a classifier to run must call AddClassifier first.
class Classification : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        m_fakes.emplace((m_sandbox.Root() / "classifiers").string());
        m_fakes->MakeSourceDir();
        StoreWithMainArea("Alpha");
        ASSERT_EQ(Open("Alpha"), 1);
        m_folder = Working("Alpha");
        // "procbk" is what a failed classification puts back.
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "procbk.tjq"),
                                                  "tjq-object-file 1\nR\tbackup\nS\tc\tkept\tyes\nend\t1\t1\n"));
        WriteSettings("[Categories]\nVESSELS=Vessel classifier\n", "[Vessel classifier]\nFileName=select\n");
        m_shell->SetClassificationItem("V-101");
    }
    // The lookup takes two steps: select.ini maps a category to a section name, and ZOV.INI holds
    // that section with its program names. Both files are replaced whole, so a test that changes
    // one must pass the full text of both.
    void WriteSettings(const std::string& selection, const std::string& classifiers)
    {
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_fakes->Folder(), "select.ini"), selection));
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_fakes->Folder(), "ZOV.INI"), classifiers));
    }
    // A classifier that records its arguments, writes the slots given into "equipment
    // information" of "proc" (by rewriting the request's codes) and, unless told, deletes its
    // marker.
    void AddClassifier(const std::string& name, const std::string& categoryCode, const std::string& itemTypeCode,
                       const std::string& status = "", bool deletesMarker = true)
    {
        // The project keeps "proc" under the disk name of its converted folder ("proc.d01").
        std::string tail = "f=$(ls proc.* | head -n 1)\n";
        // The substitution only rewrites a line that is already in the file; it adds none. The
        // value goes into the sed command as it is, so it must not hold a "/" or "&".
        tail += "sed -i 's/^S\\tc\\tcategory code\\t.*/S\\tc\\tcategory code\\t" + categoryCode + "/' $f\n";
        tail += "sed -i 's/^S\\tc\\titem type code\\t.*/S\\tc\\titem type code\\t" + itemTypeCode + "/' $f\n";
        // The class_name line is given up to carry the status, since sed needs an existing line to
        // replace. With an empty status the line stays and no status is written.
        if (!status.empty())
            tail += "sed -i 's/^S\\tc\\tclass_name\\t.*/S\\tc\\tclassification status\\t" + status + "/' $f\n";
        if (deletesMarker)
            tail += "rm -f TQN10000\n";
        m_fakes->Add(name, tail);
    }
    // The dot in the pattern keeps "procbk.tjq" out of the match, so the backup is never taken for
    // the working file.
    std::string ProcessFile() const
    {
        const std::vector<std::string> files = platform::ListFolder(m_folder, "proc.*");
        return files.empty() ? "<missing>" : platform::ReadWholeFile(platform::PathJoin(m_folder, files.front())).value_or("<missing>");
    }
    std::string BackupFile() const
    {
        return platform::ReadWholeFile(platform::PathJoin(m_folder, "procbk.tjq")).value_or("<missing>");
    }

    std::optional<CompanionFakes> m_fakes;
    std::string m_folder;
};

TEST_F(Classification, AShortCodeAnswersZeroBeforeAnyFileIsTouched)
{
    AddClassifier("select", "DHE", "FIXED T S");
    const auto before = StoredFiles(m_folder);
    // A preset text shows that a refused call leaves the caller's result alone; an empty string
    // could not tell that from a cleared one.
    CString result = "unchanged";
    EXPECT_EQ(ZovShell::TreeOps::ClassifyEquipment(*m_shell, "", "Vertical", "VESSELS", "", std::string(kCode).substr(0, 13).c_str(), result), 0);
    EXPECT_EQ(result.str(), "unchanged");
    EXPECT_TRUE(ChangedFiles(before, StoredFiles(m_folder)).empty());
    EXPECT_TRUE(m_fakes->Arguments("select").empty());
}

TEST_F(Classification, TheSelectionProgramsCodesGiveTheResultAndProcIsPutBack)
{
    AddClassifier("select", "DHE", "FIXED T S");
    CString result;
    EXPECT_EQ(ZovShell::TreeOps::ClassifyEquipment(*m_shell, "", "Vertical", "VESSELS", "", kCode, result), 1);
    // The result is built from what the program wrote, not from the DVT CYLINDER passed in: "DHE"
    // is padded to four characters and "FIXED T S" follows.
    EXPECT_EQ(result.str(), "DHE FIXED T S");
    EXPECT_EQ(m_fakes->Arguments("select"),
              (std::vector<std::string>{"HIDE", m_fakes->Folder(), "proc", "-cas", "TQN10000"}));
    // The backup comes back after a success too, so the codes the program wrote survive only in
    // the result.
    EXPECT_EQ(ProcessFile(), BackupFile());
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "TQN10000")));
}

TEST_F(Classification, ThePreliminaryClassifierRunsFirstWhenNamed)
{
    WriteSettings("[Categories]\nVESSELS=Vessel classifier\n",
                  "[Vessel classifier]\nFileName=select\nFileName2=" + m_fakes->Folder() + "/prelim\n");
    AddClassifier("prelim", "DVT", "CYLINDER");
    // Both programs rewrite the same two lines of "proc", so the later one decides: SPHERE in the
    // result shows that the selection ran after the preliminary program.
    AddClassifier("select", "DVT", "SPHERE");
    CString result;
    EXPECT_EQ(ZovShell::TreeOps::ClassifyEquipment(*m_shell, "", "Vertical", "VESSELS", "", kCode, result), 1);
    // The preliminary program gets its arguments in another order than the selection program, and
    // without HIDE and the folder.
    EXPECT_EQ(m_fakes->Arguments("prelim"), (std::vector<std::string>{"-cas", "proc", "TQN10000"}));
    EXPECT_EQ(result.str(), "DVT SPHERE");
}

TEST_F(Classification, AFailureOrALeftMarkerPutsProcBackAndAnswersZero)
{
    // Each case trips one signal alone. The first reports FAILURE but removes its marker; the
    // second reports no status but leaves the marker. Both write usable codes, so the codes cannot
    // be what stops the run.
    const struct
    {
        const char* why;
        const char* status;
        bool deletesMarker;
    } cases[] = {{"status failure", "FAILURE", true}, {"marker left", "", false}};
    for (const auto& c : cases) {
        WriteSettings("[Categories]\nVESSELS=Vessel classifier\n",
                      "[Vessel classifier]\nFileName=select\nFileName2=prelim\n");
        AddClassifier("prelim", "DHE", "FIXED T S", c.status, c.deletesMarker);
        AddClassifier("select", "DHE", "FIXED T S");
        CString result = "unchanged";
        EXPECT_EQ(ZovShell::TreeOps::ClassifyEquipment(*m_shell, "", "Vertical", "VESSELS", "", kCode, result), 0) << c.why;
        EXPECT_EQ(result.str(), "unchanged") << c.why;
        EXPECT_EQ(ProcessFile(), BackupFile()) << c.why;
        EXPECT_TRUE(m_fakes->Arguments("select").empty()) << c.why << ": the selection never ran";
        // In the second case the program leaves TQN10000 behind, so the classification itself has
        // to remove it.
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "TQN10000"))) << c.why;
    }
}

TEST_F(Classification, ACategoryWithoutAnExistingClassifierAnswersZero)
{
    CString result;
    EXPECT_EQ(ZovShell::TreeOps::ClassifyEquipment(*m_shell, "", "Pump", "PUMPS", "", kCode, result), 0) << "no section for the category";
    // VESSELS does lead to the name "select" through both settings files, but this test adds no
    // such program, so the lookup fails at its last step.
    EXPECT_EQ(ZovShell::TreeOps::ClassifyEquipment(*m_shell, "", "Vertical", "VESSELS", "", kCode, result), 0) << "no program file";
}

TEST_F(Classification, TheBlockKeyPadsTheCategoryAndTrimsTheEnd)
{
    // "DHE" becomes "DHE " before the item type is joined on, and the two blanks at the end are
    // cut.
    EXPECT_EQ(ZovShell::TreeOps::MakeBlockKey("DHE", "FIXED T S  ").str(), "DHE FIXED T S");
    // With no item type even the padding blank is trimmed, which leaves three characters.
    EXPECT_EQ(ZovShell::TreeOps::MakeBlockKey("DVT", "").str(), "DVT");
}

TEST_F(Classification, AComponentThatMayNotBeResizedGetsSizingOptionZero)
{
    const char* component = nullptr;
    // Declared outside the block because component points into its buffer; the string must stay
    // alive and unchanged until the last resize.
    std::string name;
    {
        CvlProject project(m_shell->GetUserInstance(), "Alpha", "BaseCase");
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project);
        ASSERT_TRUE(area.IsValid());
        CvlProjectObject vessel("DVT CYLINDER  V-101", VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(vessel.IsValid());
        vessel.SetModel("DVT CYLINDER");
        ASSERT_TRUE(vessel.Commit());
        name = vessel.ObjectName().str();
        component = name.c_str();
    }
    const struct
    {
        const char* allowResize;
        int option;
    } cases[] = {{"yes", 3}, {"NO", 0}};
    for (const auto& c : cases) {
        {
            // The block ends the test's own project objects, with the new value committed, before
            // ResizeComponent looks at the component.
            CvlProject project(m_shell->GetUserInstance(), "Alpha", "BaseCase");
            CvlProjectObject area("Main Area", VL_CLASS_AREA, &project);
            CvlProjectObject vessel(component, VL_CLASS_COMPONENT, &area);
            ASSERT_TRUE(vessel.SetValue("CpAllowResize", c.allowResize));
            ASSERT_TRUE(vessel.Commit());
        }
        // The answer is queued before the call because the editor's dialog is raised inside it.
        m_dialogs->AnswerNextDialog(IDCANCEL);
        ZovShell::TreeOps::ResizeComponent(*m_shell, component, 1, 0, 3);
        // Both cases ask for option 3. "yes" lets it through, while "NO" turns it into 0 although
        // the caller's argument is the same.
        EXPECT_EQ(CvlProjectObjectUI::LastSizingOption(), c.option) << c.allowResize;
    }
    m_shell->SetSizingAllowed(0);
    EXPECT_EQ(ZovShell::TreeOps::ResizeComponent(*m_shell, component, 1, 0, 3), 0) << "interactive sizing is off";
}

} // namespace
