// The project-basis view: definition lines parsed into entries, entries nested by depth, the file
// an edition reads, the context menu its flags build, the help of entries and keys, and the
// tree of a definition file as the explorer shows it.
#include "basis/basisdefinition.h"
#include "basis/basishelp.h"
#include "basis/projbasisview.h"
#include "basis_fixture.h"
#include "controller/zovshell_lifecycle.h"
#include "controller/basiskeyactions.h"
#include "imports/registry/installpath.h"
#include "tests/controller/idle_workspace_tabs.h"
#include "test_paths.h"
#include "controller/titlebar.h"
#include "imports/status_bar/statusbar.h"
#include "palettes/palettetrees.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace projbasisview_test {

using testing::ElementsAre;

// ---- Definition lines ----

struct ParseCase
{
    // The run of colons at the start gives the depth; after it come title, number, flags, key and
    // description, split by bars. A line may stop early, and what is missing reads as empty or 0.
    const char* line;
    int depth;
    const char* title;
    int number;
    const char* flags;
    const char* key;
    const char* description;
    bool editable;
    bool operations;
    // The pair follows from the other two results. Editable with operations gives 21/22, editable
    // without 19/20, operations alone 17/18, and neither 15/16. A top entry that is not editable
    // shows 2/2 instead, but an editable one such as ":Top" keeps the usual pictures.
    BasisEntryImages images;
};

TEST(BasisDefinitionLines, FieldsOfALineMakeTheEntryAndItsPictures)
{
    // In these rows 20001 and -5 make an entry editable while 0, 12 and 19999 do not. Operations
    // need a flag other than 0: "0100" has one, "00000" and an empty field have none. Text that is
    // no number reads as 0, a blank before the number is accepted, and the line end is kept out of
    // the description.
    const ParseCase cases[] = {
        {":Top|20001|11000|vl_KEY|Says what", 1, "Top", 20001, "11000", "vl_KEY", "Says what", true, true, {21, 22}},
        {":Top|20001|00000|vl_KEY|Says what", 1, "Top", 20001, "00000", "vl_KEY", "Says what", true, false, {19, 20}},
        {"::Only the first field", 2, "Only the first field", 0, "", "", "", false, false, {15, 16}},
        {"::Empty flags|12||vl_K|d", 2, "Empty flags", 12, "", "vl_K", "d", false, false, {15, 16}},
        {"::Nested|12|0100|vl_K|d", 2, "Nested", 12, "0100", "vl_K", "d", false, true, {17, 18}},
        {":Heading|12|0100|vl_K|d", 1, "Heading", 12, "0100", "vl_K", "d", false, true, {2, 2}},
        {":::Negative| -5|0|k|d", 3, "Negative", -5, "0", "k", "d", true, false, {19, 20}},
        {":::Below|19999|0|k|d", 3, "Below", 19999, "0", "k", "d", false, false, {15, 16}},
        {"::No number|abc|1|k|d\r\n", 2, "No number", 0, "1", "k", "d", false, true, {17, 18}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        CBasisEntry entry;
        entry.Parse(c.line);
        EXPECT_EQ(entry.GetDepth(), c.depth);
        EXPECT_EQ(entry.GetTitle().str(), c.title);
        EXPECT_EQ(entry.GetNumber(), c.number);
        EXPECT_EQ(entry.GetOperationFlags().str(), c.flags);
        EXPECT_EQ(entry.GetKey().str(), c.key);
        EXPECT_EQ(entry.GetDescription().str(), c.description);
        EXPECT_EQ(entry.IsEditable() != 0, c.editable);
        EXPECT_EQ(entry.HasOperations() != 0, c.operations);
        const std::string line(c.line);
        // The second argument tells whether the entry is at the top: ":Heading" has H as its
        // second character and counts as top, "::Nested" has a colon and does not. The size check
        // keeps the index within the string.
        const BasisEntryImages images = ImagesOfBasisEntry(entry, line.size() < 2 || line[1] != ':');
        EXPECT_EQ(images.normal, c.images.normal);
        EXPECT_EQ(images.selected, c.images.selected);
    }
}

TEST(BasisDefinitionLines, AFieldLongerThanItsWidthIsCutAndParsingAgainForgetsTheOldEntry)
{
    CBasisEntry entry;
    // Title, key and description hold at most 127 characters and the extra fields after them 259,
    // so the four long fields are all cut while the fields behind a cut one still land in their
    // places.
    entry.Parse(("::" + std::string(200, 'T') + "|20001|1|" + std::string(300, 'k') + "|" + std::string(150, 'd') +
                 "|" + std::string(400, 'x') + "|seven|eight")
                    .c_str());
    EXPECT_EQ(entry.GetTitle().str(), std::string(127, 'T'));
    EXPECT_EQ(entry.GetKey().str(), std::string(127, 'k'));
    EXPECT_EQ(entry.GetDescription().str(), std::string(127, 'd'));
    EXPECT_EQ(entry.GetExtra(0).str(), std::string(259, 'x'));
    EXPECT_EQ(entry.GetExtra(1).str(), "seven");
    EXPECT_EQ(entry.GetExtra(2).str(), "eight");

    // The same object is parsed again on purpose: a short line must clear the key and extras of
    // the long one, or an entry would inherit fields from the line before it.
    entry.Parse(":Plain");
    EXPECT_EQ(entry.GetKey().str(), "");
    EXPECT_EQ(entry.GetExtra(0).str(), "");
    EXPECT_FALSE(entry.IsEditable());
    char key[256] = "kept";
    entry.CopyKey(key);
    EXPECT_STREQ(key, "kept") << "an entry without a key leaves the buffer";
}

TEST(BasisDefinitionLines, ALongLineIsOneLineWhateverItsLaterPartsStartWith)
{
    // Past character 255 the line goes on with what would look like an entry of its own.
    const std::string longLine = ":Long|20001|1000|vl_LONG|" + std::string(230, 'd') + ":False|20002|1000|vl_FALSE|x";
    // The parts before the d's take 6 + 6 + 5 + 8 = 25 characters, and 230 d's bring the next
    // position to 255, where the colon stands. A reader taking 255 characters at a time would
    // start its second piece at that colon and mistake it for an entry. These two checks keep the
    // sample at that boundary.
    ASSERT_GT(longLine.size(), 255u);
    ASSERT_EQ(longLine[255], ':');
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // IsEntryLine must pass over the comment and the blank line, and the last line has no newline
    // yet must still be read. tmpfile deletes the file when it is closed.
    std::fputs(("; a comment\n\n" + longLine + "\n::Next|1|0|vl_NEXT|n").c_str(), file);
    std::rewind(file);
    std::vector<std::string> entries;
    std::string line;
    while (ReadDefinitionLine(file, line))
        if (IsEntryLine(line))
            entries.push_back(line);
    std::fclose(file);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], longLine);
    EXPECT_EQ(entries[1], "::Next|1|0|vl_NEXT|n");
}

