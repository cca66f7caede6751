/*
 * Builds a dialog at run time from a list of fields and buttons, without a fixed template. The
 * caller adds fields and buttons, then calls Run, which lays out a form, shows it modally, copies
 * the field values to the caller's buffers and integers, and returns the pressed button's answer.
 * Between those steps each value lives in its Field, which DoDataExchange syncs with the control.
 * Control ids are computed from positions in m_fields and m_buttons, so neither list may change
 * between building the form and the dialog's end.
 */
#include "imports/dialogs/standin_dialog.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"

#include <algorithm>
#include <string.h>
#include <cstring>

namespace {

// The layout of the dialog in dialog units: a label column, a field column, buttons below. The
// columns and buttons are at least as wide as given here, and wider where their texts need it.
constexpr int kMargin = 7;
constexpr int kRowHeight = 14;
constexpr int kRowGap = 4;
constexpr int kTextHeight = 8;
constexpr int kTextTop = 2;   // a text's offset below the top of its row
constexpr int kLabelGap = 5;
constexpr int kMinimumLabelWidth = 40;
constexpr int kFieldWidth = 160;
constexpr int kButtonWidth = 50;
constexpr int kButtonGap = 6;
constexpr int kButtonRowGap = 4;
constexpr int kLongInfoHeight = 60;
constexpr int kDropDownHeight = 80;
// An information text longer than this, or of several lines, is shown in a scrolling box.
constexpr int kLongInfoLength = 60;

// A one-line text of 60 characters still counts as short and one of 61 as long. Layout and width
// measurement both rely on this test, so they agree on which texts get the scrolling box.
bool IsLongInfo(const CString& text)
{
    return text.GetLength() > kLongInfoLength || text.Find('\n') >= 0;
}

bool IsShortInfo(const CStandInDialog::Field& field)
{
    return field.kind == CStandInDialog::Kind::Info && !IsLongInfo(field.text);
}

platform::DialogItemTemplate LabelItem(const CString& key, int id, int x, int y, int width)
{
    return platform::dlg::LText(key.c_str(), id, x, y + kTextTop, width, kTextHeight);
}

// SS_NOPREFIX shows an "&" in the text as it is; without it the character would be taken as a
// mnemonic mark and vanish. Labels lack the style, so there it does mark a mnemonic.
platform::DialogItemTemplate InfoItem(const CString& text, int id, int x, int y, int width)
{
    return platform::dlg::LText(text.c_str(), id, x, y + kTextTop, width, kTextHeight, SS_NOPREFIX);
}

const CString& ShownLabel(const CStandInDialog::Field& field)
{
    return field.label.IsEmpty() ? field.key : field.label;
}

// Room for the longest label.
int LabelWidth(const std::vector<CStandInDialog::Field>& fields, const platform::DialogTemplate& form)
{
    int width = kMinimumLabelWidth;
    for (const auto& f : fields)
        width = std::max(width, platform::DialogUnitsForText(LabelItem(ShownLabel(f), IDC_STATIC, 0, 0, 0), form));
    return width;
}

// Room for the longest information text of one line.
int FieldWidth(const std::vector<CStandInDialog::Field>& fields, const platform::DialogTemplate& form)
{
    // Long information texts are left out because their box wraps and scrolls, so they must not
    // widen the column.
    int width = kFieldWidth;
    for (const auto& f : fields)
        if (IsShortInfo(f))
            width = std::max(width, platform::DialogUnitsForText(InfoItem(f.text, IDC_STATIC, 0, 0, 0), form));
    return width;
}

int ButtonWidth(const CString& text, const platform::DialogTemplate& form)
{
    return std::max(kButtonWidth, platform::DialogUnitsForText(platform::dlg::PushButton(text.c_str(), IDOK, 0, 0, 0, 0), form));
}

} // namespace

// Cuts the text to fit and terminates it in every case: "abcdef" into a capacity of 4 leaves "abc"
// and the terminator. A null buffer or zero capacity is left alone, which also keeps capacity - 1
// from wrapping around.
void CopyToBuffer(const CString& text, char* buffer, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    const std::size_t length = std::min<std::size_t>(text.GetLength(), capacity - 1);
    std::memcpy(buffer, text.c_str(), length);
    buffer[length] = '\0';
}

// Looks for the terminator only within the capacity, so a buffer filled to its last byte without
// one is read whole and no further.
CString TextOfBuffer(const char* buffer, std::size_t capacity)
{
    if (!buffer)
        return CString();
    const auto* end = static_cast<const char*>(std::memchr(buffer, '\0', capacity));
    return CString(buffer, static_cast<int>(end ? end - buffer : capacity));
}

