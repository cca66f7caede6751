// The control classes that a template's window class names.
#include "platform/src/dialog_qt.h"

#include "platform/commctrls.h"
#include "platform/controls.h"
#include "platform/listctrl.h"
#include "platform/treectrl.h"

#include <functional>

namespace platform {

std::unique_ptr<CWnd> MakeTemplateControl(const CString& windowClass)
{
    struct Maker
    {
        const char* windowClass;
        std::unique_ptr<CWnd> (*make)();
    };
    static const Maker kMakers[] = {
        {"Button", [] { return std::unique_ptr<CWnd>(new CButton); }},
        {"Edit", [] { return std::unique_ptr<CWnd>(new CEdit); }},
        {"Static", [] { return std::unique_ptr<CWnd>(new CStatic); }},
        {"ListBox", [] { return std::unique_ptr<CWnd>(new CListBox); }},
        {"ComboBox", [] { return std::unique_ptr<CWnd>(new CComboBox); }},
        {"SysTreeView32", [] { return std::unique_ptr<CWnd>(new CTreeCtrl); }},
        {"SysListView32", [] { return std::unique_ptr<CWnd>(new CListCtrl); }},
        {"msctls_updown32", [] { return std::unique_ptr<CWnd>(new CSpinButtonCtrl); }},
        {"SysTabControl32", [] { return std::unique_ptr<CWnd>(new CTabCtrl); }},
        {"msctls_progress32", [] { return std::unique_ptr<CWnd>(new CProgressCtrl); }},
        {"msctls_trackbar32", [] { return std::unique_ptr<CWnd>(new CSliderCtrl); }},
        {"SysDateTimePick32", [] { return std::unique_ptr<CWnd>(new CDateTimeCtrl); }},
    };
    for (const Maker& maker : kMakers)
        if (windowClass.CompareNoCase(maker.windowClass) == 0)
            return maker.make();
    return std::make_unique<CWnd>();
}

} // namespace platform
