// The shipped symbol library of the process flow diagram: the generator writes data/symbols byte
// for byte, every symbol and its "2d" form load with the pins their port tables list, and the
// symbols drawn side by side look as their golden image.
#include "tests/model/model_fixture.h"

#include "tools/make_templates/symbols.h"

#include "diagrams/pfddiagramdoc.h"
#include "diagrams/vliteminfo.h"
#include "diagrams/vlview.h"

#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Pincomp.h"
#include "diagram/SYMCOMP.h"

#include "diagram/SKGLOBAL.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/platform/golden_image.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pfdsymbols_test {

std::string Shipped()
{
    return platform::PathJoin(platform::InstalledDataDir(), "symbols");
}

// The files of a folder, without the object files' lock, which any reader leaves behind.
std::set<std::string> FilesOf(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().front() != '.')
            names.insert(entry.path().filename().string());
    return names;
}

std::vector<int> PinKinds(SK_SymbolComp& symbol)
{
    std::vector<int> kinds;
    for (POSITION position = symbol.GetHeadPosition(); position;)
        if (const VL_ItemInfo* info = VL_ItemInfo::Of(dynamic_cast<SK_PinComp*>(symbol.GetNext(position))))
            kinds.push_back(info->GetKind());
    return kinds;
}

class PfdSymbols : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The shared catalog, whose pens the loaded symbols use, lives while a document does.
        ASSERT_TRUE(m_document.OnNewDocument());
        VL_ItemInfo::RegisterAsUserObject();
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ComponentsDir", Shipped().c_str()));
    }

    SK_Document m_document;
};

TEST_F(PfdSymbols, TheGeneratorWritesTheShippedLibraryByteForByte)
{
    UniqueTempFolder scratch("velmar-symbols");
    const std::string folder = scratch.Path("symbols");
    std::string error;
    ASSERT_TRUE(templategen::WriteSymbolLibrary(folder, &error)) << error;
    ASSERT_EQ(FilesOf(folder), FilesOf(Shipped()));
    for (const std::string& name : FilesOf(folder))
        EXPECT_EQ(Bytes(platform::PathJoin(folder, name)), Bytes(platform::PathJoin(Shipped(), name))) << name;
}

TEST_F(PfdSymbols, EverySymbolAndIts2dFormLoadWithThePortsOfTheirTables)
{
    for (const templategen::SymbolDefinition& definition : templategen::SymbolLibrary())
        for (const std::string suffix : {"", "2d"}) {
            const std::string name = definition.name + suffix;
            SCOPED_TRACE(name);
            SK_SymbolComp symbol;
            ASSERT_EQ(symbol.LoadSymbol(platform::PathJoin(Shipped(), name + ".sym").c_str()), 1);
            std::vector<int> expected;
            for (const templategen::SymbolPort& port : definition.ports)
                expected.push_back(port.id);
            EXPECT_EQ(PinKinds(symbol), expected);
            const CvlRefComponent reference(0, (name + ".dwg").c_str(), 0);
            EXPECT_EQ(reference.GetPortCount(), static_cast<int>(definition.ports.size()));
            for (const templategen::SymbolPort& port : definition.ports) {
                int direction = -1;
                CString portName;
                ASSERT_TRUE(reference.GetPortInfo(port.id, direction, portName)) << port.id;
                EXPECT_EQ(portName, port.name);
                EXPECT_EQ(direction, std::string(port.flow) == "In" ? 1 : std::string(port.flow) == "Out" ? 2 : 0);
            }
            CRect bounds;
            symbol.GetGraphic()->GetBoundsRect(bounds);
            // The room of the symbol, and the pins' marks around its edges.
            EXPECT_GE(bounds.Width(), definition.width);
            EXPECT_LE(bounds.Width(), definition.width + 12);
            EXPECT_GE(bounds.Height(), definition.height);
            EXPECT_LE(bounds.Height(), definition.height + 12);
        }
    EXPECT_EQ(std::string(templategen::SymbolForItemCode("DCP CENTRIF").name), "PUMP");
    EXPECT_EQ(std::string(templategen::SymbolForItemCode("PPL PIPE LINE").name), "BLOCK");
    EXPECT_NE(Bytes(platform::PathJoin(Shipped(), "DWGREF1.TXT")).find("Compdef\tEHE FLOAT HEAD\tHEATXFH\n"), std::string::npos);
}

