// The platform's private side of transfers: the MIME data that carries a data source's formats,
// and a data object over MIME data (the clipboard's or a drag's).
#pragma once

#include "platform/clipboard.h"

#include <QtCore/QMimeData>

#include <memory>

class COleDataSource;

namespace platform {

// A MIME type per offered format that has one (ClipboardFormatMimeType).
std::unique_ptr<QMimeData> MimeDataOf(const COleDataSource& source);

class DataObjectAccess
{
public:
    // Makes the data object offer what the MIME data holds (shared, not copied); fromThisProcess
    // says whether a drag or data source of this process offers it.
    static void Attach(COleDataObject& data, const QMimeData& mime, bool fromThisProcess = false);
};

// The MIME data of the drags this process has running: only their drops count as its own.
void RegisterOwnDrag(const QMimeData* mime);
void UnregisterOwnDrag(const QMimeData* mime);
bool IsOwnDrag(const QMimeData* mime);

} // namespace platform
