// The controller record's component slot readers: a component's status, slot texts and slot
// numbers, read from its record in the object file the object tree names for it.
#include "controller/zovshell.h"

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "project/projfile.h"

namespace {

constexpr const char* kStatusComplete = "OK";
constexpr const char* kStatusIncomplete = "?";
constexpr char kUnfilledField = '?';
constexpr const char* kValueUnitSeparator = "  ";

// The object file and record of a component, the file loaded for reading for the life of this
// object when it was not loaded before (and released again only then, so a caller's load, with
// its unsaved changes, is left as it was).
class ComponentRecord
{
public:
    ComponentRecord(const CZOVObjTree* tree, DWORD_PTR id)
    {
        CString area;
        if (!tree || id == 0 || !tree->GetInfoVlComp(id, m_file, area, m_record))
            return;
        if (_vl_ld_57(m_file)) {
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

// Where the card test starts: past a leading line that begins with "R" and a second such line
// after it, when they are to be skipped and end with a line break.
int CardTestStart(const CString& cards, int skipRLines)
{
    if (!skipRLines || cards.IsEmpty() || cards[0] != 'R')
        return 0;
    const int firstEnd = cards.Find('\n');
    if (firstEnd < 0)
        return 0;
    const int second = firstEnd + 1;
    if (cards[second] != 'R')
        return second;
    const int secondEnd = cards.Find('\n', second);
    return secondEnd < 0 ? second : secondEnd + 1;
}

} // namespace

int ZovShell::IsComponentCardComplete(const char* file, const char* record, int skipRLines) const
{
    CString cards;
    if (!projfile_read_long_text(file, record, cards))
        return 0;
    return cards.Find(kUnfilledField, CardTestStart(cards, skipRLines)) < 0 ? 1 : 0;
}

int ZovShell::GetComponentStatus(DWORD_PTR id, CString& status) const
{
    const ComponentRecord component(m_objTree, id);
    if (!component.IsReadable() || !_vl_ld_27(component.File(), component.Record()))
        return 0;
    // Leading "R" lines are skipped as the evaluation's card test skips them, so an item is
    // marked incomplete exactly when evaluating it would find it so.
    status = IsComponentCardComplete(component.File(), component.Record(), 1) ? kStatusComplete : kStatusIncomplete;
    return 1;
}

int ZovShell::GetComponentSlotText(DWORD_PTR id, const char* slot, CString& text) const
{
    const ComponentRecord component(m_objTree, id);
    if (!component.IsReadable())
        return 0;
    CString value;
    _vl_ld_10(component.File(), component.Record(), slot, value);
    CString first;
    CString unit;
    _vl_af3_24(value, first);
    text = first;
    if (_vl_af3_24(value, unit))
        text += kValueUnitSeparator + unit;
    return 1;
}

int ZovShell::GetComponentSlotNumber(DWORD_PTR id, const char* slot, double& number) const
{
    const ComponentRecord component(m_objTree, id);
    if (!component.IsReadable())
        return 0;
    return _vl_ld_9(component.File(), component.Record(), slot, number);
}
