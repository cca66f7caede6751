// Palette files (.skv): the bytes of the current form, round trips, the older forms, and
// damaged files, which leave the palette untouched and the document with its built-in tools.
#include "../platform/archive_bytes.h"
#include "diagram_fixtures.h"

#include "diagram/COMPTL.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SELECTTL.h"
#include "diagram/SKDIB.h"
#include "diagram/SKPALETTE.h"

#include "platform/appdirs.h"
#include "platform/cfile.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/winapp.h"
#include "resources/palette_bitmaps.h"
#include "tests/platform/xdg_sandbox.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using archive_test::Ascii;
using archive_test::Bytes;
using archive_test::Hex;
using archive_test::HexText;
using archive_test::operator+;

// Copies the value in the machine's byte order, which on a little-endian machine puts the low byte
// first, as the file format has it.
Bytes Int(int value)
{
    Bytes out(4);
    std::memcpy(out.data(), &value, 4);
    return out;
}

// Low byte first, so 0x0102 becomes 02 01. Bits above the lowest sixteen are dropped.
Bytes Word(int value)
{
    return Bytes{static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF)};
}

// Builds palette files as byte strings, so that tests can compare, cut and alter them before
// loading. The application and the palette bitmaps are set up ahead of the base class's SetUp, so
// they are ready for whatever it creates.
class PaletteFile : public DocumentTest
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        resources::RegisterPaletteBitmaps();
        DocumentTest::SetUp();
    }

    // An image of one colour with a black dot at (i, i), so each image is told apart.
    static std::unique_ptr<CBitmap> Image(int i)
    {
        auto image = std::make_unique<CBitmap>();
        image->CreateCompatibleBitmap(nullptr, 32, 30);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(image.get());
        dc.FillSolidRect(0, 0, 32, 30, RGB(192, 192, 192));
        // The dot must lie inside the 32 by 30 image, so i has to stay below 30.
        dc.SetPixel(i, i, RGB(0, 0, 0));
        // The bitmap must be out of the DC before it is handed back, since a bitmap can be
        // selected into only one DC at a time.
        dc.SelectObject(old);
        return image;
    }

    // A select tool and a rectangle prototype, as a palette file's bytes.
    Bytes TwoTileFile()
    {
        SK_Palette palette;
        palette.SetSizes(CSize(38, 36), CSize(32, 30));
        // The image is a temporary that dies at the end of this statement, so the palette cannot
        // go on using it afterwards. The tool is handed over, and the test does not delete it.
        palette.AddTile(Image(1).get(), new SK_SelectTool, "Select", "Select Symbols");
        palette.AddTile(Image(2).get(), new SK_CompTool(new SK_RectComp(CRect(3, 3, 29, 27), nullptr)), "Rectangle",
                        "Click and drag to draw rectangle");
        return archive_test::Store([&](CArchive& ar) { palette.Serialize(ar); });
    }

    std::string Write(const Bytes& bytes, const std::string& name = "palette.skv")
    {
        const std::string path = folder.Path(name);
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and can be opened by the caller at once.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Where the image well starts: the "BM" whose total size reaches the button table.
    static std::size_t WellOffset(const Bytes& file, int buttons)
    {
        // Each button takes three 4-byte integers, 12 bytes, at the very end of the file. Two
        // buttons therefore fill the last 24 bytes.
        const std::size_t table = file.size() - 12 * static_cast<std::size_t>(buttons);
        // The search starts behind the 44-byte header and stops where "BM" and its size field
        // would no longer fit before the table.
        for (std::size_t i = 44; i + 6 <= table; ++i) {
            std::uint32_t size = 0;
            std::memcpy(&size, file.data() + i + 2, 4);
            // A BMP stores its total size right after the two letters. Requiring that size to end
            // exactly at the button table rules out a chance "BM" within the tile records.
            if (file[i] == 'B' && file[i + 1] == 'M' && i + size == table)
                return i;
        }
        ADD_FAILURE() << "no image well";
        // Still an offset inside the file, so callers that cut the bytes there stay in bounds
        // after the failure is recorded.
        return table;
    }

    // Goes through a real file on disk and returns what Load returns: 1 for a palette read, 0 for
    // one refused.
    int LoadInto(SK_Palette& palette, const Bytes& bytes)
    {
        CString path = Write(bytes).c_str();
        return palette.Load(path);
    }

    UniqueTempFolder folder{"velmar-palette"};
};

