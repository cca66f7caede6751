/*
 * Picks the starting type, size and unit of a new main area from the project's unit system and
 * lets the user change them in the area dialog.
 */
#include "controller/projfile_areadefaults.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/shared_value/zovlib_v.h"

namespace {

constexpr const char* kDefaultAreaType = "GRADE";
constexpr int kAddMode = 1;

struct AreaDefaults
{
    const char* length;
    const char* width;
    const char* height;
    const char* unit;
};
constexpr AreaDefaults kMetricDefaults{"15", "15", "4.5", "M"};
constexpr AreaDefaults kInchPoundDefaults{"50", "50", "15", "FEET"};

} // namespace

int projfile_main_area_defaults(CString& name, CString& type, CString& length, CString& width, CString& height,
                                const char* lengthUnit)
{
    // The case of the answer doesn't matter; whatever is not "metric" gets the inch-pound
    // defaults.
    const bool metric = CString(zovlib_v_get_fss_uom()).CompareNoCase("metric") == 0;
    const AreaDefaults& defaults = metric ? kMetricDefaults : kInchPoundDefaults;
    CString areaName;
    type = kDefaultAreaType;
    length = defaults.length;
    width = defaults.width;
    height = defaults.height;
    const char* unit = lengthUnit && *lengthUnit ? lengthUnit : defaults.unit;
    const int answer = dlgbridge_area_info(areaName, type, length, width, height, unit, kAddMode);
    // The name is written only on a positive answer, whereas the caller's type and dimensions were
    // already overwritten before the dialog opened.
    if (answer > 0)
        name = areaName;
    return answer;
}
