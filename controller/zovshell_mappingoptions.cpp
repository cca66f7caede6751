// The options of a mapping run: asked in the mapping options dialog before the run, kept in the
// project information ("Map basis" by its text, through the mapping-mode service only), in
// "equipment information" of "proj" and in the per-user settings, and read by the run.
#include "controller/zovshell.h"
#include "controller/mappingops.h"

#include "controller/loadedfilehold.h"
#include "controller/namedtexts.h"
#include "controller/projectfileinfo.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/vlregistry.h"
#include "project/projfile_options.h"

#include <cstdint>

namespace {

// Gathers the choices for a mapping run and hands them over as plain integers. The asking path
// seeds the dialog from the project's slots, the registry and the mapped state of the blocks, then
// stores the answers once the dialog is accepted. The reading path shows no dialog: it takes the
// stored slots and translates the basis text into a run mode. Both paths work on the slot name and
// value lists of the project information, which must exist before either is called.
constexpr const char* kMapAndSelectOpt = "Map and select";
constexpr const char* kMapToMultipleOpt = "Map to multiple components";
constexpr const char* kReviewSizingOpt = "Review sizing selection";
constexpr const char* kMapAndEvaluateOpt = "Map and Evaluate";
constexpr const char* kMapBasisOpt = "Map basis";
constexpr const char* kProcessSettingsOpt = "Settings\\Process";
constexpr const char* kSizingSelectionOpt = "SizingSelection";
constexpr const char* kStreamToLineOpt = "StreamToLineAutoMapping";
constexpr const char* kEquipmentRecordOpt = "equipment information";
constexpr const char* kUserInteractionOpt = "user interaction";
constexpr const char* kMappingFileOpt = "projmap";
constexpr const char* kMappedNamesOpt = "Mapped Names (Source-VELMAR)";
constexpr int kRunModeOfMissingBasisOpt = 1;
// The run mode of each mapping basis number ("Last Session" to "Last Mapping").
constexpr int kRunModeOfBasisOpt[] = {2, 3, 4, 3, 5};

// A setting that cannot be read counts as 0, so a missing value acts like one that is switched
// off.
DWORD ProcessSettingForOpt(const char* name)
{
    DWORD value = 0;
    return VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, kProcessSettingsOpt, name, &value) ? value : 0;
}

bool AnyBlockMappedForOpt(const NamedTexts* held)
{
    // The controller's list is the truth while the project is open; the file is read without it.
    if (held) {
        // One block with a non-empty text settles the answer; a block held with an empty text
        // counts as unmapped.
        for (int i = 0; i < held->Count(); ++i)
            if (!held->TextAt(i).IsEmpty())
                return true;
        return false;
    }
    if (!_vl_ld_31(kMappingFileOpt))
        return false;
    CString first;
    // Success of the call decides here, and the text it fills is not examined. The answer is kept
    // in a variable so that the file can be released before returning.
    const bool any = _vl_af3_7(kMappingFileOpt, kMappedNamesOpt, first) == OBJF_OK;
    _vl_ld_33(kMappingFileOpt);
    return any;
}

} // namespace

int ZovShell::MappingOps::ReadUserInteraction(ZovShell& shell)
{
    // Starts empty, so a value that is not filled in gives 0, as does a text other than "yes" in
    // whatever letter case.
    CString value;
    const LoadedFileHold hold(shell.ProjectObjectFile(), false);
    _vl_ld_10(shell.ProjectObjectFile(), kEquipmentRecordOpt, kUserInteractionOpt, value);
    return value.CompareNoCase("yes") == 0 ? 1 : 0;
}

int ZovShell::MappingOps::ReadMappingOptions(ZovShell& shell, int& runMode, int& multiple, int& mapAndSelect, int& userInteraction)
{
    CStrList* names = shell.ProjectInfo()->slotNames.get();
    CStrList* values = shell.ProjectInfo()->slotValues.get();
    mapAndSelect = projfile_get_yes_no_slot(names, values, kMapAndSelectOpt);
    multiple = projfile_get_yes_no_slot(names, values, kMapToMultipleOpt);
    CString basis;
    // A missing slot gives -1 and so falls under the check for negative numbers below.
    const int number = list2_get_slot_value(names, values, kMapBasisOpt, basis)
                           ? projfile_mapping_mode_of_text(basis.c_str())
                           : -1;
    if (number < 0) {
        // Run mode 1 is not in the table, so it marks a run whose basis was missing. The default
        // text is stored with it, and the next read finds a basis.
        runMode = kRunModeOfMissingBasisOpt;
        projfile_set_mapping_mode(names, values, kMapBasisOpt, kMapBasisDefaultAndSimulator);
    } else {
        // The number indexes the table directly, so the table must cover the numbers the service
        // returns. Number 0 gives run mode 2 and number 4 gives 5; numbers 1 and 3 share mode 3.
        runMode = kRunModeOfBasisOpt[number];
    }
    userInteraction = MappingOps::ReadUserInteraction(shell);
    return 1;
}

