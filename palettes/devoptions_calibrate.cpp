// Calibrating an indexing library: its locked working copy goes through the calibration workbook,
// which lies in the user's clipboard folder, and reaches the library whole when the calibrated
// values came back.
#include "palettes/devoptions.h"

#include "imports/hosted_tools/calibration.h"
#include "imports/project_model/config.h"
#include "imports/registry/installpath.h"
#include "palettes/devoptionskinds.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string>

namespace {

constexpr const char* kCalibrateWorkbookName = "Calibration.xlsx";
constexpr const char* kCalibrateDefaultAccounts = "DEFAULT.COA";
constexpr const char* kCalibrateAccountsExtension = ".COA";

// The code of accounts the indexing refers to (its library file's name or its table's), in the
// codes-of-accounts library; "DEFAULT.COA" when it names none.
std::string CalibrateAccountsOf(const std::string& indexFile)
{
    std::string name = CvlFlatFile(indexFile).COAName().str();
    if (name.empty())
        name = kCalibrateDefaultAccounts;
    else if (platform::ExtensionOf(name).empty())
        name += kCalibrateAccountsExtension;
    const std::string folder = vlreg::InstallFolder("COADir");
    const std::string found = platform::FindFileNoCase(folder, name);
    return found.empty() ? platform::PathJoin(folder, name) : found;
}

} // namespace

void CDevOptions::OnCalibrate()
{
    const HTREEITEM item = GetSelectedItem();
    CDevOptionsNode* node = GetNode(item);
    if (!node || node->level != kDevLevelFile || node->typeCode != kLibraryKindIndexing)
        return;
    // The index file stays locked for the whole run, so no other user's edit is lost under the
    // calibration: the working copy is calibrated and reaches the library only when read back.
    if (!LockForEdit(*node))
        return;
    UpdateItemImage(item);
    const CString copy = WorkingCopyOf(*node);
    // The workbook is the user's own, never a file of the shared installation.
    const std::string clipboard = vlreg::InstallFolder("ClipboardDir");
    const std::string workbook = platform::PathJoin(clipboard, kCalibrateWorkbookName);
    const bool calibrated = platform::MakeFolders(clipboard) &&
                            CalibrateIndexingFile(CalibrateAccountsOf(copy.str()).c_str(), copy.c_str(),
                                                  workbook.c_str()) != 0;
    GiveBackLock(copy.c_str(), calibrated);
}
