/*
 * Builds the line list behind the project edit dialog and takes its simulation section in and out.
 * BuildProjectSpecLines lays out the full 21 lines, fills them from two parallel lists of names
 * and values, and cuts the section afterwards when there is no simulator. Insertion and removal
 * both take property 5 as the sign that the section is there, so a repeated call changes nothing.
 * Either one moves lines in the vector, so pointers from FindSpecLine and rows from DialogRowsOf
 * have to be fetched again afterwards.
 */
#include "controller/projectspeclines.h"

#include "controller/projectspecfields.h"
#include "imports/list/strlist.h"

#include <algorithm>

namespace {

constexpr int kSectionSize = 5;
constexpr int kSectionStart = 6;   // the section follows line 5
constexpr int kDescriptionProperty = 1;
constexpr int kFirstSimulationProperty = 5;
constexpr int kLastSimulationProperty = 7;
constexpr int kLastProperty = 13;
constexpr int kLinesWithSimulator = 21;

constexpr const char* kMinimumHeading = "******************** Minimum Project Specifications ********************";
constexpr const char* kSimulationHeading = "******************** Simulation Specifications ********************";
constexpr const char* kDesignHeading = "******************** Design and Investment Parameters ********************";
constexpr const char* kOperatingHeading = "******************** Operating Parameters ********************";

// The headings' lines in the layout with the simulation section.
struct HeadingLine
{
    int line;
    const char* text;
};
constexpr HeadingLine kHeadings[] = {{2, kMinimumHeading}, {7, kSimulationHeading}, {12, kDesignHeading}, {16, kOperatingHeading}};

// The value of the slot (found without regard to case); false when the information lacks it.
bool SlotValue(const CStrList* names, const CStrList* values, const char* slot, std::string& value)
{
    if (!names || !values)
        return false;
    // The shorter list sets the end, so a name without a value counts as missing; value is then
    // left as it was.
    for (int i = 0; i < names->GetCount() && i < values->GetCount(); ++i) {
        if (names->GetAt(i).CompareNoCase(slot) == 0) {
            value = values->GetAt(i).str();
            return true;
        }
    }
    return false;
}

ProjectSpecLines SimulationSection()
{
    ProjectSpecLines section(kSectionSize);
    section[1].text = kSimulationHeading;
    for (int number = kFirstSimulationProperty; number <= kLastSimulationProperty; ++number)
        section[2 + number - kFirstSimulationProperty].number = number;
    return section;
}

} // namespace

ProjectSpecLines BuildProjectSpecLines(const char* projectName, const CStrList* names, const CStrList* values,
                                       int withSimulator)
{
    ProjectSpecLines lines(kLinesWithSimulator);
    for (const HeadingLine& heading : kHeadings)
        lines[heading.line].text = heading.text;
    for (int number = kDescriptionProperty; number <= kLastProperty; ++number) {
        ProjectSpecLine& line = lines[ProjectSpecFieldRow(number, 1)];
        line.number = number;
        CString slot;
        ProjectSpecFieldNumberAll(number, slot);
        // The project name stands in only when the slot is missing; a slot that is there with an
        // empty value leaves the line empty.
        if (!SlotValue(names, values, slot.c_str(), line.text) && number == kDescriptionProperty)
            line.text = projectName ? projectName : "";
    }
    if (!withSimulator)
        RemoveSimulationSection(lines);
    return lines;
}

bool HasSimulationSection(const ProjectSpecLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ProjectSpecLine& l) { return l.number == kFirstSimulationProperty; });
}

void InsertSimulationSection(ProjectSpecLines& lines)
{
    // Below six lines begin() + 6 would lie past the end; with exactly six the section is
    // appended.
    if (HasSimulationSection(lines) || lines.size() < static_cast<std::size_t>(kSectionStart))
        return;
    const ProjectSpecLines section = SimulationSection();
    lines.insert(lines.begin() + kSectionStart, section.begin(), section.end());
}

void RemoveSimulationSection(ProjectSpecLines& lines)
{
    if (!HasSimulationSection(lines) || lines.size() < static_cast<std::size_t>(kSectionStart + kSectionSize))
        return;
    lines.erase(lines.begin() + kSectionStart, lines.begin() + kSectionStart + kSectionSize);
}

ProjectSpecLine* FindSpecLine(ProjectSpecLines& lines, int number)
{
    // Number 0 would find the first blank line or heading, since those carry 0.
    const auto found = std::find_if(lines.begin(), lines.end(), [number](const ProjectSpecLine& l) { return l.number == number; });
    return found == lines.end() ? nullptr : &*found;
}

std::vector<ProjectPropertyRow> DialogRowsOf(ProjectSpecLines& lines)
{
    std::vector<ProjectPropertyRow> rows;
    rows.reserve(lines.size());
    for (ProjectSpecLine& line : lines)
        rows.push_back({line.number, line.text.data()});
    return rows;
}
