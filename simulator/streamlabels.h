// The stream list's label template: which stream attribute each column shows, under which
// heading and in which number format, and the text of one cell from an attribute's value.
//
// The template is a text file read in pieces of at most 254 characters. A piece that starts
// with '#' or is 5 characters or shorter (with its line end) is skipped wherever it stands. The
// first other piece holds "Number of Labels =" and the column count N (0 to 1000); each of the
// next N pieces names a column by its first three double-quoted texts: heading, attribute and
// format. Pieces after the N-th column line are not read.
//
// A format is either plain text (no '%' and neither 'd' nor 'f': the value is shown as text) or
// one numeric conversion: '%', flags from "-+ #0", a width up to 64, a precision up to 30 and one
// of d, i, f, e, g, with "%%" for a percent sign anywhere. A format that is neither (a "%s", a
// "%n", two conversions, a width of 500) is refused, as it would reach the formatter unchecked:
// its column shows the value as text.
#pragma once

#include "platform/cstring.h"

#include <optional>
#include <vector>

class CvlSlot;

struct StreamColumnFormat
{
    enum class Kind { text, integer, real };
    Kind kind = Kind::text;
    // The checked format; an integer conversion is widened to long long.
    std::string printfFormat;
    // The template's format could not be used and the column shows text.
    bool improper = false;

    bool IsNumeric() const { return kind != Kind::text; }
};

StreamColumnFormat ParseStreamColumnFormat(const CString& format);

struct StreamLabel
{
    CString label;
    CString attribute;
    CString format;
    StreamColumnFormat parsed;
};

struct StreamLabelTemplate
{
    std::vector<StreamLabel> columns;
    // Messages for the user, in the order found; each is a complete message box text.
    std::vector<CString> messages;
    // The template could not be used: the list shows an empty grid.
    bool failed = false;
};

constexpr int kMaxStreamLabels = 1000;

StreamLabelTemplate ReadStreamLabelTemplate(const CString& path);

// The text of a cell: the slot's value in the column's format ("Object Name" as a whole number),
// followed by two blanks and the units when the slot has units; empty when a numeric column
// meets a value that is not a number.
CString FormatStreamCell(const StreamLabel& column, const CvlSlot& slot);
