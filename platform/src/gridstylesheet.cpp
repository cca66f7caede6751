// The style sheet dialog, built from a template made here.
#include "platform/gridstylesheet.h"

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/dlgtemplate.h"
#include "platform/gridview.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CGXStyleSheet, CDialog)

namespace {

constexpr const char* kAlignments[] = {"Left", "Center", "Right"};

CString ColorText(const std::optional<COLORREF>& color)
{
    if (!color)
        return CString();
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", *color & 0xFF, (*color >> 8) & 0xFF, (*color >> 16) & 0xFF);
    return CString(text);
}

// An empty text gives no colour; anything but six hexadecimal digits fails.
bool ParseColor(const CString& text, std::optional<COLORREF>& color)
{
    const std::string& s = text.str();
    if (s.empty()) {
        color.reset();
        return true;
    }
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long rgb = std::strtoul(s.c_str(), nullptr, 16);
    color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

bool ParseSize(const CString& text, std::optional<int>& size)
{
    const std::string& s = text.str();
    if (s.empty()) {
        size.reset();
        return true;
    }
    if (s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int points = std::atoi(s.c_str());
    if (points < 1 || points > 400)
        return false;
    size = points;
    return true;
}

platform::DialogTemplate StyleSheetTemplate(const CString& caption)
{
    using namespace platform::dlg;
    platform::DialogTemplate form;
    form.caption = caption;
    form.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    form.cx = 214;
    form.cy = 150;
    form.items = {
        GroupBox("Font", IDC_STATIC, 7, 7, 200, 62),
        LText("&Face:", IDC_STATIC, 14, 21, 50, 8),
        EditText(CGXStyleSheet::IDC_GX_FONT_FACE, 70, 19, 130, 12, ES_AUTOHSCROLL),
        LText("&Size (points):", IDC_STATIC, 14, 37, 54, 8),
        EditText(CGXStyleSheet::IDC_GX_FONT_SIZE, 70, 35, 30, 12, ES_AUTOHSCROLL),
        AutoCheckBox("&Bold", CGXStyleSheet::IDC_GX_FONT_BOLD, 70, 52, 60, 10),
        GroupBox("Cell", IDC_STATIC, 7, 73, 200, 52),
        LText("&Alignment:", IDC_STATIC, 14, 87, 54, 8),
        ComboBox(CGXStyleSheet::IDC_GX_ALIGNMENT, 70, 85, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
        LText("&Text colour:", IDC_STATIC, 14, 103, 54, 8),
        EditText(CGXStyleSheet::IDC_GX_TEXT_COLOR, 70, 101, 40, 12, ES_AUTOHSCROLL),
        LText("Bac&kground:", IDC_STATIC, 116, 103, 44, 8),
        EditText(CGXStyleSheet::IDC_GX_INTERIOR, 160, 101, 40, 12, ES_AUTOHSCROLL),
        DefPushButton("OK", IDOK, 100, 131, 50, 14),
        PushButton("Cancel", IDCANCEL, 157, 131, 50, 14),
    };
    return form;
}

} // namespace

CGXStyleSheet::CGXStyleSheet(LPCTSTR lpszCaption, const CGXStylesMap& stylesMap, CWnd* pParentWnd)
    : m_caption(lpszCaption ? lpszCaption : ""), m_stylesMap(stylesMap)
{
    m_pParentWnd = pParentWnd;
}

void CGXStyleSheet::SetDefaultStyle(const CGXStyle& style)
{
    m_default = m_stylesMap.Resolve(style);
    m_default.m_value.reset();
}

void CGXStyleSheet::SetStyle(const CGXStyle& style)
{
    m_edited = m_stylesMap.Resolve(style);
    m_edited.m_value.reset();
}

CGXStyleSheet::Fields CGXStyleSheet::FieldsOf(const CGXStyle& style) const
{
    CGXStyle shown = m_default;
    shown.ChangeStyle(style);
    Fields fields;
    fields.face = shown.m_font.m_face.value_or(CString());
    fields.size = shown.m_font.m_size ? CString(std::to_string(*shown.m_font.m_size)) : CString();
    fields.bold = shown.m_font.m_bold.value_or(false) ? 1 : 0;
    const UINT align = shown.m_hAlign.value_or(DT_LEFT);
    fields.alignment = align == DT_RIGHT ? 2 : align == DT_CENTER ? 1 : 0;
    fields.textColor = ColorText(shown.m_textColor);
    fields.interior = ColorText(shown.m_interior);
    return fields;
}

INT_PTR CGXStyleSheet::DoModal()
{
    m_shown = FieldsOf(m_edited);
    m_fields = m_shown;
    if (!InitModalIndirect(StyleSheetTemplate(m_caption), m_pParentWnd))
        return -1;
    return CDialog::DoModal();
}

BOOL CGXStyleSheet::OnInitDialog()
{
    if (auto* alignment = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GX_ALIGNMENT)))
        for (const char* text : kAlignments)
            alignment->AddString(text);
    return CDialog::OnInitDialog();
}

void CGXStyleSheet::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GX_FONT_FACE, m_fields.face);
    DDX_Text(pDX, IDC_GX_FONT_SIZE, m_fields.size);
    DDX_Check(pDX, IDC_GX_FONT_BOLD, m_fields.bold);
    DDX_CBIndex(pDX, IDC_GX_ALIGNMENT, m_fields.alignment);
    DDX_Text(pDX, IDC_GX_TEXT_COLOR, m_fields.textColor);
    DDX_Text(pDX, IDC_GX_INTERIOR, m_fields.interior);
    if (pDX->m_bSaveAndValidate && !TakeChanges())
        pDX->Fail();
}

