// SK_ReadContext: what a diagram read carries from record to record: the form of the file (its
// format flags, and whether it is a headerless 16-bit file) and the version of the component
// record read last. The archive being read holds it; the document record sets it up from the
// file's header, and every record reader takes it from there.
#pragma once

#include "platform/carchive.h"

class SK_ReadContext final : public CArchiveReadState
{
public:
    // Format flags.
    static constexpr int kDerivedFirst = 1;       // a derived record comes before its base record
    static constexpr int kWordValues = 2;         // attribute values and coordinates are WORDs
    static constexpr int kLongValuesChosen = 4;   // 32-bit values, as the current form has them
    static constexpr int kUndecided = 8;          // the first component record decides the width

    // The current form: derived records first, 32-bit values; for records read on their own.
    SK_ReadContext() = default;
    SK_ReadContext(int formatFlags, bool sixteenBitFile, int componentVersion)
        : m_formatFlags(formatFlags), m_sixteenBitFile(sixteenBitFile), m_componentVersion(componentVersion)
    {
    }

    // The context of the archive being read.
    static SK_ReadContext& Of(CArchive& ar) { return ar.ReadState<SK_ReadContext>(); }

    int GetFormatFlags() const { return m_formatFlags; }
    void SetFormatFlags(int flags) { m_formatFlags = flags; }
    bool IsSixteenBitFile() const { return m_sixteenBitFile; }
    void SetSixteenBitFile(bool sixteenBit) { m_sixteenBitFile = sixteenBit; }
    int GetComponentVersion() const { return m_componentVersion; }
    void SetComponentVersion(int version) { m_componentVersion = version; }

    bool DerivedFirst() const { return (m_formatFlags & kDerivedFirst) != 0; }
    bool WordValues() const { return (m_formatFlags & kWordValues) != 0; }

private:
    int m_formatFlags = kDerivedFirst | kLongValuesChosen;
    bool m_sixteenBitFile = false;
    int m_componentVersion = 0;
};
