// The P&ID library document: its record written and read back byte for byte, malformed files
// refused, and the document listing the record's tables and calling back when it closes.
#include "imports/pid_document/piddoc.h"
#include "platform/atomicfile.h"
#include "platform/doctemplate.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"
#include "tests/platform/qt_test_env.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Clears the whole field before copying, so that no stray bytes follow the text and records can be
// compared with memcmp. Text longer than kPidTextSize - 1 is cut, which keeps the last byte as
// terminator.
void SetText(char (&field)[kPidTextSize], const std::string& text)
{
    std::memset(field, 0, kPidTextSize);
    text.copy(field, kPidTextSize - 1);
}

// The callback is a plain function pointer without a context argument, so its calls are collected
// in this one static list. The fixture empties it before each test; otherwise calls from an
// earlier test would be counted.
std::vector<std::pair<std::string, int>>& Calls()
{
    static std::vector<std::pair<std::string, int>> calls;
    return calls;
}

// The path is copied into a std::string, so the entry stays valid after the caller's buffer is
// gone.
void RecordingCallback(const char* documentPath, int code) { Calls().emplace_back(documentPath, code); }

// Gives a record in which no two texts are the same, so a field written or read in the wrong place
// shows up. The user tables lie outside userFolder, and that folder has spaces and a non-ASCII
// letter, which must pass through unchanged.
PIDTREEDOCDATA VolumetricRecord()
{
    PIDTREEDOCDATA record {};
    SetText(record.systemTable, "/opt/velmar/VolModsSys/VMASTER.tbl");
    SetText(record.systemFolder, "/opt/velmar/VolModsSys");
    SetText(record.systemCrossReference, "/opt/velmar/VolModsSys/VMCROS.tbl");
    SetText(record.systemTitle, "System Volumetric Model Libraries");
    record.systemHalf = kPidSystemHalf;
    SetText(record.userTable, "/home/ann/clip/VMASTER.tbl");
    SetText(record.userFolder, "/srv/lib/Vol Mods é");
    SetText(record.userCrossReference, "/home/ann/clip/VMCROS.tbl");
    SetText(record.userTitle, "User Volumetric Model Libraries");
    record.userHalf = kPidUserHalf;
    record.callback = &RecordingCallback;
    record.libraryKind = kVolumetricModelKind;
    return record;
}

// Binary mode keeps line ends as they are given. The stream is a temporary, so the file is flushed
// and closed when the statement ends and can be read by the next one.
void WritePidDocumentBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class PidDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { Calls().clear(); }
    // Must be declared before m_document, whose initializer asks it for a path; members are
    // initialized in the order of declaration.
    UniqueTempFolder m_folder {"pid-document"};
    std::string m_document = m_folder.Path("VM.pid");
};

TEST_F(PidDocumentTest, TheRecordRoundTripsByteForByteWithoutACodeAddressInTheFile)
{
    const PIDTREEDOCDATA record = VolumetricRecord();
    ASSERT_NE(PIDTreeWritePIDDocument(m_document.c_str(), &record), 0);
    const std::string written = platform::ReadWholeFile(m_document).value_or("");
    // A version line comes first, then one line per field with name, tab and value. The callback
    // and the two half markers have no line, so the reader has to supply them itself.
    EXPECT_EQ(written,
              "pid-document 1\n"
              "system table\t/opt/velmar/VolModsSys/VMASTER.tbl\n"
              "system folder\t/opt/velmar/VolModsSys\n"
              "system cross-reference\t/opt/velmar/VolModsSys/VMCROS.tbl\n"
              "system title\tSystem Volumetric Model Libraries\n"
              "user table\t/home/ann/clip/VMASTER.tbl\n"
              "user folder\t/srv/lib/Vol Mods é\n"
              "user cross-reference\t/home/ann/clip/VMCROS.tbl\n"
              "user title\tUser Volumetric Model Libraries\n"
              "kind\t1\n");

    PIDTREEDOCDATA back;
    // A fill that is not zero exposes any byte the reader fails to set; the comparison below would
    // find 0x5A there.
    std::memset(&back, 0x5A, sizeof back);
    // The comparison covers the callback as well, although the file does not hold it: reading a
    // path that this process wrote brings the pointer back.
    ASSERT_NE(PIDTreeReadPIDDocument(m_document.c_str(), &back), 0);
    EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0) << "every byte of the record, padding included";

    const std::string again = m_folder.Path("again.pid");
    // Writing the record under another name gives the same bytes, so the text does not depend on
    // the document's own path.
    ASSERT_NE(PIDTreeWritePIDDocument(again.c_str(), &back), 0);
    EXPECT_EQ(platform::ReadWholeFile(again).value_or("<missing>"), written);
}

