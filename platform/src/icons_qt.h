// The platform's private side of icons and image lists.
#pragma once

#include "platform/imagelist.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <vector>

namespace platform {

// The picture behind an icon handle; a null icon for a handle that names none.
QIcon QtIcon(HICON hIcon);
// The image the icon was registered with; a null image for a handle that names none.
QImage IconImage(HICON hIcon);

} // namespace platform

struct CImageList::Impl
{
    QSize size;
    std::vector<QPixmap> images;
    bool created = false;

    // The image at nImage as an icon; a null icon when out of range.
    QIcon Icon(int nImage) const;
};
