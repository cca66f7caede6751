// Reading stored-query rows over the shared connection or the proxy server.
#include "exchange/pidrows.h"

#include "exchange/pidbinding.h"
#include "exchange/piddatabase.h"
#include "exchange/pidqueries.h"

#include <cstdio>

namespace {

// Gives stored-query rows one reading interface over two connections. Open binds the text and
// settles the road: m_ado holds a recordset of the shared connection, or m_proxy says that the
// rows are in the shared PidDbProxy object. Each reading method asks m_ado first, then the proxy,
// and with neither it answers as if there were no rows. A reader therefore calls Open or
// OpenQuery, checks the result, and loops on IsEOF and MoveNext.
bool OpenOverProxy(const PidBoundStatement& bound)
{
    IPidDbProxy& proxy = *PidDbProxy;
    if (bound.parameters.empty())
        return proxy.OpenRecordset(bound.sql) == S_OK;
    return SUCCEEDED(StartProxyCommand(proxy, bound)) && proxy.ExecuteCommand() == S_OK;
}

} // namespace

// Releases the recordset m_ado owns; the proxy is told nothing, since only a flag is kept for it.
PidRows::~PidRows() = default;

bool PidRows::OpenQuery(int number, const PidInserts& inserts)
{
    CString text;
    if (!LookupPidQuery(PidQueryLookupStatement(number), text))
        return false;
    return Open(text, inserts);
}

bool PidRows::Open(const CString& text, const PidInserts& inserts)
{
    // Both roads are dropped before anything can fail, so after a failed Open IsEOF answers true
    // and no earlier rows are read by mistake.
    m_ado.reset();
    m_proxy = false;
    PidBoundStatement bound;
    CString reason;
    if (!BindPidInserts(text, inserts, bound, reason)) {
        std::fprintf(stderr, "P&ID database: a stored query was not run: %s.\n", reason.c_str());
        return false;
    }
    // An open shared connection settles the choice: when the statement fails on it, the proxy is
    // not tried.
    if (PidAdoOpen()) {
        auto rows = std::make_unique<CADORecordset>(PidDatabase.get());
        bool opened = false;
        if (bound.parameters.empty()) {
            opened = rows->Open(bound.sql);
        } else {
            CADOCommand command(PidDatabase.get(), bound.sql, adCmdText);
            opened = AddBoundParameters(command, bound) && rows->Execute(&command);
        }
        // A statement can run without giving rows, which leaves the recordset closed; that counts
        // as a failure too. A set m_ado therefore means that its recordset was open here.
        if (!opened || !rows->IsOpen())
            return false;
        m_ado = std::move(rows);
        return true;
    }
    if (PidProxyOpen() && OpenOverProxy(bound)) {
        m_proxy = true;
        return true;
    }
    return false;
}

bool PidRows::IsEOF()
{
    if (m_ado)
        return m_ado->IsEOF();
    // Starts as "at end", and a lost proxy or a failed call also ends the rows, so a reading loop
    // stops instead of running on.
    short atEnd = 1;
    return !m_proxy || !PidProxyOpen() || FAILED(PidDbProxy->IsEOF(&atEnd)) || atEnd;
}

void PidRows::MoveNext()
{
    if (m_ado)
        m_ado->MoveNext();
    else if (m_proxy && PidProxyOpen())
        PidDbProxy->MoveNext();
}

long PidRows::RecordCount()
{
    if (m_ado)
        return m_ado->GetRecordCount();
    // Stays 0 when nothing is open or the proxy cannot count, so 0 does not prove an empty result.
    LONG count = 0;
    return m_proxy && PidProxyOpen() && SUCCEEDED(PidDbProxy->GetRecordCount(&count)) ? count : 0;
}

long PidRows::FieldCount()
{
    if (m_ado)
        return m_ado->GetFieldCount();
    LONG count = 0;
    return m_proxy && PidProxyOpen() && SUCCEEDED(PidDbProxy->GetFieldCount(&count)) ? count : 0;
}

bool PidRows::GetText(const char* name, CString& text)
{
    if (m_ado)
        return m_ado->GetFieldValue(name, text);
    // On the proxy road the caller's text is replaced only after a successful read and keeps its
    // value otherwise.
    CString read;
    if (!m_proxy || !PidProxyOpen() || FAILED(PidDbProxy->GetFieldTextByName(name, read)))
        return false;
    text = read;
    return true;
}

bool PidRows::GetText(int index, CString& text)
{
    if (m_ado)
        return m_ado->GetFieldValue(index, text);
    CString read;
    if (!m_proxy || !PidProxyOpen() || FAILED(PidDbProxy->GetFieldText(index, read)))
        return false;
    text = read;
    return true;
}

bool PidRows::GetInt(const char* name, int& value)
{
    if (m_ado)
        return m_ado->GetFieldValue(name, value);
    // The same rule for numbers: over the proxy a failed read leaves the caller's default
    // standing, such as the 0 that PidRenumberMappedLines sets for its count.
    LONG read = 0;
    if (!m_proxy || !PidProxyOpen() || FAILED(PidDbProxy->GetFieldLong(name, &read)))
        return false;
    value = read;
    return true;
}

bool PidRows::GetDouble(const char* name, double& value)
{
    if (m_ado)
        return m_ado->GetFieldValue(name, value);
    double read = 0.0;
    if (!m_proxy || !PidProxyOpen() || FAILED(PidDbProxy->GetFieldDouble(name, &read)))
        return false;
    value = read;
    return true;
}

bool PidRows::IsNull(int index)
{
    if (m_ado)
        return m_ado->IsFieldNull(index);
    // False also when the proxy cannot tell, so false alone does not promise a value.
    short isNull = 0;
    return m_proxy && PidProxyOpen() && SUCCEEDED(PidDbProxy->IsFieldNull(index, &isNull)) && isNull;
}

int PidRows::FieldType(int index)
{
    if (m_ado) {
        CADOFieldDescriptor info;
        return m_ado->GetFieldInfo(index, &info) ? info.m_nType : static_cast<int>(adEmpty);
    }
    LONG type = adEmpty;
    // GetFieldType takes no index and answers for the selected field, so the selection has to come
    // first. If that fails the type stays adEmpty.
    if (m_proxy && PidProxyOpen() && SUCCEEDED(PidDbProxy->SelectField(index)))
        PidDbProxy->GetFieldType(&type);
    return type;
}

CString PidRows::FieldName(int index)
{
    if (m_ado) {
        CADOFieldDescriptor info;
        return m_ado->GetFieldInfo(index, &info) ? info.m_strName : CString();
    }
    CString name;
    // Selects before it asks, as FieldType does; a field that cannot be selected has an empty
    // name.
    if (m_proxy && PidProxyOpen() && SUCCEEDED(PidDbProxy->SelectField(index)))
        PidDbProxy->GetFieldName(name);
    return name;
}