TEST_F(PaletteFile, TheCurrentFormHasItsLayoutTheTileRecordsTheWellAndTheButtons)
{
    const Bytes file = TwoTileFile();
    // Eleven integers, 44 bytes: the magic and version 3, then the columns at offset 8, the image
    // count at 16, the image size at 20 and 24, the button size at 28 and 32, the button count at
    // 36 and the record count at 40.
    const Bytes header = Int(static_cast<int>(0x87654321)) + Int(3) + Int(2) + Int(3) + Int(2) + Int(32) + Int(30) +
                         Int(38) + Int(36) + Int(2) + Int(2);
    // The slices below take 44 bytes from the front and 24 from the back, so a shorter file has to
    // stop the test here.
    ASSERT_GT(file.size(), 44u + 24u);
    EXPECT_EQ(HexText(Bytes(file.begin(), file.begin() + 44)), HexText(header));
    // FFFF introduces a class not yet seen in the archive, followed by its schema and the length
    // of its name: 0D00 is 13, for SK_SelectTool. Strings carry a one-byte length, so 0E is the 14
    // characters of "Select Symbols", and the status text comes before the tooltip. The second
    // tile starts with 0180, the tag 0x8001, which refers back to class 1, TileInfo, without
    // repeating its name.
    const Bytes firstTile = Hex("FFFF 0000 0800") + Ascii("TileInfo") + Int(1) + Hex("FFFF 0000 0D00") +
                            Ascii("SK_SelectTool") + Hex("0E") + Ascii("Select Symbols") + Hex("06") + Ascii("Select") +
                            Hex("0180") + Int(1) + Hex("FFFF 0000 0B00") + Ascii("SK_CompTool");
    EXPECT_EQ(HexText(Bytes(file.begin() + 44, file.begin() + 44 + static_cast<long>(firstTile.size()))),
              HexText(firstTile));
    // Each entry starts with the command id and ends with the index of the image in the well.
    const Bytes buttons = Int(ID_DIAGRAM_PALETTE_FIRST) + Int(0) + Int(0) + Int(ID_DIAGRAM_PALETTE_FIRST + 1) + Int(0) + Int(1);
    EXPECT_EQ(HexText(Bytes(file.end() - 24, file.end())), HexText(buttons));

    // The well: a BMP of both images side by side, each with its own dot.
    const std::size_t well = WellOffset(file, 2);
    EXPECT_GT(well, 44 + firstTile.size());
    SK_Palette read;
    ASSERT_EQ(LoadInto(read, file), 1);
    // The magenta background appears in neither image, so a copy that drew nothing could not pass
    // the pixel checks.
    CImageDC picture(64, 30, RGB(255, 0, 255));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* old = source.SelectObject(read.GetImageWell());
    picture.BitBlt(0, 0, 64, 30, &source, 0, 0, SRCCOPY);
    // The well belongs to the palette, so it is taken out of the DC before either goes away.
    source.SelectObject(old);
    EXPECT_EQ(picture.GetDevicePixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetDevicePixel(2, 2), RGB(192, 192, 192));
    // The second image starts at x = 32, which puts its dot at (34, 2). The grey at (33, 1) shows
    // that it is not a repeat of the first image.
    EXPECT_EQ(picture.GetDevicePixel(32 + 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetDevicePixel(32 + 1, 1), RGB(192, 192, 192));
}

TEST_F(PaletteFile, TheBuiltInPaletteComesBackWithTextsToolsAndCommands)
{
    SK_Palette written;
    written.AddStandardTools();
    CString path = folder.Path("standard.skv").c_str();
    ASSERT_EQ(written.Save(path), 1);

    SK_Palette read;
    ASSERT_EQ(read.Load(path), 1);
    ASSERT_EQ(read.GetTileCount(), 11);
    EXPECT_EQ(read.GetCount(), 11);
    EXPECT_EQ(read.GetButtonSize(), CSize(38, 36));
    EXPECT_EQ(read.GetImageSize(), CSize(32, 30));
    EXPECT_EQ(read.GetColumns(), 2);
    EXPECT_EQ(read.GetSelectToolCommand(), ID_DIAGRAM_PALETTE_FIRST);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(read.GetTile(i)->GetTooltip(), written.GetTile(i)->GetTooltip());
        EXPECT_EQ(read.GetTile(i)->GetStatusText(), written.GetTile(i)->GetStatusText());
        // Runtime classes are compared by address; each class has a single one, so equal pointers
        // mean the same tool class.
        EXPECT_EQ(read.GetTile(i)->GetObject()->GetRuntimeClass(), written.GetTile(i)->GetObject()->GetRuntimeClass());
        UINT id = 0, style = 0;
        int image = 0;
        read.GetButtonInfo(i, id, style, image);
        // The ids are written as numbers because they are stored in palette files: renumbering the
        // constants would break files already saved. They rise by one with each button.
        EXPECT_EQ(id, 57087u + static_cast<UINT>(i));
        EXPECT_EQ(image, i);
    }
    // 57089 is 57087 + 2, the third button. The cast gives null if another kind of tool sits
    // there.
    auto* rectangle = dynamic_cast<SK_CompTool*>(read.GetToolForCommand(57089));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_NE(dynamic_cast<SK_RectComp*>(rectangle->GetPrototype()), nullptr);
}

