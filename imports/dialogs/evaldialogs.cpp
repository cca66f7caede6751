/*
 * Runs the dialogs around an evaluation: its options, the report of all items, the scan's findings
 * and a modeless message list. The entry functions build the modal dialogs on the stack, and those
 * that edit values write them back only after OK. The message window lives on the heap behind the
 * one pointer in ErrorList(): the first show creates it, later shows refill it, and its
 * destruction clears the pointer and frees it. Its content comes from ErrorListLines, which turns
 * a message file into list entries without repeats.
 */
#include "imports/dialogs/evaldialogs.h"

#include "imports/dialogs/standin_dialog.h"

#include "platform/atomicfile.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/textrules.h"

#include <memory>
#include <optional>
#include <set>
#include <sstream>

IMPLEMENT_DYNAMIC(CEvalProcessDlg, CDialog)
IMPLEMENT_DYNAMIC(CScanErrorsDlg, CDialog)
IMPLEMENT_DYNAMIC(CItemReportDlg, CDialog)
IMPLEMENT_DYNAMIC(CErrorListWnd, CDialog)

namespace {

using namespace platform::dlg;

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kModeless = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;
constexpr const char* kFont = "MS Sans Serif";
// The file is read whole and only then cut to 262144 bytes, so the last line shown of a longer
// file may be incomplete.
constexpr std::size_t kMaxShownMessages = 256 * 1024;
constexpr int kReportNameLength = 255;
constexpr int kGoOnButton = IDOK;

// Registers all four templates on the first call and does nothing later. The modal dialogs'
// constructors and CErrorListWnd::Open call it, because a template has to be known before a window
// is created from its IDD.
void RegisterTemplates()
{
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CEvalProcessDlg::IDD, "Evaluate Project", kModal, 0, 0, 0, 230, 124, kFont, 8,
             {
                 GroupBox("Evaluation", IDC_STATIC, 7, 7, 160, 40),
                 AutoRadioButton("&Run the evaluation", CEvalProcessDlg::kRun, 14, 19, 140, 10, WS_GROUP | WS_TABSTOP),
                 AutoRadioButton("Only &view the results", CEvalProcessDlg::kViewOnly, 14, 32, 140, 10),
                 AutoCheckBox("Show &operating costs", CEvalProcessDlg::kOperatingCosts, 14, 54, 150, 10, WS_GROUP | WS_TABSTOP),
                 AutoCheckBox("Show &investment analysis", CEvalProcessDlg::kInvestment, 14, 68, 150, 10, WS_TABSTOP),
                 LText("Report &name:", IDC_STATIC, 7, 88, 50, 8),
                 EditText(CEvalProcessDlg::kReportName, 60, 86, 107, 14, ES_AUTOHSCROLL),
                 DefPushButton("OK", IDOK, 173, 7, 50, 14, WS_GROUP),
                 PushButton("Cancel", IDCANCEL, 173, 24, 50, 14),
             }});
        platform::RegisterDialogTemplate(
            {CItemReportDlg::IDD, "Item Report", kModal, 0, 0, 0, 230, 62, kFont, 8,
             {
                 LText("Report &name:", IDC_STATIC, 7, 9, 50, 8),
                 EditText(CItemReportDlg::kReportName, 60, 7, 107, 14, ES_AUTOHSCROLL),
                 LText("&Option:", IDC_STATIC, 7, 29, 50, 8),
                 EditText(CItemReportDlg::kOption, 60, 27, 107, 14, ES_AUTOHSCROLL),
                 DefPushButton("OK", IDOK, 173, 7, 50, 14, WS_GROUP),
                 PushButton("Cancel", IDCANCEL, 173, 24, 50, 14),
             }});
        platform::RegisterDialogTemplate(
            {CScanErrorsDlg::IDD, "Scan Errors", kModal, 0, 0, 0, 300, 180, kFont, 8,
             {
                 EditText(CScanErrorsDlg::kMessages, 7, 7, 286, 124,
                          ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL),
                 LText("", CScanErrorsDlg::kQuestion, 7, 136, 286, 16),
                 DefPushButton("&Yes", IDOK, 190, 159, 50, 14, WS_GROUP),
                 PushButton("&No", IDCANCEL, 243, 159, 50, 14),
             }});
        // The list is given tab stops because its entries carry a tab between severity and text,
        // and no sort style, because headings must stay above their messages.
        platform::RegisterDialogTemplate(
            {CErrorListWnd::IDD, "Evaluation Messages", kModeless, 0, 0, 0, 320, 170, kFont, 8,
             {
                 ListBox(CErrorListWnd::kList, 7, 7, 306, 136,
                         LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                 DefPushButton("Close", IDCANCEL, 263, 149, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// An unreadable file gives the bracketed notice, while an empty file gives an empty text. The
// result passes through c_str(), so it ends at the first zero byte.
CString ReadMessages(const char* file)
{
    const auto bytes = platform::ReadWholeFile(file ? file : "");
    if (!bytes)
        return "(the messages cannot be read)";
    return bytes->substr(0, kMaxShownMessages).c_str();
}

// A multi-line edit takes "\r\n" line ends.
CString WithCarriageReturns(const CString& text)
{
    std::string out;
    for (char c : text.str()) {
        // Only a bare "\n" gets a "\r" put before it, so "a\nb\r\nc" becomes "a\r\nb\r\nc". The
        // empty test keeps back() from being called when the text starts with a line end.
        if (c == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += c;
    }
    return out.c_str();
}

// The open error list; it deletes itself when its window goes.
CErrorListWnd*& ErrorList()
{
    // Handed out by reference so that zov_dlgs_show_errors can store the window and PostNcDestroy
    // can reset it; null means that no window is open.
    static CErrorListWnd* window = nullptr;
    return window;
}

} // namespace

// ---- Item report of all items ----

CItemReportDlg::CItemReportDlg(const char* option, const char* reportName, CWnd* pParent)
    : CDialog(IDD, pParent), m_option(option ? option : ""), m_reportName(reportName ? reportName : "")
{
    RegisterTemplates();
}

void CItemReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kReportName, m_reportName);
    // Each length check has to follow the exchange of its own field, because a failed check
    // returns the focus to the control exchanged last.
    DDV_MaxChars(pDX, m_reportName, kReportNameLength);
    DDX_Text(pDX, kOption, m_option);
    DDV_MaxChars(pDX, m_option, kReportNameLength);
}

// ---- Evaluation options ----

CEvalProcessDlg::CEvalProcessDlg(int reportExists, const EvalChoiceRecord& record, const char* reportName, CWnd* pParent)
    : CDialog(IDD, pParent), m_runChoice(record.choice1 == 1 || !reportExists ? 0 : 1),
      m_operatingCosts(record.choice2 ? 1 : 0), m_investment(record.choice3 ? 1 : 0),
      m_reportName(reportName ? reportName : ""), m_reportExists(reportExists)
{
    RegisterTemplates();
}

BOOL CEvalProcessDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Results can be viewed only when a report of an earlier evaluation exists.
    if (CWnd* viewOnly = GetDlgItem(kViewOnly))
        viewOnly->EnableWindow(m_reportExists ? TRUE : FALSE);
    return TRUE;
}

void CEvalProcessDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The radio value is the position in the group that starts at kRun: 0 runs the evaluation, 1
    // only views results. WS_GROUP on kRun and on the first check box bounds that group. The
    // constructor starts with 1 only when a report exists and choice1 is not 1.
    DDX_Radio(pDX, kRun, m_runChoice);
    DDX_Check(pDX, kOperatingCosts, m_operatingCosts);
    DDX_Check(pDX, kInvestment, m_investment);
    DDX_Text(pDX, kReportName, m_reportName);
    DDV_MaxChars(pDX, m_reportName, kReportNameLength);
}

// ---- Scan errors ----

CScanErrorsDlg::CScanErrorsDlg(const char* messagesFile, int scanFailed, CWnd* pParent)
    : CDialog(IDD, pParent), m_messages(ReadMessages(messagesFile)), m_scanFailed(scanFailed)
{
    // The message file has already been read by the initialisers, so changes to it while the
    // dialog is open do not show.
    RegisterTemplates();
}

BOOL CScanErrorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kMessages, WithCarriageReturns(m_messages).c_str());
    if (m_scanFailed) {
        SetDlgItemText(kQuestion, "The scan of the project failed, so the project cannot be evaluated.");
        // Only informs: one button, which answers that the run does not go on.
        if (CWnd* yes = GetDlgItem(kGoOnButton))
            yes->ShowWindow(SW_HIDE);
        // The remaining button keeps the id IDCANCEL, so closing the notice gives the same answer
        // as "No".
        SetDlgItemText(IDCANCEL, "OK");
    } else {
        SetDlgItemText(kQuestion, "The scan found problems in the project. Do you want to go on with the evaluation?");
    }
    return TRUE;
}

