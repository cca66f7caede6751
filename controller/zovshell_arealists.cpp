// The cached area lists: every area of the project and of its imports with its source, display
// name and components, read from the object files when a project's areas are read and looked up
// when components are added; and the two closing steps of a save that let them go.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"

#include "controller/projectrecords.h"

#include "controller/loadedfilehold.h"
#include "controller/recordentries.h"

#include "imports/object_file/object_file.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"

#include <algorithm>

using namespace projectrecords;

namespace {


void ShowObjectFileError(const char* format, int status)
{
    CString text;
    text.Format(format, status);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Writes the changes of a loaded file without taking its holders' holds from them; 1 when there
// was nothing to write or it was written.
int WriteLoadedFile(const char* file)
{
    if (!_vl_ld_57(file))
        return 1;
    return _vl_ld_32(file) && _vl_ld_34(file) ? 1 : 0;
}

} // namespace

// The cached area lists of a source read from an object file (the file converted from an
// older form on the way); 1, or 0 when its area list cannot be read.
int ZovShell::LoadAreaLists(const char* file, const char* source)
{
    const LoadedFileHold hold(file ? file : "", true);
    if (!hold.Readable()) {
        ShowObjectFileError("An error occurred in processing an object file C1-%d", OBJF_NOT_FOUND);
        return 0;
    }
    // A project of the older form lists its areas as "List of items" and shows them under their
    // object names: it is converted, and each area's record then names its components.
    const bool converting = !_vl_ld_27(file, kAreaDisplayNames);
    MappingOps::UpgradeAreaList(file);
    const auto areas = RecordEntries(file, kAreaList);
    if (!areas)
        return 0;
    const CString sourceName(source ? source : "");
    std::vector<CachedArea> read;
    for (const CString& area : *areas) {
        const auto components = RecordEntries(file, area.c_str());
        if (!components)
            break;
        if (converting)
            for (const CString& component : *components)
                _vl_ld_13(file, area.c_str(), component.c_str(), component.c_str());
        CString shown;
        _vl_ld_10(file, kAreaDisplayNames, area.c_str(), shown);
        read.push_back({area, sourceName, shown, *components});
    }
    m_areaCache->ReplaceSource(sourceName, std::move(read));
    return 1;
}

// The index of the area of that object name (exactly) and source (any case) in the cached
// lists, with its component list; -1 when it is not there.
int ZovShell::FindArea(const char* area, const char* source, const std::vector<CString>** items) const
{
    const int index = m_areaCache->Find(area ? area : "", source ? source : "");
    if (index >= 0 && items)
        *items = &m_areaCache->Areas()[static_cast<std::size_t>(index)].components;
    return index;
}

const CString& ZovShell::TreeOps::MakePaddedKey(const char* trailing, const char* leading, CString& key)
{
    CString padded(leading ? leading : "");
    while (padded.GetLength() < kKeyLength)
        padded += ' ';
    key = padded + (trailing ? trailing : "");
    return key;
}

int ZovShell::TreeOps::OpenObjectFile(const char* file)
{
    // The operations that edit the file take it themselves; this tells whether they can.
    if (!file || !_vl_ld_31(file)) {
        ShowObjectFileError("An error occurred in processing an object file C101-%d", OBJF_NOT_FOUND);
        return 0;
    }
    _vl_ld_33(file);
    return 1;
}

int ZovShell::TreeOps::SaveProjectInfo(const char* file)
{
    status_write_simple("Saving VELMAR project information. Please wait ...");
    const int written = WriteLoadedFile(file);
    if (!written)
        ShowObjectFileError("An error occurred in processing an object file C1034-%d", OBJF_WRITE_FAILED);
    status_write_simple("Completed Saving VELMAR project information.");
    return written;
}

int ZovShell::TreeOps::SaveProjectFileInfo(ZovShell& shell, const char* file)
{
    status_write_simple("Saving VELMAR project information. Please wait ...");
    shell.m_areaCache->Clear();
    status_write_simple("Updating VELMAR project file information. Please wait ...");
    const int written = WriteLoadedFile(file);
    if (!written)
        ShowObjectFileError("An error occurred in processing an object file C10-%d", OBJF_WRITE_FAILED);
    status_write_simple("Completed Saving VELMAR project information.");
    return written;
}