TEST_F(PaletteFile, OlderFormsAreRead)
{
    const Bytes file = TwoTileFile();
    const std::size_t wellAt = WellOffset(file, 2);
    // The records and the well are cut from a current file, so the older files built below differ
    // only in the parts whose form changed.
    const Bytes records(file.begin() + 44, file.begin() + static_cast<long>(wellAt));
    const Bytes well(file.begin() + static_cast<long>(wellAt), file.end() - 24);

    // Version 1: bare tools, which become tiles without texts.
    const Bytes bareTools = Hex("FFFF 0000 0D00") + Ascii("SK_SelectTool") + Hex("FFFF 0000 0D00") +
                            Ascii("SK_RotateTool");
    // A 16-bit file: no magic, WORD values and WORD sizes.
    const Bytes wordButtons = Word(ID_DIAGRAM_PALETTE_FIRST) + Word(0) + Word(0) + Word(ID_DIAGRAM_PALETTE_FIRST + 1) + Word(0) + Word(1);

    struct Case
    {
        const char* name;
        Bytes bytes;
        int tiles;
        const char* firstTooltip;
    };
    // The second and third cases share magic and version and differ only in the width of the four
    // sizes, so the header alone cannot tell them apart. Read as one integer, the words 32 and 30
    // would give 30 * 65536 + 32 = 1966112, no sensible image width. The last case has no magic at
    // all and starts straight with the columns.
    const Case cases[] = {
        {"current magic, version 2", Int(static_cast<int>(0x87654321)) + Int(2) + Int(2) + Int(3) + Int(2) + Int(32) +
                                         Int(30) + Int(38) + Int(36) + Int(2) + Int(2) + records + well +
                                         Int(ID_DIAGRAM_PALETTE_FIRST) + Int(0) + Int(0) + Int(ID_DIAGRAM_PALETTE_FIRST + 1) + Int(0) + Int(1),
         2, "Select"},
        {"version 1 bare tools", Int(static_cast<int>(0x65872143)) + Int(1) + Int(2) + Int(3) + Int(2) + Int(32) + Int(30) +
                                     Int(38) + Int(36) + Int(2) + Int(2) + bareTools + well + Int(ID_DIAGRAM_PALETTE_FIRST) + Int(0) +
                                     Int(0) + Int(ID_DIAGRAM_PALETTE_FIRST + 1) + Int(0) + Int(1),
         2, ""},
        {"16-bit sizes", Int(static_cast<int>(0x65872143)) + Int(1) + Int(2) + Int(3) + Int(2) + Word(32) + Word(30) +
                             Word(38) + Word(36) + Int(2) + Int(2) + bareTools + well + Int(ID_DIAGRAM_PALETTE_FIRST) + Int(0) + Int(0) +
                             Int(ID_DIAGRAM_PALETTE_FIRST + 1) + Int(0) + Int(1),
         2, ""},
        {"headerless 16-bit", Word(2) + Word(3) + Word(2) + Word(32) + Word(30) + Word(38) + Word(36) + Word(2) +
                                  Word(2) + bareTools + well + wordButtons,
         2, ""},
    };
    for (const Case& c : cases) {
        SK_Palette palette;
        ASSERT_EQ(LoadInto(palette, c.bytes), 1) << c.name;
        EXPECT_EQ(palette.GetTileCount(), c.tiles) << c.name;
        EXPECT_EQ(palette.GetImageSize(), CSize(32, 30)) << c.name;
        EXPECT_EQ(palette.GetButtonSize(), CSize(38, 36)) << c.name;
        // The select tool is the first button in each of these files, so its command must be found
        // in the older forms too.
        EXPECT_EQ(palette.GetSelectToolCommand(), ID_DIAGRAM_PALETTE_FIRST) << c.name;
        EXPECT_EQ(palette.GetTile(0)->GetTooltip(), CString(c.firstTooltip)) << c.name;
    }

    // Base-first records (magic 0x34127856) of tools without fields read the same.
    SK_Palette baseFirst;
    // One record and one button, though the well still holds two images. The two zero bytes are
    // the lengths of two empty texts. This magic fits in an int, so it needs no cast, unlike the
    // other two.
    EXPECT_EQ(LoadInto(baseFirst, Int(0x34127856) + Int(2) + Int(2) + Int(3) + Int(2) + Int(32) + Int(30) + Int(38) +
                                      Int(36) + Int(1) + Int(1) + Hex("FFFF 0000 0800") + Ascii("TileInfo") + Int(1) +
                                      Hex("FFFF 0000 0D00") + Ascii("SK_SelectTool") + Hex("00 00") + well +
                                      Int(ID_DIAGRAM_PALETTE_FIRST) + Int(0) + Int(0)),
              1);
    EXPECT_EQ(baseFirst.GetTileCount(), 1);
}