// ---- Error list ----

BOOL CErrorListWnd::Open(CWnd* owner)
{
    RegisterTemplates();
    return Create(IDD, owner);
}

// Replaces the whole content, so the same window serves one message file after another. An
// unreadable file leaves the list empty, though the title still names it.
void CErrorListWnd::ShowMessages(const char* messagesFile)
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList));
    if (!list)
        return;
    list->ResetContent();
    const auto bytes = platform::ReadWholeFile(messagesFile ? messagesFile : "");
    for (const std::string& line : ErrorListLines(bytes ? bytes->substr(0, kMaxShownMessages) : std::string()))
        list->AddString(line.c_str());
    SetWindowText((CString("Evaluation Messages - ") + (messagesFile ? messagesFile : "")).c_str());
}

// This is the last call the window receives, so the object frees itself here and must have been
// allocated with new. The shared pointer is cleared first, so that the next show makes a new
// window instead of using a freed one; nothing may touch the object after the delete.
void CErrorListWnd::PostNcDestroy()
{
    if (ErrorList() == this)
        ErrorList() = nullptr;
    delete this;
}

// The base OnCancel would call EndDialog, which only hides a modeless dialog; DestroyWindow is
// what leads on to PostNcDestroy.
void CErrorListWnd::OnCancel()
{
    DestroyWindow();
}

