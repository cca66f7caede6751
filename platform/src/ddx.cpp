// Dialog data exchange: values between a dialog's members and its controls, and their checks.
// A failed check shows the framework's message, marks the exchange failed (the rest of the pass
// does nothing) and puts the focus on the control that failed.
#include "platform/dialog.h"

#include "platform/src/controls_qt.h"
#include "platform/textrules.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

CString MessageText(UINT id, const char* fallback)
{
    CString text;
    if (!AfxLoadString(id, text) || text.IsEmpty())
        text = fallback;
    return text;
}

// The text of a message with %1 and %2 put in.
CString Message(UINT id, const char* fallback, const CString& first = CString(), const CString& second = CString())
{
    CString text = MessageText(id, fallback);
    text.Replace("%1", first.c_str());
    text.Replace("%2", second.c_str());
    return text;
}

void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString ControlText(CDataExchange* pDX, int nIDC)
{
    CString text;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, text);
    return text;
}

// A whole number with optional blanks around it, within [low, high].
bool ParseInteger(const CString& text, long long low, long long high, long long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || !platform::IsBlank(end, platform::kLineBlanks))
        return false;
    return value >= low && value <= high;
}

bool ParseUnsigned(const CString& text, unsigned long long high, unsigned long long& value)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty() || trimmed[0] == '-')
        return false;
    const char* begin = trimmed.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(begin, &end, 10);
    return end != begin && errno != ERANGE && platform::IsBlank(end, platform::kLineBlanks) && value <= high;
}

bool ParseReal(const CString& text, double& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    return end != begin && platform::IsBlank(end, platform::kLineBlanks) && std::isfinite(value);
}

template <typename Integer>
void ExchangeSigned(CDataExchange* pDX, int nIDC, Integer& value)
{
    if (pDX->Failed() || !pDX->PrepareEditCtrl(nIDC))
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, FormatString("%lld", static_cast<long long>(value)).c_str());
        return;
    }
    long long parsed = 0;
    if (!ParseInteger(ControlText(pDX, nIDC), std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(),
                      parsed)) {
        FailWith(pDX, Message(AFX_IDP_PARSE_INT, "Please enter an integer."));
        return;
    }
    value = static_cast<Integer>(parsed);
}

template <typename Integer>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, Integer& value)
{
    if (pDX->Failed() || !pDX->PrepareEditCtrl(nIDC))
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, FormatString("%llu", static_cast<unsigned long long>(value)).c_str());
        return;
    }
    unsigned long long parsed = 0;
    if (!ParseUnsigned(ControlText(pDX, nIDC), std::numeric_limits<Integer>::max(), parsed)) {
        FailWith(pDX, Message(AFX_IDP_PARSE_UINT, "Please enter a positive integer."));
        return;
    }
    value = static_cast<Integer>(parsed);
}

template <typename Real>
void ExchangeReal(CDataExchange* pDX, int nIDC, Real& value, int digits)
{
    if (pDX->Failed() || !pDX->PrepareEditCtrl(nIDC))
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, FormatString("%.*g", digits, static_cast<double>(value)).c_str());
        return;
    }
    double parsed = 0;
    if (!ParseReal(ControlText(pDX, nIDC), parsed) ||
        std::fabs(parsed) > static_cast<double>(std::numeric_limits<Real>::max())) {
        FailWith(pDX, Message(AFX_IDP_PARSE_REAL, "Please enter a number."));
        return;
    }
    value = static_cast<Real>(parsed);
}

template <typename Number>
void CheckRange(CDataExchange* pDX, Number value, Number minVal, Number maxVal, UINT messageId, const char* fallback,
                const char* format)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    if (value >= minVal && value <= maxVal)
        return;
    FailWith(pDX, Message(messageId, fallback, FormatString(format, minVal), FormatString(format, maxVal)));
}

void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    if (value >= minVal && value <= maxVal)
        return;
    FailWith(pDX, Message(AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2.",
                          FormatString("%.*g", digits, minVal), FormatString("%.*g", digits, maxVal)));
}

template <typename Control>
Control* ControlOf(CDataExchange* pDX, int nIDC)
{
    return dynamic_cast<Control*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = false;
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    return control ? control->m_hWnd : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    auto* dialog = dynamic_cast<CDialog*>(m_pDlgWnd);
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr;
    if (!control)
        return;
    if (dialog)
        dialog->GotoDlgCtrl(control);
    else
        control->SetFocus();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->Failed() || !pDX->PrepareEditCtrl(nIDC))
        return;
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->Failed())
        return;
    CWnd* button = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        value = std::max(0, platform::ButtonCheckOf(*button));
    else
        platform::SetButtonCheckOf(*button, (value >= 0 && value <= 2) ? value : BST_UNCHECKED);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->Failed())
        return;
    CWnd* first = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!first)
        return;
    const std::vector<CWnd*> group = platform::RadioGroupOf(*first);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (platform::ButtonCheckOf(*group[i]) == BST_CHECKED)
                value = static_cast<int>(i);
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i)
        platform::SetButtonCheckOf(*group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->Failed())
        return;
    if (auto* combo = ControlOf<CComboBox>(pDX, nIDC)) {
        if (pDX->m_bSaveAndValidate)
            index = combo->GetCurSel();
        else
            combo->SetCurSel(index);
    }
}

namespace {

void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    if (pDX->Failed())
        return;
    auto* combo = ControlOf<CComboBox>(pDX, nIDC);
    if (!combo)
        return;
    const bool editable = (combo->GetStyle() & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (editable) {
            value = combo->GetWindowText();
        } else {
            value.Empty();
            combo->GetLBText(combo->GetCurSel(), value);
        }
        return;
    }
    // The item found shows in the edit; a drop-down with no such item shows the text itself.
    const int found = exact ? combo->FindStringExact(-1, value.c_str()) : combo->FindString(-1, value.c_str());
    combo->SetCurSel(found);
    if (found == CB_ERR && editable)
        combo->SetWindowText(value.c_str());
}

void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    if (pDX->Failed())
        return;
    auto* list = ControlOf<CListBox>(pDX, nIDC);
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate) {
        value.Empty();
        list->GetText(list->GetCurSel(), value);
        return;
    }
    if (value.IsEmpty()) {
        list->SetCurSel(-1);
        return;
    }
    list->SetCurSel(exact ? list->FindStringExact(-1, value.c_str()) : list->FindString(-1, value.c_str()));
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->Failed())
        return;
    if (auto* list = ControlOf<CListBox>(pDX, nIDC)) {
        if (pDX->m_bSaveAndValidate)
            index = list->GetCurSel();
        else
            list->SetCurSel(index);
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, true); }

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (pDX->Failed() || rControl.m_hWnd)
        return;
    if (const HWND control = pDX->PrepareCtrl(nIDC))
        rControl.SubclassWindow(control);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->Failed())
        return;
    if (!pDX->m_bSaveAndValidate) {
        // Loading: the edit takes no more than nChars.
        if (auto* edit = dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->LastControlId())))
            edit->LimitText(nChars);
        else if (auto* combo = dynamic_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(pDX->LastControlId())))
            combo->LimitText(nChars);
        return;
    }
    if (value.GetLength() > nChars)
        FailWith(pDX, Message(AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters.",
                              FormatString("%d", nChars)));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2.", "%d");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2.", "%u");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2.",
               "%ld");
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    DDV_MinMaxInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
