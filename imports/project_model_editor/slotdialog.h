// The generic slot editor: a form's fields in the stand-in dialog, whose OK refuses a value the
// form does not accept (a material the cost tables do not know), naming the valid ones, and
// keeps the dialog open for the user to mend it.
#pragma once

#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model_editor/slotform.h"

class CvlSlotDialog : public CStandInDialog
{
public:
    // The form's fields are added to the dialog; the form must outlive it.
    CvlSlotDialog(const char* name, const char* title, CvlSlotForm& form);

protected:
    void OnOK() override;

private:
    CvlSlotForm& m_form;
};