TEST(BasisDefinitionLines, EntriesNestByTheirDepths)
{
    const struct
    {
        std::vector<int> depths;
        // Index of the parent in depths, -1 for the top level. Going back up counts levels and
        // does not look for the nearest shallower depth: after 1, 2, 4 a 3 is one less than 4, so
        // it climbs one level from the 4 and stands beside the 2, under entry 0.
        std::vector<int> parents;
    } cases[] = {
        {{1, 2, 3, 2, 1, 2}, {-1, 0, 1, 0, -1, 4}},
        // A jump from 2 to 4 nests under the depth-2 entry; the 3 after it climbs to the top entry.
        {{1, 2, 4, 3}, {-1, 0, 1, 0}},
        // Without a depth-1 entry above, the climb ends at the top level.
        {{2, 4, 3}, {-1, 0, -1}},
        {{1, 1, 0}, {-1, -1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NestBasisEntries(c.depths), c.parents);
}

TEST(BasisDefinitionLines, TheEditionsChooseTheFileAndTheAlternateBasisOnlyInThePlexoEdition)
{
    struct Case
    {
        BasisEditions editions;
        bool alternate;
        const char* name;
    };
    BasisEditions plexoTqnZov;
    plexoTqnZov.plexo = plexoTqnZov.tqn = plexoTqnZov.zov = true;
    BasisEditions plexoTqn;
    plexoTqn.plexo = plexoTqn.tqn = true;
    BasisEditions plexoZov;
    plexoZov.plexo = plexoZov.zov = true;
    BasisEditions plexo;
    plexo.plexo = true;
    BasisEditions tessaryRxt;
    tessaryRxt.tessary = tessaryRxt.rxt = true;
    BasisEditions zov;
    zov.zov = true;
    BasisEditions rxt;
    rxt.rxt = true;
    // The alternate name needs plexo: zov with the alternate flag still reads BasisTessary.txt.
    // When both tessary and rxt are set, tessary decides, and with no edition set the name is
    // empty.
    const Case cases[] = {
        {plexoTqnZov, false, "BasisWZY.txt"}, {plexoTqn, false, "BasisWY.txt"},
        {plexoZov, false, "BasisZY.txt"},     {plexo, false, "BasisPlexo.txt"},
        {plexo, true, "AltBasisPlexo.txt"},   {plexoTqnZov, true, "AltBasisWZY.txt"},
        {tessaryRxt, false, "BasisTessary.txt"}, {zov, true, "BasisTessary.txt"},
        {rxt, false, "BasisRXT.txt"},         {BasisEditions(), false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasisDefinitionFileName(c.editions, c.alternate).str(), c.name);
}

// Every editable entry of an installed definition file opens an editor in the editions that
// read the file, and every entry parses within the widths.
TEST(BasisDefinitionFiles, EveryEditableEntryHasAnEditorInItsEditions)
{
    const struct
    {
        const char* file;
        // One letter for each edition flag set in the loop: P for plexo, Q for tqn, Z for zov and
        // R for rxt.
        const char* editions;
    } files[] = {
        {"BasisWZY.txt", "PQZ"},    {"BasisWY.txt", "PQ"},         {"BasisZY.txt", "PZ"},
        {"BasisPlexo.txt", "P"},    {"BasisTessary.txt", "Z"},     {"BasisRXT.txt", "R"},
        {"AltBasisWZY.txt", "PQZ"}, {"AltBasisWY.txt", "PQ"},      {"AltBasisZY.txt", "PZ"},
        {"AltBasisPlexo.txt", "P"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const std::string letters = f.editions;
        BasisKeyEditions editions;
        editions.zov = letters.find('Z') != std::string::npos;
        editions.plexo = letters.find('P') != std::string::npos;
        editions.tqn = letters.find('Q') != std::string::npos;
        editions.rxt = letters.find('R') != std::string::npos;
        std::FILE* file = std::fopen((std::string(VELMAR_DATA_DIR) + "/basis/" + f.file).c_str(), "r");
        ASSERT_NE(file, nullptr);
        std::string line;
        int editable = 0;
        while (ReadDefinitionLine(file, line)) {
            if (!IsEntryLine(line))
                continue;
            CBasisEntry entry;
            entry.Parse(line.c_str());
            // The expected title is cut from the raw line, between the last colon before the first
            // bar and that bar. For "::Indexing|20030" the bar is at 10 and the colon at 1, so 8
            // characters from position 2 are taken. A title over 127 characters would come back
            // shortened from Parse and fail here.
            EXPECT_EQ(entry.GetTitle().str(), line.substr(line.rfind(':', line.find('|')) + 1,
                                                          line.find('|') - line.rfind(':', line.find('|')) - 1))
                << "the title within its width";
            if (!entry.IsEditable())
                continue;
            ++editable;
            EXPECT_NE(FindBasisKeyAction(entry.GetKey().c_str(), editions).action, BasisAction::None)
                << entry.GetKey().c_str();
        }
        std::fclose(file);
        // Guards against a file that opens but yields hardly any entries, in which case the loop
        // would pass without testing much.
        EXPECT_GT(editable, 10);
    }
}

// ---- Help ----

TEST(BasisHelp, KeysAndTitlesFindTheirTopics)
{
    EXPECT_EQ(BasisKeyHelpContext("vl_PROJECT_BASIS"), kBasisKeyHelpBase);
    EXPECT_EQ(BasisKeyHelpContext("VL_STREAMS"), kBasisKeyHelpBase + 20) << "keys compare without case";
    // A key may belong to an entry and still have no help context of its own; like a null key it
    // then gives 0.
    EXPECT_EQ(BasisKeyHelpContext("vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING"), 0u);
    EXPECT_EQ(BasisKeyHelpContext(nullptr), 0u);

    const struct
    {
        const char* product;
        const char* title;
        bool found;
        const char* file;
        int topic;
    } cases[] = {
        {"Plexo", "Indexing", true, "Subsystems/DVXE/DVXE_CSH.htm", 42},
        {"PLEXO", "Steel Material", true, "Subsystems/DVXE/DVXE_CSH.htm", 49},
        {"RXT", "Heat Exchangers", true, "Subsystems/ZUVT/ZUVT_CSH.htm", 24},
        {"ZOV", "Streams", true, "Subsystems/MORV/MORV_CSH.htm", 22},
        {"ZOV", "Equipment Specs", false, nullptr, 0},
        {"Plexo", "indexing", false, nullptr, 0},
        {"TQN", "Indexing", false, nullptr, 0},
    };
    // The product is compared without case and the title with it: "PLEXO" is found, "indexing" is
    // not. Topics belong to a product, so a title known to one may be unknown to another, as
    // Indexing is for TQN.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.title);
        const char* file = nullptr;
        int topic = 0;
        EXPECT_EQ(BasisTitleHelpTopic(c.product, c.title, file, topic), c.found);
        if (c.found) {
            EXPECT_STREQ(file, c.file);
            EXPECT_EQ(topic, c.topic);
        }
    }
}

// Every title of the installed trees that has a topic finds it as an anchor of its product's page.
TEST(BasisHelp, EveryTopicOfTheTreesHasItsAnchor)
{
    int anchors = 0;
    for (const char* name : {"BasisWZY.txt", "BasisRXT.txt", "BasisTessary.txt"}) {
        std::FILE* file = std::fopen((std::string(VELMAR_DATA_DIR) + "/basis/" + name).c_str(), "r");
        ASSERT_NE(file, nullptr) << name;
        std::string line;
        while (ReadDefinitionLine(file, line)) {
            if (!IsEntryLine(line))
                continue;
            CBasisEntry entry;
            entry.Parse(line.c_str());
            for (const char* product : {"Plexo", "RXT", "ZOV"}) {
                const char* page = nullptr;
                int topic = 0;
                if (!BasisTitleHelpTopic(product, entry.GetTitle().c_str(), page, topic))
                    continue;
                std::ifstream in(std::string(VELMAR_DATA_DIR) + "/help/" + page);
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // The closing quote is part of the search, so topic 4 cannot be satisfied by an
                // anchor 42. A page that cannot be opened leaves the text empty and fails here
                // too.
                EXPECT_NE(text.find("id=\"" + std::to_string(topic) + "\""), std::string::npos)
                    << page << " " << topic << " " << entry.GetTitle().c_str();
                ++anchors;
            }
        }
        std::fclose(file);
    }
    // Without this count the test would pass if no title matched a topic at all.
    EXPECT_GT(anchors, 50);
}

// ---- The view over a definition file ----

class ProjBasisView : public BasisTest
{
protected:
    // Used both as the child window's id and as the sender id in the notifications that ClickAt
    // makes, so the frame can tell which control they come from.
    static constexpr int kViewId = 7;

    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }
    void TearDown() override
    {
        // The view was made with the shell and is a child window of the frame, so it must go
        // before the base fixture's own teardown.
        m_view.reset();
        BasisTest::TearDown();
    }
    // The view of the mode over the text given as the edition's definition file (none: the
    // installed one).
    void MakeView(int mode, const char* definition = nullptr)
    {
        // The view has to exist first, because it supplies the path the text is written to. The
        // file must in turn be complete before it is loaded: the temporary stream closes at the
        // end of its statement, which flushes the text.
        m_view = std::make_unique<CProjBasisView>(m_shell.get(), mode);
        if (definition) {
            const std::string path = m_view->GetDefinitionPath().str();
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << definition;
        }
        ASSERT_TRUE(m_view->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 700), m_frame, kViewId));
        m_view->InitImageList();
        m_view->LoadDefinitionFile();
        m_view->ExpandAll();
    }
    // The menu a right click on the item shows: one "text" per entry, "(grey)" after greyed
    // ones; empty when none is shown. answer is the command chosen (0: none).
    std::vector<std::string> MenuOf(const std::string& label, UINT answer = 0, bool* shown = nullptr)
    {
        std::vector<std::string> entries;
        bool came = false;
        // The answer is returned to the code that opened the popup as the chosen command, so a
        // test can also carry an entry out. An empty result can mean no menu or one without
        // entries; shown tells which.
        m_dialogs->AnswerNextDialog(answer, [&](CObject* dialog) {
            auto* menu = dynamic_cast<CMenu*>(dialog);
            ASSERT_NE(menu, nullptr);
            came = true;
            for (UINT position = 0; position < menu->GetMenuItemCount(); ++position) {
                CString text;
                menu->GetMenuString(position, text, MF_BYPOSITION);
                const bool grey = menu->GetMenuState(position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
                entries.push_back(text.str() + (grey ? " (grey)" : ""));
            }
        });
        const HTREEITEM item = FindItem(*m_view, label);
        EXPECT_NE(item, nullptr) << label;
        if (item)
            ClickAt(item, NM_RCLICK);
        if (shown)
            *shown = came;
        return entries;
    }
    void ClickAt(HTREEITEM item, UINT code)
    {
        CRect label;
        m_view->EnsureVisible(item);
        ASSERT_TRUE(m_view->GetItemRect(item, &label, TRUE));
        POINT at{label.left + 4, (label.top + label.bottom) / 2};
        ASSERT_TRUE(ClientToScreen(m_view->m_hWnd, &at));
        // An NMHDR carries no position, so a handler has to ask for the message position, which is
        // in screen coordinates. The point, four pixels into the label at mid height, is therefore
        // converted and set before the notification goes to the frame, the view's parent.
        platform::SetMessagePos(at.x, at.y);
        NMHDR hdr{};
        hdr.hwndFrom = m_view->m_hWnd;
        hdr.idFrom = kViewId;
        hdr.code = code;
        m_frame->SendMessage(WM_NOTIFY, kViewId, reinterpret_cast<LPARAM>(&hdr));
    }
    // One line per item: indentation by depth, the text and the two pictures.
    std::vector<std::string> TreeLines()
    {
        std::vector<std::string> lines;
        AddLines(m_view->GetRootItem(), 0, lines);
        return lines;
    }
    void AddLines(HTREEITEM first, int depth, std::vector<std::string>& lines)
    {
        // Writes an item before its children and those before its next sibling, so the lines keep
        // the order of the definition file. An entry two levels down appears as "    [Indexing]
        // 21/22".
        for (HTREEITEM item = first; item; item = m_view->GetNextSiblingItem(item)) {
            int image = -1, selected = -1;
            m_view->GetItemImage(item, image, selected);
            lines.push_back(std::string(2 * depth, ' ') + "[" + m_view->GetItemText(item).str() + "] " +
                            std::to_string(image) + "/" + std::to_string(selected));
            AddLines(m_view->GetChildItem(item), depth + 1, lines);
        }
    }

    std::unique_ptr<CProjBasisView> m_view;
};

// The first line has no leading colon and so makes no item. The entries mix editable and other
// ones, with and without flags, and the last has a title only, so pictures, menus and help can be
// tested on one tree.
constexpr const char* kSmallDefinition =
    "A definition of the tests\n"
    ":Project Basis|100|0000|vl_PROJECT_BASIS|The basis\n"
    "::Project Properties|20001|1000|vl_PROJECT_PROPERTIES|Properties of the project\n"
    "::Basis for Capital Costs|200|0111|vl_CAPITAL_COSTS_STANDARD_BASIS|Standard basis\n"
    ":::Codes of Accounts|20020|1111|vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS|Codes\n"
    ":::Indexing|20030|1111|vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING|Indexing file\n"
    ":::Wage Rates|20040||vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL|Wages\n"
    ":::Scope (**)|20063|1000|vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTS_SCOPE|Contracts scope\n"
    "::Heading only\n";

TEST_F(ProjBasisView, TheDefinitionFileBuildsTheTreeWithItsPictures)
{
    MakeView(1, kSmallDefinition);
    EXPECT_THAT(TreeLines(), ElementsAre("[Project Basis] 2/2", "  [Project Properties] 21/22",
                                         "  [Basis for Capital Costs] 17/18", "    [Codes of Accounts] 21/22",
                                         "    [Indexing] 21/22", "    [Wage Rates] 19/20", "    [Scope (**)] 21/22",
                                         "  [Heading only] 15/16"));
    EXPECT_EQ(CProjBasisView::GetSelectedBasisKey().str(), "vl_PROJECT_BASIS") << "the root is selected";
    // Selecting an entry without a key keeps the key and shows the entry's (empty) description.
    m_view->SelectItem(FindItem(*m_view, "Heading only"));
    EXPECT_EQ(CProjBasisView::GetSelectedBasisKey().str(), "vl_PROJECT_BASIS");
}

TEST_F(ProjBasisView, TheInstalledFileIsCopiedForTheUserAndAMissingOneIsNamed)
{
    MakeView(1);
    EXPECT_TRUE(std::filesystem::exists(m_view->GetDefinitionPath().str())) << "copied into the user's data folder";
    EXPECT_NE(FindItem(*m_view, "Basis for Capital Costs"), nullptr);
    EXPECT_NE(FindItem(*m_view, "Panel Board"), nullptr) << "the Plexo edition's trees";
    EXPECT_EQ(FindItem(*m_view, "Group Names"), nullptr) << "a key of the TQN edition only";

    const CString standard = m_view->GetDefinitionFileName();
    // The name is worked out at each call, so the changed setting shows at once without making a
    // new view.
    VlRegSetUserInfoDW("Settings\\PlexoOptions", "UseAlternateProjectBasis", 1);
    EXPECT_EQ(m_view->GetDefinitionFileName().str(), "Alt" + standard.str());

    // A file neither the user nor the installation has leaves the tree empty and is named.
    class MissingDefinition : public CProjBasisView
    {
    public:
        using CProjBasisView::CProjBasisView;
        CString GetDefinitionFileName() const override { return "NoSuchBasis.txt"; }
    };
    // Made without MakeView, which would build the plain class. The override gives a name found in
    // neither place, so the load returns 0 and the status bar names the path it tried.
    m_view = std::make_unique<MissingDefinition>(m_shell.get(), 1);
    ASSERT_TRUE(m_view->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 700), m_frame, kViewId));
    EXPECT_EQ(m_view->LoadDefinitionFile(), 0);
    EXPECT_EQ(m_view->GetCount(), 0u);
    EXPECT_NE(status_last_text().Find(m_view->GetDefinitionPath().c_str()), -1) << status_last_text().c_str();
}

