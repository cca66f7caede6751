// The grid toolkit's style sheet: a modal dialog that edits a cell style's font face, size and
// weight, horizontal alignment, text colour and background colour. The fields start from the
// style to edit, and where that sets nothing, from the default style; on OK the edited style
// holds exactly the attributes whose fields the user changed, so applying it to a range keeps
// every other attribute (and every value) of its cells.
#pragma once

#include "platform/dialog.h"
#include "platform/gridparam.h"

class CGXGridCore;

class CGXStyleSheet : public CDialog
{
    DECLARE_DYNAMIC(CGXStyleSheet)
public:
    // Control ids of the dialog's fields.
    enum : int
    {
        IDC_GX_FONT_FACE = 1001,
        IDC_GX_FONT_SIZE = 1002,
        IDC_GX_FONT_BOLD = 1003,
        IDC_GX_ALIGNMENT = 1004,    // drop list: Left, Center, Right
        IDC_GX_TEXT_COLOR = 1005,   // "RRGGBB" in hexadecimal, empty for the grid's default
        IDC_GX_INTERIOR = 1006,
    };

    CGXStyleSheet(LPCTSTR lpszCaption, const CGXStylesMap& stylesMap, CWnd* pParentWnd = nullptr);

    // The pages of the toolkit's sheet are the groups of fields of this one dialog, always there.
    void CreatePages() {}
    void SetDefaultStyle(const CGXStyle& style);
    // The style the dialog edits; its value is never edited nor handed back.
    void SetStyle(const CGXStyle& style);
    const CGXStyle& GetStyle() const { return m_edited; }

    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CString GetModalName() const override { return "CGXStyleSheet"; }

private:
    struct Fields
    {
        CString face;
        CString size;
        int bold = 0;
        int alignment = 0;
        CString textColor;
        CString interior;
    };
    Fields FieldsOf(const CGXStyle& style) const;
    // Reads the fields into the edited style; FALSE (with a message) when one is not valid.
    BOOL TakeChanges();

    CString m_caption;
    const CGXStylesMap& m_stylesMap;
    CGXStyle m_default;
    CGXStyle m_edited;
    Fields m_shown;
    Fields m_fields;
};

// The composed style of the grid's current cell; the table-wide (empty) style when there is no
// current cell or it lies in the headers.
CGXStyle CurrentCellStyleOf(CGXGridCore& grid);

// "Set St&yle" of a read-only grid: the "Cells" dialog on the selected ranges, or on the current
// cell when nothing is selected (with neither, nothing happens). The dialog's default is the
// composed style of the first range's top-left cell and it edits `current`; a confirmed dialog's
// changes go to every range in one transaction. The grid is writable only while this runs.
// TRUE when styles were applied.
BOOL EditSelectedCellsStyle(CGXGridCore& grid, const CGXStyle& current, CWnd* parent);
