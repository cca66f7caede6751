// The print loop of every view: pages rendered at the printer's resolution into images,
// written to a PDF file through the printer or shown in a preview window.
#include "platform/document.h"

#include "dc_qt.h"
#include "printpages_qt.h"

#include "platform/commdlg.h"
#include "platform/printpreview.h"
#include "platform/dialogservice.h"
#include "platform/printinfo.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A printer page: a white image of the page at the printer's resolution, drawn as printing.
class PrinterPageDC : public CDC
{
public:
    PrinterPageDC(int width, int height, int dpi)
    {
        CreateImageSurface(width, height, RGB(255, 255, 255), dpi);
        m_bPrinting = TRUE;
    }
    void Clear() { GetImpl()->surface->fill(Qt::white); }
};

// Refers to the page's own image, which is wiped for the next page. Whoever keeps it longer must
// copy it.
const QImage& PageImage(const CDC& page) { return *platform::gdi::SurfaceOf(page); }

// Bounds the page image: a page larger than this many pixels per side is refused.
constexpr int kMaxPagePixels = 20000;

QSize PagePixels(const CPrintDialogSettings& s)
{
    // The sides are stored as for portrait and swapped here. Letter in landscape at 300 dpi gives
    // 3300 by 2550 pixels.
    double w = s.paperWidthInches, h = s.paperHeightInches;
    if (s.orientation == DMORIENT_LANDSCAPE)
        std::swap(w, h);
    const int dpi = std::max(1, s.dpi);
    return QSize(static_cast<int>(w * dpi), static_cast<int>(h * dpi));
}

// The program's printer; unknown until first asked, when the system's default printer (if
// any) is taken.
struct ProgramPrinterState
{
    // Known without present means that the question is settled and there is no printer.
    bool known = false;
    bool present = false;
    DEVMODE devMode;
    // The job settings of the last confirmed print dialog that named a file, for printing
    // without the dialog.
    bool hasLastJob = false;
    CPrintDialogSettings lastJob;
};

ProgramPrinterState& Printer()
{
    static ProgramPrinterState state;
    return state;
}

// An inch is 254 tenths of a millimetre, and adding 0.5 rounds: 8.27 inches give 2100.58, stored
// as 2101.
short TenthsOfMillimetre(double inches) { return static_cast<short>(inches * 254.0 + 0.5); }

} // namespace

namespace platform {

DEVMODE DevModeOf(const CPrintDialogSettings& settings)
{
    DEVMODE devMode;
    devMode.dmFields = DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH;
    devMode.dmOrientation = settings.orientation;
    devMode.dmPaperWidth = TenthsOfMillimetre(settings.paperWidthInches);
    devMode.dmPaperLength = TenthsOfMillimetre(settings.paperHeightInches);
    return devMode;
}

const DEVMODE* ProgramPrinter()
{
    ProgramPrinterState& state = Printer();
    if (!state.known) {
        // Set before the lookup, so the system is asked just once even if it has no default
        // printer.
        state.known = true;
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        if (!system.isNull()) {
            CPrintDialogSettings settings;
            const QSizeF inches = system.defaultPageSize().size(QPageSize::Inch);
            // A printer that reports no paper size leaves the default size of the settings in use.
            if (!inches.isEmpty()) {
                settings.paperWidthInches = inches.width();
                settings.paperHeightInches = inches.height();
            }
            state.devMode = DevModeOf(settings);
            // Cut to 31 bytes to leave room for the terminator in the 32-character device name.
            const QByteArray name = system.printerName().toUtf8().left(31);
            std::copy(name.begin(), name.end(), state.devMode.dmDeviceName);
            state.present = true;
        }
    }
    // Points into the shared state, so a later SetProgramPrinter changes what the caller sees
    // through it.
    return state.present ? &state.devMode : nullptr;
}

void SetProgramPrinter(const DEVMODE* devMode)
{
    ProgramPrinterState& state = Printer();
    // Marks even a null choice as settled; otherwise ProgramPrinter would bring the system's
    // default back.
    state.known = true;
    state.present = devMode != nullptr;
    if (devMode)
        state.devMode = *devMode;
}

} // namespace platform