TEST_F(ProjBasisView, TheMenuFollowsTheFlagsAndGreysWhatNeedsAChosenFile)
{
    MakeView(1, kSmallDefinition);
    // The first flag decides on Edit: 1000 offers only that, while 0111 further down leaves it
    // out. Flags alone do not settle the rest: Indexing and Codes of Accounts both carry 1111, yet
    // only Indexing gets Calibrate.
    EXPECT_THAT(MenuOf("Project Properties"), ElementsAre("Edit..."));
    EXPECT_THAT(MenuOf("Indexing"), ElementsAre("Edit...", "Select...", "Remove Selection (grey)",
                                                "Export to Library... (grey)", "Calibrate (grey)"));
    EXPECT_THAT(MenuOf("Codes of Accounts"), ElementsAre("Edit...", "Select...", "Remove Selection (grey)",
                                                         "Export to Library... (grey)"));
    bool shown = true;
    EXPECT_THAT(MenuOf("Wage Rates", 0, &shown), ElementsAre()) << "no flags, an empty menu";
    EXPECT_TRUE(shown);

    // These values are set after the view was made, and the menu changes all the same, so the
    // greying is decided at the click.
    m_shell->SetProjectInfoValue("COA File", "PLANT.COA");
    m_shell->SetProjectInfoValue("Standard Basis Specs File", "US_IP");
    EXPECT_THAT(MenuOf("Codes of Accounts"),
                ElementsAre("Edit...", "Select...", "Remove Selection", "Export to Library..."));
    // The standard basis is never removed, so its removal is never offered.
    EXPECT_THAT(MenuOf("Basis for Capital Costs"),
                ElementsAre("Select...", "Remove Selection (grey)", "Export to Library..."));
}

