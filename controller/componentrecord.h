// The object file and record of a component as the object tree names them, and the readers of
// one component's slots through it: a list row reads all its slots through one of these.
#pragma once

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "platform/cstring.h"
#include "project/projfile.h"

// The file is loaded for reading for the life of this object when it was not loaded before (and
// released again only then, so a caller's load, with its unsaved changes, is left as it was).
class ComponentRecord
{
public:
    ComponentRecord(const CZOVObjTree* tree, DWORD_PTR id) : ComponentRecord(tree, id, nullptr) {}
    // A caller that knows the open scenario's folder (the rows of many components) names it: a
    // file loaded there is taken as it is, without its name being worked out again for each row.
    ComponentRecord(const CZOVObjTree* tree, DWORD_PTR id, const char* scenarioFolder)
    {
        CString area;
        if (!tree || id == 0 || !tree->GetInfoVlComp(id, m_file, area, m_record))
            return;
        if ((scenarioFolder && lo_loaded_in_folder(m_file, scenarioFolder)) || _vl_ld_57(m_file)) {
            m_readable = true;
            return;
        }
        m_loadedHere = _vl_ld_31(m_file) != 0;
        m_readable = m_loadedHere;
    }
    ~ComponentRecord()
    {
        if (m_loadedHere)
            _vl_ld_33(m_file);
    }
    ComponentRecord(const ComponentRecord&) = delete;
    ComponentRecord& operator=(const ComponentRecord&) = delete;

    bool IsReadable() const { return m_readable; }
    const char* File() const { return m_file; }
    const char* Record() const { return m_record; }

private:
    CString m_file;
    CString m_record;
    bool m_loadedHere = false;
    bool m_readable = false;
};

// "OK" when the component's cards are complete, "?" when not; 0 when it cannot be read.
int ReadComponentStatus(const ComponentRecord& component, CString& status);
// The same status for a readable component whose record a visit of its slots found, from the
// card slots that visit met.
void ReadComponentStatusFromSlots(const ComponentRecord& component, const ProjfileCardSlots& seen, CString& status);
// The slot's first value, with its unit after two blanks when it has one.
int ReadComponentSlotText(const ComponentRecord& component, const char* slot, CString& text);
// A slot's value as the row shows it: its first entry, and its unit after two blanks when it has one.
CString SlotValueWithUnit(CString value);
int ReadComponentSlotNumber(const ComponentRecord& component, const char* slot, double& number);
