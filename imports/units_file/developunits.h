// The units-of-measure editor of the units-file library: the units set of a simulator's values
// and its unit definitions, edited in a dialog and written into the file on OK.
#pragma once

#include "platform/dialog.h"
#include "platform/wintypes.h"

class CUnitsEditDlg : public CDialog
{
    DECLARE_DYNAMIC(CUnitsEditDlg)
public:
    enum { IDD = 29472 };
    enum Control
    {
        kUnitType = 1001,
        kDefinitions = 1002,
    };

    CUnitsEditDlg(const char* title, CString& unitType, CString& definitions, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The texts as the dialog leaves them; a scripted answer may set them.
    CString& UnitType() { return m_unitType; }
    CString& Definitions() { return m_definitions; }

private:
    CString m_title;
    CString& m_unitType;
    CString& m_definitions;
};

// Edits the units-of-measure file (a bare name is in the current folder) under the title;
// nonzero when the user confirmed and the file was written, 0 (the file untouched) otherwise.
int DevelopUnits(HWND owner, unsigned userInstance, const char* unitsLibrary, const char* file,
                 const char* processFile, const char* title);