TEST_F(ProjBasisView, RemoveSelectionAnsweredNoChangesNothing)
{
    MakeView(1, kSmallDefinition);
    m_shell->SetProjectInfoValue("COA File", "PLANT.COA");
    // The right click chooses Remove Selection, which asks first, so the answer has to be queued
    // before it. After No there must be neither a second box nor a change to the stored file name.
    m_dialogs->AnswerNextBox(IDNO);
    MenuOf("Codes of Accounts", CProjBasisView::kRemoveSelectionCommand);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u) << "only the question, nothing removed";
    EXPECT_EQ(m_dialogs->Boxes()[0].text.str(), "The specifications file will be deleted.  Do you want to continue?");
    EXPECT_EQ(m_dialogs->Boxes()[0].caption.str(), "Warning");
    EXPECT_EQ(m_shell->GetProjectInfoValue("COA File").str(), "PLANT.COA");
}

TEST_F(ProjBasisView, ADoubleClickOpensOnlyEditableEntries)
{
    MakeView(1, kSmallDefinition);
    // Number 200 leaves this entry without an editor although its flags give it a menu, while
    // 20063 below is editable and opens the contracts scope tree.
    ClickAt(FindItem(*m_view, "Basis for Capital Costs"), NM_DBLCLK);
    EXPECT_EQ(OpenView(), nullptr) << "not editable";
    ClickAt(FindItem(*m_view, "Scope (**)"), NM_DBLCLK);
    CZOVTreeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CZOVScsTreeView)));
    EXPECT_EQ(status_last_text().str(), "Ready");
}

