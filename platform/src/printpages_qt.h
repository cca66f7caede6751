// What the print commands of the views share: the print dialog, the PDF written a page at a
// time, and the preview window.
#pragma once

#include "platform/printinfo.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <vector>

namespace platform {

// The print dialog, unless printing directly or previewing; a confirmed choice becomes the
// program's printer and the job's settings. FALSE when cancelled.
BOOL AskPrintSettings(CPrintInfo& info);

// Writes page images into the PDF file the settings name, each filling its page.
class PdfPageWriter
{
public:
    explicit PdfPageWriter(const CPrintDialogSettings& settings);
    ~PdfPageWriter();
    // FALSE when the file cannot be written.
    bool Add(const QImage& page);
    int Pages() const { return m_pages; }

private:
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    int m_pages = 0;
};

// A window showing the pages one under another, shown at once.
QWidget* ShowPrintPreview(const std::vector<QImage>& pages);

} // namespace platform
