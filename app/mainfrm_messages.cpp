// The main frame's messages from timers, the spreadsheet documents and other programs: the
// registered messages and their payloads, the timed backup, a command line handed over by
// another program, view and document requests, the regional settings, the menu prompts on the
// status bar, and the hidden window's requests. Other programs reach the frame only through its
// two local-socket endpoints, which accept only the requests that carry no address.
#include "app/mainfrm.h"

#include "app/cmdline.h"
#include "app/framemessages.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/status_bar/statusbar.h"
#include "platform/localsocket.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <cstring>

namespace {

// A project switch may name the project's folder too: its last part is the project.
std::pair<std::string, std::string> LocationAndProject(const CString& project)
{
    const std::string text = project.str();
    const std::size_t separator = text.find_last_of('/');
    if (separator == std::string::npos)
        return {std::string(), text};
    return {text.substr(0, separator), text.substr(separator + 1)};
}

} // namespace

void CMainFrame::RegisterFrameMessages()
{
    const auto names = frame_messages::RegisteredNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        m_registeredIds[i] = RegisterWindowMessage(names[i]);
}

UINT CMainFrame::GetRegisteredMessageId(frame_messages::Registered which) const
{
    return m_registeredIds[static_cast<std::size_t>(which)];
}

void CMainFrame::OpenRequestEndpoints()
{
    HWND frame = m_hWnd;
    m_frameEndpoint = platform::LocalEndpoint::Listen(
        kMainWindowClass, frame_messages::FrameRequestKinds(),
        [frame](const platform::LocalRequest& request) { DeliverFrameRequest(frame, request); });
    m_helperEndpoint = platform::LocalEndpoint::Listen(
        frame_messages::kHelperEndpoint, frame_messages::HelperRequestKinds(),
        [frame](const platform::LocalRequest& request) {
            if (auto* target = dynamic_cast<CMainFrame*>(CWnd::FromHandle(frame)))
                target->HelperWndProc(request.kind, static_cast<WPARAM>(request.first),
                                      static_cast<LPARAM>(request.second));
        });
}

void CMainFrame::CloseRequestEndpoints()
{
    m_frameEndpoint.reset();
    m_helperEndpoint.reset();
}