TEST_F(ProjBasisView, ContextHelpNamesTheProductsPageOfTheTitle)
{
    MakeView(1, kSmallDefinition);
    m_view->SelectItem(FindItem(*m_view, "Indexing"));
    // The three values are preset as the application's own choice, so the checks show that the
    // view replaces them all. Topic 42 is the one the title Indexing has for Plexo.
    CString path = "app.htm";
    int64_t topic = 0;
    UINT command = 1;
    m_view->GetContextHelp(path, topic, command);
    EXPECT_EQ(path.str(), platform::PathJoin(vlreg::InstallFolder("HelpDir"), "Subsystems/DVXE/DVXE_CSH.htm"));
    EXPECT_EQ(topic, 42);
    EXPECT_EQ(command, kHelpContextTopic);

    // A title without a topic keeps the application's choice; a topic it had still switches.
    m_view->SelectItem(FindItem(*m_view, "Heading only"));
    path = "app.htm";
    topic = 7;
    command = 1;
    m_view->GetContextHelp(path, topic, command);
    EXPECT_EQ(path.str(), "app.htm");
    EXPECT_EQ(topic, 7);
    EXPECT_EQ(command, kHelpContextTopic);
}

// The basis bar as the start-up view reads it: only its tab title matters.
class BasisBarTabs : public IdleWorkspaceTabs
{
public:
    CString GetBasisTabTitle() const override { return "Basis for Capital Costs"; }
};

