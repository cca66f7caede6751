#include "palettes/deletepddlg.h"

#include "palettes/dialogform.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

INT_PTR ShowConfirmation()
{
    QDialog dialog;
    dialog.setWindowTitle("Delete Main/Line/Unit/Link");
    dialog.setFixedSize(DialogUnitsToPixelsX(172), DialogUnitsToPixelsY(66));
    PlaceInDialogUnits(new QLabel("Are you sure you want to delete this item?", &dialog), {7, 7, 158, 10});
    QPushButton* yes = AddEndingButton(&dialog, "Yes", {27, 32, 50, 14}, /*accepts=*/true, /*isDefault=*/true);
    AddEndingButton(&dialog, "No", {92, 32, 50, 14}, /*accepts=*/false, /*isDefault=*/false);
    yes->setFocus();
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace

CDeletePDDlg::CDeletePDDlg(CWnd* pParent) : m_parent(pParent) {}

INT_PTR CDeletePDDlg::DoModal()
{
    platform::ModalRequest request;
    request.dialogId = IDD;
    request.dialogName = "CDeletePDDlg";
    request.dialog = this;
    return platform::RunModal(request, ShowConfirmation);
}