CStandInDialog::CStandInDialog(const char* name, const char* title) : m_name(name), m_title(title) {}

CStandInDialog::~CStandInDialog()
{
    // The compiler may drop a plain memset of memory about to be freed, but not explicit_bzero.
    // Only fields added with AddSecret are masked.
    for (Field& f : m_fields)
        if (f.masked)
            ::explicit_bzero(f.text.str().data(), f.text.str().size());
}

void CStandInDialog::AddInfo(const char* key, const char* text)
{
    Field f;
    f.key = key;
    f.kind = Kind::Info;
    f.text = text;
    m_fields.push_back(std::move(f));
}

// The text is copied now, but the buffer pointer is kept for WriteBack, so the buffer must outlive
// Run. The capacity counts the terminator, and a negative maxLength sets no limit beyond it.
void CStandInDialog::AddText(const char* key, char* buffer, std::size_t capacity, int maxLength)
{
    Field f;
    f.key = key;
    f.kind = Kind::Text;
    f.buffer = buffer;
    f.capacity = capacity;
    f.maxLength = maxLength;
    f.text = TextOfBuffer(buffer, capacity);
    m_fields.push_back(std::move(f));
}

void CStandInDialog::AddSecret(const char* key, char* buffer, std::size_t capacity)
{
    AddText(key, buffer, capacity);
    m_fields.back().masked = true;
}

void CStandInDialog::AddChoice(const char* key, char* buffer, std::size_t capacity, const char* choices)
{
    // Starts as a text field to share the buffer handling, then changes kind. The choices are one
    // newline-separated text, split when the dialog opens.
    AddText(key, buffer, capacity);
    m_fields.back().kind = Kind::Choice;
    m_fields.back().choices = choices;
}

// With a null pointer the field starts at 0 and nothing is written back.
void CStandInDialog::AddNumber(const char* key, int* value)
{
    Field f;
    f.key = key;
    f.kind = Kind::Number;
    f.number = value;
    f.numberValue = value ? *value : 0;
    m_fields.push_back(std::move(f));
}

// Changes only what is shown; the field is still found by its key. A null or empty label brings
// the key back as the caption.
bool CStandInDialog::SetLabel(const char* key, const char* label)
{
    Field* f = Find(key);
    if (!f)
        return false;
    f->label = label ? label : "";
    return true;
}

// Order carries meaning: the first button becomes IDOK and the last of several IDCANCEL, so the
// refusing button belongs last.
void CStandInDialog::AddButton(const char* text, int answer)
{
    m_buttons.push_back({text, answer});
}

int CStandInDialog::Run(HWND owner)
{
    m_owner = owner;
    // The standard pair is added before MakeForm, which lays out whatever m_buttons holds.
    if (m_buttons.empty()) {
        AddButton("OK", 1);
        AddButton("Cancel", 0);
    }
    InitModalIndirect(MakeForm(), CWnd::FromHandle(owner));
    const auto answer = static_cast<int>(DoModal());
    // Runs for every answer, Cancel included. The last button does not read the controls, but a
    // Set call or an earlier failed exchange may have changed the fields, so a caller who needs
    // the old text after a cancel must pass a copy.
    WriteBack();
    return answer;
}

// Stacks one row per field and then the buttons. With one text field and a short label, the field
// starts at 7 + 40 + 5 = 52 and the fields need 52 + 160 + 7 = 219 units across. The next row
// would start at 7 + 14 + 4 = 25, so the buttons sit at 29.
platform::DialogTemplate CStandInDialog::MakeForm() const
{
    using namespace platform::dlg;
    platform::DialogTemplate form;
    form.caption = m_title;
    form.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const int labelWidth = LabelWidth(m_fields, form);
    const int fieldLeft = kMargin + labelWidth + kLabelGap;
    const int fieldWidth = FieldWidth(m_fields, form);
    int y = kMargin;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        // FieldId, OnInitDialog and DoDataExchange compute the same id from the same index; a
        // change here must be made there too.
        const int id = kFirstFieldId + static_cast<int>(i);
        form.items.push_back(LabelItem(ShownLabel(f), IDC_STATIC, kMargin, y, labelWidth));
        int height = kRowHeight;
        switch (f.kind) {
        case Kind::Info:
            if (IsLongInfo(f.text)) {
                height = kLongInfoHeight;
                form.items.push_back(EditText(id, fieldLeft, y, fieldWidth, height,
                                              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL));
                // The text goes into the template itself because DoDataExchange skips information
                // fields.
                form.items.back().text = f.text;
            } else {
                form.items.push_back(InfoItem(f.text, id, fieldLeft, y, fieldWidth));
            }
            break;
        case Kind::Text:
        case Kind::Number:
            form.items.push_back(EditText(id, fieldLeft, y, fieldWidth, height,
                                          ES_AUTOHSCROLL | (f.masked ? ES_PASSWORD : 0)));
            break;
        case Kind::Choice:
            // A combo box's height includes its dropped list, so it gets kDropDownHeight while the
            // row still advances by kRowHeight.
            form.items.push_back(
                ComboBox(id, fieldLeft, y, fieldWidth, kDropDownHeight, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL));
            break;
        }
        y += height + kRowGap;
    }
    AddButtonRow(form, y + kButtonRowGap, fieldLeft + fieldWidth + kMargin);
    return form;
}

