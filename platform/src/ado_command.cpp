// Commands with named input parameters.
#include "platform/src/ado_internal.h"

namespace ado {

Parameter::Parameter(const CString& name, int type, int direction, long size, const VARIANT& value)
    : m_name(name), m_type(type), m_direction(direction), m_size(size)
{
    VariantCopy(&m_value, &value);
}

Parameter::~Parameter()
{
    VariantClear(&m_value);
}

std::shared_ptr<Command> Command::Create()
{
    return std::shared_ptr<Command>(new Command());
}

ParameterPtr Command::CreateParameter(const CString& name, int type, int direction, long size, const VARIANT& value) const
{
    if (direction != adParamInput)
        throw _com_error(adErrInvalidArgument, "ADO", "Only input parameters are supported.");
    if (size < 0)
        throw _com_error(adErrInvalidArgument, "ADO", "A parameter's size cannot be negative.");
    return std::make_shared<Parameter>(name, type, direction, size, value);
}

void Command::AppendParameter(const ParameterPtr& parameter)
{
    if (!parameter || parameter->Name().IsEmpty())
        throw _com_error(adErrInvalidArgument, "ADO", "A parameter needs a name.");
    m_parameters.push_back(parameter);
}

RecordsetPtr Command::Execute(VARIANT* recordsAffected, VARIANT*, long options)
{
    if (!m_connection || m_connection->State() != adStateOpen)
        throw _com_error(adErrInvalidConnection, "ADO", "The command has no open connection.");
    StatementResult result = RunStatement(*m_connection, m_text.str(), &m_parameters);
    if (recordsAffected) {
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
