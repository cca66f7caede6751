// The local page view: a page read afresh from its file, relative pictures from beside it, and
// nothing fetched from anywhere but local files.
#include "platform/pageview.h"

#include "tests/platform/qt_test_env.h"
#include "tests/platform/scratch_folder.h"

#include "platform/src/controls_qt.h"

#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextBrowser>

namespace {

// The base fixture is set up first, then the window and the view; TearDown goes the other way, so
// the view is gone before its parent and the base fixture are taken down.
class PageViewTest : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        velmar_test::EnsureGui();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Pages", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(WS_VISIBLE, CRect(0, 0, 300, 200), &m_parent, 1));
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        m_parent.DestroyWindow();
        ScratchFolderTest::TearDown();
    }
    // Gives the Qt widget behind the view, so the tests can check what is really displayed. The
    // reference is good only while the view's window exists.
    QTextBrowser& Browser() { return *platform::WidgetAs<QTextBrowser>(m_view); }
    QString Shown() { return Browser().toPlainText(); }

    CWnd m_parent;
    CPageView m_view;
};

TEST_F(PageViewTest, ShowsTheFileAsItIsNowAndEmptiesOnAMissingFile)
{
    ASSERT_TRUE(platform::WriteFileAtomically(at("page.htm"), "<b>first</b>"));
    ASSERT_TRUE(m_view.Navigate(at("page.htm").c_str()));
    EXPECT_EQ(Shown(), "first");
    // The same path gets new contents, so a view that skipped loading an unchanged address would
    // still show "first".
    ASSERT_TRUE(platform::WriteFileAtomically(at("page.htm"), "<b>second</b>"));
    ASSERT_TRUE(m_view.Navigate(at("page.htm").c_str()));
    EXPECT_EQ(Shown(), "second") << "the same path is read again";
    EXPECT_EQ(m_view.GetLocationURL().str(), at("page.htm"));

    // All three calls fail for different reasons: a missing file, a folder and an empty path. The
    // page shown before must not stay, so text and location are both empty afterwards.
    EXPECT_FALSE(m_view.Navigate(at("gone.htm").c_str()));
    EXPECT_FALSE(m_view.Navigate(dir.c_str())) << "a folder is no page";
    EXPECT_FALSE(m_view.Navigate(""));
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(m_view.GetLocationURL().IsEmpty());
}

TEST_F(PageViewTest, ResourcesComeFromLocalFilesOnly)
{
    // A real picture is saved beside the page, so its relative name resolves once Navigate has
    // made that folder the base.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(at("dot.png"))));
    ASSERT_TRUE(platform::WriteFileAtomically(at("page.htm"), "<img src=\"dot.png\">"));
    ASSERT_TRUE(m_view.Navigate(at("page.htm").c_str()));

    EXPECT_TRUE(Browser().loadResource(QTextDocument::ImageResource, QUrl("dot.png")).isValid());
    // Refusal goes by scheme, not by reachability: the last two addresses need no network and
    // still give an invalid result.
    for (const char* outside : {"http://example.invalid/dot.png", "https://example.invalid/a.css",
                                "ftp://example.invalid/x", "qrc:/x.png", "data:image/png;base64,AAAA"})
        EXPECT_FALSE(Browser().loadResource(QTextDocument::ImageResource, QUrl(outside)).isValid()) << outside;
    // The browser widget must not follow a clicked link by itself, whether inside the page or to
    // an outside program.
    EXPECT_FALSE(Browser().openLinks());
    EXPECT_FALSE(Browser().openExternalLinks());
}

} // namespace
