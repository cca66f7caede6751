// Opening the basis trees: the shell opens a section's document by name and the extension picks
// the section's template; one tree at a time; a failed open blocks nothing; the project-basis
// view opens its section entries; closing a tree frees its records and lets the next one open.
#include "basis/projbasisview.h"
#include "basis_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Adds the basis templates to what BasisTest sets up. The tests of a failed open use BasisTest
// directly, so that they start without them.
class BasisDocs : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }
    // Passes a null view on as a null document, so a failed open shows up as a failed check and
    // not as a crash.
    static CDocument* DocumentOf(CView* view) { return view ? view->GetDocument() : nullptr; }
};

TEST_F(BasisDocs, EachSectionOpensUnderItsOwnTemplateWithoutAFile)
{
    struct Case
    {
        const char* key;
        const CRuntimeClass* document;
        const CRuntimeClass* view;
        const char* title;
    };
    const Case cases[] = {
        {kContractorsKey, RUNTIME_CLASS(CZOVTreeDoc), RUNTIME_CLASS(CZOVTreeView), "Contractors"},
        {kPanelBoardKey, RUNTIME_CLASS(CZOVSpbTreeDoc), RUNTIME_CLASS(CZOVSpbTreeView), "Lighting Panelboard"},
        {kProcessControlKey, RUNTIME_CLASS(CZOVSpcTreeDoc), RUNTIME_CLASS(CZOVSpcTreeView), "Process Control"},
        {kPowerDistributionKey, RUNTIME_CLASS(CZOVSpdTreeDoc), RUNTIME_CLASS(CZOVSpdTreeView), "Power Distribution"},
        {kContractsScopeKey, RUNTIME_CLASS(CZOVScsTreeDoc), RUNTIME_CLASS(CZOVScsTreeView), "Scope"},
    };
    // Counts the entries of the working directory. Counting uses up the iterator, so the second
    // count below makes a new one.
    const auto before = std::distance(std::filesystem::directory_iterator(std::filesystem::current_path()),
                                      std::filesystem::directory_iterator());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CZOVTreeView* view = OpenSection(c.key);
        ASSERT_NE(view, nullptr);
        // Compares the exact run-time class. IsKindOf would also accept a view of a class derived
        // from the expected one.
        EXPECT_EQ(view->GetRuntimeClass(), c.view);
        ASSERT_NE(DocumentOf(view), nullptr);
        EXPECT_EQ(DocumentOf(view)->GetRuntimeClass(), c.document);
        EXPECT_EQ(DocumentOf(view)->GetTitle(), c.title);
        EXPECT_EQ(view->GetTreeCtrl().GetItemText(view->GetTreeCtrl().GetRootItem()), "Project");
        EXPECT_STREQ(CurrentBasisSectionKey.c_str(), c.key);
        EXPECT_EQ(OpenBasisTreeCount, 1);
        // The tree must be closed before the next pass, because a second one is refused while the
        // count is 1.
        CloseTreeWindows();
        EXPECT_EQ(OpenBasisTreeCount, 0);
        EXPECT_EQ(OpenView(), nullptr) << "the document closed with its window";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::current_path()),
                            std::filesystem::directory_iterator()),
              before)
        << "no file was written";
}

TEST_F(BasisDocs, OneTreeAtATime)
{
    ASSERT_NE(OpenSection(kContractsScopeKey), nullptr);
    // Each refusal shows a box, so an answer is queued before each attempt. The open section
    // itself is refused as well as a different one.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->EditBasisItem(kProject, kScenario, kContractsScopeKey), 0);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->EditBasisItem(kProject, kScenario, kPowerDistributionKey), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, kBasisTreeInUse);
    EXPECT_EQ(OpenBasisTreeCount, 1);
    EXPECT_EQ(m_frame->GetChildFrames().size(), 1u);
    EXPECT_STREQ(CurrentBasisSectionKey.c_str(), kPowerDistributionKey) << "the key is set before the refusal";

    // A second view made past the shell refuses to fill itself, and going leaves the count.
    CurrentBasisSectionKey = kContractsScopeKey;
    m_dialogs->AnswerNextBox(IDOK);
    // The first template in the application's list is the contractors' one, so this relies on the
    // order in which AddBasisTemplates adds them.
    POSITION at = m_app.GetFirstDocTemplatePosition();
    CDocTemplate* contractors = m_app.GetNextDocTemplate(at);
    // Opening through the template goes around the shell's check, so the document and its view do
    // come into being and the view has to do the refusing.
    CDocument* second = contractors->OpenDocumentFile("CDTree.scd");
    ASSERT_NE(second, nullptr);
    POSITION views = second->GetFirstViewPosition();
    auto* secondView = dynamic_cast<CZOVTreeView*>(second->GetNextView(views));
    ASSERT_NE(secondView, nullptr);
    EXPECT_EQ(m_dialogs->Boxes().back().text, kBasisTreeInUse);
    // The refused view has no items at all, not even the root.
    EXPECT_EQ(secondView->GetTreeCtrl().GetCount(), 0u);
    // The first tree is still open here, so the count must stay at 1. If the refused view lowered
    // it on closing, yet another tree could open beside the first.
    second->OnCloseDocument();
    EXPECT_EQ(OpenBasisTreeCount, 1);

    CloseTreeWindows();
    EXPECT_EQ(OpenBasisTreeCount, 0);
    EXPECT_NE(OpenSection(kPowerDistributionKey), nullptr) << "after closing, another tree opens";
}

using BasisOpenFailure = BasisTest;   // an application that has no basis template yet

