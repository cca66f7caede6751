/*
 * Reads the web address from the installation settings, trims it and hands it to the desktop's
 * opener; a blank address or a failed opening ends in a warning box instead.
 */
#include "app/velmaronline.h"

#include "imports/registry/vlregistry.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/textrules.h"

#include <string>

namespace {

constexpr int kAddressSize = 1024;
constexpr const char* kBlanks = " \t\r\n";

void TellNotShown(const std::string& address)
{
    CString text;
    text.Format("VELMAR Online (%s) could not be shown: no program on this computer opened it.", address.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace

void OpenVelmarOnline()
{
    char setting[kAddressSize] = {};
    VlRegGetInstallSetting(kVelmarOnlineSetting, setting, sizeof setting);
    // Trimmed before the test, so a setting of nothing but blanks counts as no address and the
    // opener is not started.
    const std::string address = platform::Trimmed(setting);
    if (address.empty()) {
        CString text;
        text.Format("VELMAR Online cannot be opened: no web address is set (installation setting \"%s\").",
                    kVelmarOnlineSetting);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    // A failure to start is told by the callback at once; a later one from the event loop.
    platform::OpenWithDesktopReportingFailure(address, [address] { TellNotShown(address); });
}
