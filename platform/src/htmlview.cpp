/*
 * Shows local HTML files in a view backed by a QTextBrowser, which the factory set in the
 * constructor makes. Navigate loads a file by path, and a clicked link must pass the same test:
 * its target has to be an existing local file. Without a browser widget, Navigate returns FALSE
 * and GetPlainText an empty string.
 */
#include "platform/htmlview.h"

#include "platform/atomicfile.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtWidgets/QTextBrowser>

IMPLEMENT_DYNCREATE(CHtmlView, CView)

namespace {

QTextBrowser* Browser(const CWnd& wnd)
{
    return qobject_cast<QTextBrowser*>(platform::WidgetFromHandle(wnd.GetSafeHwnd()));
}

} // namespace

CHtmlView::CHtmlView()
{
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* browser = new QTextBrowser(parent);
        browser->setReadOnly(true);
        browser->setOpenExternalLinks(false);
        // Links are followed here, and only to local files.
        browser->setOpenLinks(false);
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
            const QUrl target = browser->source().resolved(url);
            if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
                browser->setSource(target);
        });
        return browser;
    };
}

CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::Navigate(LPCTSTR lpszPath)
{
    QTextBrowser* browser = Browser(*this);
    if (!browser || !lpszPath || !*lpszPath || !QFileInfo(QString::fromUtf8(lpszPath)).isFile())
        return FALSE;
    browser->setSource(QUrl::fromLocalFile(QString::fromUtf8(lpszPath)));
    // Holds the path of the last successful Navigate; following a link does not update it.
    m_location = lpszPath;
    return TRUE;
}

CString CHtmlView::GetPlainText() const
{
    QTextBrowser* browser = Browser(*this);
    return browser ? CString(browser->toPlainText().toStdString()) : CString();
}
