// Which program the desktop opens a type of file with: the shared MIME database gives the type
// of the file name, and the desktop's "default application" setting (xdg-mime) the program.
#include "platform/process.h"

#include <QtCore/QMimeDatabase>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <cstdlib>

namespace platform {

namespace {

constexpr int kQueryTimeoutMs = 5000;

std::string DefaultApplicationFor(const QString& mimeType)
{
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty())
        return {};
    QProcess process;
    process.start(query, {"query", "default", mimeType});
    if (!process.waitForFinished(kQueryTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().toStdString();
}

} // namespace

std::string DesktopProgramFor(PathText fileName)
{
    if (const char* opener = std::getenv("VELMAR_OPENER"); opener && *opener)
        return FindProgram(opener);
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString(fileName.str()), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return {};
    return DefaultApplicationFor(type.name());
}

} // namespace platform
