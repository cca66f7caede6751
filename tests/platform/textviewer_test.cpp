// The report viewer's window keeps typed text until the user lets it go.
#include "platform/msgbox.h"
#include "platform/src/textviewer_window.h"
#include "tests/platform/fault_injection.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <QtWidgets/QPlainTextEdit>

#include <fstream>
#include <string>

namespace {

// Gives each test two report files in its own folder and a script of answers for the message
// boxes. Answers are queued before the action that asks, because the box is answered while that
// action is still running.
class TextViewerWindowTest : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        std::ofstream(at("CAP_REP.ccp")) << "CAPITAL COST REPORT\n";
        std::ofstream(at("TEMP.CCI")) << "ITEM CAPITAL COST REPORT\n";
    }

    // A window on the report, shown, whose text the user then typed over.
    std::unique_ptr<platform::TextViewerWindow> ChangedWindow(const char* typed)
    {
        platform::TextViewerOptions options;
        options.file = at("CAP_REP.ccp");
        options.product = "Plexo";
        auto window = std::make_unique<platform::TextViewerWindow>(options);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns the window.
        EXPECT_TRUE(window->Load());
        window->show();
        // Selecting all and inserting replaces the text as typing would and marks the document as
        // modified; setPlainText would reset that mark and closing would ask nothing.
        Text(*window).selectAll();
        Text(*window).insertPlainText(typed);
        return window;
    }

    // Relies on the window holding a QPlainTextEdit, as the result of findChild is dereferenced
    // unchecked.
    static QPlainTextEdit& Text(platform::TextViewerWindow& window) { return *window.findChild<QPlainTextEdit*>(); }

    velmar_test::ScriptedDialogs m_dialogs;
};

TEST_F(TextViewerWindowTest, ClosingOverTypedTextAsksAndDoesWhatTheAnswerSays)
{
    const struct
    {
        int answer;
        bool closes;
        const char* fileAfter;
    } cases[] = {
        {IDYES, true, "my notes"},
        {IDNO, true, "CAPITAL COST REPORT\n"},
        {IDCANCEL, false, "CAPITAL COST REPORT\n"},
    };
    for (const auto& c : cases) {
        // Written again for each case, because the Yes case leaves "my notes" in the file.
        std::ofstream(at("CAP_REP.ccp")) << "CAPITAL COST REPORT\n";
        const auto window = ChangedWindow("my notes");
        m_dialogs->AnswerNextBox(c.answer);
        EXPECT_EQ(window->close(), c.closes) << c.answer;
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        EXPECT_EQ(m_dialogs->Boxes().back().text, "Save the changes to \"CAP_REP.ccp\"?");
        EXPECT_EQ(m_dialogs->Boxes().back().caption, "CAP_REP.ccp - Plexo");
        EXPECT_EQ(read("CAP_REP.ccp"), c.fileAfter) << c.answer;
        // A closed window is only hidden from the user; the pointer still owns it, so its text can
        // be read whatever the answer was.
        EXPECT_EQ(Text(*window).toPlainText().toStdString(), "my notes") << c.answer;
    }
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

// A save the disk cannot take whole is told, and the report stays as it was, the typed text with
// the window.
TEST_F(TextViewerWindowTest, ASaveThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    // 4096 bytes against a limit of 1024, so the save cannot fit.
    const std::string typed(4096, 'x');
    const auto window = ChangedWindow(typed.c_str());
    m_dialogs->AnswerNextBox(IDYES);   // save the changes?
    m_dialogs->AnswerNextBox(IDOK);    // the file cannot be written
    {
        // The limit holds for this block only and is lifted before the checks that follow.
        const FileSizeLimit fullDisk(1024);
        EXPECT_FALSE(window->close());
    }
    EXPECT_EQ(read("CAP_REP.ccp"), "CAPITAL COST REPORT\n");
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    // Find gives -1 when the text is absent, so any other value means the message names the file
    // and the failure.
    EXPECT_NE(m_dialogs->Boxes()[1].text.Find("CAP_REP.ccp\" cannot be written"), -1);
    EXPECT_EQ(Text(*window).toPlainText().toStdString(), typed);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

TEST_F(TextViewerWindowTest, UnchangedOrReadOnlyTextClosesWithoutAQuestion)
{
    platform::TextViewerOptions options;
    options.file = at("CAP_REP.ccp");
    platform::TextViewerWindow unchanged(options);
    ASSERT_TRUE(unchanged.Load());
    unchanged.show();
    EXPECT_TRUE(unchanged.close());

    // The first window took its options while this was still false, so only the window built next
    // is read-only.
    options.readOnly = true;
    platform::TextViewerWindow readOnly(options);
    ASSERT_TRUE(readOnly.Load());
    readOnly.show();
    EXPECT_TRUE(readOnly.close());
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(TextViewerWindowTest, OpeningAnotherFileKeepsTypedTextUntilTheUserLetsItGo)
{
    const auto window = ChangedWindow("my notes");
    m_dialogs->AnswerNextBox(IDCANCEL);
    // Cancel stops the opening: the typed text and the title both stay with the first report.
    EXPECT_FALSE(window->OpenFile(QString::fromStdString(at("TEMP.CCI"))));
    EXPECT_EQ(Text(*window).toPlainText().toStdString(), "my notes");
    EXPECT_EQ(window->windowTitle().toStdString(), "CAP_REP.ccp - Plexo");

    // No drops the typed text without saving, so the other file opens and the first report on disk
    // keeps its content.
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_TRUE(window->OpenFile(QString::fromStdString(at("TEMP.CCI"))));
    EXPECT_EQ(Text(*window).toPlainText().toStdString(), "ITEM CAPITAL COST REPORT\n");
    EXPECT_EQ(window->windowTitle().toStdString(), "TEMP.CCI - Plexo");
    EXPECT_EQ(read("CAP_REP.ccp"), "CAPITAL COST REPORT\n");

    // The text opened is no change of the user's: closing asks nothing.
    EXPECT_TRUE(window->close());
    // The two boxes came from the two OpenFile calls; the close added none.
    EXPECT_EQ(m_dialogs->Boxes().size(), 2u);
}

TEST_F(TextViewerWindowTest, AFileThatCannotBeReadIsToldAndTheTextStays)
{
    platform::TextViewerOptions options;
    platform::TextViewerWindow editor(options);
    // With no file named, loading still succeeds and the window is called Untitled.
    ASSERT_TRUE(editor.Load());
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_FALSE(editor.OpenFile(QString::fromStdString(at("missing.ccp"))));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.Find("missing.ccp\" cannot be read"), -1);
    // The failed opening leaves the title alone as well, so the window does not claim a file it
    // could not read.
    EXPECT_EQ(editor.windowTitle().toStdString(), "Untitled");
}

} // namespace