TEST_F(PaletteFile, ADamagedFileIsRefusedWholeAndTheDocumentFallsBackToItsBuiltInTools)
{
    const Bytes file = TwoTileFile();
    const std::size_t wellAt = WellOffset(file, 2);

    // Every prefix of the file.
    for (std::size_t length = 0; length < file.size(); length += (length < 200 ? 1 : 97)) {
        // The first 200 lengths are tried one by one, starting with an empty file, which covers
        // every cut within the 44-byte header and on into the tile records. After that the length
        // moves on by 97 at a time.
        SK_Palette palette;
        EXPECT_EQ(LoadInto(palette, Bytes(file.begin(), file.begin() + static_cast<long>(length))), 0) << length;
        // A cut near the end comes after complete tile records, so the zero counts show that
        // nothing already read is left in the palette.
        EXPECT_EQ(palette.GetTileCount(), 0) << length;
        EXPECT_EQ(palette.GetCount(), 0) << length;
    }

    // Works on a copy, so each damaged file has exactly one wrong field. The offset must leave
    // room for four bytes.
    auto withInt = [&file](std::size_t offset, int value) {
        Bytes changed = file;
        std::memcpy(changed.data() + offset, &value, 4);
        return changed;
    };
    Bytes baWell = file;
    // Only the signature changes; the size field and all later offsets stay valid, so the refusal
    // must come from the signature itself.
    baWell[wellAt] = 'B';
    baWell[wellAt + 1] = 'A';
    // The offsets are those of the 44-byte header: 4 is the version, 8 the columns, 16 the images,
    // 20 the image width, 32 the button height, 36 the buttons and 40 the records. With one record
    // left for two buttons, the second button would have no tile.
    const struct
    {
        const char* name;
        Bytes bytes;
    } damaged[] = {
        {"version 4", withInt(4, 4)},
        {"no columns", withInt(8, 0)},
        {"257 columns", withInt(8, 257)},
        {"257 images", withInt(16, 257)},
        {"huge image width", withInt(20, INT_MAX)},
        {"no button height", withInt(32, 0)},
        {"257 buttons", withInt(36, 257)},
        {"huge record count", withInt(40, INT_MAX)},
        {"more buttons than tiles", withInt(40, 1)},
        {"a BA well", baWell},
    };
    for (const auto& d : damaged) {
        SK_Palette palette;
        EXPECT_EQ(LoadInto(palette, d.bytes), 0) << d.name;
        EXPECT_EQ(palette.GetTileCount(), 0) << d.name;
    }

    // A document whose palette file is damaged gives the view the built-in tiles.
    XdgSandbox sandbox;
    std::filesystem::create_directories(platform::UserDataDir());
    std::ofstream(platform::UserDataDir() + "/broken.skv", std::ios::binary)
        .write(reinterpret_cast<const char*>(baWell.data()), static_cast<std::streamsize>(baWell.size()));
    // A bare name is enough: the document adds the user data folder and the .skv extension.
    document->SetPaletteFile("broken");
    EXPECT_EQ(document->GetPaletteFile(), CString((platform::UserDataDir() + "/broken.skv").c_str()));
    // The caller owns the palette that CreatePalette returns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<SK_Palette> palette(document->CreatePalette(nullptr));
    ASSERT_NE(palette, nullptr);
    // Eleven is the count of the built-in tools, whereas the damaged file described two tiles, so
    // the number shows which palette was used.
    EXPECT_EQ(palette->GetTileCount(), 11);
}

} // namespace
