// The template projects and the stored sample project, made through the model in a scratch
// projects folder and copied out.
#include "tools/make_templates/generator.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/templates.h"
#include "imports/block_file/blkf.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_store.h"
#include "imports/project_model/config.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace templategen {

// Opens the file with _vl_af3_11, names each record to _vl_ld_20 before writing its slots and ends
// with _vl_ld_34, even after a failed write. A record without slots is still named, as
// "__________" is in the project file, and an empty list opens and finishes a file without naming
// a record. Failures are collected while the remaining slots are still tried.
bool WriteObjectFile(const std::string& path, const std::vector<std::pair<const char*, Slots>>& records)
{
    const char* file = path.c_str();
    if (_vl_af3_11(file) != OBJF_OK)
        return false;
    bool written = true;
    for (const auto& [record, slots] : records) {
        written = _vl_ld_20(file, record) && written;
        for (const auto& [slot, value] : slots)
            written = _vl_ld_13(file, record, slot, value.c_str()) && written;
    }
    return _vl_ld_34(file) && written;
}

namespace {

// Carries the units system as one flag, so that the basis name and the length unit come from the
// same choice.
struct UnitsBasis
{
    bool metric;
    const char* basis() const { return metric ? "METRIC" : "I-P"; }
    const char* length() const { return metric ? "M" : "FEET"; }
};

// The standard-basis cards: a title, the units card, which an import compares, and the general
// wage rate cards "W1": the item in columns 3 to 9, column 10 blank (the flag column that the
// conversion of an older card file blanks), the value from column 11; the base rate is not set.
std::string StandardBasisCards(UnitsBasis units)
{
    // In "W1 CURR   USD" column 3 is blank, CURR stands in 4 to 7, 8 to 10 are blank and USD
    // starts in 11; the three blanks have to stay for the value to keep its column. The BASE card
    // ends without a value.
    return std::string("TITLE STANDARD BASIS\nUOM UNITS ") + units.basis() + "\nW1 CURR   USD\nW1 BASE\n";
}

// "STD.STD", the block-file form of the cards, which the project file also keeps as text.
bool WriteCardFile(const std::string& folder, UnitsBasis units)
{
    // The encoder takes file paths, so the text goes through STD.TXT. It is removed whether or not
    // the encoding worked, since MakeScenario copies whatever it lists in the working folder and
    // would carry it into the target.
    const std::string text = platform::PathJoin(folder, "STD.TXT");
    const bool written = platform::WriteFileAtomically(text, StandardBasisCards(units)) &&
                         blkf_encode_file(text.c_str(), platform::PathJoin(folder, "STD.STD").c_str()) == 0;
    std::error_code ignored;
    std::filesystem::remove(text, ignored);
    return written;
}

// Stops at the first file that fails, and MakeScenario then gives up on the scenario. Where a
// value has a unit, both share one slot with a line break between them: the metric wind speed is
// "45", a break, then "M/S".
bool WriteSpecificationFiles(const std::string& folder, UnitsBasis units)
{
    auto at = [&](const char* name) { return platform::PathJoin(folder, name); };
    const std::string money = units.metric ? "USD/KWH" : "USD/KWH";
    // The project file keeps the same card text that WriteCardFile encodes, since both call
    // StandardBasisCards with the same units. STD, an object file, and STD.STD, the encoded cards,
    // are separate files.
    return WriteObjectFile(at(projmodel::kProjectFile),
                           {{"__________", {}},
                            {projmodel::kProjectRecord, {{"units of measure", units.basis()}}},
                            {"Project Info", {{"cards", StandardBasisCards(units)}}}}) &&
           WriteCardFile(folder, units) &&
           WriteObjectFile(at(projmodel::kProjectInfoFile),
                           {{projmodel::kProjectInfoRecord,
                             {{"Project File Name", ""}, {"Units of Measure", units.basis()},
                              {"Input File Format", "No Simulator"}, {"Standard Basis File", "STD"},
                              {"Standard Basis Specs File", "STD"}, {"Currency File", "CURRENCY.DAT"},
                              {"Capital Report File", ""}, {"Created in Version", "40.0"}}}}) &&
           WriteObjectFile(at("STD"),
                           {{"Standard Basis Input File",
                             {{"Units of Measure", units.basis()}, {"Currency Symbol", "USD"},
                              {"Currency Name", "US DOLLAR"}, {"Currency Description", "UNITED STATES DOLLAR"},
                              {"Currency Rate", "1"}, {"Country Base", "US"}, {"Country Symbol", "US"}, {"Pipeline Area Flag", "NO"},
                              {"Project Location", "NORTH AMERICA"}}},
                            {"Capital Costs Basis",
                             {{"Estimated Start Year of Plinthwork", ""}, {"Estimated Start Month of Plinthwork", ""},
                              {"Estimated Start Day of Plinthwork", ""}, {"Imported Project Specs", ""},
                              {"Bulks Suppressed", "NO"}}},
                            {"Standard Basis File Information", {{"Template", ""}, {"Units of Measure", units.basis()}}},
                            // No wage rate is installed (no published rate is cited); the cost index is the cost
                            // tables' base, so a new project is priced at the tables' basis.
                            {"Wage Rates General", {{"Currency Symbol", "USD"}, {"Base Wage Rate", ""}}},
                            {"Indexing Basis", {{"Index Base Year", "2001"}, {"Cost Index", "397"}}},
                            {"Schedule Settings Setup", {{"Primavera Project Name", "DFLT"}, {"Calendar", "5 DAY"}}},
                            {"Schedule Adjustments",
                             {{"PsEngineeringStartDay", "1"}, {"PsEngineeringStartMonth", "JAN"},
                              {"PsEngineeringStartYear", "2024"}}},
                            {"Contracts Scope", {{"Last Conset Number", "0"}}}}) &&
           WriteObjectFile(at("DESIGN"), {{"Design Criteria", {{"Design Code", "ASME"},
                                                                {"Wind Speed", units.metric ? "45\nM/S" : "100\nMPH"}}}}) &&
           WriteObjectFile(at("INV"), {{"Investment Parameters",
                                        {{"Tax Rate", "40"}, {"Economic Life", "20"}, {"Interest Rate", "10"}}}}) &&
           WriteObjectFile(at("OP"), {{"Operating Unit Costs", {{"Operator Wage", "40\nUSD/H"}}}}) &&
           WriteObjectFile(at("RAW"), {{"Raw Material Specifications", {{"Stream Count", "0"}}}}) &&
           WriteObjectFile(at("PROD"), {{"Product Specifications", {{"Stream Count", "0"}}}}) &&
           WriteObjectFile(at("UTILITY"), {{"Process Utilities Description", {{"Electricity", "0.08\n" + money}}}}) &&
           WriteObjectFile(at("TQNUNTUN"), {{"units of measure", {{"unit type", units.basis()}, {"definitions", ""}}}}) &&
           WriteObjectFile(at("_$project"), {}) &&
           platform::WriteFileAtomically(at("CURRENCY.DAT"), "TABLE CURRENCIES\nVERSION 1\nUSD\tUNITED STATES DOLLAR\n");
}

// The basis item sets with a prime contractor, one conset and one construction workforce.
bool WriteBasisSets(const std::string& folder)
{
    // The item sets are addressed through the path of the STD object file, so this runs after
    // WriteSpecificationFiles has written it.
    const std::string std = platform::PathJoin(folder, "STD");
    bool written = true;
    // Each temporary serves only to make its set and test it. The trailing 1 is passed where
    // something is made; entry below opens the same sets without it.
    for (int set : {2302, 2303, 2304, 2306, 2307, 2317, 2318, 2319, 2320, 2321, 2322, 2323, 2387})
        written = CvlProjectConfigItemSet(0, set, std.c_str(), nullptr, nullptr, nullptr, nullptr, 1).IsValid() && written;
    auto entry = [&](int set, std::initializer_list<std::pair<const char*, const char*>> slots) {
        CvlProjectConfigItemSet items(0, set, std.c_str());
        if (!items.AddEntry("Item 1"))
            return false;
        // The caller owns what InstantiateEntry returns. Declared after items, the item is
        // destroyed before the set it came from.
        std::unique_ptr<CvlProjectConfigItem> item(items.InstantiateEntry("Item 1"));
        bool done = item != nullptr;
        for (const auto& [slot, value] : slots)
            done = done && item->SetValue(slot, value);
        return done;
    };
    // The numbers tie the objects together: conset 1, made in the next set, is also the one
    // MakeArea puts into each area's CsContractorSetNumber.
    written = entry(2302, {{"CsContractorNumber", "1"}, {"[2] CsContractorNumber", "1"}, {"[3] CsContractorNumber", "1"},
                           {"CsContractorName", "PRIME CONTRACTOR"}, {"CsParentNumber", "0"}}) && written;
    written = entry(2303, {{"CsContractorSetNumber", "1"}, {"CsScopeDescription", "ENTIRE PROJECT"}}) && written;
    written = entry(2304, {{"CsContractorSetNumber", "1"}}) && written;
    written = entry(2306, {{"CsContractorSetNumber", "1"}}) && written;
    written = entry(2307, {{"CwWorkforceNumber", "1"}, {"CwWorkforceName", "PRIME CONSTRUCTION WORKFORCE"}}) && written;
    // Both link targets are made before SetLink is called: 2000700 leads to the 2371 item and
    // 2000600 to the 2370 item.
    CvlProjectConfigItem construction(0, 2371, std.c_str(), nullptr, "1", nullptr, nullptr, 1);
    CvlProjectConfigItem engineering(0, 2370, std.c_str(), nullptr, "1", nullptr, nullptr, 1);
    CvlProjectConfigItem contractorLinks(0, 2372, std.c_str(), nullptr, "1", nullptr, nullptr, 1);
    written = contractorLinks.SetLink(2000700, construction) && contractorLinks.SetLink(2000600, engineering) && written;
    return written;
}

// Tries each slot even after a failure and returns false if one was refused; the caller then skips
// its Commit.
bool SetValues(CvlValueObject& object, const Slots& slots)
{
    bool set = true;
    for (const auto& [slot, value] : slots)
        set = object.SetValue(slot, value.c_str()) && set;
    return set;
}

// Makes a square area: size serves as length and width, so "50" in inch-pound units becomes "50",
// a line break and "FEET" for both. Commit comes last in the chain and is skipped when the area is
// invalid or a slot is refused.
bool MakeArea(CvlProject& project, const char* name, UnitsBasis units, const char* size)
{
    CvlProjectObject area(name, VL_CLASS_AREA, &project, 1);
    const std::string length = std::string(size) + '\n' + units.length();
    return area.IsValid() &&
           SetValues(area, {{"ArAreaLength", length}, {"ArAreaWidth", length}, {"ArAreaHeight", ""},
                            {"ArAreaType", "GRADE"}, {"CsContractorSetNumber", "1"}, {"ArAreaSubAreaTitle", name}}) &&
           area.Commit();
}

// One component of the sample: area must name an area made before, model must be a template key of
// class 1705, and values holds the slots beyond the common ones, each unit after a line break.
struct ComponentRow
{
    const char* area;
    const char* model;
    const char* name;
    Slots values;
};

bool MakeComponent(CvlProject& project, const ComponentRow& row)
{
    // Class 0 and no trailing 1: this opens an area that MakeArea has made, so the areas have to
    // come first.
    CvlProjectObject area(row.area, 0, &project);
    std::string key = row.model;
    // Pads the model to 14 characters before the name: "DCP CENTRIF" has 11, so three blanks
    // follow and the key is "DCP CENTRIF   FEED PUMP", while "EHE FLOAT HEAD" has 14 and gets
    // none. A longer model would be cut. The stream ends in WriteSampleProject spell out these
    // keys and must follow a change here.
    key.resize(14, ' ');
    key += row.name;
    CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &area, 1);
    // The row's values are set after the common ones, so a slot given in both ends with the row's
    // value.
    Slots values = {{projmodel::kDisplayNameSlot, key}, {"CpItemDescription", row.name}, {"CpUserTag", row.name}};
    values.insert(values.end(), row.values.begin(), row.values.end());
    return component.IsValid() && component.SetModel(row.model) && SetValues(component, values) && component.Commit();
}

