// The three diagram templates: a ".blk", ".pfd" or ".ppd" file opens through the application
// by its extension into a diagram frame, with a diagram document and view.
#include "diagrams/blockdoc.h"
#include "diagrams/pfddoc.h"
#include "diagrams/ppdoc.h"

#include "diagram/SKFRAME.h"

#include "platform/doctemplate.h"
#include "platform/mdi.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/strings.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

namespace {

class DiagramTemplates : public ::testing::Test
{
protected:
    // The strings are registered before the templates are made. The main frame must exist and be
    // known to the application before a test opens a file, because the diagram frames become its
    // children.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramStrings();
        for (CDocTemplate* docTemplate : {CreateBlockDocTemplate(), CreatePfdDocTemplate(), CreatePlotPlanDocTemplate()})
            m_app.AddDocTemplate(docTemplate);
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        // Cleared first, so the application never points at a destroyed window.
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
    }

    // Declared first, so the sandbox exists before the application object and outlasts it.
    XdgSandbox m_sandbox;
    CWinApp m_app{"Diagrams"};
    CMDIFrameWnd* m_frame = nullptr;
};

TEST_F(DiagramTemplates, EachDiagramFileOpensByItsExtensionInADiagramFrame)
{
    struct Case
    {
        const char* file;
        const CRuntimeClass* document;
        const CRuntimeClass* view;
    };
    const Case cases[] = {
        {"plant.blk", RUNTIME_CLASS(CZOVBlockDoc), RUNTIME_CLASS(CZOVBlockView)},
        {"plant.pfd", RUNTIME_CLASS(CZOVPFDDoc), RUNTIME_CLASS(CZOVPFDView)},
        {"plant.ppd", RUNTIME_CLASS(CZOVPPDoc), RUNTIME_CLASS(CZOVPPView)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = platform::PathJoin(m_sandbox.Root().string(), c.file);
        {
            // A saved empty diagram of the kind.
            std::unique_ptr<CObject> made(const_cast<CRuntimeClass*>(c.document)->CreateObject());
            // The smart pointer keeps ownership; this is only a typed look at the same object. The
            // inner block frees the saved document before the application opens the file.
            auto* saved = dynamic_cast<CVLGrafxDoc*>(made.get());
            ASSERT_NE(saved, nullptr);
            ASSERT_TRUE(saved->OnNewDocument());
            ASSERT_TRUE(saved->OnSaveDocument(path.c_str()));
        }
        // Nothing but the path is passed, so the extension alone has to lead to the right template
        // among the three.
        CDocument* opened = m_app.OpenDocumentFile(path.c_str());
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->IsKindOf(c.document));
        // The static cast relies on the check above and on the dynamic cast that succeeded for the
        // same class when saving.
        EXPECT_EQ(static_cast<CVLGrafxDoc*>(opened)->GetPagesAcross(), 19);
        POSITION views = opened->GetFirstViewPosition();
        CView* view = opened->GetNextView(views);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsKindOf(c.view));
        bool inDiagramFrame = false;
        // Climbs through the parents, since other windows may lie between the view and its frame,
        // and stops at the first diagram frame or at the top.
        for (CWnd* parent = view->GetParent(); parent && !inDiagramFrame; parent = parent->GetParent())
            inDiagramFrame = dynamic_cast<SK_Frame*>(parent) != nullptr;
        EXPECT_TRUE(inDiagramFrame);
    }
    // Documents are left open between cases, so three files give three child frames.
    EXPECT_EQ(m_frame->GetChildFrames().size(), 3u);
}

} // namespace
