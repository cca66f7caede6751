#include "project/projfile_names.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/units/units.h"
#include "platform/msgbox.h"

#include <cstdlib>

namespace {

struct NumberedKind
{
    const char* prefix;
    const char* fallback;   // the project's own file when the item is no import's
};

// The sizing fallback is "PROJ", not "SIZE": names fold case, so it is the project's own "proj".
constexpr NumberedKind kProjectKind{"PROJ", "proj"};
constexpr NumberedKind kItemReportKind{"RGEN", "REP_GEN"};
constexpr NumberedKind kSizingKind{"SIZE", "PROJ"};

const CString& NumberedName(const NumberedKind& kind, long importNumber, CString& name)
{
    if (importNumber <= 0)
        name = kind.fallback;
    else
        name.Format("%s%04ld", kind.prefix, importNumber);
    return name;
}

// The import number listed for the source: leading digits read as a decimal number, 0 when the
// source is not listed or its number is empty.
long ListedImportNumber(const char* source)
{
    CStrList* names = nullptr;
    CStrList* numbers = nullptr;
    zovlib_v_get_import_files_list2(&names, &numbers);
    CString number;
    if (!source || !list2_get_slot_value(names, numbers, source, number) || number.IsEmpty())
        return 0;
    return std::strtol(number, nullptr, 10);
}

int NumberedNameOfSource(const NumberedKind& kind, const char* source, CString& name)
{
    const long number = ListedImportNumber(source);
    NumberedName(kind, number, name);
    return number > 0 ? 1 : 0;
}

} // namespace

const CString& projfile_proj_file_name(int importNumber, CString& name)
{
    return NumberedName(kProjectKind, importNumber, name);
}

const CString& projfile_rgen_file_name(int importNumber, CString& name)
{
    return NumberedName(kItemReportKind, importNumber, name);
}

const CString& projfile_size_file_name(int importNumber, CString& name)
{
    return NumberedName(kSizingKind, importNumber, name);
}

int projfile_numbered_proj_name(const char* source, CString& name)
{
    return NumberedNameOfSource(kProjectKind, source, name);
}

int projfile_numbered_rgen_name(const char* source, CString& name)
{
    return NumberedNameOfSource(kItemReportKind, source, name);
}

int projfile_numbered_size_name(const char* source, CString& name)
{
    return NumberedNameOfSource(kSizingKind, source, name);
}

int projfile_create_item_report_file(int importNumber)
{
    // Without an import the name would be the project's own "REP_GEN", which creating would empty.
    if (importNumber <= 0)
        return 0;
    CString file;
    projfile_rgen_file_name(importNumber, file);
    const int status = _vl_af3_11(file);
    if (status != OBJF_OK) {
        CString text;
        text.Format("Item Reports Data file for import cannot be created: %d", status);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    ob_display_rect2(file);
    // The creation holds the file open for writing; write it back and let it go.
    _vl_ld_34(file);
    return 1;
}

int projfile_units_code(const char* unitsName, CString& code)
{
    if (!unitsName || !*unitsName) {
        code.Empty();
        return 0;
    }
    code = CString(unitsName).CompareNoCase("Metric") == 0 ? "met" : "ip";
    return 1;
}

int projfile_compare_nocase(const char* a, const char* b)
{
    return CString(a).CompareNoCase(b ? b : "");
}