// One end of a sample stream: a component and the name of the port of its symbol, so the
// process flow diagram draws the stream from port to port.
struct StreamEnd
{
    // The full key that MakeComponent builds, padded model included, not just the name.
    const char* component;
    const char* port;
};

// Makes a stream, joins its Inlet to the from end and its Outlet to the to end, and commits only
// when both are joined. The stream is made first, because its connectors refer to it by name and
// class. Its line is named after it, S1 giving "S1-LINE".
bool Connect(CvlProject& project, const char* stream, int classId, StreamEnd from, StreamEnd to)
{
    CvlStream made(stream, classId, &project, 1);
    if (!made.IsValid() || !made.SetValue("type", "1") || !made.SetLineName((std::string(stream) + "-LINE").c_str()))
        return false;
    CvlConnector inlet(&project, stream, classId, "Inlet");
    CvlConnector outlet(&project, stream, classId, "Outlet");
    return inlet.Connect(&project, CvlConnector(&project, from.component, VL_CLASS_COMPONENT, from.port)) &&
           outlet.Connect(&project, CvlConnector(&project, to.component, VL_CLASS_COMPONENT, to.port)) && made.Commit();
}

// Makes the scenario's files in its working folder, lets filler add objects, then copies the
// folder's files to target.
template <typename Fill>
bool MakeScenario(const char* projectName, UnitsBasis units, const std::string& target, Fill&& fill, std::string* error)
{
    const std::string working = projmodel::WorkingFolder(projectName, "BaseCase");
    auto fail = [&](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    // An empty path must be caught before DeleteTree gets it. The old folder is cleared because
    // leftovers of an earlier run would be copied to the target with the new files.
    if (working.empty() || !platform::DeleteTree(working) || !platform::MakeFolders(working))
        return fail("cannot make the scratch folder for " + std::string(projectName));
    if (!WriteSpecificationFiles(working, units) || !WriteBasisSets(working))
        return fail("cannot write the specification files of " + std::string(projectName));
    {
        // The block ends the project's life before l_obj_commit and the copy, so its destructor
        // has run before the files are read from disk.
        CvlProject project(0, projectName, "BaseCase");
        if (!project.IsValid() || !fill(project))
            return fail("cannot fill the project " + std::string(projectName));
    }
    l_obj_commit(1);
    // Emptying the target keeps files of an earlier run from staying beside the new ones. It is
    // touched only now, so a failure in the steps above leaves the earlier result in place.
    if (!platform::DeleteTree(target) || !platform::MakeFolders(target))
        return fail("cannot make " + target);
    for (const std::string& name : platform::ListFolder(working)) {
        const std::optional<std::string> bytes = platform::ReadWholeFile(platform::PathJoin(working, name));
        if (!bytes || !platform::WriteFileAtomically(platform::PathJoin(target, name), *bytes))
            return fail("cannot copy " + name + " to " + target);
    }
    // The result is not checked: the copy is complete by now, and the next run for the same
    // project clears the folder first.
    platform::DeleteTree(working);
    return true;
}

} // namespace