int ZovShell::MappingOps::AskMappingOptions(ZovShell& shell, const char* scopeText, int& scopeMode, const CIdList* blockIds)
{
    // The dialog path needs a writable string, so it gets a local copy. Changes to that copy are
    // dropped, while scopeMode is passed back to the caller.
    CString text(scopeText ? scopeText : "");
    return MappingOps::SelectSizingOptions(shell, text, scopeMode, blockIds);
}

int ZovShell::MappingOps::SelectSizingOptions(ZovShell& shell, CString& scopeText, int& mode, const CIdList* blockIds)
{
    CStrList* names = shell.ProjectInfo()->slotNames.get();
    CStrList* values = shell.ProjectInfo()->slotValues.get();
    // Stored at once: a cancelled dialog keeps it.
    projfile_set_yes_no_slot(names, values, kReviewSizingOpt, ProcessSettingForOpt(kSizingSelectionOpt) ? 1 : 0);
    int streamToLine = ProcessSettingForOpt(kStreamToLineOpt) ? 1 : 0;
    int mapAndSelect = projfile_get_yes_no_slot(names, values, kMapAndSelectOpt);
    const int multiple = projfile_get_yes_no_slot(names, values, kMapToMultipleOpt);
    std::int16_t basis = kMapBasisDefaultAndSimulator;
    // With a scope other than 0, or without a block list, the whole project is judged: one mapped
    // block is enough to propose the last mapping.
    if (mode != 0 || !blockIds) {
        basis = AnyBlockMappedForOpt(shell.ProjectInfo()->mappedNames.get()) ? kMapBasisLastMapping : kMapBasisDefaultAndSimulator;
    } else {
        for (int i = 0; i < blockIds->GetCount(); ++i)
            basis = MappingOps::IsBlockMapped(shell, blockIds->GetAt(i)) ? kMapBasisLastMapping : kMapBasisDefaultAndSimulator;
    }
    // Reads back the slot filled from the registry above, so the dialog starts from the user's
    // setting and not from the project's earlier choice.
    int review = projfile_get_yes_no_slot(names, values, kReviewSizingOpt);
    int mapAndEvaluate = 0;
    const int interactiveBefore = MappingOps::ReadUserInteraction(shell);
    int interactive = interactiveBefore;
    // A result of zero or less leaves before the answers are stored.
    if (dlgbridge_map_function(scopeText, mode, mapAndSelect, interactive, basis, review, mapAndEvaluate,
                               streamToLine) <= 0)
        return 0;
    projfile_set_yes_no_slot(names, values, kMapAndSelectOpt, mapAndSelect);
    projfile_set_mapping_mode(names, values, kMapBasisOpt, basis);
    projfile_set_yes_no_slot(names, values, kReviewSizingOpt, review);
    projfile_set_yes_no_slot(names, values, kMapAndEvaluateOpt, mapAndEvaluate);
    // The dialog does not get this option; the value read above goes back unchanged.
    projfile_set_yes_no_slot(names, values, kMapToMultipleOpt, multiple);
    // The project file is held for a change just when the answer differs from the one read before
    // the dialog.
    if (interactive != interactiveBefore) {
        const LoadedFileHold hold(shell.ProjectObjectFile(), true);
        _vl_ld_20(shell.ProjectObjectFile(), kEquipmentRecordOpt);
        _vl_ld_13(shell.ProjectObjectFile(), kEquipmentRecordOpt, kUserInteractionOpt, interactive ? "yes" : "no");
    }
    // Kept per user and not in the project, so another project starts with the same answer.
    VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, kProcessSettingsOpt, kStreamToLineOpt, streamToLine ? 1 : 0);
    return 1;
}