class TitledFrame : public BasisTestFrame
{
public:
    ZovWorkspaceTabs* GetBasisTabs() override { return &m_tabs; }
    BasisBarTabs m_tabs;
};

TEST_F(ProjBasisView, TheStartUpViewNamesThePalettesLibraryInTheTitle)
{
    auto* frame = new TitledFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    frame->m_shell = m_shell.get();
    m_app.m_pMainWnd = frame;
    CDevOptions libraries(m_shell.get());
    libraries.SetCurrentFilePath("/libraries/metric/PLANT_BASIS");
    MakeView(0, kSmallDefinition);
    m_view->UpdateFrameTitle();
    // The title joins the tab's title with the last part of the library path, so
    // "/libraries/metric/PLANT_BASIS" shows as PLANT_BASIS.
    EXPECT_EQ(frame->GetWindowText().str(), TitleBarText().str() + " - [Basis for Capital Costs - PLANT_BASIS]");

    // Without a library, and always for the project view, the title stays.
    frame->SetWindowText("Main");
    libraries.SetCurrentFilePath("");
    m_view->UpdateFrameTitle();
    EXPECT_EQ(frame->GetWindowText().str(), "Main");
    libraries.SetCurrentFilePath("/libraries/metric/PLANT_BASIS");
    // The library path is set again before this, so the unchanged title is due to mode 1 and not
    // to a missing library.
    MakeView(1, kSmallDefinition);
    m_view->UpdateFrameTitle();
    EXPECT_EQ(frame->GetWindowText().str(), "Main");

    m_view.reset();
    // The application must point back at the fixture's frame before this one is destroyed, or it
    // would keep a pointer to a window that is gone.
    m_app.m_pMainWnd = m_frame;
    frame->DestroyWindow();
}

} // namespace projbasisview_test
