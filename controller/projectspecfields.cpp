/*
 * One fixed table ties each field number to its name and its dialog row, and the lookups scan it
 * from the top. Rows are stored as they stand with a simulator, and the shift for the shorter
 * dialog is worked out on request. Nothing is modified after start-up, so calls may come in any
 * order.
 */
#include "controller/projectspecfields.h"

namespace {

// Rows 6 to 10: two above field 5, which is at row 8, then fields 5 to 7.
constexpr int kSimulationRows = 5;
constexpr int kUserComponentsField = 16;

struct FieldRow
{
    int number;
    const char* name;
    int rowWithSimulator;  // -1: the field has a name but no row
};

constexpr FieldRow kFields[] = {
    {1, "Project Description", 0},
    {2, "Units of Measure", 3},
    {3, "Standard Basis Specs File", 4},
    {4, "Input File Format", 5},
    {5, "Input File", 8},
    {6, "Units of Measure File", 9},
    {7, "Component Map File", 10},
    {8, "Design Criteria", 13},
    {9, "Investment Analysis File", 14},
    {10, "Raw Material File", 17},
    {11, "Product Specs File", 18},
    {12, "Utility Specs File", 19},
    {13, "Operating Unit Costs", 20},
    {kUserComponentsField, "User Components Library File", -1},
};

const FieldRow* FieldByNumber(int number)
{
    for (const FieldRow& f : kFields)
        if (f.number == number)
            return &f;
    return nullptr;
}

bool IsSimulationField(int number)
{
    return number >= 5 && number <= 7;
}

} // namespace

int ProjectSpecFieldNumber(const char* name, int simulator)
{
    if (!name)
        return 0;
    for (const FieldRow& f : kFields) {
        if (CString(name).CompareNoCase(f.name) != 0)
            continue;
        return IsSimulationField(f.number) && simulator == 0 ? 0 : f.number;
    }
    return 0;
}

void ProjectSpecFieldNumberAll(int number, CString& name)
{
    const FieldRow* f = FieldByNumber(number);
    name = f ? f->name : "";
}

int ProjectSpecFieldRow(int number, int simulator)
{
    const FieldRow* f = FieldByNumber(number);
    // Tested before the shift, which would turn the -1 of field 16 into -6.
    if (!f || f->rowWithSimulator < 0)
        return -1;
    // Field 8 is at row 13 with a simulator and at 13 - 5 = 8 without one; fields 1 to 4 lie above
    // the section and stay.
    return (simulator == 0 && number > 7) ? f->rowWithSimulator - kSimulationRows : f->rowWithSimulator;
}

int FindItemIndex(const ProjectPropertyRow* rows, int count, int number)
{
    // Null rows end the loop at once, giving -1 whatever the count.
    for (int i = 0; rows && i < count; ++i)
        if (rows[i].fieldNumber == number)
            return i;
    return -1;
}
