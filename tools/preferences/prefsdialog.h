// The preferences program: a dialog over the settings the workbench reads (the timed backup and
// recovery, the confirmations, the archive compression and the estimate plan document). It
// writes them through the registry service and replies to the waiting workbench with the
// spreadsheet classes whose user templates it changed: none, as it edits no templates.
#pragma once

#include "platform/dialog.h"

#include <string>
#include <vector>

namespace preferences {

// The values the dialog edits, as the registry holds them.
struct Settings
{
    DWORD timedBackup = 0;
    DWORD backupInterval = 0;      // minutes
    DWORD timedRecovery = 0;
    DWORD recoveryInterval = 0;    // minutes
    DWORD confirmCloseProject = 1;
    DWORD confirmDeleteArea = 1;
    DWORD confirmDeleteComponent = 1;
    DWORD confirmDeleteReportGroup = 1;
    DWORD archiveCompression = 1;
    std::string estimatePlanDocument;

    bool operator==(const Settings&) const = default;
};

Settings ReadSettings();
void WriteSettings(const Settings& settings);

// The product code after "-PROD"; empty when the arguments carry none.
std::string ProductCode(const std::vector<std::string>& arguments);

// Works the program: starts the registry service for the product, shows the dialog, writes the
// settings on OK, and replies to the workbench. Answers the exit code (0, or 2 without a product).
int Run(const std::vector<std::string>& arguments);

} // namespace preferences

class CPreferencesDialog : public CDialog
{
public:
    static constexpr UINT IDD = 9601;
    enum Control : int
    {
        kTimedBackup = 1001,
        kBackupInterval,
        kTimedRecovery,
        kRecoveryInterval,
        kConfirmCloseProject,
        kConfirmDeleteArea,
        kConfirmDeleteComponent,
        kConfirmDeleteReportGroup,
        kArchiveCompression,
        kEstimatePlanDocument,
    };
    static void RegisterTemplate();

    explicit CPreferencesDialog(preferences::Settings settings);
    const preferences::Settings& GetSettings() const { return m_settings; }

    BOOL OnInitDialog() override;
    // Takes the values; an interval of an option that is on and is not a whole number of 1 to
    // 1440 minutes keeps the dialog open with a message.
    void OnOK() override;

private:
    // The interval of a box into interval; false when its option is on and it is not valid.
    bool ReadInterval(int checkBox, int box, DWORD& interval);

    preferences::Settings m_settings;
};
