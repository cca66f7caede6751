// The installed reference libraries of the project basis that are plain text specifications:
// two codes of accounts and the "Default" one new libraries start from, each with the indexing
// library that refers to it.
#include "tools/make_templates/generator.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string>

namespace templategen {
namespace {

struct Account
{
    const char* symbol;
    const char* description;
};

// The accounts both codes share; the detailed code splits equipment and bulks further.
constexpr Account kStandardAccounts[] = {
    {"100", "EQUIPMENT"}, {"300", "PIPING"},     {"400", "CIVIL"},      {"500", "STEEL"},
    {"600", "INSTRUMENTATION"}, {"700", "ELECTRICAL"}, {"800", "INSULATION"}, {"900", "PAINT"},
};
constexpr Account kDetailedAccounts[] = {
    {"100", "EQUIPMENT"},       {"110", "EQUIPMENT SETTING"}, {"300", "PIPING"},
    {"310", "PIPING FIELD WORK"}, {"400", "CIVIL"},           {"410", "EXCAVATION"},
    {"500", "STEEL"},           {"600", "INSTRUMENTATION"},   {"700", "ELECTRICAL"},
    {"800", "INSULATION"},      {"900", "PAINT"},
};

template <std::size_t N>
std::string SpecificationText(const char* table, const char* accounts, const Account (&entries)[N])
{
    std::string text = std::string("TABLE ") + table + "\nVERSION 1\n";
    if (accounts)
        text += std::string("COA ") + accounts + "\n";
    for (const Account& entry : entries)
        text += std::string(entry.symbol) + '\t' + entry.description + '\n';
    return text;
}

template <std::size_t N>
bool WriteAccountsWithIndexing(const std::string& dataFolder, const char* name, const Account (&entries)[N])
{
    const std::string coa = platform::PathJoin(dataFolder, "coa");
    const std::string index = platform::PathJoin(dataFolder, "index");
    return platform::MakeFolders(coa) && platform::MakeFolders(index) &&
           platform::WriteFileAtomically(platform::PathJoin(coa, std::string(name) + ".COA"),
                                         SpecificationText(name, nullptr, entries)) &&
           platform::WriteFileAtomically(platform::PathJoin(index, std::string(name) + ".DAT"),
                                         SpecificationText(name, name, entries));
}

} // namespace

bool WriteReferenceLibraries(const std::string& dataFolder, std::string* error)
{
    // "Default" is the file the library manager's New copies: the standard accounts.
    if (WriteAccountsWithIndexing(dataFolder, "STANDARD", kStandardAccounts) &&
        WriteAccountsWithIndexing(dataFolder, "DETAILED", kDetailedAccounts) &&
        WriteAccountsWithIndexing(dataFolder, "Default", kStandardAccounts))
        return true;
    if (error)
        *error = "cannot write the codes of accounts and indexing libraries";
    return false;
}

} // namespace templategen
