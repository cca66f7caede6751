/*
 * Shows a slot form's fields in a dialog and, on OK, closes it only once the form accepts the
 * texts on show.
 */
#include "imports/project_model_editor/slotdialog.h"

#include "platform/msgbox.h"

#include <string>
#include <vector>

CvlSlotDialog::CvlSlotDialog(const char* name, const char* title, CvlSlotForm& form)
    : CStandInDialog(name, title), m_form(form)
{
    m_form.AddTo(*this);
}

void CvlSlotDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    std::vector<std::string> shown;
    // A read-only field contributes its original, which keeps the texts index-aligned with the
    // form's fields, as CheckShown needs.
    for (const CvlSlotForm::Field& field : m_form.Fields())
        shown.push_back(field.editable ? Get(field.key.c_str()).str() : field.original);
    std::string failure;
    if (!m_form.CheckShown(shown, failure)) {
        AfxMessageBox(failure.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CStandInDialog::OnOK();
}
