// Relocating a project: the location table's factors and what is stored in the project's
// configuration for the next evaluation.
#include "imports/project_model/costing/basis.h"
#include "imports/project_relocation/relocation.h"
#include "tests/evaluation/eval_fixture.h"

#include <cstring>
#include <memory>

namespace {

// Builds relocation requests and checks both the factors CArmObject finds and what
// ARM_RelocateProject stores. A request starts zeroed and its strings are copied one byte short of
// the field, so they stay terminated. The factor tests ask CArmObject directly, after
// SetTablesFolderForTesting has named the folder with the location table. The storing test
// relocates one project several times and reads the outcome through BasisSlot and
// costing::ReadBasis.
std::unique_ptr<DECISION_TESSARY> RelocationTo(const char* location, const char* symbol, double rate)
{
    auto record = std::make_unique<DECISION_TESSARY>();
    std::memset(record.get(), 0, sizeof *record);
    record->relocate = 1;
    std::strncpy(record->plantLocation, location, sizeof record->plantLocation - 1);
    std::strncpy(record->currencySymbol, symbol, sizeof record->currencySymbol - 1);
    record->exchangeRate = rate;
    return record;
}

class ProjectRelocationTest : public EvaluationTest
{
protected:
    std::string BasisSlot(const char* slot)
    {
        const std::string std = platform::PathJoin(m_folder, costing::kStdFile);
        CString value;
        // Only a file loaded here is released again; one that was already loaded stays loaded for
        // whoever uses it.
        const bool loaded = _vl_ld_57(std.c_str()) != 0;
        if (!loaded)
            _vl_ld_31(std.c_str());
        _vl_ld_10(std.c_str(), costing::kCurrencyRecord, slot, value, "<none>");
        if (!loaded)
            _vl_ld_33(std.c_str());
        return value.str();
    }
};

TEST_F(ProjectRelocationTest, FactorsTwoAndFourComeFromTheLocationTable)
{
    costing::SetTablesFolderForTesting(platform::PathJoin(m_install, "costing"));
    // Outer spaces and letter case do not matter when a location is looked up. An unknown or empty
    // name gives the neutral factor 1.0, the same as US Gulf Coast, so only Known tells the two
    // apart.
    const struct
    {
        const char* location;
        bool known;
        double factor2;
    } cases[] = {
        {"Netherlands", true, 1.19},
        {"  china, INDIGENOUS ", true, 0.61},
        {"US Gulf Coast", true, 1.0},
        {"Atlantis", false, 1.0},
        {"", false, 1.0},
    };
    CvlProject project(0, kProject, "BaseCase");
    for (const auto& c : cases) {
        // The request is freed at the end of this statement, so the calls below must not need it
        // any more.
        const CArmObject relocation(&project, RelocationTo(c.location, "", 0).get());
        // Starting from 0 shows that each 1.0 below was really set by the call.
        double f1 = 0, f2 = 0, f3 = 0, f4 = 0;
        relocation.Get_ConvFactors(f1, f2, f3, f4);
        EXPECT_EQ(relocation.Known(), c.known) << c.location;
        EXPECT_NEAR(f2, c.factor2, 0.0001) << c.location;
        EXPECT_EQ(f1, 1.0);
        EXPECT_EQ(f3, 1.0);
        EXPECT_EQ(f4, 1.0) << "the source publishes no hours factor";
    }
}

TEST_F(ProjectRelocationTest, ARowCitingNoKnownSourceMakesTheTableUnusable)
{
    const std::string tables = platform::PathJoin(m_install, "costing");
    // The Netherlands row is good by itself. Asking for it, and not for Atlantis, shows that one
    // bad row spoils the whole table and not just its own location.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(tables, kLocationsFile),
                                              "Netherlands | 1.19 | 1 | TOWLER-T7.7\nAtlantis | 2 | 1 | HEARSAY\n"));
    costing::SetTablesFolderForTesting(tables);
    CvlProject project(0, kProject, "BaseCase");
    EXPECT_FALSE(CArmObject(&project, RelocationTo("Netherlands", "", 0).get()).Known());
}

TEST_F(ProjectRelocationTest, RelocatingStoresTheFactorsAndTheCurrencyForTheNextEvaluation)
{
    costing::SetTablesFolderForTesting(platform::PathJoin(m_install, "costing"));
    CvlProject project(0, kProject, "BaseCase");

    // The request carries a good currency and rate, yet the unknown location alone makes the call
    // return 0.
    EXPECT_EQ(ARM_RelocateProject(&project, RelocationTo("Atlantis", "EUR", 0.925).get(), 0), 0);
    EXPECT_EQ(BasisSlot(kProjectLocationSlot), "NORTH AMERICA") << "an unknown location stores nothing";
    EXPECT_EQ(BasisSlot(costing::kLocationCostFactorSlot), "<none>");

    ASSERT_EQ(ARM_RelocateProject(&project, RelocationTo("Germany", "EUR", 0.925).get(), 0), 1);
    EXPECT_EQ(BasisSlot(kProjectLocationSlot), "Germany");
    EXPECT_NEAR(std::stod(BasisSlot(costing::kLocationCostFactorSlot)), 1.11, 1e-9);
    EXPECT_NEAR(std::stod(BasisSlot(costing::kLocationHoursFactorSlot)), 1.0, 1e-9);
    const costing::Basis basis = costing::ReadBasis(m_folder);
    EXPECT_EQ(basis.currency, "EUR");
    ASSERT_TRUE(basis.currencyRate.has_value());
    EXPECT_NEAR(*basis.currencyRate, 0.925, 1e-9);

    // Builds on the Germany step: the "EUR" stored there must outlast a request with an empty
    // symbol and rate 0.
    ASSERT_EQ(ARM_RelocateProject(&project, RelocationTo("Japan", "", 0).get(), 0), 1);
    EXPECT_EQ(costing::ReadBasis(m_folder).currency, "EUR") << "no currency given keeps the project's";
}

} // namespace
