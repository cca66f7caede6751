/*
 * Shows one text file in a Qt main window and, unless the options make it read-only, lets the user
 * edit and save it. RunTextViewer builds the window and loads the file before anything is shown;
 * from then on the menu actions drive the rest. Opening another file passes through
 * MayDiscardText, which may run Save, and then through ShowFile; closing asks the same question.
 * The current path and the document's modified flag are the state these steps share, and the title
 * is rebuilt when the path is set.
 */
#include "platform/textviewer.h"

#include "platform/msgbox.h"
#include "platform/src/textviewer_window.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeySequence>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>

namespace platform {

namespace {

// The box's text and caption as the dialog service takes them.
int AskUser(const QString& text, const QString& caption, UINT type)
{
    // The temporary strings live until the whole call ends, so both c_str() pointers stay valid
    // while the box is open.
    return ::MessageBox(nullptr, text.toStdString().c_str(), caption.toStdString().c_str(), type);
}

} // namespace

TextViewerWindow::TextViewerWindow(const TextViewerOptions& options) : m_options(options)
{
    // The window is the parent and deletes the edit, so m_text is a plain pointer that needs no
    // delete.
    m_text = new QPlainTextEdit(this);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setReadOnly(options.readOnly);
    setCentralWidget(m_text);
    m_path = QString::fromStdString(options.file);
    BuildMenus();
    UpdateTitle();
    resize(900, 650);
}

bool TextViewerWindow::Load()
{
    return m_path.isEmpty() || ReadFile(m_path);
}

bool TextViewerWindow::OpenFile(const QString& path)
{
    return MayDiscardText() && ShowFile(path);
}

bool TextViewerWindow::MayDiscardText()
{
    if (m_options.readOnly || !m_text->document()->isModified())
        return true;
    switch (AskUser(QString("Save the changes to \"%1\"?").arg(DocumentName()), windowTitle(),
                    MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A failed save, or a name dialog closed without a name, comes back as false and so keeps
        // the text.
        return Save(false);
    case IDNO:
        return true;
    default:
        return false;
    }
}

void TextViewerWindow::closeEvent(QCloseEvent* event)
{
    if (MayDiscardText())
        event->accept();
    else
        event->ignore();
}

void TextViewerWindow::BuildMenus()
{
    QMenu* fileMenu = menuBar()->addMenu("&File");
    // A read-only window gets no action that replaces or writes the text; printing and searching
    // stay.
    if (!m_options.readOnly) {
        fileMenu->addAction("&Open...", QKeySequence::Open, this, [this] { ChooseAndOpenFile(); });
        fileMenu->addAction("&Save", QKeySequence::Save, this, [this] { Save(false); });
        fileMenu->addAction("Save &As...", QKeySequence::SaveAs, this, [this] { Save(true); });
    }
    fileMenu->addAction("&Print to PDF...", QKeySequence::Print, this, [this] { PrintToPdf(); });
    fileMenu->addSeparator();
    fileMenu->addAction("E&xit", QKeySequence::Quit, this, [this] { close(); });
    QMenu* editMenu = menuBar()->addMenu("&Edit");
    editMenu->addAction("&Find...", QKeySequence::Find, this, [this] { Find(true); });
    editMenu->addAction("Find &Next", QKeySequence::FindNext, this, [this] { Find(false); });
}

void TextViewerWindow::UpdateTitle()
{
    QString title = QString::fromStdString(m_options.title);
    // A title from the options wins over the file name, so it stays when another file is opened.
    if (title.isEmpty())
        title = DocumentName();
    if (!m_options.product.empty())
        title += " - " + QString::fromStdString(m_options.product);
    setWindowTitle(title);
}

QString TextViewerWindow::DocumentName() const
{
    return m_path.isEmpty() ? QString("Untitled") : QFileInfo(m_path).fileName();
}

bool TextViewerWindow::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AskUser(QString("The file \"%1\" cannot be read: %2").arg(path, file.errorString()), windowTitle(),
                MB_OK | MB_ICONWARNING);
        return false;
    }
    m_text->setPlainText(QString::fromUtf8(file.readAll()));
    // Text fresh from the file counts as unchanged, so MayDiscardText asks about later edits only.
    m_text->document()->setModified(false);
    return true;
}

bool TextViewerWindow::ShowFile(const QString& path)
{
    // The path changes after a good read only: a failed one leaves the old text under its old
    // name.
    if (!ReadFile(path))
        return false;
    m_path = path;
    UpdateTitle();
    return true;
}

void TextViewerWindow::ChooseAndOpenFile()
{
    // Asked before the file is chosen, so that a cancelled question leaves no dialog behind it.
    if (!MayDiscardText())
        return;
    const QString folder = m_path.isEmpty() ? QString() : QFileInfo(m_path).path();
    const QString path = QFileDialog::getOpenFileName(this, "Open", folder);
    if (!path.isEmpty())
        ShowFile(path);
}

void TextViewerWindow::Find(bool ask)
{
    // Find Next without an earlier search asks too; a cancelled or empty answer keeps the last
    // search text.
    if (ask || m_findText.isEmpty()) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, "Find", "Find what:", QLineEdit::Normal, m_findText, &ok);
        if (!ok || text.isEmpty())
            return;
        m_findText = text;
    }
    // The search runs on from the cursor and a hit moves the cursor, so repeated calls step
    // through the matches.
    if (m_text->find(m_findText))
        return;
    // From the top again once the end is reached.
    QTextCursor cursor = m_text->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_text->setTextCursor(cursor);
    if (!m_text->find(m_findText))
        statusBar()->showMessage(QString("\"%1\" was not found.").arg(m_findText), 4000);
}

bool TextViewerWindow::Save(bool askName)
{
    QString path = m_path;
    if (askName || path.isEmpty())
        path = QFileDialog::getSaveFileName(this, "Save As", path);
    if (path.isEmpty())
        return false;
    // Written beside the file and put in its place once whole: a save that fails on the way
    // (a full disk) leaves the file as it was. Where no file can be made beside it, the file is
    // written in place, as it can be. The flush is asked for on its own: commit() puts the file
    // in place even when the bytes still buffered could not be written.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_text->toPlainText().toUtf8()) < 0 || !file.flush() ||
        !file.commit()) {
        AskUser(QString("The file \"%1\" cannot be written: %2").arg(path, file.errorString()), windowTitle(),
                MB_OK | MB_ICONWARNING);
        return false;
    }
    // Set after the commit, so a failed save keeps the old path and the modified mark, and closing
    // still asks.
    m_path = path;
    m_text->document()->setModified(false);
    UpdateTitle();
    return true;
}

void TextViewerWindow::PrintToPdf()
{
    // completeBaseName drops the last suffix only: "run.old.txt" suggests "run.old.pdf", and text
    // without a path suggests "report.pdf".
    const QString suggested = (m_path.isEmpty() ? QString("report") : QFileInfo(m_path).completeBaseName()) + ".pdf";
    const QString path = QFileDialog::getSaveFileName(this, "Print to PDF", suggested, "PDF files (*.pdf)");
    if (path.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(m_options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_text->print(&printer);
}

int RunTextViewer(int argc, char** argv, const TextViewerOptions& options)
{
    // Qt needs the application object before the first widget; as locals they also go in reverse
    // order, the window first.
    QApplication application(argc, argv);
    TextViewerWindow window(options);
    if (!window.Load())
        return 1;
    window.show();
    return application.exec();
}

} // namespace platform
