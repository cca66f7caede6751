// The system clipboard: formats as MIME types, a data source put on the clipboard and read
// back through a data object, the size limit on reading, and an item's PNG picture.
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/olesrvdoc.h"

#include "tests/platform/qt_test_env.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The string carries its own length, so zero bytes inside it are copied too.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before QGuiApplication::clipboard() is used. The
        // clipboard outlives a single test, so it is emptied to keep earlier formats from showing
        // up in this one.
        velmar_test::EnsureGui();
        QGuiApplication::clipboard()->clear();
    }

    // The local bytes are gone when this returns, so later reads work only because the source
    // holds its own copy.
    static void Offer(COleDataSource& source, UINT format, const std::string& text)
    {
        const Bytes bytes = BytesOf(text);
        source.CacheData(format, bytes.data(), bytes.size());
    }
};

TEST(ClipboardFormatTest, EachFormatTravelsAsItsMimeType)
{
    // A private name becomes a MIME type in lower case with hyphens for spaces, behind the prefix
    // "application/x-".
    const UINT privateFormat = RegisterClipboardFormat("Velmar Diagram 2");
    const struct { UINT format; const char* mime; } cases[] = {
        {CF_TEXT, "text/plain"},
        {CF_DIB, "image/png"},
        {privateFormat, "application/x-velmar-diagram-2"},
        {0xBEEF, ""},   // never registered
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ClipboardFormatMimeType(c.format).c_str()), c.mime) << c.format;
    // Registering the same name again yields the same id, so a writer and a reader can each
    // register it on their own.
    EXPECT_EQ(RegisterClipboardFormat("Velmar Diagram 2"), privateFormat);
}

TEST_F(ClipboardTest, DataPutOnTheClipboardIsReadBackByFormat)
{
    const UINT privateFormat = RegisterClipboardFormat("Clipboard Test Format");
    COleDataSource source;
    // The explicit count of 10 is needed: the literal starts with a zero byte, and without a count
    // the string would be empty.
    Offer(source, privateFormat, std::string("\x00\x01payload\xff", 10));
    Offer(source, CF_TEXT, "plain words");
    source.SetClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(privateFormat));
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    EXPECT_EQ(data.GetGlobalData(privateFormat, 1 << 20), BytesOf(std::string("\x00\x01payload\xff", 10)));
    EXPECT_EQ(data.GetGlobalData(CF_TEXT, 1 << 20), BytesOf("plain words"));
    EXPECT_FALSE(data.GetGlobalData(CF_DIB, 1 << 20).has_value());
}

TEST_F(ClipboardTest, ReadingRefusesDataAboveTheLimitAndKeepsTheAttachedSnapshot)
{
    const UINT format = RegisterClipboardFormat("Clipboard Test Format");
    COleDataSource first;
    Offer(first, format, "12345678");
    first.SetClipboard();
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());

    COleDataSource second;
    Offer(second, CF_TEXT, "later");
    second.SetClipboard();

    // The limit is inclusive and nothing is cut to fit: the 8 bytes are refused whole at 7 and
    // returned whole at 8.
    EXPECT_FALSE(data.GetGlobalData(format, 7).has_value());
    EXPECT_EQ(data.GetGlobalData(format, 8), BytesOf("12345678"));
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));   // the snapshot, not the clipboard of now

    COleDataObject now;
    ASSERT_TRUE(now.AttachClipboard());
    EXPECT_FALSE(now.IsDataAvailable(format));
    // Release empties the data object only. CF_TEXT is no longer available through it, although
    // nothing has cleared the clipboard.
    now.Release();
    EXPECT_FALSE(now.IsDataAvailable(CF_TEXT));
}

// An item one inch square (at 96 dpi, 96 pixels) painted red on its left half.
class HalfRedItem : public COleServerItem
{
public:
    explicit HalfRedItem(bool hasExtent) : COleServerItem(nullptr, FALSE), m_hasExtent(hasExtent) {}
    BOOL OnDraw(CDC* dc, CSize&) override
    {
        CBrush red(RGB(255, 0, 0));
        dc->FillRect(CRect(0, 0, 48, 96), &red);
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT, CSize& size) override
    {
        // The extent is in hundredths of a millimetre: 2540 is 25.4 mm, one inch.
        size = CSize(2540, 2540);
        return m_hasExtent ? TRUE : FALSE;
    }

private:
    bool m_hasExtent;
};

TEST_F(ClipboardTest, AnItemOffersAPngPictureOfWhatItDraws)
{
    // The picture's pixel size follows from the extent and this resolution, so it is set before
    // the item is copied: one inch at 96 dpi gives 96 pixels.
    platform::SetScreenDpi(96);
    HalfRedItem item(true);
    item.CopyToClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    const auto png = data.GetGlobalData(CF_DIB, 1 << 24);
    ASSERT_TRUE(png.has_value());
    QImage image;
    ASSERT_TRUE(image.loadFromData(png->data(), static_cast<int>(png->size()), "PNG"));
    EXPECT_EQ(image.size(), QSize(96, 96));
    // Column 10 lies inside the red rectangle, which covers columns 0 to 47. Column 80 is never
    // painted by OnDraw, so its white comes from the background the picture starts with.
    EXPECT_EQ(QColor(image.pixel(10, 50)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(80, 50)), QColor(255, 255, 255));
}

TEST_F(ClipboardTest, AnItemWithoutAnExtentOffersNoPicture)
{
    HalfRedItem item(false);
    // The returned source is owned here and deleted by the unique_ptr. It is inspected directly,
    // without going through the clipboard.
    std::unique_ptr<COleDataSource> source(item.OnGetClipboardData(FALSE, nullptr, nullptr));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->IsDataAvailable(CF_DIB));
}

} // namespace