TEST_F(PidDocumentTest, AFileThisProcessDidNotWriteHasNoCallback)
{
    PIDTREEDOCDATA record = VolumetricRecord();
    ASSERT_NE(PIDTreeWritePIDDocument(m_document.c_str(), &record), 0);
    const std::string copied = m_folder.Path("copied.pid");
    // Writes the same bytes without PIDTreeWritePIDDocument, so no callback is known for this path
    // although the content is valid.
    WritePidDocumentBytes(copied, platform::ReadWholeFile(m_document).value_or(""));
    // The record still holds the callback from VolumetricRecord, so the null pointer below shows
    // that the reader cleared it rather than left it alone.
    ASSERT_NE(PIDTreeReadPIDDocument(copied.c_str(), &record), 0);
    EXPECT_EQ(record.callback, nullptr);
}

TEST_F(PidDocumentTest, RecordsThatCannotBeWrittenAreRefusedAndTheOldFileStays)
{
    const PIDTREEDOCDATA good = VolumetricRecord();
    ASSERT_NE(PIDTreeWritePIDDocument(m_document.c_str(), &good), 0);
    const std::string before = platform::ReadWholeFile(m_document).value_or("");

    PIDTREEDOCDATA unterminated = good;
    // Fills the field to its last byte and leaves no terminator, so a writer that looked for the
    // end of the text would run on into the next field.
    std::memset(unterminated.userTitle, 'x', kPidTextSize);
    PIDTREEDOCDATA controlByte = good;
    // A line feed inside a value would end its line early and leave a file that does not read
    // back.
    SetText(controlByte.userFolder, "two\nlines");
    PIDTREEDOCDATA unknownKind = good;
    unknownKind.libraryKind = 2;
    for (const PIDTREEDOCDATA* bad : {&unterminated, &controlByte, &unknownKind})
        EXPECT_EQ(PIDTreeWritePIDDocument(m_document.c_str(), bad), 0);
    // The three refusals must come before the file is touched or replaced, since the earlier
    // document has to survive them byte for byte.
    EXPECT_EQ(platform::ReadWholeFile(m_document).value_or(""), before);
}

TEST_F(PidDocumentTest, MalformedDocumentFilesAreRefused)
{
    const PIDTREEDOCDATA good = VolumetricRecord();
    ASSERT_NE(PIDTreeWritePIDDocument(m_document.c_str(), &good), 0);
    const std::string valid = platform::ReadWholeFile(m_document).value_or("");
    // Ends just after the line feed of the user title line, so the cases below can add a kind line
    // of their own.
    const std::string withoutKind = valid.substr(0, valid.find("kind\t"));
    // Each entry spoils the valid text in one way. The kind written as 01 has the right value but
    // not the spelling the writer uses, and is refused as well. The text /srv occurs only in the
    // user folder, so both insertions land in that value.
    const std::vector<std::string> bad = {
        "",
        valid.substr(0, valid.size() - 1),                                  // no final LF
        valid + "more\n",                                                   // text after the end
        withoutKind,                                                        // kind missing
        withoutKind + "kind\t7\n",                                          // unknown kind
        withoutKind + "kind\t01\n",
        "pid-document 2" + valid.substr(valid.find('\n')),                  // another version
        std::string(valid).replace(valid.find("system folder"), 13, "user folder"),   // out of order
        std::string(valid).insert(valid.find("/srv"), std::string(260, 'a')),       // field too long
        std::string(valid).insert(valid.find("/srv"), std::string(1, '\x01')),      // control byte
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        WritePidDocumentBytes(m_document, bad[i]);
        // Starts from a filled record with kind 1, so the 0 expected after the refusal must have
        // been written by the reader.
        PIDTREEDOCDATA record = good;
        EXPECT_EQ(PIDTreeReadPIDDocument(m_document.c_str(), &record), 0) << "case " << i;
        EXPECT_EQ(record.libraryKind, 0) << "a refused file leaves the record zeroed, case " << i;
    }
    PIDTREEDOCDATA record;
    EXPECT_EQ(PIDTreeReadPIDDocument(m_folder.Path("missing.pid").c_str(), &record), 0);
}

