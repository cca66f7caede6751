// The report viewer's window (platform/textviewer.h): a monospace text, read-only or edited, with
// find and printing to PDF. Typed text is never lost without asking: closing the window or
// opening another file over changed text asks whether to save it first.
#pragma once

#include "platform/textviewer.h"

#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

class QCloseEvent;
class QPlainTextEdit;

namespace platform {

class TextViewerWindow : public QMainWindow
{
public:
    explicit TextViewerWindow(const TextViewerOptions& options);

    // Shows the file the options name; true without one. False (the user told) when it cannot
    // be read.
    bool Load();
    // Shows the file at path in place of the text now shown, once changed text was saved or
    // given up; false when the user kept the text or the file cannot be read (the user told).
    bool OpenFile(const QString& path);
    // Whether the text shown may go: true when nothing typed is unsaved, or the user saved it or
    // chose to give it up; false when the user cancelled or the save failed.
    bool MayDiscardText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void UpdateTitle();
    // The name the text goes by: its file's name, or "Untitled".
    QString DocumentName() const;
    bool ReadFile(const QString& path);
    // Reads the file at path into the window, which then goes by its name; the text shown is not
    // asked about.
    bool ShowFile(const QString& path);
    void ChooseAndOpenFile();
    void Find(bool ask);
    // Writes the text to its file (asking for a name when it has none, or when askName is set);
    // true when it was written.
    bool Save(bool askName);
    void PrintToPdf();

    TextViewerOptions m_options;
    QPlainTextEdit* m_text = nullptr;
    QString m_path;
    QString m_findText;
};

} // namespace platform
