/*
 * Creates the dialog from its template, lets data exchange tie m_progress to the bar control, and
 * frees the object as its window goes.
 */
#include "exchange/progressbar.h"

#include "resources/dialogs.h"

IMPLEMENT_DYNAMIC(CProgressBar, CDialog)

CProgressBar::CProgressBar(CWnd* parent) : CDialog(resources::IDD_PID_PROGRESS, parent), m_parent(parent) {}

BOOL CProgressBar::Open()
{
    return Create(resources::IDD_PID_PROGRESS, m_parent);
}

void CProgressBar::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, resources::IDC_PID_PROGRESS_BAR, m_progress);
}

void CProgressBar::PostNcDestroy()
{
    // Nothing may touch a member after this line.
    delete this;
}
