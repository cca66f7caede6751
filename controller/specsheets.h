// The spec sheets and spreadsheets of components: the component edit pending in an open spec
// sheet, the spreadsheet kind last shown and the templates the user changed.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

struct SpecSheets
{
    // The component edit pending in an open spec sheet.
    CString pendingSpecComponent;
    CString pendingSpecSource;
    CString pendingSpecArea;
    int spreadsheetKind = 0;
    // The spreadsheet templates the user changed, applied when their windows open.
    CStrList templateRefreshList;
};