void CErrorListWnd::OnOK()
{
    DestroyWindow();
}

namespace {

// The list's text of a message line ("<severity>\t<text>"); nothing for a line that is no message.
std::optional<std::string> ListedMessage(const std::string& line)
{
    // A prefix must stand at the very start of the line, in this case and with its space. "Warn:
    // low flow" gives "Warning", a tab and "low flow", while an indented "Error: x" is no message
    // and counts as heading text.
    static const std::pair<const char*, const char*> severities[] = {
        {"Fatal: ", "Fatal"}, {"Error: ", "Error"}, {"Warn: ", "Warning"}, {"Info: ", "Information"}};
    for (const auto& [prefix, name] : severities)
        if (line.rfind(prefix, 0) == 0)
            return std::string(name) + "\t" + line.substr(std::string(prefix).size());
    return std::nullopt;
}

} // namespace

std::vector<std::string> ErrorListLines(const std::string& messages)
{
    // An evaluation that follows its scan lists the scan's messages again under a heading of
    // their own, and the evaluation has already found most of them itself. A message is listed
    // once; a heading (a run of lines that are no messages) is listed with the first message
    // under it that is, and left out when every message under it was listed before.
    std::vector<std::string> lines;
    // Holds whole lines with their severity prefix, so the same text as "Warn: " and as "Error: "
    // is listed twice.
    std::set<std::string> listed;
    // The heading waits here until a new message under it is found. For the lines H1, "Error: a",
    // H2, "Error: a", H3, "Warn: b" the result is H1, a, H3, b: the repeated a marks H2 as having
    // lost its message, and H3 then clears it.
    std::vector<std::string> heading;
    // True when a repeated message was skipped since the last heading line or listed message. The
    // heading itself is kept at that point, since a new message may still follow under it.
    bool headingLostMessages = false;
    std::istringstream stream(messages);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are dropped before the heading logic, so two heading lines with a blank line
        // between them still form one heading.
        if (platform::IsBlank(line, platform::kLineBlanks))
            continue;
        const std::optional<std::string> message = ListedMessage(line);
        if (!message) {
            if (headingLostMessages)
                heading.clear();
            headingLostMessages = false;
            heading.push_back(line);
        } else if (!listed.insert(line).second) {
            headingLostMessages = true;
        } else {
            lines.insert(lines.end(), heading.begin(), heading.end());
            heading.clear();
            headingLostMessages = false;
            lines.push_back(*message);
        }
    }
    // Closing lines with no message after them are still listed, so a file without a single
    // message shows all its lines that are not blank. A last heading whose messages were all
    // repeats is left out.
    if (!headingLostMessages)
        lines.insert(lines.end(), heading.begin(), heading.end());
    return lines;
}

