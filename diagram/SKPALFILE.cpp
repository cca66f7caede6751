// SK_Palette: the palette file (.skv). Version 3 is written: int32 magic 0x87654321 and
// version, the layout values, the tile records as archive objects, the image well as a BMP
// and the button table. Every older form is read: magic 0x34127856 (records base first),
// 0x65872143, and headerless 16-bit files; old files may keep their sizes in 16 bits.
//
// A file comes from anywhere: every count and size is bounded before it is used, and the
// palette changes only once the whole file was read.
#include "diagram/SKPALETTE.h"

#include "diagram/SKDIB.h"
#include "diagram/READCTX.h"
#include "diagram/SKDOC.h"

#include "platform/atomicfile.h"
#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/commdlg.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr DWORD kMagic = 0x87654321;
constexpr DWORD kBaseFirstMagic = 0x34127856;
constexpr DWORD kOtherMagic = 0x65872143;
constexpr int kVersion = 3;
constexpr int kLastSixteenBitSizeVersion = 2;
constexpr int kFirstTileInfoVersion = 2;
constexpr int kMaxLayoutValue = 256;

constexpr const char* kDefaultExtension = "SKV";
constexpr const char* kFileNamePattern = "*.SKV";
constexpr const char* kFilter = "Skelvo Symbol Palette (*.skv) | *.skv | All Files (*.*) | *.* ||";

[[noreturn]] void Refuse()
{
    throw CArchiveException(CArchiveException::genericException);
}

int Bounded(long long value, int low, int high)
{
    if (value < low || value > high)
        Refuse();
    return static_cast<int>(value);
}

// A count or value: a WORD in 16-bit files, an int32 otherwise.
long long ReadValue(CArchive& ar, bool sixteenBit)
{
    if (sixteenBit) {
        WORD value = 0;
        ar >> value;
        return value;
    }
    int value = 0;
    ar >> value;
    return value;
}

struct Button
{
    UINT id = 0;
    UINT style = 0;
    int image = 0;
};

} // namespace

// Everything a palette file holds, read apart from the palette so a refused file changes nothing.
class SK_PaletteReader
{
public:
    int columns = 0;
    int rightMargin = 0;
    int imageCount = 0;
    CSize imageSize;
    CSize buttonSize;
    std::vector<std::unique_ptr<TileInfo>> tiles;
    std::unique_ptr<CBitmap> well;
    std::vector<Button> buttons;

    void Read(CArchive& ar, int commandBase);

private:
    void ReadTiles(CArchive& ar, int records, int version);
};

void SK_PaletteReader::Read(CArchive& ar, int commandBase)
{
    const ULONGLONG start = ar.GetFile()->GetPosition();
    DWORD magic = 0;
    ar >> magic;
    // The tile objects' records read with the form this file's header names.
    SK_ReadContext& context = SK_ReadContext::Of(ar);
    context = SK_ReadContext(0, false, 0);
    int version = 0;
    if (magic == kBaseFirstMagic) {
        ar >> version;
    } else if (magic == kOtherMagic || magic == kMagic) {
        context.SetFormatFlags(SK_ReadContext::kDerivedFirst);
        ar >> version;
    } else {
        // No magic: a 16-bit file, read from its first byte.
        context.SetSixteenBitFile(true);
        ar.GetFile()->Seek(static_cast<LONGLONG>(start), CFile::begin);
    }
    Bounded(version, 0, kVersion);
    const bool sixteenBit = context.IsSixteenBitFile();

    columns = Bounded(ReadValue(ar, sixteenBit), 1, kMaxLayoutValue);
    rightMargin = Bounded(ReadValue(ar, sixteenBit), 0, kMaxLayoutValue);
    imageCount = Bounded(ReadValue(ar, sixteenBit), 0, SK_Palette::kMaxTiles);

    WORD low = 0, high = 0;
    ar >> low >> high;
    if (high != 0 && version <= kLastSixteenBitSizeVersion) {
        context.SetFormatFlags(context.GetFormatFlags() | SK_ReadContext::kWordValues);
        WORD buttonWidth = 0, buttonHeight = 0;
        ar >> buttonWidth >> buttonHeight;
        imageSize = CSize(low, high);
        buttonSize = CSize(buttonWidth, buttonHeight);
    } else {
        int imageHeight = 0, buttonWidth = 0, buttonHeight = 0;
        ar >> imageHeight >> buttonWidth >> buttonHeight;
        imageSize = CSize(low, imageHeight);
        buttonSize = CSize(buttonWidth, buttonHeight);
        context.SetFormatFlags(context.GetFormatFlags() | SK_ReadContext::kLongValuesChosen);
    }
    for (const int size : {imageSize.cx, imageSize.cy, buttonSize.cx, buttonSize.cy})
        Bounded(size, 1, kMaxLayoutValue);

    const int buttonCount = Bounded(ReadValue(ar, sixteenBit), 0, SK_Palette::kMaxTiles);
    const int records = Bounded(ReadValue(ar, sixteenBit), 0, SK_Palette::kMaxTiles);
    // A button stands for a tile: more buttons than tiles is no palette.
    if (buttonCount > records)
        Refuse();
    ReadTiles(ar, records, version);

    // The image well must be a sound BMP: the buttons are never read from where a broken one
    // stopped.
    HBITMAP image = sk_dib_read_archive(ar);
    well = std::make_unique<CBitmap>();
    if (!image || !well->Attach(image))
        Refuse();
    buttons.resize(static_cast<std::size_t>(buttonCount));
    for (Button& button : buttons) {
        const long long offset = ReadValue(ar, sixteenBit);
        const long long style = ReadValue(ar, sixteenBit);
        const long long image = ReadValue(ar, sixteenBit);
        button.id = static_cast<UINT>(commandBase + Bounded(offset, 0, 0xFFFF));
        button.style = static_cast<UINT>(style);
        button.image = static_cast<int>(image);
    }
}

