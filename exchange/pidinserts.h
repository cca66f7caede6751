// The numbered inserts of a stored query text ("%1", "%1!s!", "%2!d!") become bound parameters
// ("@p1", "@p2"): a value never becomes SQL text. An insert inside a quoted literal or name
// refuses the text, as does one asking for a value that is not given.
#pragma once

#include "platform/cstring.h"

#include <vector>

struct PidInsertValue
{
    bool isText = true;
    CString text;
    int number = 0;

    static PidInsertValue Text(const CString& value) { return {true, value, 0}; }
    static PidInsertValue Number(int value) { return {false, CString(), value}; }
};
using PidInserts = std::vector<PidInsertValue>;

struct PidBoundParameter
{
    CString name;  // without the "@"
    PidInsertValue value;
};

struct PidBoundStatement
{
    CString sql;
    std::vector<PidBoundParameter> parameters;
};

// False, with the reason, when the text cannot be bound.
bool BindPidInserts(const CString& storedText, const PidInserts& values, PidBoundStatement& bound, CString& reason);
