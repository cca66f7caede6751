// What the sizing scan and its readers take from a component's piping lines: the entries of its
// installation bulk set 7135, each numbered by its slot or, without one, by its "VPID<n>" name.
#pragma once

#include <string>

class CvlValueObject;

namespace costing {

constexpr int kPipingLineSet = 7135;

// The first number of a slot's text (a text of several lines counts by its first); 0 when the
// slot is missing or holds no number.
double FirstNumber(const CvlValueObject& object, const char* slot);
// The entry's line number: CpPipingLineNumber when above 0, else the number of its name.
int PipingLineNumberOf(const CvlValueObject& entry, const std::string& entryName);

} // namespace costing