void SK_PaletteReader::ReadTiles(CArchive& ar, int records, int version)
{
    for (int i = 0; i < records; ++i) {
        if (version >= kFirstTileInfoVersion) {
            std::unique_ptr<TileInfo> tile(static_cast<TileInfo*>(ar.ReadOwnedObject(RUNTIME_CLASS(TileInfo))));
            if (!tile)
                Refuse();
            tiles.push_back(std::move(tile));
        } else {
            // Early files hold the tile objects themselves.
            std::unique_ptr<CObject> object(ar.ReadOwnedObject(RUNTIME_CLASS(CObject), &TileInfo::IsTileObjectClass));
            if (!object)
                Refuse();
            tiles.push_back(std::make_unique<TileInfo>(object.release(), CString(), CString()));
        }
    }
}

void SK_Palette::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreFile(ar);
    else
        LoadFile(ar);
}

void SK_Palette::StoreFile(CArchive& ar)
{
    ar << kMagic << kVersion;
    ar << m_columns << m_rightMargin << GetTileCount() << static_cast<int>(m_sizeImage.cx)
       << static_cast<int>(m_sizeImage.cy) << static_cast<int>(m_sizeButton.cx) << static_cast<int>(m_sizeButton.cy)
       << GetCount() << GetTileCount();
    for (const auto& tile : m_tiles)
        ar.WriteObject(tile.get());
    std::unique_ptr<CBitmap> empty;
    CBitmap* well = m_images.get();
    if (!well) {
        empty = CreateImageWell(1);
        well = empty.get();
    }
    if (!well || !sk_dib_write_archive(well, ar))
        throw CArchiveException(CArchiveException::genericException);
    for (int i = 0; i < GetCount(); ++i) {
        UINT id = 0, style = 0;
        int image = 0;
        GetButtonInfo(i, id, style, image);
        ar << static_cast<int>(id) - m_commandBase << static_cast<int>(style) << image;
    }
}

void SK_Palette::LoadFile(CArchive& ar)
{
    SK_PaletteReader read;
    read.Read(ar, m_commandBase);
    m_columns = read.columns;
    m_rightMargin = read.rightMargin;
    COldToolBar::SetSizes(read.buttonSize, read.imageSize);
    m_tiles = std::move(read.tiles);
    m_images = std::move(read.well);
    SetButtons(nullptr, static_cast<int>(read.buttons.size()));
    for (std::size_t i = 0; i < read.buttons.size(); ++i)
        SetButtonInfo(static_cast<int>(i), read.buttons[i].id, read.buttons[i].style, read.buttons[i].image);
    Resize(GetTileCount());
}

int SK_Palette::Load(CString& path)
{
    CString chosen = path;
    if (chosen.IsEmpty()) {
        CFileDialog dialog(TRUE, kDefaultExtension, kFileNamePattern, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
        if (dialog.DoModal() != IDOK)
            return 0;
        chosen = dialog.GetPathName();
    }
    CFile file;
    if (!file.Open(chosen, CFile::modeRead | CFile::shareExclusive))
        return 0;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    } catch (const std::exception&) {
        return 0;   // a refused file leaves the palette as it was
    }
    path = chosen;
    return 1;
}

int SK_Palette::Save(CString& path)
{
    CString chosen = path;
    if (chosen.IsEmpty()) {
        CFileDialog dialog(FALSE, kDefaultExtension, kFileNamePattern, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
        if (dialog.DoModal() != IDOK)
            return 0;
        chosen = dialog.GetPathName();
    }
    std::string bytes;
    try {
        CMemFile memory;
        CArchive ar(&memory, CArchive::store, 4096);
        Serialize(ar);
        ar.Close();
        bytes.resize(static_cast<std::size_t>(memory.GetLength()));
        memory.SeekToBegin();
        memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const std::exception&) {
        return 0;
    }
    if (!platform::WriteFileAtomically(chosen.str(), bytes))
        return 0;
    path = chosen;
    return 1;
}
