// The bitmap component: its record (golden bytes with and without a picture, round trips, the
// older forms, damaged pictures) and the insert-bitmap command that places a picture from a BMP
// file with the next click.
#include "bmp_fixtures.h"
#include "record_fixtures.h"
#include "tests/unique_temp_folder.h"
#include "view_window.h"

#include "diagram/Bitmcomp.h"
#include "diagram/Grbitm.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKSYSCLR.h"

#include "platform/afxres.h"
#include "platform/carchive.h"
#include "platform/cexception.h"
#include "platform/commdlg.h"
#include "platform/cursor.h"
#include "platform/dialogservice.h"
#include "platform/printinfo.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using archive_test::Bytes;
using archive_test::Load;
using archive_test::LoadFailure;
using archive_test::Store;
using archive_test::operator+;
using record_bytes::ComponentRecord;
using record_bytes::Le16;
using record_bytes::Le32;

constexpr int kPlacingBitmap = 16;

// A 4 x 4 picture of 8 bits with a four-colour table, as BMP data.
Bytes SmallPicture()
{
    return bmp_fixture::MakeBmp(4, 4, 8, [](int x, int y) { return static_cast<DWORD>((x + y) % 4); },
                                {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
}

Bytes ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The platform archive's string record of a short text: its length in a byte, then the text.
Bytes ShortString(const std::string& text)
{
    Bytes out{static_cast<BYTE>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

class BitmapRecords : public ComponentRecords
{
protected:
    // A component on the picture, as reading a record makes one.
    std::unique_ptr<SK_BitmapComp> WithPicture(const Bytes& picture, POINT at, const char* name)
    {
        Bytes record = Le32(3) + ComponentRecord(100) + Le32(static_cast<DWORD>(at.x)) +
                       Le32(static_cast<DWORD>(at.y)) + Le16(1) + picture + ShortString(name) + Bytes{0};
        return Read<SK_BitmapComp>(record);
    }
};

TEST_F(BitmapRecords, GoldenBytesWithAndWithoutAPictureRoundTrip)
{
    const Bytes picture = SmallPicture();
    const Bytes withPicture = Le32(3) + ComponentRecord(100) + Le32(7) + Le32(9) + Le16(1) + picture +
                              ShortString("pump.bmp") + Bytes{0};
    std::unique_ptr<SK_BitmapComp> read = Read<SK_BitmapComp>(withPicture);
    ASSERT_NE(read->GetBitmapGraphic(), nullptr);
    EXPECT_NE(read->GetBitmapGraphic()->GetBitmapHandle(), nullptr);
    EXPECT_EQ(read->GetBitmapGraphic()->GetFileName(), CString("pump.bmp"));
    POINT first, second;
    read->GetBitmapGraphic()->GetCorners(first, second);
    EXPECT_EQ(second.x, 11);
    EXPECT_EQ(second.y, 13);
    EXPECT_EQ(Save(*read), withPicture);   // the loaded bits, byte for byte

    // A copy shares the picture and keeps its name.
    std::unique_ptr<SK_Component> copy(read->Clone());
    read.reset();
    const Bytes copied = Save(*copy);
    EXPECT_EQ(Bytes(copied.end() - static_cast<long>(picture.size() + 10), copied.end()), picture + ShortString("pump.bmp") + Bytes{0});

    const Bytes without = Le32(3) + ComponentRecord(100) + Le32(7) + Le32(9) + Le16(0) + ShortString("gone.bmp") + Bytes{0};
    std::unique_ptr<SK_BitmapComp> none = Read<SK_BitmapComp>(without);
    EXPECT_EQ(none->GetBitmapGraphic()->GetBitmapHandle(), nullptr);
    EXPECT_EQ(none->GetBitmapGraphic()->GetFileName(), CString("gone.bmp"));
    EXPECT_EQ(Save(*none), without);

    // Any flag but 1 announces no picture; the file name follows as usual.
    const Bytes otherFlag = Le32(3) + ComponentRecord(100) + Le32(7) + Le32(9) + Le16(2) + ShortString("two.bmp") + Bytes{0};
    std::unique_ptr<SK_BitmapComp> two = Read<SK_BitmapComp>(otherFlag);
    EXPECT_EQ(two->GetBitmapGraphic()->GetBitmapHandle(), nullptr);
    EXPECT_EQ(two->GetBitmapGraphic()->GetFileName(), CString("two.bmp"));
}

TEST_F(BitmapRecords, OlderFormsReadTheirPictureAndWordPositions)
{
    const Bytes picture = SmallPicture();
    // Version 1 has no picture flag and always a picture.
    std::unique_ptr<SK_BitmapComp> first =
        Read<SK_BitmapComp>(Le32(1) + ComponentRecord(100) + Le32(2) + Le32(3) + picture + ShortString("a.bmp") + Bytes{0});
    EXPECT_NE(first->GetBitmapGraphic()->GetBitmapHandle(), nullptr);
    EXPECT_EQ(first->GetBitmapGraphic()->GetFileName(), CString("a.bmp"));

    // Format flag 2: the position in two words, zero-extended.
    ReadingState(SK_ReadContext::kDerivedFirst | SK_ReadContext::kWordValues, false, 6);
    std::unique_ptr<SK_BitmapComp> words =
        Read<SK_BitmapComp>(Le32(3) + ComponentRecord(100) + Le16(0xFFFF) + Le16(4) + Le16(0) + ShortString("w.bmp") + Bytes{0});
    POINT at, second;
    words->GetBitmapGraphic()->GetCorners(at, second);
    EXPECT_EQ(at.x, 0xFFFF);
    EXPECT_EQ(at.y, 4);
    EXPECT_EQ(words->GetBitmapGraphic()->GetFileName(), CString("w.bmp"));
}

TEST_F(BitmapRecords, ADamagedPictureFailsTheRecordAndLeavesNothingBehind)
{
    const Bytes picture = SmallPicture();
    const std::size_t cachedBefore = sk_bitmaps_by_handle.size();
    Bytes notBmp = picture;
    notBmp[1] = 'A';
    Bytes shortened(picture.begin(), picture.end() - 1);
    Bytes lying = picture;
    lying[18] = 0xFF;   // a width the bits do not hold
    for (const Bytes& damaged : {notBmp, lying, shortened}) {
        const Bytes record = Le32(3) + ComponentRecord(100) + Le32(0) + Le32(0) + Le16(1) + damaged;
        SK_BitmapComp read;
        EXPECT_NE(LoadFailure(record, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException::none);
        EXPECT_EQ(sk_bitmaps_by_handle.size(), cachedBefore);
    }
}

// ---------------------------------------------------------------- the command

class InsertBitmap : public DocumentTest, protected ViewWindow
{
protected:
    void SetUp() override
    {
        PrepareGui();
        DocumentTest::SetUp();
        Open(*view, "pictures");
    }
    void TearDown() override
    {
        Close(*view);
        DocumentTest::TearDown();
    }

    // Runs the command with the file chosen in the open dialog (none: Cancel).
    void Insert(const std::string& path)
    {
        responder.AnswerNextDialog(path.empty() ? IDCANCEL : IDOK, [&](CObject* dialog) {
            auto* files = static_cast<CFileDialog*>(dialog);
            shownName = files->InitialFileName().str();
            shownFlags = files->m_ofn.Flags;
            if (!path.empty())
                files->Choose({path.c_str()}, 0, folder.Root().string().c_str());
        });
        view->OnCmdMsg(ID_DIAGRAM_INSERT_BITMAP, CN_COMMAND, nullptr, nullptr);
    }
    INT_PTR Count() { return document->GetRoot()->GetCount(); }

    UniqueTempFolder folder{"velmar-insert-bitmap"};
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed{responder};
    std::string shownName;
    DWORD shownFlags = 0;
};

TEST_F(InsertBitmap, AChosenPictureIsPlacedByTheNextClickAndUndoTakesItAway)
{
    // A name typed without its extension gets the dialog's "BMP".
    const std::string path = folder.Path("logo.BMP");
    bmp_fixture::Write(path, SmallPicture());
    Insert("logo");
    EXPECT_EQ(shownName, "*.BMP");
    EXPECT_EQ(shownFlags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(view->GetMode(), kPlacingBitmap);
    EXPECT_EQ(view->GetViewCursor(), LoadCursor(nullptr, IDC_ICON));
    EXPECT_EQ(Count(), 0);

    user->Click(100, 80, Later());
    ASSERT_EQ(Count(), 1);
    auto* placed = dynamic_cast<SK_BitmapComp*>(document->GetRoot()->GetTail());
    ASSERT_NE(placed, nullptr);
    const CRect bounds = placed->GetBounds();
    EXPECT_NEAR(bounds.left, 100, 1);
    EXPECT_NEAR(bounds.top, 80, 1);
    EXPECT_EQ(placed->GetBitmapGraphic()->GetFileName(), CString(path.c_str()));
    EXPECT_EQ(view->GetMode(), 0);
    EXPECT_EQ(view->GetCompTool()->GetPrototype(), nullptr);

    // The saved diagram carries the file's picture, header and bits as they were loaded.
    const std::string saved = folder.Path("saved.blk");
    ASSERT_TRUE(document->OnSaveDocument(saved.c_str()));
    const Bytes file = ReadAll(saved), picture = SmallPicture();
    EXPECT_NE(std::search(file.begin(), file.end(), picture.begin(), picture.end()), file.end());

    // Printed to paper with pure red transparent.
    const std::string pdf = folder.Path("printed.pdf");
    responder.AnswerNextDialog(IDOK, [&](CObject* dialog) {
        auto& settings = static_cast<CPrintDialog*>(dialog)->m_settings;
        settings.outputPath = pdf.c_str();
        settings.dpi = 600;
    });
    sk_syscolors.m_transparentBitmaps = 1;
    EXPECT_EQ(view->OnFilePrint(), 1);
    sk_syscolors.m_transparentBitmaps = 0;
    const Bytes printed = ReadAll(pdf);
    ASSERT_GT(printed.size(), 4u);
    EXPECT_EQ(std::string(printed.begin(), printed.begin() + 4), "%PDF");

    document->GetGlobal()->Undo(document->GetRoot(), 1);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(responder.Boxes().empty());

    // A damaged picture fails the whole open with one message that names the file.
    Bytes damaged = file;
    const auto at = std::search(damaged.begin(), damaged.end(), picture.begin(), picture.end());
    at[1] = 'A';
    const std::string broken = folder.Path("broken.blk");
    bmp_fixture::Write(broken, damaged);
    responder.AnswerNextBox(IDOK);
    SK_Document reread;
    EXPECT_FALSE(reread.OnOpenDocument(broken.c_str()));
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_NE(responder.Boxes()[0].text.Find(broken.c_str()), -1);
    EXPECT_EQ(reread.GetRoot(), nullptr);
}

TEST_F(InsertBitmap, AFileThatIsNoPictureOrCancelChangesNothing)
{
    const std::string text = folder.Path("notes.bmp");
    bmp_fixture::Write(text, Bytes{'n', 'o', 't', 'e', 's'});
    const int mode = view->GetMode();
    responder.AnswerNextBox(IDOK);
    Insert(text);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].text, CString("Problem reading in bitmap\n"));
    EXPECT_EQ(view->GetMode(), mode);
    EXPECT_EQ(view->GetCompTool()->GetPrototype(), nullptr);

    Insert("");
    EXPECT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(view->GetMode(), mode);
    user->Click(100, 80, Later());
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(responder.AllAnswersUsed());
}

} // namespace