void CMainFrame::DeliverFrameRequest(HWND frame, const platform::LocalRequest& request)
{
    if (request.kind == WM_COPYDATA) {
        COPYDATASTRUCT data;
        data.dwData = static_cast<DWORD_PTR>(request.first);
        data.cbData = static_cast<DWORD>(request.text.size());
        data.lpData = const_cast<char*>(request.text.data());
        ::SendMessage(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        return;
    }
    ::SendMessage(frame, request.kind, static_cast<WPARAM>(request.first), static_cast<LPARAM>(request.second));
}

namespace {

// The decoded payload of a registered message handed to its controller operation.
void DeliverRegistered(ZovShell& shell, frame_messages::Registered which, const frame_messages::MessageCall& call)
{
    using frame_messages::Registered;
    const auto text = [&call](std::size_t index) { return index < call.texts.size() ? call.texts[index].c_str() : ""; };
    const int number = static_cast<int>(call.number);
    switch (which) {
    case Registered::PostprocessStm: shell.OnPostprocessStmDocument(number); break;
    case Registered::CloseStm: shell.OnCloseStmDocument(text(0)); break;
    case Registered::PostprocessSsm: shell.OnPostprocessSsmDocument(text(0), text(1), text(2)); break;
    case Registered::EvaluateSsm: shell.OnEvaluateSsmDocument(text(0), text(1), text(2)); break;
    case Registered::SizingSsm: shell.OnSizingSsmDocument(text(0), text(1), text(2)); break;
    case Registered::EditItemSmm: shell.OnEditItemSmmDocument(text(0), text(1), text(2)); break;
    case Registered::AddItemSmm:
        shell.OnAddItemSmmDocument(text(0), text(1), text(2), text(3), text(4), text(5));
        break;
    case Registered::DeleteItemsSmm: shell.OnDeleteItemsSmmDocument(text(0), text(1), text(2), number); break;
    case Registered::CopyItemsSmm: shell.OnCopyItemsSmmDocument(text(0), text(1), text(2), number); break;
    case Registered::CutItemsSmm: shell.OnCutItemsSmmDocument(text(0), text(1), text(2), number); break;
    case Registered::PasteItemsSmm: shell.OnPasteItemsSmmDocument(text(0), text(1)); break;
    case Registered::PostprocessSmm:
        shell.OnPostprocessSmmDocument(static_cast<const CvlMultipleComponent*>(call.pointer), number);
        break;
    default: break;   // the open-document callbacks ran while the payload was decoded
    }
}

} // namespace

BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    for (std::size_t i = 0; i < m_registeredIds.size(); ++i) {
        if (m_registeredIds[i] == 0 || message != m_registeredIds[i])
            continue;
        // The callbacks of the open-document messages run during the decoding; every other
        // message reaches its controller operation.
        const auto which = static_cast<frame_messages::Registered>(i);
        const std::optional<frame_messages::MessageCall> call = frame_messages::RunRegistered(which, lParam);
        if (call && m_shell)
            DeliverRegistered(*m_shell, which, *call);
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CvlGXGridSpecWorkbook::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CMainFrame::OnTimedBackupTick(WPARAM, LPARAM)
{
    if (m_shell && m_shell->IsProjectOpen())
        SendMessage(frame_messages::kTimedBackup);
    // The backup timer fires once; the next backup is armed from the settings as they are now.
    if (auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp()))
        app->ArmTimedBackup();
    return 1;
}

LRESULT CMainFrame::OnTimedBackup(WPARAM, LPARAM)
{
    if (!m_shell)
        return 1;
    CWaitCursor wait;
    m_shell->AutoBackup(0);
    return 1;
}

BOOL CMainFrame::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    if (!data)
        return TRUE;
    // To the front, restored when it was minimised, kept as large as it was otherwise.
    ActivateFrame();
    std::string text;
    if (data->lpData && data->cbData) {
        const auto* bytes = static_cast<const char*>(data->lpData);
        text.assign(bytes, strnlen(bytes, data->cbData));
    }
    // The command line waits here for the posted request, so it is never lost or forged.
    auto line = std::make_unique<CCmdLine>(text.c_str());
    const LPARAM key = reinterpret_cast<LPARAM>(line.get());
    m_pendingCommandLines.push_back(std::move(line));
    PostMessage(frame_messages::kOpenRequest, 0, key);
    return TRUE;
}

std::unique_ptr<CCmdLine> CMainFrame::TakePendingCommandLine(LPARAM key)
{
    for (auto it = m_pendingCommandLines.begin(); it != m_pendingCommandLines.end(); ++it) {
        if (reinterpret_cast<LPARAM>(it->get()) == key) {
            std::unique_ptr<CCmdLine> line = std::move(*it);
            m_pendingCommandLines.erase(it);
            return line;
        }
    }
    return nullptr;
}

LRESULT CMainFrame::OnOpenRequest(WPARAM, LPARAM lParam)
{
    const std::unique_ptr<CCmdLine> line = TakePendingCommandLine(lParam);
    if (!line || !m_shell || line->m_project.IsEmpty() || !m_shell->GetProductModuleFlag(line->m_productCode.c_str()))
        return 1;
    const auto [location, project] = LocationAndProject(line->m_project);
    const char* scenario = line->m_scenario.c_str();
    const char* folder = location.empty() ? nullptr : location.c_str();
    int opened = 1;
    if (!m_shell->IsOpenProjectPath(project.c_str(), scenario, folder)) {
        // The other program asks for a project: one the user's template mode would turn into a
        // template is opened or made as a project.
        LeaveTemplateMode();
        if (m_shell->ProjectExists(project.c_str(), scenario, folder))
            opened = m_shell->OpenProjectByName(project.c_str(), scenario, folder) == 1;
        else
            opened = m_shell->NewProject(project.c_str(), scenario) != 0;
    }
    if (opened && !line->m_simulatorFile.IsEmpty())
        m_shell->SetSimulatorInputFile(line->m_simulatorFile.c_str(), 1, line->m_simulatorOption.c_str());
    return 1;
}

