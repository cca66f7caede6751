// Commands with named input parameters.
#include "platform/src/ado_internal.h"

namespace ado {

namespace {

// Room a command takes at its first parameter: enough for the inserts of the exports.
constexpr std::size_t kUsualParameters = 16;

// Widens every integer type to 64 bits, so a VT_UI4 of 4294967295 stays positive, and both float
// types to double. Empty and null variants are stored alike, as no value. The whole vt is
// compared, so a by-reference variant matches no case and throws.
StoredValue ToStoredValue(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return std::monostate();
    case VT_I2:
        return std::int64_t{value.iVal};
    case VT_I4:
        return std::int64_t{value.lVal};
    case VT_INT:
        return std::int64_t{value.intVal};
    case VT_I8:
        return std::int64_t{value.llVal};
    case VT_UI1:
        return std::int64_t{value.bVal};
    case VT_UI4:
        return std::int64_t{value.ulVal};
    // VARIANT_TRUE is -1, but a true value is stored as 1.
    case VT_BOOL:
        return std::int64_t{value.boolVal ? 1 : 0};
    case VT_R4:
        return double{value.fltVal};
    case VT_R8:
        return value.dblVal;
    case VT_BSTR:
        return BstrToUtf8(value.bstrVal);
    default:
        throw _com_error(adErrInvalidArgument, "ADO", "A parameter's value is of a type the file cannot store.");
    }
}

// Both CreateParameter overloads end here, so they refuse the same arguments. The type and size
// are passed on beside the value, which is neither converted nor cut to fit them here.
ParameterPtr MakeParameter(const CString& name, int type, int direction, long size, StoredValue value)
{
    if (direction != adParamInput)
        throw _com_error(adErrInvalidArgument, "ADO", "Only input parameters are supported.");
    if (size < 0)
        throw _com_error(adErrInvalidArgument, "ADO", "A parameter's size cannot be negative.");
    return std::make_shared<Parameter>(name, type, direction, size, std::move(value));
}

} // namespace

Parameter::Parameter(const CString& name, int type, int direction, long size, StoredValue value)
    : m_name(name), m_type(type), m_direction(direction), m_size(size), m_value(std::move(value))
{
}

std::shared_ptr<Command> Command::Create()
{
    // One allocation for the command and its count: an export makes one for every row.
    struct Made : Command
    {
    };
    // Made's implicit constructor is public, so make_shared can call it even if Command's own is
    // protected.
    return std::make_shared<Made>();
}

ParameterPtr Command::CreateParameter(const CString& name, int type, int direction, long size, const VARIANT& value) const
{
    return MakeParameter(name, type, direction, size, ToStoredValue(value));
}

ParameterPtr Command::CreateParameter(const CString& name, int type, int direction, long size, const CString& text) const
{
    return MakeParameter(name, type, direction, size, text);
}

// The null test comes first because the name is read through the pointer. Growing by doubling,
// nine appends would allocate for 1, 2, 4, 8 and 16 entries; past 16 the vector grows as usual.
void Command::AppendParameter(ParameterPtr parameter)
{
    if (!parameter || parameter->Name().IsEmpty())
        throw _com_error(adErrInvalidArgument, "ADO", "A parameter needs a name.");
    // An export appends nine to a new command for every row: one allocation, not five.
    if (m_parameters.empty())
        m_parameters.reserve(kUsualParameters);
    m_parameters.push_back(std::move(parameter));
}

// Runs the text with the appended parameters and answers a recordset even when there are no rows
// to give: it is then left unfilled, as it is under adExecuteNoRecords. The second argument is
// ignored.
RecordsetPtr Command::Execute(VARIANT* recordsAffected, VARIANT*, long options)
{
    if (!m_connection || m_connection->State() != adStateOpen)
        throw _com_error(adErrInvalidConnection, "ADO", "The command has no open connection.");
    StatementResult result = RunStatement(*m_connection, m_text.str(), &m_parameters);
    if (recordsAffected) {
        // Clearing releases what the caller's variant held, such as a string, before vt is
        // overwritten, so the variant must be initialised beforehand. If RunStatement throws, it
        // is left untouched.
        VariantClear(recordsAffected);
        recordsAffected->vt = VT_I4;
        recordsAffected->lVal = static_cast<std::int32_t>(result.affected);
    }
    RecordsetPtr rows = Recordset::Create();
    if (result.givesRows && !(options & adExecuteNoRecords))
        rows->Fill(m_connection, std::move(result.columns), std::move(result.cells), std::move(result.texts));
    return rows;
}

} // namespace ado
