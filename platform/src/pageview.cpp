// CPageView on QTextBrowser: rich text only (no script engine), links not followed, resources
// only from local files.
#include "platform/pageview.h"

#include "platform/src/controls_qt.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextBrowser>

IMPLEMENT_DYNAMIC(CPageView, CWnd)

namespace {

class LocalPageBrowser : public QTextBrowser
{
public:
    explicit LocalPageBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setReadOnly(true);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        // A relative name is resolved against the page's folder; anything not a local file is
        // refused rather than fetched.
        const QUrl url = document()->baseUrl().resolved(name);
        if (!url.isLocalFile())
            return {};
        QFile file(url.toLocalFile());
        // The size is tested first, so an oversized file is neither opened nor read. A missing
        // file reports size 0 and is refused by open.
        if (file.size() > CPageView::kMaxPageBytes || !file.open(QIODevice::ReadOnly))
            return {};
        // Pages and style sheets go back as text decoded from UTF-8; images and the rest go back
        // as raw bytes for the document to decode.
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(file.readAll());
        return file.readAll();
    }
};

} // namespace

CPageView::CPageView()
{
    // Must be set before Create, so that the widget made is the one whose loadResource refuses
    // anything but local files.
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* { return new LocalPageBrowser(parent); };
}

CPageView::~CPageView() = default;

BOOL CPageView::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CPageView::Navigate(LPCTSTR lpszPath)
{
    auto* browser = platform::WidgetAs<QTextBrowser>(*this);
    if (!browser)
        return FALSE;
    // Cleared before the checks, so a failed call leaves both the page and the location empty.
    m_location.Empty();
    browser->clear();
    const QString path = platform::ToQt(lpszPath);
    if (path.isEmpty())
        return FALSE;
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxPageBytes || !file.open(QIODevice::ReadOnly))
        return FALSE;
    const QString html = QString::fromUtf8(file.readAll());
    const QUrl base = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // Set before setHtml so that names met while parsing already resolve: for /docs/page.html,
    // "img/a.png" becomes /docs/img/a.png. Set again afterwards so that the document ends with
    // this base whatever setHtml did to it.
    browser->document()->setBaseUrl(base);
    browser->setHtml(html);
    browser->document()->setBaseUrl(base);
    m_location = lpszPath;
    return TRUE;
}
