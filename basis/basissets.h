// Where the basis sections keep their data in the standard-basis file "STD": the configuration
// item sets, the classes of their entries and of the items that own links, and the link kinds.
#pragma once

namespace basisset {

constexpr int kContractors = 2302;            // the first entry is the prime contractor
constexpr int kScope = 2303;                  // conset scope descriptions
constexpr int kConstructionWorkforces = 2307;
constexpr int kLines = 2317;                  // transmission lines
constexpr int kMains = 2318;                  // main substations
constexpr int kUnits = 2319;                  // unit substations, three entries each
constexpr int kOperatorCenters = 2320;
constexpr int kControlCenters = 2321;
constexpr int kPlcCenters = 2322;
constexpr int kSpcCenters = 2323;
constexpr int kPanelBoards = 2387;            // lighting panel boards
constexpr int kContractsScope = 2352;         // the configuration with one group per conset

} // namespace basisset

namespace basisclass {

constexpr int kArea = 155;
constexpr int kControlCenter = 2252;
constexpr int kLine = 2253;
constexpr int kPlcCenter = 2273;
constexpr int kSpcCenter = 2274;
constexpr int kOperatorCenter = 2275;
constexpr int kMain = 2276;
constexpr int kUnit = 2277;
constexpr int kPowerDistributionGroup = 2350;   // sets 2319, 2318, 2317
constexpr int kProcessControlGroup = 2351;      // sets 2320 to 2323
constexpr int kEngineeringWorkforce = 2370;
constexpr int kConstructionWorkforce = 2371;
constexpr int kContractorLinks = 2372;          // a contractor as the owner of its links
constexpr int kConset = 2373;                   // a conset as the owner of its links

} // namespace basisclass

namespace basislink {

constexpr int kConsetOwner = 2000100;   // an owner kind: conset 1
constexpr int kArea = 2000200;
constexpr int kPowerDistribution = 2000300;
constexpr int kProcessControl = 2000400;
constexpr int kEngineeringWorkforce = 2000600;
constexpr int kConstructionWorkforce = 2000700;

} // namespace basislink
