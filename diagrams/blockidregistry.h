// BlockIdRegistry: the numbers the block flow diagram gives to the drawing items it makes for
// itself (stream labels and the arrow marks at open stream ends), kept as one text of entries
// "key|number;" with keys "L#name" (label) and "A#name" (arrow mark), e.g. "L#S1|100;A#S1|101;".
#pragma once

#include "platform/cstring.h"

#include <optional>
#include <string>

class BlockIdRegistry
{
public:
    static constexpr int kFirstNumber = 100;
    static constexpr int kDefaultCapacity = 32768;

    // Empty, numbering from 100; the text with its terminating null may take capacity bytes.
    void Init(int capacity = kDefaultCapacity);

    // Register "L#name" / "A#name"; the answer of Register.
    int RegisterLabel(const char* name);
    int RegisterArrow(const char* name);
    // Appends "key|number;" with the next number and answers 1; the caller reads the number from
    // NextNumber() first and gives it to the item. Answers 0 and changes nothing when the entry (with the null after it) would
    // not fit the capacity, or when the key holds '|' or ';' (it could not be found again).
    int Register(const char* key);

    int FindLabel(const char* name) const;
    int FindArrow(const char* name) const;
    // The number after the first occurrence of key followed by '|' anywhere in the text, so a
    // bare name finds the first key that ends with it; 0 when there is none.
    int Find(const char* key) const;
    // The name (the key after its '#') of the entry with that number; none when no entry has it.
    std::optional<CString> NameOf(int number) const;

    int NextNumber() const { return m_next; }
    const std::string& Text() const { return m_text; }

private:
    int m_next = kFirstNumber;
    int m_capacity = kDefaultCapacity;
    std::string m_text;
};
