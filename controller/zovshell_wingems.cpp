// The parameter translation of a WinGEMS simulation after its load: each block's numbered
// parameters written into the slots the translation table names for the block's model and
// option, with the table's units.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/installsettings.h"

#include "imports/object_file/object_file.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace wingems {

constexpr const char* kStatusTitle = "Translate WinGEMS Parameters";
constexpr const char* kTranslationTable = "TQN_GEM2";
// The slot names of this record serve as the block names, so each name is also the record under
// which that block's parameters are read and written.
constexpr const char* kOutsideSectionsRecord = "_other_object_";
constexpr const char* kClassIdSlot = "__CLASS_ID__";
constexpr const char* kItemModelSlot = "ITEM MODEL";
constexpr const char* kFirstParameterSlot = "PARAMETER 1";
// The bar starts at 5, runs through the next 90 points while blocks are translated, reaching 95
// after the last one, and shows 98 only once the process file is written.
constexpr int kFirstPercent = 5;
constexpr int kPercentSpan = 90;
constexpr int kLastPercent = 98;
constexpr int kTextLine = 3;
constexpr int kBlockLine = 4;

void Tell(const char* format, const std::string& first, const std::string& second = std::string())
{
    CString text;
    text.Format(format, first.c_str(), second.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A slot's number (the first line of "number\nunit"); nothing when it is missing or no number.
std::optional<double> NumberOf(const char* file, const char* record, const char* slot)
{
    CString text;
    if (!_vl_ld_10(file, record, slot, text))
        return std::nullopt;
    // Without a line break, find answers npos and the whole text is taken, so a value stored
    // without a unit is read as well.
    const std::string first = text.str().substr(0, text.str().find('\n'));
    char* end = nullptr;
    const double number = std::strtod(first.c_str(), &end);
    // The whole first line must be a number: "250\nm" gives 250, while "12x" leaves end on the x
    // and gives nothing. The empty line needs its own test, because strtod then leaves end on the
    // terminator, as after a good number.
    return first.empty() || *end ? std::nullopt : std::optional<double>(number);
}

// The names are copied into strings, so callers load and write slots after the visit has ended,
// not in the middle of it.
std::vector<std::string> SlotNames(const char* file, const char* record)
{
    std::vector<std::string> names;
    lo_visit_slots(file, record, [&](std::string_view name, std::string_view) { names.emplace_back(name); });
    return names;
}

// The last line of a list text.
std::string LastItem(const CString& value)
{
    const std::string text = value.str();
    const std::size_t lastBreak = text.rfind('\n');
    return lastBreak == std::string::npos ? text : text.substr(lastBreak + 1);
}

// One block's parameters written into the target slots of its option; what is missing is said
// and the rest is still written.
void TranslateBlock(const char* process, const char* table, const std::string& block)
{
    CString model;
    if (!_vl_ld_10(process, block.c_str(), kItemModelSlot, model))
        Tell("Item Model is missing for\n%s", block);
    // The option is the block's own first parameter. When it is missing, the message is shown and
    // the block goes on as option 0; a fraction is cut off, so 2.7 selects option 2.
    const std::optional<double> option = NumberOf(process, block.c_str(), kFirstParameterSlot);
    if (!option)
        Tell("Parameter 1 is missing for\n%s", block);
    CString optionKey, unitsKey;
    optionKey.Format("%s -OPTION-%d", model.c_str(), static_cast<int>(option.value_or(0)));
    unitsKey.Format("%s -OPTION-%d-UNITS", model.c_str(), static_cast<int>(option.value_or(0)));
    // When the table has nothing under the numbered key, both keys change together to the form
    // without a number, so targets and units come from matching records. The blanks are part of
    // the keys: model M with option 2 looks for "M -OPTION-2" first, then "M-OPTION-" with the
    // units in "M-OPTION- -UNITS".
    if (!_vl_ld_27(table, optionKey.c_str())) {
        optionKey.Format("%s-OPTION-", model.c_str());
        unitsKey.Format("%s-OPTION- -UNITS", model.c_str());
    }
    // The slot names of the option record are parameter numbers: slot "3" is paired with the
    // block's "PARAMETER 3", and the same slot name finds its unit in the units record.
    for (const std::string& parameter : SlotNames(table, optionKey.c_str())) {
        CString target, units;
        _vl_ld_10(table, optionKey.c_str(), parameter.c_str(), target);
        _vl_ld_10(table, unitsKey.c_str(), parameter.c_str(), units);
        const std::optional<double> value = NumberOf(process, block.c_str(), ("PARAMETER " + parameter).c_str());
        if (!value) {
            Tell("Value not given for\n%s\n%s", block, parameter);
            continue;
        }
        char number[64];
        std::snprintf(number, sizeof number, "%f", *value);
        // The last line of the target text names the slot to write, in the same block the value
        // came from. Number and unit are joined as "12.500000\nunit", the form NumberOf reads.
        _vl_ld_13(process, block.c_str(), LastItem(target).c_str(), (std::string(number) + '\n' + units.str()).c_str());
    }
}

} // namespace wingems

// Answers 1 only when there were blocks and the final write reported success. There is no early
// return, so the status display is closed on every path.
int ZovShell::BasisOps::TranslateWinGemsParameters(ZovShell& shell, const char* processFile)
{
    using namespace wingems;
    status_init(kStatusTitle);
    status_write("Initializing Translation", 0, kTextLine);
    const std::string table = platform::PathJoin(shell.m_install->sourceDir.str(), kTranslationTable);
    // A null file name counts as not loaded and skips the load call. The two flags are kept apart
    // because each file is later finished only if its own load succeeded.
    const bool processLoaded = processFile && _vl_ld_32(processFile);
    const bool tableLoaded = _vl_ld_31(table.c_str());
    std::vector<std::string> blocks;
    if (processLoaded)
        for (const std::string& name : SlotNames(processFile, kOutsideSectionsRecord))
            if (name != kClassIdSlot)
                blocks.push_back(name);
    if (!processLoaded || !tableLoaded || blocks.empty()) {
        AfxMessageBox("An error occurred in processing an object file GEM2-11", MB_OK | MB_ICONEXCLAMATION);
    } else {
        status_write("Translating parameters", kFirstPercent, kTextLine);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Multiplying before dividing keeps the integer steps: with 4 blocks the first shows 5
            // + 90 * 1 / 4 = 27 and the last 95.
            const int percent = kFirstPercent + static_cast<int>(kPercentSpan * (i + 1) / blocks.size());
            status_write("Translating parameters for", percent, kTextLine);
            status_write(blocks[i].c_str(), percent, kBlockLine);
            TranslateBlock(processFile, table.c_str(), blocks[i]);
        }
    }
    if (tableLoaded)
        _vl_ld_33(table.c_str());
    int written = 0;
    // The translated values reach the process file here, after the last block, so one call covers
    // them all.
    if (processLoaded)
        written = _vl_ld_34(processFile);
    if (written)
        status_write("Completed parameters translation", kLastPercent, kTextLine);
    status_close();
    return written && !blocks.empty() ? 1 : 0;
}
