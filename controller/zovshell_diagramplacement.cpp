// The placement records of diagram items in the diagram object files.
#include "controller/zovshell.h"

#include "imports/object_file/object_file.h"

#include <optional>

namespace {

constexpr const char* kInsertionPointSlot = "Insertion Point";
constexpr const char* kSymbolDefinitionSlot = "Compdef File";

// What a record held before a placement was written into it, so that a placement that fails
// halfway leaves the record as it was.
class RecordBefore
{
public:
    RecordBefore(const char* file, const char* record) : m_file(file), m_record(record)
    {
        m_existed = _vl_ld_27(file, record) != 0;
        if (m_existed) {
            m_insertion = SlotValue(kInsertionPointSlot);
            m_symbolDefinition = SlotValue(kSymbolDefinitionSlot);
        }
    }

    void Restore() const
    {
        if (!m_existed) {
            _vl_ld_25(m_file, m_record);
            return;
        }
        RestoreSlot(kInsertionPointSlot, m_insertion);
        RestoreSlot(kSymbolDefinitionSlot, m_symbolDefinition);
    }

private:
    std::optional<CString> SlotValue(const char* slot) const
    {
        CString value;
        return _vl_ld_10(m_file, m_record, slot, value) ? std::optional<CString>(value) : std::nullopt;
    }

    void RestoreSlot(const char* slot, const std::optional<CString>& value) const
    {
        if (value)
            _vl_ld_13(m_file, m_record, slot, value->c_str());
        else
            _vl_ld_24(m_file, m_record, slot);
    }

    const char* m_file;
    const char* m_record;
    bool m_existed = false;
    std::optional<CString> m_insertion;
    std::optional<CString> m_symbolDefinition;
};

} // namespace

// Writes the placement of one diagram item into a diagram object file: the record (made when
// new) gets "Insertion Point" and, when one is given, "Compdef File"; the file is written
// back. 1 when done; 0 when the file cannot be loaded, the record made or a slot written,
// and then nothing of it is kept or written.
int ZovShell::WriteDiagramPlacement(const char* file, const char* record, const char* insertion,
                                    const char* symbolDefinition)
{
    if (!file || !*file || !record || !*record || !insertion)
        return 0;
    if (!_vl_ld_32(file))
        return 0;
    const RecordBefore before(file, record);
    const bool written = _vl_ld_20(file, record) && _vl_ld_13(file, record, kInsertionPointSlot, insertion) &&
                         (!symbolDefinition || _vl_ld_13(file, record, kSymbolDefinitionSlot, symbolDefinition));
    if (!written) {
        before.Restore();
        _vl_ld_33(file);
        return 0;
    }
    return _vl_ld_34(file) ? 1 : 0;
}
