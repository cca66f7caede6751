// The evaluation runs of a project: the scan, the whole-project evaluation and the evaluation of
// chosen objects, each writing its files and answering 1 when it ran (0 when it could not).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

class CvlProject;

namespace costing {

struct Counts
{
    int errors = 0;     // fatal ones included
    int warnings = 0;
    int infos = 0;
};

// An object a card text names, and whether its card is marked "REMOVE".
struct NamedObject
{
    std::string key;
    bool removed = false;
};

int ScanProject(const CvlProject& project, const char* scanFile, Counts& counts);
int EvaluateProject(const CvlProject& project, const char* reportFile, Counts& counts);
// Evaluates the named areas (all their components) and components, in order, into the report
// file; writes an attribute file named after each for the design-sheet merge.
int EvaluateObjects(const CvlProject& project, const std::vector<NamedObject>& objects, const char* reportFile,
                    Counts& counts);
// The objects of a card text's "Q" cards, in card order.
std::vector<NamedObject> CardObjects(const std::string& cards);

// The clock of the runs (a test fixes it for byte-exact files).
std::time_t RunClock();
void SetRunClockForTesting(std::optional<std::time_t> time);

} // namespace costing
