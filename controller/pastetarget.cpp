/*
 * Gathers what a paste reads and works each part out when first asked, then keeps it in the
 * target. Project comes first: it settles the project and its file name, which
 * KeepProjectFileReadable and AreaObject use, and HasBulkFile in turn needs the object AreaObject
 * made. The clipboard reader stands apart and closes the file only when its own open succeeded.
 */
#include "controller/pastetarget.h"

#include "controller/clipboardfile.h"
#include "controller/zovshell.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/zovlib.h"
#include "project/projfile_names.h"

ClipboardReader::ClipboardReader() : m_file(clipboardfile::File())
{
    m_open = _vl_af3_3(m_file.c_str()) == OBJF_OK;
}

ClipboardReader::~ClipboardReader()
{
    if (m_open)
        _vl_af3_5(m_file.c_str());
}

bool ClipboardReader::Has(const char* record) const { return m_open && _vl_af3_32(m_file.c_str(), record); }

CStrList ClipboardReader::EntriesOf(const char* record, const CString& units) const
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(m_file.c_str(), record, &names, &values);
    // The loaded lists are owned from here on, so both are freed on either return path, even if
    // only one came back.
    const std::unique_ptr<CStrList> ownedNames(names), ownedValues(values);
    return names && values ? ZovShell::FilterClipboardEntries(*names, *values, units.c_str()) : CStrList();
}

PasteTarget::PasteTarget(const CString& source, const CString& area, CvlProject* openProject)
    : m_source(source), m_area(area), m_project(openProject)
{
    projfile_numbered_proj_name(source.c_str(), m_numberedFile);
}

const ClipboardReader& PasteTarget::Clipboard()
{
    // Tests for a reader, not for an open file: a failed open is not tried again until
    // CloseClipboard drops the reader.
    if (!m_clipboard)
        m_clipboard.emplace();
    return *m_clipboard;
}

CvlProject& PasteTarget::Project(unsigned userInstance, const char* projectName, const char* scenario)
{
    if (!m_project) {
        m_opened = std::make_unique<CvlProject>(userInstance, projectName, scenario);
        m_project = m_opened.get();
    }
    if (m_projectFile.empty() && m_project->IsValid())
        m_projectFile = m_project->ProjectFile();
    return *m_project;
}

void PasteTarget::KeepProjectFileReadable()
{
    if (!m_readableProjectFile && !m_projectFile.empty())
        m_readableProjectFile.emplace(m_projectFile, false);
}

const CvlProjectObject* PasteTarget::AreaObject()
{
    // An object that proves not valid is kept too, so later calls answer null without reading the
    // class again.
    if (!m_areaObject && m_project && m_project->IsValid())
        m_areaObject = std::make_unique<CvlProjectObject>(
            m_area.c_str(), CvlZOVLib::GetClassId(m_projectFile.c_str(), m_area.c_str()), m_project);
    return m_areaObject && m_areaObject->IsValid() ? m_areaObject.get() : nullptr;
}

bool PasteTarget::HasBulkFile()
{
    // Nothing is stored while the area's object is missing, so an early false does not stick.
    if (!m_hasBulkFile && m_areaObject)
        m_hasBulkFile = ProjectHasBulkFile(*m_areaObject);
    return m_hasBulkFile.value_or(false);
}
