/*
 * Shows an object's slots as dialog entries and writes them back. The form remembers each value as
 * it was read and the dialog holds what is shown; comparing the two by position tells what the
 * user changed. Refresh rereads the object and carries unsaved typing over, while WriteShown
 * copies the shown values into the form, applies them to the object and then commits it.
 */
#include "imports/project_model_editor/objectformwnd.h"

#include "imports/base_object/object.h"
#include "imports/object_file/object_file.h"

IMPLEMENT_DYNAMIC(CvlObjectFormWindow, CvlSpecsEditorDialog)

namespace {
constexpr const char* kFormValueRefusedText = "A value was not accepted.";
} // namespace

// The base is initialised first, so the object's name and the form's entries are read before
// either is moved into its member.
CvlObjectFormWindow::CvlObjectFormWindow(UINT templateId, std::unique_ptr<CvlObject> object,
                                         std::shared_ptr<const CvlObject> opener, CvlSlotForm form, CWnd* owner)
    : CvlSpecsEditorDialog(templateId, object->ObjectName(), EntriesOf(form), owner), m_parent(std::move(opener)),
      m_object(std::move(object)), m_form(std::move(form))
{
}

CvlSlotForm CvlObjectFormWindow::FormOf(CvlObject& object)
{
    CvlSlotForm form;
    form.AddObject(object);
    return form;
}

// Gives one entry per field in field order; callers rely on this to match entries and fields by
// index.
std::vector<CvlSpecsEditorDialog::Entry> CvlObjectFormWindow::EntriesOf(const CvlSlotForm& form)
{
    std::vector<Entry> entries;
    entries.reserve(form.Fields().size());
    for (const CvlSlotForm::Field& field : form.Fields()) {
        Entry entry;
        entry.name = field.slot.c_str();
        entry.unit = field.unit.c_str();
        entry.value = field.edited.c_str();
        entry.editable = field.editable;
        // The list names the value by what it means; its unit shows beside the value box.
        entry.label = field.title.c_str();
        for (const std::string& choice : field.choices)
            entry.choices.emplace_back(choice.c_str());
        entries.push_back(std::move(entry));
    }
    return entries;
}

void CvlObjectFormWindow::Refresh()
{
    CvlSlotForm fresh = FormOf(*m_object);
    const std::vector<Entry>& shown = Entries();
    std::vector<Entry> entries = EntriesOf(fresh);
    // A value the user changed and has not saved keeps what was typed.
    for (std::size_t i = 0; i < shown.size() && i < m_form.Fields().size(); ++i) {
        if (shown[i].value.str() == m_form.Fields()[i].original)
            continue;
        // Matched by name, since the reread form may list other fields. With "5" read, "7" typed
        // and the object now at "6", "7" stays shown and still counts as changed against "6".
        // Typing is dropped if the field is gone or has become read-only.
        for (Entry& entry : entries)
            if (entry.name == shown[i].name && entry.editable)
                entry.value = shown[i].value;
    }
    // Replaced only after the loop, which still needs the old originals.
    m_form = std::move(fresh);
    ReplaceEntries(std::move(entries));
}

bool CvlObjectFormWindow::IsModified() const
{
    const std::vector<Entry>& shown = Entries();
    for (std::size_t i = 0; i < shown.size() && i < m_form.Fields().size(); ++i)
        if (shown[i].value.str() != m_form.Fields()[i].original)
            return true;
    return false;
}

int CvlObjectFormWindow::WriteShown(CString& failure)
{
    const std::vector<Entry>& shown = Entries();
    for (std::size_t i = 0; i < shown.size() && i < m_form.Fields().size(); ++i)
        m_form.SetEdited(i, shown[i].value.str());
    bool written = false;
    m_form.Apply(written);
    if (!written) {
        // The general text serves when the form gives no reason of its own.
        failure = m_form.Failure().empty() ? kFormValueRefusedText : m_form.Failure().c_str();
        return 0;
    }
    if (!m_object->Commit()) {
        // The object files keep the changes loaded, so a later save can still write them.
        failure = l_obj_write_failure().c_str();
        return 0;
    }
    return 1;
}