CPreviewDC::CPreviewDC(int width, int height, int dpi) : CImageDC(width, height, RGB(255, 255, 255), dpi)
{
    m_bPrinting = TRUE;
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT) const {}

void CPreviewDC::ClearPage() { GetImpl()->surface->fill(Qt::white); }

struct CView::PrintPreview
{
    // Becomes null by itself if the window is destroyed elsewhere, so the closer does not delete
    // it twice.
    QPointer<QWidget> window;
};

void CView::PrintPreviewCloser::operator()(PrintPreview* preview) const
{
    if (preview)
        delete preview->window.data();
    delete preview;
}

void CView::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // The print loop reads this flag after each call and stops when it is false. With a last page
    // of 3, page 4 would stop it; with 0xFFFF, meaning unknown, page 1 prints and page 2 stops. An
    // override may set the flag itself to print on.
    if (info) {
        // Without a known last page, one page is printed.
        info->m_bContinuePrinting = info->m_nCurPage <= info->GetMaxPage() &&
                                    (info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1);
    }
}

void CView::OnDraw(CDC*) {}

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

namespace {

// Runs the print dialog; a confirmed dialog's choice becomes the
// program's printer.
INT_PTR RunPrintDialog(CPrintDialog& dialog)
{
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        const DEVMODE chosen = platform::DevModeOf(dialog.m_settings);
        platform::SetProgramPrinter(&chosen);
        // Set-up changes the program's printer but leaves the last job alone, because it names no
        // file to print to.
        if (!dialog.m_bPrintSetupOnly && !dialog.m_settings.outputPath.IsEmpty()) {
            Printer().hasLastJob = true;
            Printer().lastJob = dialog.m_settings;
        }
    }
    return result;
}

} // namespace

namespace platform {

BOOL AskPrintSettings(CPrintInfo& info)
{
    // Direct printing already carries its settings and a preview needs no file, so neither opens
    // the dialog.
    if (info.m_bDirect || info.m_bPreview)
        return TRUE;
    CPrintDialog dialog;
    dialog.m_settings = info.m_settings;
    if (RunPrintDialog(dialog) != IDOK)
        return FALSE;
    info.m_settings = dialog.m_settings;
    return TRUE;
}

PdfPageWriter::PdfPageWriter(const CPrintDialogSettings& settings)
{
    EnsureGuiApplication();
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(QString::fromUtf8(settings.outputPath.c_str()));
    // The page images cover the whole sheet, so the drawing area must not be reduced by margins.
    m_printer.setFullPage(true);
    m_printer.setPageSize(QPageSize(QSizeF(settings.paperWidthInches, settings.paperHeightInches), QPageSize::Inch));
    m_printer.setPageOrientation(settings.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

PdfPageWriter::~PdfPageWriter()
{
    // Ending the painter completes the PDF, and must happen while the printer still exists. If no
    // page was added, there is nothing to end.
    if (m_painter.isActive())
        m_painter.end();
}

bool PdfPageWriter::Add(const QImage& page)
{
    // Painting begins with the first page rather than in the constructor, so a job without pages
    // starts no output. Beginning also provides the first sheet; newPage is needed only from the
    // second on.
    if (m_pages == 0 && !m_painter.begin(&m_printer))
        return false;
    if (m_pages > 0)
        m_printer.newPage();
    // Stretched to the whole drawing area, because the printer's resolution can differ from the
    // one the image was made at.
    m_painter.drawImage(QRect(QPoint(0, 0), m_painter.viewport().size()), page);
    ++m_pages;
    return true;
}

QWidget* ShowPrintPreview(const std::vector<QImage>& pages)
{
    auto* window = new QScrollArea;
    window->setWindowTitle(QStringLiteral("Print Preview"));
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    for (const QImage& image : pages) {
        auto* label = new QLabel;
        // Wide pages shrink to 600 pixels and narrow ones are not enlarged: 2550 by 3300 becomes
        // about 600 by 776.
        label->setPixmap(QPixmap::fromImage(image.scaledToWidth(std::min(image.width(), 600), Qt::SmoothTransformation)));
        layout->addWidget(label);
    }
    window->setWidget(sheet);
    window->resize(660, 800);
    window->show();
    // The window has no parent, so the caller owns it and must delete it.
    return window;
}

} // namespace platform

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    const DEVMODE* printer = platform::ProgramPrinter();
    if (!pPrintDlg || !printer)
        return FALSE;
    // Hands out the program's own structure, not a copy, so the caller must not free it.
    pPrintDlg->hDevMode = const_cast<DEVMODE*>(printer);
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    return pPD ? RunPrintDialog(*pPD) : IDCANCEL;
}

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    return info ? platform::AskPrintSettings(*info) : FALSE;
}