BOOL CGXStyleSheet::TakeChanges()
{
    CGXStyle changes;
    std::optional<int> size;
    if (!ParseSize(m_fields.size, size)) {
        AfxMessageBox("Enter a font size from 1 to 400 points, or nothing.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::optional<COLORREF> textColor, interior;
    if (!ParseColor(m_fields.textColor, textColor) || !ParseColor(m_fields.interior, interior)) {
        AfxMessageBox("Enter a colour as six hexadecimal digits (RRGGBB), or nothing.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_fields.face != m_shown.face && !m_fields.face.IsEmpty())
        changes.m_font.m_face = m_fields.face;
    if (m_fields.size != m_shown.size && size)
        changes.m_font.m_size = size;
    if (m_fields.bold != m_shown.bold)
        changes.m_font.m_bold = m_fields.bold != 0;
    if (m_fields.alignment != m_shown.alignment && m_fields.alignment >= 0)
        changes.m_hAlign = m_fields.alignment == 2 ? DT_RIGHT : m_fields.alignment == 1 ? DT_CENTER : DT_LEFT;
    if (m_fields.textColor != m_shown.textColor && textColor)
        changes.m_textColor = textColor;
    if (m_fields.interior != m_shown.interior && interior)
        changes.m_interior = interior;
    m_edited = changes;
    return TRUE;
}

CGXStyle CurrentCellStyleOf(CGXGridCore& grid)
{
    ROWCOL row = 0, col = 0;
    if (grid.GetCurrentCell(row, col) && row > 0 && col > 0)
        return grid.ComposeStyleRowCol(row, col);
    return CGXStyle();
}

BOOL EditSelectedCellsStyle(CGXGridCore& grid, const CGXStyle& current, CWnd* parent)
{
    std::vector<CGXRange> ranges = grid.CopyRangeList();
    ROWCOL row = 0, col = 0;
    if (ranges.empty() && grid.GetCurrentCell(row, col))
        ranges.emplace_back(row, col);
    if (ranges.empty())
        return FALSE;
    const BOOL wasReadOnly = grid.IsReadOnly();
    grid.SetReadOnly(FALSE);
    const CGXRange& first = ranges.front();
    CGXStyleSheet sheet("Cells", grid.GetParam()->GetStylesMap(), parent);
    sheet.CreatePages();
    sheet.SetDefaultStyle(grid.ComposeStyleRowCol(std::max<ROWCOL>(first.top, 1), std::max<ROWCOL>(first.left, 1)));
    sheet.SetStyle(current);
    bool applied = false;
    if (sheet.DoModal() == IDOK) {
        CWaitCursor wait;
        grid.BeginTrans("Format Cells");
        applied = true;
        for (const CGXRange& range : ranges)
            applied = applied && grid.SetStyleRange(range, sheet.GetStyle(), CGXStyle::Change::override);
        if (applied)
            grid.CommitTrans();
        else
            grid.Rollback();
    }
    grid.SetReadOnly(wasReadOnly);
    return applied ? TRUE : FALSE;
}