bool WriteTemplateProject(const std::string& target, bool metric, std::string* error)
{
    const UnitsBasis units{metric};
    const char* name = metric ? "US_Metric" : "US_IP";
    // No area: a new project gets its main area when it is made, a new template none, and a
    // transfer file imported into a fresh copy brings exactly its own areas.
    return MakeScenario(name, units, target, [](CvlProject& project) { return project.Commit() != 0; }, error);
}

bool WriteSampleProject(const std::string& target, std::string* error)
{
    const UnitsBasis units{false};
    // Capturing by reference works because MakeScenario calls the filler before it returns.
    return MakeScenario("Sample", units, target, [&](CvlProject& project) {
        const std::vector<ComponentRow> components = {
            {"Main Area", "DVT CYLINDER", "FEED DRUM", {{"CpDiameter", "6\nFEET"}, {"CpHeight", "20\nFEET"},
                                                        {"CpDesignPressure", "150\nPSIG"}}},
            {"Main Area", "DCP CENTRIF", "FEED PUMP", {{"CpFluidFlowRate", "200\nGPM"}, {"CpFluidHead", "150\nFEET"}, {"CpDriverPower", "25\nHP"}}},
            {"Main Area", "EHE FLOAT HEAD", "FEED HEATER", {{"CpHeatTransferArea", "1200\nSF"}}},
            {"Utilities Area", "DTW TRAYED", "STRIPPER", {{"CpDiameter", "4\nFEET"}, {"CpHeight", "60\nFEET"},
                                                            {"CpNumberOfTrays", "30"}}},
            {"Utilities Area", "DGC CENTRIF", "AIR COMPRESSOR", {{"CpActualGasFlowRate", "2000\nCFM"},
                                                                  {"CpDriverPower", "300\nHP"}}},
        };
        // The areas come before the components that are opened inside them, and the components
        // before the streams that name them; once made is false, the remaining steps are skipped.
        bool made = MakeArea(project, "Main Area", units, "50") && MakeArea(project, "Utilities Area", units, "40");
        for (const ComponentRow& row : components)
            made = made && MakeComponent(project, row);
        // The streams form one chain: pump, heater, drum, stripper, compressor. Each end gives the
        // padded component key and a port name.
        made = made && Connect(project, "S1", 3105, {"DCP CENTRIF   FEED PUMP", "Discharge"}, {"EHE FLOAT HEADFEED HEATER", "Tube In"}) &&
               Connect(project, "S2", 3305, {"EHE FLOAT HEADFEED HEATER", "Tube Out"}, {"DVT CYLINDER  FEED DRUM", "Feed"}) &&
               Connect(project, "S3", 3105, {"DVT CYLINDER  FEED DRUM", "Liquid"}, {"DTW TRAYED    STRIPPER", "Feed"}) &&
               Connect(project, "S4", 3105, {"DTW TRAYED    STRIPPER", "Overhead"}, {"DGC CENTRIF   AIR COMPRESSOR", "Suction"});
        // vlRenumberProject gets names, not the open project, so the changes are committed before
        // it. The names must match those MakeScenario works with.
        return made && project.Commit() && vlRenumberProject("Sample", "BaseCase", 1, 1);
    }, error);
}

