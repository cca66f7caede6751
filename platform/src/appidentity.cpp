// The program's icon and desktop entry name, given to Qt.
#include "platform/appidentity.h"

#include "platform/src/icons_qt.h"

#include <QtWidgets/QApplication>

namespace platform {

void SetApplicationIdentity(const char* desktopEntryName, HICON icon)
{
    // Call this after the QApplication exists; before that, or with a plain QCoreApplication, it
    // does nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (desktopEntryName)
        QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopEntryName));
    if (const QIcon picture = QtIcon(icon); !picture.isNull())
        QApplication::setWindowIcon(picture);
}

bool SaveIconAsPng(HICON icon, int size, const char* path)
{
    const QImage image = IconImage(icon);
    if (image.isNull() || size <= 0 || !path)
        return false;
    // The size is a bounding square, since the proportions are kept: a 64 by 32 picture at size 16
    // is saved as 16 by 8.
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(QString::fromUtf8(path), "PNG");
}

} // namespace platform
