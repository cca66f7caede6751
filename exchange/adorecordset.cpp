// The recordset class of the database classes. Members that read catch the layer's errors and
// answer FALSE; navigation lets them reach the caller, which moves only on an open recordset.
#include "exchange/adorecordset.h"

#include "exchange/adoconvert.h"
#include "exchange/adocommand.h"

namespace {

// The value of a VARIANT cleared when it goes.
struct HeldVariant
{
    VARIANT value;
    ~HeldVariant() { VariantClear(&value); }
};

CString WithoutLeadingSpace(const CString& text)
{
    CString trimmed = text;
    trimmed.TrimLeft();
    return trimmed;
}

} // namespace

// The connection is taken once, here. With no database it stays null, and Open can then take its
// caller's connection or Execute the command's.
CADORecordset::CADORecordset(CADODatabase* database)
    : m_recordset(ado::Recordset::Create()), m_connection(database ? database->GetActiveConnection() : nullptr)
{
}

CADORecordset::~CADORecordset()
{
    Close();
}

BOOL CADORecordset::Open(const CString& query, int option)
{
    return Open(m_connection, query, option);
}

// The previous set is closed before anything else, so a failed opening does not leave the old rows
// readable. An empty query reruns the stored m_query. The connection passed in serves this
// opening, but it is remembered only when none was held before.
BOOL CADORecordset::Open(const ado::ConnectionPtr& connection, const CString& query, int option)
{
    Close();
    if (!query.IsEmpty())
        m_query = query;
    if (!m_connection)
        m_connection = connection;
    m_query = WithoutLeadingSpace(m_query);
    try {
        // The cursor settings go in before the opening, since ADO does not let an open recordset
        // change its cursor type or location.
        m_recordset->PutCursorType(adOpenStatic);
        m_recordset->PutCursorLocation(adUseClient);
        switch (option) {
        case openUnknown:
        case openQuery:
            m_recordset->Open(m_query, connection, adOpenStatic, adLockOptimistic, adCmdUnknown);
            break;
        case openTable:
            m_recordset->Open(m_query, connection, adOpenKeyset, adLockOptimistic, adCmdTable);
            break;
        case openStoredProc: {
            // A stored procedure of the file is a statement like any other here.
            m_recordset->Open(m_query, connection, adOpenStatic, adLockOptimistic, adCmdText);
            break;
        }
        default:
            return FALSE;
        }
        return m_recordset ? TRUE : FALSE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
}

// Guarded by IsOpen because ADO raises an error when a closed recordset is closed; Open, Execute
// and the destructor can therefore call it whether or not the set is open.
void CADORecordset::Close()
{
    if (IsOpen())
        m_recordset->Close();
}

BOOL CADORecordset::IsOpen() const
{
    return m_recordset && m_connection && m_connection->State() != adStateClosed &&
           m_recordset->State() != adStateClosed;
}

BOOL CADORecordset::IsEOF() const
{
    return m_recordset->IsEOF();
}

void CADORecordset::MoveFirst()
{
    m_recordset->MoveFirst();
}

void CADORecordset::MoveNext()
{
    m_recordset->MoveNext();
}

long CADORecordset::GetRecordCount()
{
    const long reported = m_recordset->RecordCount();
    // -1 is ADO's answer for a count it cannot determine; any other count is returned without
    // moving the cursor.
    if (reported != -1)
        return reported;
    long count = 0;
    if (!m_recordset->IsEOF())
        m_recordset->MoveFirst();
    while (!m_recordset->IsEOF()) {
        ++count;
        m_recordset->MoveNext();
    }
    // An empty set has no first record to go to. With three rows the walk ends at EOF with count
    // 3, and this brings the cursor back to row one.
    if (count > 0)
        m_recordset->MoveFirst();
    return count;
}

long CADORecordset::GetFieldCount() const
{
    return m_recordset->FieldCount();
}

// Fetches one field as a VARIANT and hands it to the converter. FALSE has two sources: a COM
// error, which is recorded, and a converter that refuses the value, which is not.
template <typename Key, typename Convert>
BOOL CADORecordset::ReadField(const Key& key, Convert convert)
{
    try {
        HeldVariant held;
        m_recordset->Item(key).GetValue(held.value);
        return convert(held.value) ? TRUE : FALSE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
}

BOOL CADORecordset::GetFieldValue(const char* name, int& value)
{
    return ReadField(CString(name), [&](const VARIANT& field) { return VariantToInt(field, value); });
}

BOOL CADORecordset::GetFieldValue(int index, int& value)
{
    return ReadField(static_cast<long>(index), [&](const VARIANT& field) { return VariantToInt(field, value); });
}

BOOL CADORecordset::GetFieldValue(const char* name, double& value)
{
    return ReadField(CString(name), [&](const VARIANT& field) { return VariantToDouble(field, value); });
}

// Asks the field for its text directly first; only when GetText declines is the value fetched as a
// VARIANT and converted, so dateFormat matters only on that second way. A COM error on the first
// try ends the call.
BOOL CADORecordset::GetFieldValue(const char* name, CString& value, const CString& dateFormat)
{
    try {
        if (m_recordset->Item(CString(name)).GetText(value))
            return TRUE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
    return ReadField(CString(name), [&](const VARIANT& field) { return VariantToText(field, dateFormat, value); });
}

BOOL CADORecordset::GetFieldValue(int index, CString& value, const CString& dateFormat)
{
    try {
        if (m_recordset->Item(static_cast<long>(index)).GetText(value))
            return TRUE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
    return ReadField(static_cast<long>(index),
                     [&](const VARIANT& field) { return VariantToText(field, dateFormat, value); });
}

BOOL CADORecordset::IsFieldNull(int index)
{
    // Asked of every cell a query's rows are read by: the cell answers without becoming a VARIANT.
    try {
        return m_recordset->Item(static_cast<long>(index)).IsNull() ? TRUE : FALSE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
}

// Only the type of the VARIANT decides: a zero or a text of no characters does not count as empty.
BOOL CADORecordset::IsFieldEmpty(int index)
{
    return ReadField(static_cast<long>(index),
                     [](const VARIANT& field) { return field.vt == VT_EMPTY || field.vt == VT_NULL; });
}

BOOL CADORecordset::GetFieldInfo(int index, CADOFieldDescriptor* info) const
{
    const ado::Field field = m_recordset->Item(static_cast<long>(index));
    *info = CADOFieldDescriptor();
    info->m_strName = field.Name();
    info->m_lDefinedSize = field.DefinedSize();
    info->m_nType = static_cast<short>(field.Type());
    info->m_lAttributes = field.Attributes();
    // The actual size belongs to the current row; at EOF there is none, so m_lSize keeps the 0 set
    // by the reset.
    if (!IsEOF())
        info->m_lSize = field.ActualSize();
    return TRUE;
}

BOOL CADORecordset::Execute(CADOCommand* command)
{
    Close();
    try {
        const ado::CommandPtr& run = command->GetCommand();
        if (run->ActiveConnection())
            run->ActiveConnection()->PutCursorLocation(adUseClient);
        // The command's result replaces the recordset object, so a pointer copied earlier from
        // GetRecordset still refers to the old one.
        m_recordset = run->Execute(nullptr, nullptr, command->GetType());
        if (!m_connection)
            m_connection = run->ActiveConnection();
        return TRUE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
}

// Keeps the latest failure only; later successes do not clear it.
void CADORecordset::RecordComError(const _com_error& error)
{
    m_lastErrorCode = static_cast<DWORD>(error.Error());
    m_errorDescription = error.Description() ? error.Description() : "";
    m_lastError = "Query = " + m_query + "\n" + FormatComErrorMessage("CADORecordset", error);
}
