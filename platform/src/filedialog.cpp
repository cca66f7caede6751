#include "platform/filedialog.h"

#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "platform/wnd.h"
#include "wnd_qt.h"

#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

namespace {

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" as the toolkit's name filters.
QStringList NameFilters(const CString& filter)
{
    const QStringList parts = QString::fromStdString(filter.str()).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ').replace("*.*", "*");
        filters << (parts[i] + " (" + patterns + ")");
    }
    return filters;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension), m_initialFileName(fileName), m_filter(filter),
      m_parent(parent)
{
    m_ofn.Flags = flags;
    m_ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : m_defaultExtension.c_str();
}

INT_PTR CFileDialog::DoModal()
{
    m_chosen.clear();
    platform::ModalRequest request;
    request.dialogName = kDialogName;
    request.dialog = this;
    const INT_PTR result = platform::RunModal(request, [this]() -> INT_PTR {
        platform::EnsureGuiApplication();
        QFileDialog box(m_parent ? platform::WidgetFromHandle(m_parent->GetSafeHwnd()) : nullptr);
        box.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        const bool many = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
        box.setFileMode(!m_open ? QFileDialog::AnyFile
                                : (many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
        box.setWindowTitle(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_open ? "Open" : "Save As"));
        if (m_ofn.lpstrInitialDir)
            box.setDirectory(QString::fromStdString(platform::NativePath(m_ofn.lpstrInitialDir)));
        if (!m_initialFileName.IsEmpty())
            box.selectFile(QString::fromStdString(m_initialFileName.str()));
        if (!m_defaultExtension.IsEmpty())
            box.setDefaultSuffix(QString::fromStdString(m_defaultExtension.str()));
        const QStringList filters = NameFilters(m_filter);
        if (!filters.isEmpty())
            box.setNameFilters(filters);
        if (!m_open && !(m_ofn.Flags & OFN_OVERWRITEPROMPT))
            box.setOption(QFileDialog::DontConfirmOverwrite);
        if (box.exec() != QDialog::Accepted)
            return IDCANCEL;
        std::vector<CString> paths;
        for (const QString& file : box.selectedFiles())
            paths.push_back(file.toStdString());
        SetChosenPaths(paths);
        return IDOK;
    });
    if (result != IDOK || m_chosen.empty()) {
        m_chosen.clear();
        return IDCANCEL;
    }
    return IDOK;
}

void CFileDialog::SetChosenPaths(const std::vector<CString>& paths)
{
    m_chosen.clear();
    for (const CString& path : paths) {
        CString chosen = path;
        if (!m_defaultExtension.IsEmpty() && platform::ExtensionOf(path.str()).empty())
            chosen += "." + m_defaultExtension;
        m_chosen.push_back(chosen);
    }
}

CString CFileDialog::GetPathName() const
{
    return m_chosen.empty() ? CString() : m_chosen.front();
}

CString CFileDialog::GetFileName() const
{
    return platform::FileNameOf(GetPathName().str());
}

CString CFileDialog::GetFileExt() const
{
    const std::string extension = platform::ExtensionOf(GetPathName().str());
    return extension.empty() ? CString() : CString(extension.substr(1));
}

CString CFileDialog::GetFileTitle() const
{
    return platform::BaseNameOf(GetPathName().str());
}

// A position is the 1-based index of the next chosen file.
POSITION CFileDialog::GetStartPosition() const
{
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(position);
    if (index == 0 || index > m_chosen.size()) {
        position = nullptr;
        return CString();
    }
    position = index < m_chosen.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_chosen[index - 1];
}
