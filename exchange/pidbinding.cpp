// Parameters of stored queries on a command.
#include "exchange/pidbinding.h"

// Stops at the first parameter the command refuses. Those added before it stay on the command, so
// one that got false back should not be run.
bool AddBoundParameters(CADOCommand& command, const PidBoundStatement& bound)
{
    for (const PidBoundParameter& parameter : bound.parameters) {
        const PidInsertValue& value = parameter.value;
        const BOOL added =
            value.isText
                ? command.AddParameter(parameter.name, adVarWChar, adParamInput, value.text.GetLength(), value.text)
                : command.AddParameter(parameter.name, adInteger, adParamInput, kPidIntegerSize, value.number);
        if (!added)
            return false;
    }
    return true;
}

// Only prepares the command; running it is left to the caller. The first failing HRESULT ends the
// loop and is returned. A text is sized by its own length, so "P-101" goes over with size 5.
HRESULT StartProxyCommand(IPidDbProxy& proxy, const PidBoundStatement& bound)
{
    HRESULT result = proxy.StartCommand(bound.sql, adCmdText);
    for (const PidBoundParameter& parameter : bound.parameters) {
        if (FAILED(result))
            break;
        const PidInsertValue& value = parameter.value;
        result = value.isText
                     ? proxy.AddTextParameter(parameter.name, adVarWChar, adParamInput, value.text.GetLength(), value.text)
                     : proxy.AddLongParameter(parameter.name, adInteger, adParamInput, kPidIntegerSize, value.number);
    }
    return result;
}
