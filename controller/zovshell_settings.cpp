// Small settings and commands of the controller: the timed recovery after the preferences
// changed, two edition and product settings, the P&ID tree document, and the login and
// project-security commands.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/openprojectstate.h"
#include "controller/signin.h"

#include "controller/projectfileaside.h"

#include "imports/pid_document/piddoc.h"
#include "imports/registry/vlregistry.h"
#include "platform/msgbox.h"
#include "platform/framewnd.h"
#include "platform/wnd.h"
#include "project/projectsecurity.h"
#include "project/useradmin.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kRecoverySettingsKey = "Settings\\Backup";
constexpr DWORD kRecoveryCapMinutes = 1440;
constexpr UINT kMinuteMs = 60000;
constexpr const char* kLoginDisabled = "Login has been disabled. No security options available.";

} // namespace

// After the preferences changed: re-arms timer 20005 from "TimedRecovery" and
// "TimedRecoveryInterval" (capped at 1440 minutes) or stops it; nothing while the flag is off
// or a setting cannot be read, and an interval of 0 changes nothing.
void ZovShell::ApplyTimedRecoverySettings()
{
    // While no project armed the recovery, the settings take effect with the next project.
    if (!IsTimedRecoveryOn())
        return;
    DWORD recoveryOn = 0;
    if (!VlRegGetUserInfoDW(kRecoverySettingsKey, "TimedRecovery", &recoveryOn))
        return;
    CWnd* window = CWnd::FromHandle(m_mainWindow);
    if (!recoveryOn) {
        ProjectOps::KillTimedRecovery(*this);
        return;
    }
    DWORD minutes = 0;
    if (!VlRegGetUserInfoDW(kRecoverySettingsKey, "TimedRecoveryInterval", &minutes) || minutes == 0)
        return;
    const UINT period = static_cast<UINT>(std::min(minutes, kRecoveryCapMinutes) * kMinuteMs);
    if (window)
        window->KillTimer(kTimedRecoveryTimer);
    const bool armed = window && window->SetTimer(kTimedRecoveryTimer, period) == kTimedRecoveryTimer;
    m_openProject->timedRecovery = armed ? 1 : 0;
    m_openProject->timedRecoveryPeriod = armed ? period : 0;
}

// 1 only with the plant-design (Plexo) edition and a nonzero "UseAlternateProjectBasis".
int ZovShell::UseAlternateProjectBasis() const
{
    if (!IsEdition(Edition::Plexo))
        return 0;
    DWORD use = 0;
    return VlRegGetUserInfoDW("Settings\\PlexoOptions", "UseAlternateProjectBasis", &use) && use ? 1 : 0;
}

int ZovShell::ProjectOps::ReadProductName()
{
    char product[256] = {};
    VlRegGetProductName(product, sizeof product);
    return 0;
}

int ZovShell::ProjectOps::IsPidDocumentOpen()
{
    return CPIDDoc::FirstOpen() ? 1 : 0;
}

int ZovShell::ProjectOps::ActivatePidDocument()
{
    const CPIDDoc* document = CPIDDoc::FirstOpen();
    if (!document)
        return 0;
    POSITION position = document->GetFirstViewPosition();
    CView* view = document->GetNextView(position);
    for (CWnd* window = view ? view->GetParent() : nullptr; window; window = window->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(window)) {
            frame->ActivateFrame(-1);
            return 1;
        }
    }
    return 0;
}

// The login and project-security commands; the login flag is set by a successful sign-in
// with "Login" on.
int ZovShell::DoLogin()
{
    // The administration files are object files too: "proj" steps aside while they are written.
    std::optional<ProjectFileAside> aside;
    if (IsProjectOpen())
        aside.emplace(ProjectObjectFile());
    if (!m_signIn->loginFlag) {
        AfxMessageBox(kLoginDisabled, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    return admin_change_password();
}

int ZovShell::DoChangeUserSecurity()
{
    if (!IsProjectOpen()) {
        AfxMessageBox("There is no open project", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const ProjectFileAside aside(ProjectObjectFile());
    if (!m_signIn->loginFlag)
        AfxMessageBox(kLoginDisabled, MB_OK | MB_ICONINFORMATION);
    else
        admin_edit_project_security(ProjectFolder(0).c_str(), GetProjectName().c_str());
    return 1;
}