// The background each form is drawn on: the process form on the navy of the VELMAR mode, the
// "2d" form on the grey of the other mode.
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr int kCell = 140;

// Draws the symbol's form at the top-left of its cell, as the process flow view shows it (the
// screen's resolution scales pens, and pins are shown).
void DrawForm(CImageDC& drawn, const std::string& file, int column, int row)
{
    platform::SetScreenDpi(96);
    const int pinsVisible = sk_syscolors.m_pinsVisible;
    sk_syscolors.m_pinsVisible = 1;
    SK_SymbolComp symbol;
    ASSERT_EQ(symbol.LoadSymbol(platform::PathJoin(Shipped(), file).c_str()), 1) << file;
    SK_Transformer* place = new SK_Transformer;
    place->Translate(static_cast<float>(column * kCell + 10), static_cast<float>(row * kCell + 10));
    (void)symbol.GetGraphic()->SetTransformer(place);
    symbol.Draw(&drawn);
    sk_syscolors.m_pinsVisible = pinsVisible;
}

int Luma(COLORREF colour)
{
    return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 1000;
}

TEST_F(PfdSymbols, TheSymbolsLookAsTheirGoldenImage)
{
    constexpr int kWidth = 8 * kCell, kHeight = 2 * kCell;
    CImageDC drawn(kWidth, kHeight, kNavy, 96);
    drawn.FillSolidRect(0, kCell, kWidth, kCell, kGrey);
    int column = 0;
    for (const templategen::SymbolDefinition& definition : templategen::SymbolLibrary()) {
        DrawForm(drawn, std::string(definition.name) + ".sym", column, 0);
        DrawForm(drawn, std::string(definition.name) + "2d.sym", column, 1);
        ++column;
    }
    velmar_test::ExpectLooksAsGolden(drawn, "pfd_symbols.png");
}

// Every symbol stands out from the background its form is drawn on: nearly every pixel it
// changes differs from the background by far in brightness.
TEST_F(PfdSymbols, EachFormReadsOnTheBackgroundItIsDrawnOn)
{
    for (const templategen::SymbolDefinition& definition : templategen::SymbolLibrary())
        for (const auto& [suffix, background] : {std::pair{"", kNavy}, std::pair{"2d", kGrey}}) {
            const std::string file = std::string(definition.name) + suffix + ".sym";
            CImageDC drawn(kCell, kCell, background, 96);
            DrawForm(drawn, file, 0, 0);
            int changed = 0, standing = 0;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    if (const COLORREF pixel = drawn.GetDevicePixel(x, y); pixel != background) {
                        ++changed;
                        standing += std::abs(Luma(pixel) - Luma(background)) >= 100 ? 1 : 0;
                    }
            EXPECT_GT(changed, 50) << file;
            EXPECT_GE(standing * 10, changed * 8) << file << ": " << standing << " of " << changed << " stand out";
        }
}

// A document bound to the test's project, as the program side binds it.
class PlantDoc : public CPFDDoc
{
public:
    const char* GetProjectName() override { return "Plant"; }
    const char* GetScenarioName() override { return "BaseCase"; }
};

TEST_F(PfdSymbols, AComponentWithoutAReferenceIsDrawnWithItsClasssShippedSymbol)
{
    StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, nullptr));
    {
        CvlProject project(0, "Plant", "BaseCase");
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project);
        ASSERT_TRUE(CvlProjectObject("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, &area, 1).IsValid());
    }
    for (const int twoD : {0, 1}) {
        PlantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        document.Set2DSymbols(twoD);
        VL_View view;
        document.AddView(&view);
        auto* block = dynamic_cast<SK_SymbolComp*>(document.AddBlock("DCP CENTRIF   P-1", 1));
        ASSERT_NE(block, nullptr) << twoD;
        EXPECT_EQ(PinKinds(*block), std::vector<int>({1, 2}));
        EXPECT_EQ(document.GetPortDirection(1, 1), 1) << "suction";
        EXPECT_EQ(document.GetPortDirection(1, 2), 2) << "discharge";
        document.GetGlobal()->ClearHistory(nullptr);
        document.RemoveView(&view);
    }
    vlCacheDeleteProject("Plant", nullptr);
}

} // namespace pfdsymbols_test