// Widens the form when the buttons need more room than the fields. Two buttons of 50 take 106 with
// their gap and 120 with margins, so a form of 219 stays as it is and they start at 219 - 7 - 106
// = 106.
void CStandInDialog::AddButtonRow(platform::DialogTemplate& form, int top, int fieldsWidth) const
{
    const int count = static_cast<int>(m_buttons.size());
    std::vector<int> widths;
    int rowWidth = (count - 1) * kButtonGap;
    for (const Button& button : m_buttons) {
        widths.push_back(ButtonWidth(button.text, form));
        rowWidth += widths.back();
    }
    form.cx = std::max(fieldsWidth, 2 * kMargin + rowWidth);
    form.cy = top + kRowHeight + kMargin;
    // Right-aligned under the fields.
    int x = form.cx - kMargin - rowWidth;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const char* text = m_buttons[index].text.c_str();
        const int id = ButtonIdAt(i);
        form.items.push_back(i == DefaultButtonIndex() ? platform::dlg::DefPushButton(text, id, x, top, widths[index], kRowHeight)
                                    : platform::dlg::PushButton(text, id, x, top, widths[index], kRowHeight));
        x += widths[index] + kButtonGap;
    }
}

// Answers -1 for an unknown key. When two fields share a key, the first is found, here and in
// Find.
int CStandInDialog::FieldId(const char* key) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].key == key)
            return kFirstFieldId + static_cast<int>(i);
    return -1;
}

int CStandInDialog::ButtonId(const char* text) const
{
    const int count = static_cast<int>(m_buttons.size());
    for (int i = 0; i < count; ++i)
        if (m_buttons[static_cast<std::size_t>(i)].text == text)
            return ButtonIdAt(i);
    return -1;
}

// Falls back to the first button when no default answer is set or no button carries it.
int CStandInDialog::DefaultButtonIndex() const
{
    for (std::size_t i = 0; m_defaultAnswer && i < m_buttons.size(); ++i)
        if (m_buttons[i].answer == *m_defaultAnswer)
            return static_cast<int>(i);
    return 0;
}

// Three buttons get IDOK, kFirstButtonId + 1 and IDCANCEL; a single button gets IDOK. The standard
// ids at both ends bring Enter, Escape and the close box to OnOK and OnCancel.
int CStandInDialog::ButtonIdAt(int index) const
{
    const int count = static_cast<int>(m_buttons.size());
    return index == 0 ? IDOK : (index + 1 == count ? IDCANCEL : kFirstButtonId + index);
}

BOOL CStandInDialog::OnInitDialog()
{
    // The lists are filled before the base OnInitDialog, which loads the fields into the controls,
    // so that a choice's text can be matched against its entries.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        const int id = kFirstFieldId + static_cast<int>(i);
        if (f.kind == Kind::Choice) {
            auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
            CString rest = f.choices;
            // Takes one line off the front per round until nothing is left. Blank lines add no
            // entry, so "a\n\nb" offers two.
            while (!rest.IsEmpty()) {
                const int end = rest.Find('\n');
                const CString choice = end < 0 ? rest : rest.Left(end);
                rest = end < 0 ? CString() : rest.Mid(end + 1);
                if (!choice.IsEmpty() && combo)
                    combo->AddString(choice.c_str());
            }
        }
    }
    const BOOL focusSet = CDialog::OnInitDialog();
    const int defaultId = ButtonIdAt(DefaultButtonIndex());
    SetDefID(static_cast<UINT>(defaultId));
    // With something to type, the focus starts in the first field that takes it: information
    // before it, such as a prompt of several lines, is there to be read, and what the user types
    // at once belongs in the field. With nothing to type, the focus starts on the default button:
    // a focused button is the one Enter presses.
    const auto input = std::find_if(m_fields.begin(), m_fields.end(), [](const Field& f) { return f.kind != Kind::Info; });
    const int focusId = input != m_fields.end() ? kFirstFieldId + static_cast<int>(input - m_fields.begin()) : defaultId;
    if (CWnd* control = GetDlgItem(focusId)) {
        GotoDlgCtrl(control);
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to its own first control.
        return FALSE;
    }
    return focusSet;
}