namespace {

// The writers' lock files are no part of the installed data.
void RemoveFolderLocks(const std::string& folder)
{
    // With the error_code overload, a folder that cannot be opened gives an empty range; a lock
    // that cannot be removed is passed over without changing the result.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        if (entry.path().filename() == objfile::kFolderLockFileName)
            std::filesystem::remove(entry.path(), ignored);
}

} // namespace

// The order matters: the class templates come first because the model works from them while the
// projects are made, and the template projects come before WriteBasisLibraries, which uses them.
// The first failing part stops the ones after it.
bool GenerateModelData(const std::string& dataFolder, std::string* error)
{
    const std::string templates = platform::PathJoin(dataFolder, "class_templates");
    if (!platform::MakeFolders(templates) || !WriteClassTemplates(templates, error))
        return false;
    CvlTemplateList::SetFolder(templates);
    // Kept in a variable instead of returned at once, so that resetting the template folder and
    // removing the locks also happen when one of these parts fails.
    const bool written =
        WriteTemplateProject(platform::PathJoin(dataFolder, "template_projects", "US_IP", "BaseCase"), false, error) &&
        WriteTemplateProject(platform::PathJoin(dataFolder, "template_projects", "US_Metric", "BaseCase"), true, error) &&
        WriteSampleProject(platform::PathJoin(dataFolder, "sample_projects", "Sample", "BaseCase"), error) &&
        WriteReferenceLibraries(dataFolder, error) && WriteBasisLibraries(dataFolder, error);
    CvlTemplateList::SetFolder("");
    RemoveFolderLocks(dataFolder);
    return written;
}

} // namespace templategen
