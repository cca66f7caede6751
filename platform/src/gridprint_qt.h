// The pages of a printed grid, as images at the printer's resolution.
#pragma once

#include "platform/gridview.h"
#include "platform/printinfo.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <vector>

struct CGXGridView::PrintPreview
{
    ~PrintPreview() { delete window.data(); }
    QPointer<QWidget> window;
};

namespace platform {

// Row height and column widths of the grid are screen pixels (96 per inch) scaled to the
// printer; every page has the paper's size and leaves the grid's print margins white.
std::vector<QImage> RenderGridPages(CGXGridCore& grid, const CPrintDialogSettings& settings);

} // namespace platform
