// Numbers as text for the database classes, and the field values they read (VARIANTs) as
// text, integers and doubles.
#pragma once

#include "platform/cstring.h"
#include "platform/oleauto.h"

CString IntToStr(int value);
CString LongToStr(long value);
CString ULongToStr(unsigned long value);
// The shortest text that reads back as the same value; with fewer significant digits asked for
// than that takes, the value rounded to them.
CString DblToStr(double value, int significantDigits = 20);
CString DblToStr(float value);

// Each answers false, and leaves the output as it was, for a value it cannot convert.
// Text: a date by the strftime format (empty: "%Y-%m-%d %H:%M:%S"); no text for currency.
bool VariantToText(const VARIANT& value, const char* dateFormat, CString& text);
// Integers exactly from every integer type and booleans (-1, 0); false out of range and for
// every other type.
bool VariantToInt(const VARIANT& value, int& number);
// Doubles by value from every numeric type: currency in units, a date as its day number.
bool VariantToDouble(const VARIANT& value, double& number);