int CView::RunPrintLoop(CPrintInfo& info, const std::function<void(const CDC& page)>& emit)
{
    const QSize size = PagePixels(info.m_settings);
    // Returns before OnBeginPrinting, so a refused size makes neither that call nor OnEndPrinting.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxPagePixels || size.height() > kMaxPagePixels)
        return 0;
    const int dpi = std::max(1, info.m_settings.dpi);
    std::unique_ptr<CDC> page;
    std::function<void()> clear;
    if (info.m_bPreview) {
        auto preview = std::make_unique<CPreviewDC>(size.width(), size.height(), dpi);
        // The two page types share no clearing method in CDC, hence the function object. Its raw
        // pointer stays good after the move, since only ownership passes to page.
        clear = [dc = preview.get()] { dc->ClearPage(); };
        page = std::move(preview);
    } else {
        auto printer = std::make_unique<PrinterPageDC>(size.width(), size.height(), dpi);
        clear = [dc = printer.get()] { dc->Clear(); };
        page = std::move(printer);
    }
    CDC& dc = *page;
    OnBeginPrinting(&dc, &info);
    int pages = 0;
    // In this loop page is the page number and hides the pointer above; the device context is
    // reached as dc.
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage(); ++page) {
        // Saved before the view prepares the page and restored on both ways out, so mapping or
        // tools set for one page do not carry over to the next.
        const int level = dc.SaveDC();
        clear();
        info.m_nCurPage = page;
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) {
            dc.RestoreDC(level);
            break;
        }
        // Computed after OnPrepareDC because that is where a view sets its mapping: the full page
        // in pixels is converted to the view's logical units.
        info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info.m_rectDraw);
        OnPrint(&dc, &info);
        // The page is handed over while its image is complete; the next turn wipes it.
        emit(dc);
        ++pages;
        dc.RestoreDC(level);
    }
    // Also reached when OnPrepareDC stopped the loop, so each OnBeginPrinting has its
    // OnEndPrinting.
    OnEndPrinting(&dc, &info);
    return pages;
}

int CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return 0;
    return PrintPages(info);
}

int CView::OnFilePrintDirect()
{
    // Without an earlier confirmed job there is no file name to reuse, so the dialog is shown
    // after all.
    if (!Printer().hasLastJob)
        return OnFilePrint();
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_settings = Printer().lastJob;
    if (!OnPreparePrinting(&info))
        return 0;
    return PrintPages(info);
}

int CView::PrintPages(CPrintInfo& info)
{
    if (info.m_settings.outputPath.IsEmpty())
        return 0;
    platform::PdfPageWriter writer(info.m_settings);
    bool failed = false;
    const int pages = RunPrintLoop(info, [&](const CDC& page) {
        // After a failure the remaining pages are still drawn but no longer written, and the
        // result becomes 0.
        failed = failed || !writer.Add(PageImage(page));
    });
    return !failed && writer.Pages() == pages ? pages : 0;
}

int CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return 0;
    platform::EnsureGuiApplication();
    std::vector<QImage> images;
    const int pages = RunPrintLoop(info, [&](const CDC& page) {
        // A real copy is needed, as every page is drawn into the same image.
        images.push_back(PageImage(page).copy());
    });
    // The old window is closed before the new one is built, so a view has at most one preview
    // open.
    m_preview.reset();
    m_preview.reset(new PrintPreview{platform::ShowPrintPreview(images)});
    return pages;
}