TEST_F(BasisOpenFailure, AFailedOpenNamesTheFileAndBlocksNothing)
{
    m_dialogs->AnswerNextBox(IDOK);
    // With no template to take the extension, the open returns 0 and the box names the file it was
    // for.
    EXPECT_EQ(m_shell->EditBasisItem(kProject, kScenario, kContractsScopeKey), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_THAT(m_dialogs->Boxes()[0].text.str(), testing::HasSubstr("CSTree.scs"));
    // The count is still 0, so the failed open doesn't hold the place of the one tree allowed. The
    // same section opens as soon as the templates are there.
    EXPECT_EQ(OpenBasisTreeCount, 0);
    AddBasisTemplates();
    EXPECT_NE(OpenSection(kContractsScopeKey), nullptr);
    EXPECT_EQ(OpenBasisTreeCount, 1);
}

TEST_F(BasisDocs, OtherKeysAndEditionsOpenNoTree)
{
    // A key that belongs to no section still becomes the current key, but it opens no window and
    // shows no box.
    EXPECT_EQ(m_shell->EditBasisItem(kProject, kScenario, "vl_PROJECT_NAME"), 0);
    EXPECT_STREQ(CurrentBasisSectionKey.c_str(), "vl_PROJECT_NAME");
    EXPECT_EQ(m_frame->GetChildFrames().size(), 0u);
    EXPECT_EQ(m_shell->EditBasisItem(kProject, kScenario, nullptr), 0);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(BasisDocs, ClosingATreeFreesItsRecords)
{
    WritePowerDistribution();
    CZOVTreeView* view = OpenSection(kPowerDistributionKey);
    ASSERT_NE(view, nullptr);
    // Makes sure that the tree was really filled, so that closing it has records to free.
    EXPECT_GT(view->GetTreeCtrl().GetCount(), 10u);
    // The leak check of the sanitizer build fails the suite for any record left behind.
    CloseTreeWindows();
    EXPECT_EQ(OpenBasisTreeCount, 0);
}

// ---- The project-basis view ----

class BasisEntries : public BasisDocs
{
protected:
    void SetUp() override
    {
        BasisDocs::SetUp();
        m_basisView = std::make_unique<CProjBasisView>(m_shell.get(), 1);
        // The window id 2 is the one the notification in the double-click test carries. If the
        // creation fails, the ASSERT leaves SetUp and gtest skips the test body.
        ASSERT_TRUE(m_basisView->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), m_frame, 2));
        // The definition file is loaded before the expanding, which needs the entries to be there.
        m_basisView->LoadDefinitionFile();
        m_basisView->ExpandAll();
    }
    void TearDown() override
    {
        // The view was given a plain pointer to the shell and was created as a child of the frame,
        // so it goes before the base takes down its part.
        m_basisView.reset();
        BasisDocs::TearDown();
    }
    // The entries under the capital basis whose keys name a basis tree.
    std::vector<std::string> SectionEntries()
    {
        std::vector<std::string> lines;
        // Only the direct children of this item are walked. If the item isn't found, the loop
        // doesn't run and the empty result fails the comparison.
        const HTREEITEM capital = FindItem(*m_basisView, "Basis for Capital Costs");
        for (HTREEITEM item = capital ? m_basisView->GetChildItem(capital) : nullptr; item;
             item = m_basisView->GetNextSiblingItem(item)) {
            const CBasisEntry* entry = m_basisView->GetItemEntry(item);
            if (!entry || !FindBasisSection(entry->GetKey().c_str()))
                continue;
            // An entry that can't be edited gives "-" in place of its key, so the comparison
            // catches it instead of losing the line.
            lines.push_back(m_basisView->GetItemText(item).str() + " " +
                            (entry->IsEditable() ? entry->GetKey().str() : "-"));
        }
        return lines;
    }

    std::unique_ptr<CProjBasisView> m_basisView;
};

TEST_F(BasisEntries, TheFiveSectionsAreEditableEntriesUnderTheCapitalBasis)
{
    // ElementsAre also checks the order, which here is that of the tree and differs from the order
    // of the section table above.
    EXPECT_THAT(SectionEntries(),
                ElementsAre(std::string("Contractors ") + kContractorsKey,
                            std::string("Power Distribution ") + kPowerDistributionKey,
                            std::string("Process Control ") + kProcessControlKey,
                            std::string("Scope (**) ") + kContractsScopeKey, std::string("Panel Board ") + kPanelBoardKey));
}

TEST_F(BasisEntries, ADoubleClickOnASectionOpensItsTree)
{
    const HTREEITEM scope = FindItem(*m_basisView, "Scope (**)");
    ASSERT_NE(scope, nullptr);
    m_basisView->EnsureVisible(scope);   // the whole basis is taller than the view
    CRect label;
    // TRUE asks for the rectangle of the text alone, so the point taken from it lies on the label
    // and not on the space beside it.
    ASSERT_TRUE(m_basisView->GetItemRect(scope, &label, TRUE));
    POINT at{label.left + 4, (label.top + label.bottom) / 2};
    ASSERT_TRUE(ClientToScreen(m_basisView->m_hWnd, &at));
    // The notification header has no room for a point, so the place of the click is given as the
    // message position, which is in screen coordinates.
    platform::SetMessagePos(at.x, at.y);
    NMHDR hdr{};
    hdr.hwndFrom = m_basisView->m_hWnd;
    hdr.idFrom = 2;
    hdr.code = NM_DBLCLK;
    // The notification goes to the frame, because a control notifies its parent and the frame is
    // the parent of this view.
    m_frame->SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&hdr));
    CZOVTreeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CZOVScsTreeView)));
    EXPECT_EQ(m_basisView->GetItemText(m_basisView->GetSelectedItem()), "Scope (**)");
    EXPECT_STREQ(CProjBasisView::GetSelectedBasisKey().c_str(), kContractsScopeKey);
}

} // namespace