TEST_F(PidDocumentTest, TheDocumentListsTheTablesAndCallsBackWhenItCloses)
{
    const PIDTREEDOCDATA record = VolumetricRecord();
    ASSERT_NE(PIDTreeWritePIDDocument(m_document.c_str(), &record), 0);
    CPIDDoc document;
    // The document is known to FirstOpen as soon as it is constructed, before a file has been
    // opened.
    EXPECT_EQ(CPIDDoc::FirstOpen(), &document);
    ASSERT_TRUE(document.OnOpenDocument(m_document.c_str()));
    // Outside a document template nobody else sets the path in this test, and the path is what the
    // callback receives when the document closes.
    document.SetPathName(m_document.c_str(), FALSE);

    const std::vector<PidDocumentTable> tables = document.Tables();
    // Two halves with a master table and a cross-reference table each give four entries, the
    // system half first; the folders of the record are not listed.
    ASSERT_EQ(tables.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"System Volumetric Model Libraries", "Master table", "/opt/velmar/VolModsSys/VMASTER.tbl"},
        {"System Volumetric Model Libraries", "Cross-reference table", "/opt/velmar/VolModsSys/VMCROS.tbl"},
        {"User Volumetric Model Libraries", "Master table", "/home/ann/clip/VMASTER.tbl"},
        {"User Volumetric Model Libraries", "Cross-reference table", "/home/ann/clip/VMCROS.tbl"},
    };
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{tables[i].title, tables[i].role, tables[i].path}), expected[i]);

    EXPECT_TRUE(Calls().empty());
    document.OnCloseDocument();
    // Closing reports the document's own path with code 0; opening it and listing its tables made
    // no call.
    EXPECT_EQ(Calls(), (std::vector<std::pair<std::string, int>>{{m_document, 0}}));

    CPIDDoc notADocument;
    WritePidDocumentBytes(m_document, "not a document\n");
    EXPECT_FALSE(notADocument.OnOpenDocument(m_document.c_str()));
}

// Opened by the application as the program opens "PID.pid": the view lists the tables, and
// closing the window calls back once.
TEST_F(PidDocumentTest, TheDocumentsViewListsTheTablesAndClosingItsWindowCallsBack)
{
    velmar_test::EnsureGui();
    constexpr UINT kPidDocuments = 60151;
    // The parts between the line feeds are the document template's strings, with the window title
    // left empty. The .pid part is the extension by which OpenDocumentFile finds this template, so
    // the string is registered before the template that uses its id.
    AfxRegisterString(kPidDocuments, "\nPID\nPID\nPID (*.pid)\n.pid\nPID.Document\nPID Document");
    CWinApp app {"PID documents"};
    app.AddDocTemplate(new CMultiDocTemplate(kPidDocuments, RUNTIME_CLASS(CPIDDoc), RUNTIME_CLASS(CPIDChildFrm),
                                             RUNTIME_CLASS(CPIDView)));
    // Allocated with new because an MFC frame window deletes itself once its window is destroyed;
    // DestroyWindow at the end of the test takes the place of delete.
    auto* frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    // The document's child frame is created inside the main MDI frame, so this must be set before
    // a document is opened.
    app.m_pMainWnd = frame;

    const PIDTREEDOCDATA record = VolumetricRecord();
    ASSERT_NE(PIDTreeWritePIDDocument(m_document.c_str(), &record), 0);
    CDocument* document = app.OpenDocumentFile(m_document.c_str());
    ASSERT_NE(document, nullptr);
    POSITION views = document->GetFirstViewPosition();
    auto* view = dynamic_cast<CPIDView*>(document->GetNextView(views));
    ASSERT_NE(view, nullptr);
    CListCtrl& list = view->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 4);
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemText(row, 0).str() + " | " + list.GetItemText(row, 1).str() + " | " +
                       list.GetItemText(row, 2).str());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "System Volumetric Model Libraries | Master table | /opt/velmar/VolModsSys/VMASTER.tbl",
                        "System Volumetric Model Libraries | Cross-reference table | /opt/velmar/VolModsSys/VMCROS.tbl",
                        "User Volumetric Model Libraries | Master table | /home/ann/clip/VMASTER.tbl",
                        "User Volumetric Model Libraries | Cross-reference table | /home/ann/clip/VMCROS.tbl"}));

    // A double click on a table asks the library manager to show its file; none without a row.
    NMHDR click{};
    click.hwndFrom = list.m_hWnd;
    click.idFrom = CListView::kListId;
    click.code = NM_DBLCLK;
    // No row is selected yet, so the double click must make no call.
    view->SendMessage(WM_NOTIFY, CListView::kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(Calls().empty());
    // Rows count from 0, so row 2 is the third one, the user master table. The call then carries
    // that table's path and code 1, where closing uses the document's path and code 0.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    view->SendMessage(WM_NOTIFY, CListView::kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Calls(), (std::vector<std::pair<std::string, int>>{{"/home/ann/clip/VMASTER.tbl", 1}}));
    // Emptied so that the comparison after the window closes sees the closing call alone and would
    // also catch a second one.
    Calls().clear();

    CFrameWnd* documentFrame = nullptr;
    // Walks up from the view until a parent is a CPIDChildFrm, so the test does not depend on how
    // many windows lie between them.
    for (CWnd* window = view->GetParent(); window && !documentFrame; window = window->GetParent())
        documentFrame = dynamic_cast<CPIDChildFrm*>(window);
    ASSERT_NE(documentFrame, nullptr);
    documentFrame->DestroyWindow();
    EXPECT_EQ(Calls(), (std::vector<std::pair<std::string, int>>{{m_document, 0}}));
    // Cleared before the frame is destroyed, because the frame deletes itself and the application
    // would be left with a dangling pointer.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

} // namespace