// Leaves room for the terminator and takes the smaller limit: a capacity of 10 gives 9, or 4 with
// a maxLength of 4. A capacity of 0 would give -1, so the result is held at 0 or above.
int CStandInDialog::LimitOf(const Field& f) const
{
    int limit = static_cast<int>(f.capacity) - 1;
    if (f.maxLength >= 0)
        limit = std::min(limit, f.maxLength);
    return std::max(limit, 0);
}

// Serves both directions: it loads the controls when the dialog opens and reads them on
// UpdateData(TRUE). The length check comes after the transfer so that it sees the new text.
void CStandInDialog::DoDataExchange(CDataExchange* pDX)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        const int id = kFirstFieldId + static_cast<int>(i);
        switch (f.kind) {
        case Kind::Text:
            DDX_Text(pDX, id, f.text);
            DDV_MaxChars(pDX, f.text, LimitOf(f));
            break;
        case Kind::Choice:
            DDX_CBStringExact(pDX, id, f.text);
            DDV_MaxChars(pDX, f.text, LimitOf(f));
            break;
        case Kind::Number:
            DDX_Text(pDX, id, f.numberValue);
            break;
        case Kind::Info:
            break;
        }
    }
}

// When the entries are wanted but the exchange fails, the dialog stays open for correction.
// Otherwise the button's own answer, not its control id, becomes DoModal's result.
void CStandInDialog::EndWithButton(std::size_t index, bool takeEntries)
{
    if (takeEntries && !UpdateData(TRUE))
        return;
    EndDialog(m_buttons[index].answer);
}

void CStandInDialog::OnOK()
{
    EndWithButton(0, true);
}

// Ends with the last button's answer without reading the controls, so an invalid entry cannot hold
// the dialog open. With a single button that is the same answer OnOK gives.
void CStandInDialog::OnCancel()
{
    EndWithButton(m_buttons.size() - 1, false);
}

BOOL CStandInDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int index = id - kFirstButtonId;
    // Handles only the buttons between the first and the last, which arrive under the standard ids
    // through the base class. With three buttons, only index 1 passes.
    if (index > 0 && index + 1 < static_cast<int>(m_buttons.size()) && HIWORD(wParam) == BN_CLICKED) {
        EndWithButton(static_cast<std::size_t>(index), true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CStandInDialog::WriteBack()
{
    for (const Field& f : m_fields) {
        if (f.kind == Kind::Text || f.kind == Kind::Choice)
            CopyToBuffer(f.text, f.buffer, f.capacity);
        else if (f.kind == Kind::Number && f.number)
            *f.number = f.numberValue;
    }
}

// The pointer leads into m_fields, so it must not be kept across a call that adds a field.
CStandInDialog::Field* CStandInDialog::Find(const char* key)
{
    for (Field& f : m_fields)
        if (f.key == key)
            return &f;
    return nullptr;
}

const CStandInDialog::Field* CStandInDialog::Find(const char* key) const
{
    // The cast lets both versions share one search, which changes nothing in the object.
    return const_cast<CStandInDialog*>(this)->Find(key);
}

bool CStandInDialog::Has(const char* key) const
{
    return Find(key) != nullptr;
}

// Gives the stored text, which lags behind what the user is typing until the next
// UpdateData(TRUE). A number field's value is kept apart and comes from GetNumber.
CString CStandInDialog::Get(const char* key) const
{
    const Field* f = Find(key);
    return f ? f->text : CString();
}

bool CStandInDialog::Set(const char* key, const CString& text)
{
    Field* f = Find(key);
    if (!f || (f->kind != Kind::Text && f->kind != Kind::Choice))
        return false;
    // Cuts to the same limit the exchange enforces, so a text set here passes its length check
    // later.
    f->text = text.Left(LimitOf(*f));
    // An open dialog needs its control updated as well, or the next read would bring back the old
    // text. Before Run there is no window, and opening the dialog loads the stored value.
    if (m_hWnd)
        SetDlgItemText(FieldId(key), f->text.c_str());
    return true;
}

// An unknown key also gives 0, so a caller who must tell it from a stored 0 has to ask Has.
int CStandInDialog::GetNumber(const char* key) const
{
    const Field* f = Find(key);
    return f ? f->numberValue : 0;
}

// Refuses fields of other kinds, and like Set it updates the control only while the window exists.
bool CStandInDialog::SetNumber(const char* key, int value)
{
    Field* f = Find(key);
    if (!f || f->kind != Kind::Number)
        return false;
    f->numberValue = value;
    if (m_hWnd)
        SetDlgItemInt(FieldId(key), static_cast<UINT>(value));
    return true;
}
