// Numbered work-file names of imported projects, the units code and the case-blind comparison.
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/shared_value/zovlib_v.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "project/projfile_names.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using NameFunction = const CString& (*)(int, CString&);

// One numbered-name function with an import number and the name it should give.
struct NumberCase
{
    NameFunction function;
    int importNumber;
    const char* expected;
};

TEST(NumberedNameTest, NamesFromImportNumbers)
{
    // Numbers are padded to at least four digits and never cut: 7 gives "0007" and 123456 stays
    // whole. Zero and negative numbers mean "no import" and give the project's own file, whose
    // name is not the prefix: "proj", "REP_GEN" or "PROJ".
    const NumberCase cases[] = {
        {projfile_proj_file_name, 7, "PROJ0007"},
        {projfile_rgen_file_name, 45, "RGEN0045"},
        {projfile_size_file_name, 999, "SIZE0999"},
        {projfile_proj_file_name, 1000, "PROJ1000"},
        {projfile_rgen_file_name, 123456, "RGEN123456"},
        {projfile_proj_file_name, 0, "proj"},
        {projfile_rgen_file_name, -1, "REP_GEN"},
        {projfile_size_file_name, 0, "PROJ"},
    };
    for (const NumberCase& c : cases) {
        CString name = "stale";
        // The function both fills the caller's string and returns a reference, so both are
        // compared. The "stale" preset shows if the string is not written.
        EXPECT_EQ(c.function(c.importNumber, name), c.expected) << c.importNumber;
        EXPECT_EQ(name, c.expected) << c.importNumber;
    }
}

using SourceFunction = int (*)(const char*, CString&);

// One lookup by the import's name, with both the answer and the name, because a fallback name is
// still delivered when the answer is 0.
struct SourceCase
{
    SourceFunction function;
    const char* source;
    int expectedAnswer;
    const char* expectedName;
};

// The lists of import names and numbers are shared by the whole process and not owned here. They
// are emptied before and after each test, so entries neither come in from other tests nor stay
// behind for them.
class ImportFilesListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zovlib_v_get_import_files_list2(&m_names, &m_numbers);
        m_names->RemoveAll();
        m_numbers->RemoveAll();
    }
    void TearDown() override
    {
        m_names->RemoveAll();
        m_numbers->RemoveAll();
    }

    CStrList* m_names = nullptr;
    CStrList* m_numbers = nullptr;
};

TEST_F(ImportFilesListTest, NamesFromSourcesFallBackForNoImport)
{
    list2_add_slot_value(m_names, m_numbers, "Plant A", "7");
    list2_add_slot_value(m_names, m_numbers, "Plant B", "");
    list2_add_slot_value(m_names, m_numbers, "Plant C", "0");
    // The number is read from the start of the text, so "12 (renumbered)" still leads to SIZE0012.
    // An empty value and "0" both count as no import.
    list2_add_slot_value(m_names, m_numbers, "Plant D", "12 (renumbered)");
    const SourceCase cases[] = {
        {projfile_numbered_proj_name, "Plant A", 1, "PROJ0007"},
        {projfile_numbered_rgen_name, "Plant A", 1, "RGEN0007"},
        {projfile_numbered_size_name, "Plant A", 1, "SIZE0007"},
        {projfile_numbered_size_name, "Plant D", 1, "SIZE0012"},
        {projfile_numbered_proj_name, "Plant B", 0, "proj"},
        {projfile_numbered_rgen_name, "Plant C", 0, "REP_GEN"},
        {projfile_numbered_size_name, "Plant Z", 0, "PROJ"},
        {projfile_numbered_proj_name, nullptr, 0, "proj"},
    };
    for (const SourceCase& c : cases) {
        CString name = "stale";
        EXPECT_EQ(c.function(c.source, name), c.expectedAnswer) << (c.source ? c.source : "null");
        EXPECT_EQ(name, c.expectedName) << (c.source ? c.source : "null");
    }
}

TEST(NumberedNameTest, ItemReportFileOfAnImport)
{
    // Object files named without a folder land in the current one, so the test works in a scratch
    // folder.
    ScratchCurrentFolder folder;
    platform::ScriptedDialogResponder boxes;
    platform::ScopedDialogResponder installed(boxes);

    EXPECT_EQ(projfile_create_item_report_file(12), 1);
    EXPECT_TRUE(std::filesystem::exists("RGEN0012.tjq"));
    EXPECT_EQ(_vl_ld_57("RGEN0012"), 0) << "written back and released";

    // Number 0 would give the fallback name "REP_GEN", the project's own report file, so the call
    // must stop before it creates anything.
    EXPECT_EQ(projfile_create_item_report_file(0), 0) << "no import: the project's own file is not emptied";
    EXPECT_FALSE(std::filesystem::exists("REP_GEN.tjq"));
    EXPECT_TRUE(boxes.Boxes().empty());

    // Loading the file first provokes the failure: an object file that is in use may not be
    // created again.
    ASSERT_NE(_vl_ld_32("RGEN0012"), 0);
    boxes.AnswerNextBox(IDOK);
    EXPECT_EQ(projfile_create_item_report_file(12), 0) << "a loaded file cannot be made anew";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Item Reports Data file for import cannot be created: 7");
    // Released at the end so that the file does not stay loaded for later tests.
    _vl_ld_33("RGEN0012");
}

TEST(UnitsCodeTest, MetricOrIp)
{
    // The comparison ignores case but not blanks, so "Metric " with a trailing space is taken as
    // "ip", like any other text that is not empty. Empty or null input answers 0 and clears the
    // code.
    const struct
    {
        const char* units;
        int answer;
        const char* code;
    } cases[] = {{"Metric", 1, "met"}, {"METRIC", 1, "met"}, {"metric", 1, "met"}, {"I-P", 1, "ip"},
                 {"Metric ", 1, "ip"}, {"", 0, ""}, {nullptr, 0, ""}};
    for (const auto& c : cases) {
        CString code = "stale";
        EXPECT_EQ(projfile_units_code(c.units, code), c.answer) << (c.units ? c.units : "null");
        EXPECT_EQ(code, c.code) << (c.units ? c.units : "null");
    }
}

TEST(CompareNoCaseTest, FoldsAsciiLettersOnly)
{
    EXPECT_EQ(projfile_compare_nocase("Proj0007", "PROJ0007"), 0);
    // Here folding decides the order: by raw bytes 'a' (97) would come after 'B' (66), but folded
    // it comes before it.
    EXPECT_LT(projfile_compare_nocase("area", "B-area"), 0);
    EXPECT_GT(projfile_compare_nocase("rgen", "PROJ"), 0);
    // The two strings are a capital and a small accented E in UTF-8. They differ in the second
    // byte and must not be folded together.
    EXPECT_NE(projfile_compare_nocase("\xC3\x89", "\xC3\xA9"), 0) << "non-ASCII letters compare by byte";
    EXPECT_EQ(projfile_compare_nocase(nullptr, ""), 0);
}

} // namespace