LRESULT CMainFrame::OnViewRequest(WPARAM, LPARAM lParam)
{
    if (lParam < 17 || lParam > 21)
        return 0;
    const bool projectOpen = m_shell && m_shell->IsProjectOpen();
    if (projectOpen && (lParam == 17 || lParam == 21))
        m_shell->CloseProject(1);
    else if (projectOpen && lParam == 18)
        m_shell->ShowBlockDiagram(1);
    else if (projectOpen && lParam == 19)
        m_shell->ShowProcessFlowDiagram(1);
    else if (projectOpen && lParam == 20)
        m_shell->OpenProcessStreamsList(1);
    if (lParam == 21)
        SendMessage(WM_CLOSE); // the frame may be gone afterwards
    return 1;
}

LRESULT CMainFrame::OnEditComponentRequest(WPARAM wParam, LPARAM lParam)
{
    // Only the short parameter 1 asks for a component by its reference number.
    constexpr WPARAM kByReference = 1;
    if (m_shell && wParam == kByReference)
        m_shell->EditComponentByReference(static_cast<long>(lParam));
    return 1;
}

LRESULT CMainFrame::OnSpreadsheetRequest(WPARAM wParam, LPARAM lParam)
{
    if (m_shell)
        m_shell->OnSpreadsheetRequest(wParam, lParam);
    return 1;
}

LRESULT CMainFrame::OnNoOpRequest(WPARAM, LPARAM)
{
    if (m_shell && m_shell->IsProjectOpen())
        m_shell->OnRegisteredMessageNoOp();
    return 1;
}

LRESULT CMainFrame::OnDocumentCleared(WPARAM, LPARAM lParam)
{
    // The pointer is only compared with the registered documents before anything is asked of it.
    const auto* document = reinterpret_cast<const CDocument*>(lParam);
    CItemHooks* hooks = m_shell ? m_shell->FindRegisteredDocument(document) : nullptr;
    if (hooks)
        m_shell->UnregisterDocument(hooks);
    return 1;
}

LRESULT CMainFrame::OnSettingChange(WPARAM wParam, LPARAM lParam)
{
    const auto* section = reinterpret_cast<LPCTSTR>(lParam);
    // Number formats follow the new regional settings: the open result sheets are read again.
    if (section && strcasecmp(section, "intl") == 0 && wParam == 0 && m_shell)
        m_shell->RefreshGridDocuments();
    return 0;
}

LRESULT CMainFrame::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CvlGXGridSpecWorkbook::OnSetMessageString(wParam, lParam);
    CString text;
    if (lParam)
        text = reinterpret_cast<LPCTSTR>(lParam);
    else if (wParam && AfxLoadString(static_cast<UINT>(wParam), text) && text.Find('\n') >= 0)
        text = text.Left(text.Find('\n'));
    status_write_simple(text.c_str());
    return result;
}

LRESULT CMainFrame::OnHelp(WPARAM, LPARAM)
{
    // F1 reaches the help command through the shortcut table.
    return 0;
}

LRESULT CMainFrame::HelperWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_shell)
        return 0;
    switch (message) {
    case frame_messages::kSpreadsheetRequest:
        MessageBeep(0);
        m_shell->OnSpreadsheetRequest(wParam, lParam);
        return 0;
    case frame_messages::kNoOpRequest:
        m_shell->OnRegisteredMessageNoOp();
        return 0;
    case frame_messages::kVisualiserRequest:
        // Then answered as any other message of the hidden window.
        m_shell->OnVisualiserRequest();
        return 0;
    default:
        return 0;
    }
}
