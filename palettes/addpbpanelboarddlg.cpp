#include "palettes/addpbpanelboarddlg.h"

#include "palettes/dialogform.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

CAddPBpanelboardDLG::CAddPBpanelboardDLG(CWnd* pParent) : m_parent(pParent) {}

CString CAddPBpanelboardDLG::GetDlgItemText(int id) const
{
    return id == IDC_NAME ? m_editText : CString();
}

void CAddPBpanelboardDLG::SetDlgItemText(int id, const char* text)
{
    if (id == IDC_NAME)
        m_editText = text;
}

INT_PTR CAddPBpanelboardDLG::DoModal()
{
    platform::ModalRequest request;
    request.dialogId = IDD;
    request.dialogName = "CAddPBpanelboardDLG";
    request.dialog = this;
    m_editText = m_name;  // data exchange into the controls when the dialog opens
    for (;;) {
        const INT_PTR result = platform::RunModal(request, [this] { return ShowOnScreen(); });
        if (result != IDOK)
            return result;
        if (m_editText.GetLength() <= kMaxNameLength) {
            m_name = m_editText;
            return IDOK;
        }
        CString message;
        message.Format("Please enter no more than %d characters.", kMaxNameLength);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
}

INT_PTR CAddPBpanelboardDLG::ShowOnScreen()
{
    QDialog dialog;
    dialog.setWindowTitle("Add Lighting PanelBoard");
    dialog.setFixedSize(DialogUnitsToPixelsX(225), DialogUnitsToPixelsY(60));
    PlaceInDialogUnits(new QLabel("Please enter the name of Lighting PanelBoard:", &dialog), {7, 15, 147, 8});
    auto* edit = PlaceInDialogUnits(new QLineEdit(QString::fromStdString(m_editText.str()), &dialog), {7, 26, 140, 14});
    edit->setObjectName(QString::number(IDC_NAME));
    edit->setMaxLength(kMaxNameLength);
    AddEndingButton(&dialog, "OK", {168, 7, 50, 14}, /*accepts=*/true, /*isDefault=*/true);
    AddEndingButton(&dialog, "Cancel", {168, 24, 50, 14}, /*accepts=*/false, /*isDefault=*/false);
    edit->setFocus();
    const int result = dialog.exec();
    if (result == QDialog::Accepted)
        m_editText = edit->text().toStdString();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}
