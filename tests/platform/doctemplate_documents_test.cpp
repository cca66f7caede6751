// Documents of templates: opened by extension into child frames of the main window, listed by
// their template, and closed with their windows either way round.
#include "platform/atomicfile.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/htmlview.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

using namespace resources;

namespace {

// The document keeps nothing of the file: opening it only proves that the file can be read, and
// PageView loads the page again by its path.
class PageDoc : public CDocument
{
    DECLARE_DYNCREATE(PageDoc)
public:
    BOOL OnOpenDocument(LPCTSTR path) override { return platform::ReadWholeFile(path).has_value(); }
};
IMPLEMENT_DYNCREATE(PageDoc, CDocument)

class PageFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(PageFrame)
};
IMPLEMENT_DYNCREATE(PageFrame, CMDIChildWnd)

class PageView : public CHtmlView
{
    DECLARE_DYNCREATE(PageView)
public:
    // Needs the path set on the document before the view's first update, since the path is all the
    // view takes from it.
    void OnInitialUpdate() override { Navigate(GetDocument()->GetPathName().c_str()); }
};
IMPLEMENT_DYNCREATE(PageView, CHtmlView)

class TemplateDocuments : public ::testing::Test
{
protected:
    static constexpr UINT kPages = 60138;

    void SetUp() override
    {
        velmar_test::EnsureGui();
        // The fields are separated by newlines; the fifth, ".htm", is the extension by which the
        // application picks this template for a file.
        AfxRegisterString(kPages, "\nPage\nPage\n\n.htm\nPage.Document\nPage Document");
        m_app.AddDocTemplate(new CMultiDocTemplate(kPages, RUNTIME_CLASS(PageDoc), RUNTIME_CLASS(PageFrame),
                                                   RUNTIME_CLASS(PageView)));
        // Ended by DestroyWindow in TearDown and not by delete, as framework frame windows free
        // themselves when destroyed.
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        POSITION position = m_app.GetFirstDocTemplatePosition();
        m_template = m_app.GetNextDocTemplate(position);
    }
    void TearDown() override
    {
        // Cleared first, so the application does not point at a destroyed main window.
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
    }

    // The body goes in as raw HTML, so literal angle brackets must be passed as entities. A failed
    // write is recorded with EXPECT because ASSERT cannot leave a function that returns a value.
    std::string Page(const char* name, const char* body)
    {
        const std::string path = platform::PathJoin(m_sandbox.Root().string(), name);
        EXPECT_TRUE(platform::WriteFileAtomically(path, std::string("<html><body>") + body + "</body></html>"));
        return path;
    }

    // Declared ahead of the application, so it exists before the application is built and outlives
    // it.
    XdgSandbox m_sandbox;
    CWinApp m_app{"Pages"};
    CMDIFrameWnd* m_frame = nullptr;
    CDocTemplate* m_template = nullptr;
};

TEST_F(TemplateDocuments, FilesOpenByExtensionInChildFramesAndCloseEitherWay)
{
    // The capital extension must still match the ".htm" of the template's string.
    const std::string first = Page("first.HTM", "<p>one &lt;page&gt;</p><script>document.write('x')</script>");
    const std::string second = Page("second.htm", "two");
    EXPECT_EQ(m_app.OpenDocumentFile(platform::PathJoin(m_sandbox.Root().string(), "other.txt").c_str()), nullptr);
    // Here the extension fits, but PageDoc cannot read the file, so the open fails and no document
    // stays listed.
    EXPECT_EQ(m_app.OpenDocumentFile(platform::PathJoin(m_sandbox.Root().string(), "missing.htm").c_str()), nullptr);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);

    CDocument* one = m_app.OpenDocumentFile(first.c_str());
    CDocument* two = m_app.OpenDocumentFile(second.c_str());
    ASSERT_TRUE(one && two);
    EXPECT_EQ(m_app.OpenDocumentFile(first.c_str()), one) << "an open page is brought to the front";
    EXPECT_EQ(m_template->GetDocumentCount(), 2);
    EXPECT_EQ(m_frame->GetChildFrames().size(), 2u);
    POSITION views = one->GetFirstViewPosition();
    auto* view = dynamic_cast<CHtmlView*>(one->GetNextView(views));
    ASSERT_TRUE(view);
    // Position 0 means that the tags are gone and the entities decoded; -1 below means that the
    // script's source is not part of the text.
    EXPECT_EQ(view->GetPlainText().Find("one <page>"), 0);
    EXPECT_EQ(view->GetPlainText().Find("document.write"), -1);

    // The user closes a window: its document goes with it.
    m_frame->GetChildFrames().front()->DestroyWindow();
    // The front frame held the only view of the first document, so the count falls from 2 to 1 and
    // the second document remains.
    EXPECT_EQ(m_template->GetDocumentCount(), 1);
    POSITION position = m_template->GetFirstDocPosition();
    EXPECT_EQ(m_template->GetNextDoc(position), two);

    // The program closes the documents: their windows go with them.
    m_template->CloseAllDocuments(FALSE);
    EXPECT_EQ(m_template->GetDocumentCount(), 0);
    EXPECT_TRUE(m_frame->GetChildFrames().empty());
}

// While a page's frame is active the main window shows the page template's menu bar; with no
// page left it shows its own again.
TEST_F(TemplateDocuments, TheActiveFrameBringsItsTemplatesMenu)
{
    constexpr UINT kMainMenu = 60139;
    platform::RegisterMenuResource(kMainMenu, {platform::MenuTemplateItem{"&File", 0, {{"&Open", ID_PROJECT_OPEN}}}});
    platform::RegisterMenuResource(kPages, {platform::MenuTemplateItem{"&File", 0, {{"&Close", ID_PROJECT_CLOSE}}},
                                            platform::MenuTemplateItem{"&Page", 0, {{"&Reload", 1009}}}});
    // A template made after its menu was registered takes the menu.
    m_app.AddDocTemplate(new CMultiDocTemplate(kPages, RUNTIME_CLASS(PageDoc), RUNTIME_CLASS(PageFrame),
                                               RUNTIME_CLASS(PageView)));
    POSITION position = m_app.GetFirstDocTemplatePosition();
    // Steps over the template made in SetUp, before the menu was registered; the next one is the
    // template added above.
    m_app.GetNextDocTemplate(position);
    CDocTemplate* pages = m_app.GetNextDocTemplate(position);
    auto* frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kMainMenu));
    m_app.m_pMainWnd = frame;
    // Asks the frame for its menu on each call, so a swapped menu bar is seen; a frame without a
    // menu gives an empty list.
    const auto topLevel = [frame] {
        std::vector<std::string> texts;
        CMenu* menu = frame->GetMenu();
        for (UINT i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            texts.push_back(text.str());
        }
        return texts;
    };
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"&File"}));

    // Opened through the template itself, because the application now holds two templates for the
    // same extension.
    CDocument* page = pages->OpenDocumentFile(Page("page.htm", "one").c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"&File", "&Page"}));
    pages->CloseAllDocuments(FALSE);
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"&File"}));
    // The fixture's frame becomes the main window again before this one is destroyed.
    m_app.m_pMainWnd = m_frame;
    frame->DestroyWindow();
}

} // namespace
