// The P&ID database proxy: a server that opens the project's P&ID database in its own process
// when the program cannot. Its operations, in the order of its interface (the numbers are the
// positions); each answers S_OK or a failing HRESULT. No such server is installed on this
// system, so creating one fails with a logged reason; a replacement (a test's own) is installed
// through SetPidDbProxyFactory.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <functional>
#include <memory>

class IPidDbProxy
{
public:
    virtual ~IPidDbProxy() = default;

    virtual HRESULT SetConnectionString(const CString& connection) = 0;                   // 2
    virtual HRESULT OpenDatabase() = 0;                                                    // 3
    virtual HRESULT ExecuteSql(const CString& sql) = 0;                                    // 4
    virtual HRESULT GetRecordsAffected(LONG* count) = 0;                                   // 5
    virtual HRESULT OpenRecordset(const CString& sql) = 0;                                 // 7
    // Runs the command of positions 23 to 25; rows it gives become the open result set.
    virtual HRESULT ExecuteCommand() = 0;                                                  // 8
    virtual HRESULT GetRecordCount(LONG* count) = 0;                                       // 9
    virtual HRESULT IsEOF(short* atEnd) = 0;                                               // 10
    virtual HRESULT GetFieldText(LONG index, CString& text) = 0;                           // 11
    virtual HRESULT GetFieldLong(const CString& name, LONG* value) = 0;                    // 12
    virtual HRESULT GetFieldTextByName(const CString& name, CString& text) = 0;            // 13
    virtual HRESULT GetFieldDouble(const CString& name, double* value) = 0;                // 15
    virtual HRESULT GetFieldCount(LONG* count) = 0;                                        // 16
    virtual HRESULT IsFieldNull(LONG index, short* isNull) = 0;                            // 17
    virtual HRESULT SelectField(LONG index) = 0;                                           // 18
    virtual HRESULT GetFieldType(LONG* type) = 0;                                          // 19
    virtual HRESULT GetFieldName(CString& name) = 0;                                       // 20
    virtual HRESULT MoveNext() = 0;                                                        // 21
    virtual HRESULT MoveFirst() = 0;                                                       // 22
    virtual HRESULT StartCommand(const CString& sql, LONG commandType) = 0;                // 23
    virtual HRESULT AddLongParameter(const CString& name, LONG type, LONG direction, LONG size, LONG value) = 0;  // 24
    virtual HRESULT AddTextParameter(const CString& name, LONG type, LONG direction, LONG size,
                                     const CString& value) = 0;                            // 25
    virtual HRESULT GetCommandRecordsAffected(LONG* count) = 0;                            // 26
    virtual HRESULT PreparePidMapping(const CString& project, const CString& scenario, const CString& sizingFile,
                                      const CString& database) = 0;                        // 27
    virtual HRESULT TransformPidXml(const CString& source, const CString& stylesheet, const CString& output) = 0;  // 29
    virtual HRESULT LoadPidXml(const CString& xml, const CString& schema, const CString& database) = 0;           // 30
};

using PidDbProxyFactory = std::function<std::unique_ptr<IPidDbProxy>()>;

// Creates the proxy server. Without a factory installed it fails (E_NOINTERFACE-like code),
// writes the reason on the standard error and keeps it for PidDbProxyLastFailure.
HRESULT CreatePidDbProxy(std::unique_ptr<IPidDbProxy>& proxy);
// Installs the factory that stands in for the server (none: the server is missing again).
void SetPidDbProxyFactory(PidDbProxyFactory factory);
// Why the last creation failed; empty after a success.
const CString& PidDbProxyLastFailure();