// Copies the entries as the open window shows them, with the tab after the severity; without a
// window the result is empty.
std::vector<CString> zov_dlgs_error_list_lines()
{
    std::vector<CString> lines;
    CErrorListWnd* window = ErrorList();
    auto* list = window && window->GetSafeHwnd() ? dynamic_cast<CListBox*>(window->GetDlgItem(CErrorListWnd::kList)) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString line;
        list->GetText(i, line);
        lines.push_back(line);
    }
    return lines;
}

// ---- The library's entry points ----

int zov_dlgs_eval_process(HWND owner, char* firstText, char* secondText, EvalChoiceRecord* record)
{
    if (!record)
        return 0;
    // value1 acts as the flag that a report exists, and secondText carries the report name in and
    // out.
    CEvalProcessDlg dialog(record->value1, *record, TextOfBuffer(secondText, ZOV_DLGS_TEXT_SIZE).c_str(),
                           CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK)
        return 0;
    // Turns the radio position back into the record's form, the reverse of the constructor:
    // position 0 becomes 1 and position 1 becomes 0. After a cancel the record and both texts stay
    // as they were.
    record->choice1 = dialog.m_runChoice == 0 ? 1 : 0;
    record->choice2 = dialog.m_operatingCosts;
    record->choice3 = dialog.m_investment;
    CopyToBuffer(dialog.m_reportName, secondText, ZOV_DLGS_TEXT_SIZE);
    (void)firstText;   // the selection text comes back as it went in
    return 1;
}

int zov_dlgs_show_scan_errors(HWND owner, char* path, int flag)
{
    CScanErrorsDlg dialog(TextOfBuffer(path, ZOV_DLGS_TEXT_SIZE).c_str(), flag, CWnd::FromHandle(owner));
    // The flag is tested as well as the button, so a failed scan answers 0 even if the dialog ends
    // with IDOK while "Yes" is hidden.
    return dialog.DoModal() == IDOK && !flag ? 1 : 0;
}

int zov_dlgs_show_errors(HWND owner, char* path)
{
    CErrorListWnd*& window = ErrorList();
    if (!window) {
        auto made = std::make_unique<CErrorListWnd>();
        if (!made->Open(CWnd::FromHandle(owner)))
            return 0;   // a window that was not made stays with its creator
        // The pointer is stored only after the window was created. From here the window owns
        // itself, and PostNcDestroy deletes it.
        window = made.release();
    }
    window->ShowMessages(TextOfBuffer(path, ZOV_DLGS_TEXT_SIZE).c_str());
    window->ShowWindow(SW_SHOW);
    return 1;
}

int zov_dlgs_close_errors(HWND)
{
    // The local pointer dangles once DestroyWindow returns, so it must not be used again. With no
    // window open there is nothing to do, and the answer is still 1.
    if (CErrorListWnd* window = ErrorList())
        window->DestroyWindow();   // which deletes it
    return 1;
}

int zov_dlgs_item_report(HWND owner, char* firstText, char* secondText)
{
    // firstText is the option and secondText the report name, although the dialog shows the report
    // name first; the copies back below must keep the same pairing.
    CItemReportDlg dialog(TextOfBuffer(firstText, ZOV_DLGS_TEXT_SIZE).c_str(),
                          TextOfBuffer(secondText, ZOV_DLGS_TEXT_SIZE).c_str(), CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK)
        return 0;
    CopyToBuffer(dialog.m_option, firstText, ZOV_DLGS_TEXT_SIZE);
    CopyToBuffer(dialog.m_reportName, secondText, ZOV_DLGS_TEXT_SIZE);
    return 1;
}
