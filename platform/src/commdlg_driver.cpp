// The fields of a common dialog as a script fills them.
#include "platform/src/commdlg_qt.h"

#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace platform {

// m_initial is copied from the member m_fields, not from the parameter, which has been moved from
// by then. This depends on m_fields being declared before m_initial in the class.
FieldDialogDriver::FieldDialogDriver(CString caption, std::vector<Field> fields, Accept accept)
    : m_caption(std::move(caption)), m_fields(std::move(fields)), m_initial(m_fields), m_accept(std::move(accept))
{
}

// The result starts as IDCANCEL, so only an accepted OK can make it anything else. The fields are
// not reset and keep the values they have.
bool FieldDialogDriver::Open()
{
    m_open = true;
    m_result = IDCANCEL;
    return true;
}

FieldDialogDriver::Field* FieldDialogDriver::FindField(int id)
{
    for (Field& field : m_fields)
        if (field.id == id)
            return &field;
    return nullptr;
}

const FieldDialogDriver::Field* FieldDialogDriver::Find(int id) const
{
    // FindField changes nothing, so one search serves both forms, and the pointer handed out is
    // const again.
    return const_cast<FieldDialogDriver*>(this)->FindField(id);
}

CString FieldDialogDriver::Text(int id) const
{
    const Field* field = Find(id);
    return field ? field->text : CString();
}

int FieldDialogDriver::Selection(int id) const
{
    const Field* field = Find(id);
    // Returns -1 both for an unknown id and for a field with no item selected.
    return field ? field->selection : -1;
}

int FieldDialogDriver::Check(int id) const
{
    const Field* field = Find(id);
    return field ? field->check : -1;
}

// Compares text and check state with the copy taken in the constructor. Selection is not compared,
// but choosing an item also sets the text, so it shows up there. An unknown id counts as
// unchanged.
bool FieldDialogDriver::Changed(int id) const
{
    const Field* now = Find(id);
    for (const Field& before : m_initial)
        if (before.id == id)
            return now && (now->text != before.text || now->check != before.check);
    return false;
}

bool FieldDialogDriver::SetText(int id, const CString& text)
{
    Field* field = FindField(id);
    if (!m_open || !field || field->windowClass == "Button")
        return false;
    field->text = text;
    // Keeps the selection in step with the text, ignoring case: with items "*.txt" and "*.log",
    // the text "*.LOG" selects 1 and keeps its capitals. Text that matches no item leaves -1, and
    // among equal items the last one wins.
    field->selection = -1;
    for (std::size_t i = 0; i < field->items.size(); ++i)
        if (field->items[i].CompareNoCase(text.c_str()) == 0)
            field->selection = static_cast<int>(i);
    return true;
}

bool FieldDialogDriver::SetCheck(int id, int check)
{
    Field* field = FindField(id);
    // A negative check marks a field that has no check state, which is MakeField's default.
    if (!m_open || !field || field->check < 0)
        return false;
    field->check = check;
    return true;
}

bool FieldDialogDriver::Select(int id, int index)
{
    Field* field = FindField(id);
    if (!m_open || !field || index < 0 || index >= static_cast<int>(field->items.size()))
        return false;
    field->selection = index;
    field->text = field->items[static_cast<std::size_t>(index)];
    return true;
}

// The result tells whether the click reached a button, not whether the dialog closed: an OK that
// m_accept refuses still returns true. Callers look at IsOpen and Result for the outcome. With an
// empty m_accept, OK leaves the dialog open.
bool FieldDialogDriver::Click(int id)
{
    if (!m_open)
        return false;
    if (id == IDCANCEL_FIELD) {
        m_result = IDCANCEL;
        m_open = false;
        return true;
    }
    if (id != IDOK_FIELD)
        return false;
    // The dialog's own check decides; a refused choice leaves the dialog open.
    if (m_accept && m_accept(*this)) {
        m_result = IDOK;
        m_open = false;
    }
    return true;
}

DialogSnapshot FieldDialogDriver::Snapshot() const
{
    DialogSnapshot shot;
    shot.caption = m_caption;
    for (const Field& field : m_fields) {
        ControlSnapshot control;
        control.id = field.id;
        control.windowClass = field.windowClass;
        control.text = field.text;
        control.check = field.check;
        control.items = field.items;
        control.selection = field.selection;
        shot.controls.push_back(std::move(control));
    }
    // The two buttons are not in m_fields. They are added here, after the fields, so that a script
    // sees the ids that Click accepts.
    for (const auto& [id, text] : {std::pair{IDOK_FIELD, "OK"}, std::pair{IDCANCEL_FIELD, "Cancel"}}) {
        ControlSnapshot button;
        button.id = id;
        button.windowClass = "Button";
        button.text = text;
        shot.controls.push_back(std::move(button));
    }
    return shot;
}

// Without a double quote the whole text, trimmed, is one name, so a name may contain spaces
// unquoted. With quotes, "a.txt" "b c.txt" gives a.txt and b c.txt; whatever stands outside the
// quotes is dropped, as are empty pairs and a last quote without a partner.
std::vector<CString> SplitFileNames(const CString& text)
{
    std::vector<CString> names;
    const std::string& all = text.str();
    if (all.find('"') == std::string::npos) {
        CString single = text;
        single.Trim();
        if (!single.IsEmpty())
            names.push_back(single);
        return names;
    }
    std::size_t at = 0;
    while ((at = all.find('"', at)) != std::string::npos) {
        const std::size_t end = all.find('"', at + 1);
        if (end == std::string::npos)
            break;
        if (end > at + 1)
            names.emplace_back(all.substr(at + 1, end - at - 1));
        // Steps past the closing quote, which would otherwise be taken for the next opening one.
        at = end + 1;
    }
    return names;
}

HWND CommonDialogOwner(CWnd* parent)
{
    CWnd* owner = parent ? parent : AfxGetMainWnd();
    return owner ? owner->m_hWnd : nullptr;
}

INT_PTR RunCommonDialog(CObject& dialog, const CString& name, DialogDriver& driver, const std::function<INT_PTR()>& show)
{
    // The request only points at the dialog and the driver, so both must live until RunModal
    // returns.
    ModalRequest request;
    request.dialogName = name;
    request.dialog = &dialog;
    request.driver = &driver;
    return RunModal(request, show);
}

} // namespace platform
