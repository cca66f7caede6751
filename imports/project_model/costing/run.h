// The evaluation runs of a project: the scan, the whole-project evaluation and the evaluation of
// chosen objects, each writing its files and answering 1 when it ran (0 when it could not).
#pragma once

#include <ctime>
#include <memory>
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

class Run;

// A scan and the whole-project evaluation right after it, as the evaluation command runs them:
// the evaluation costs the areas and components the scan read, checked and priced instead of
// reading and pricing each of them again. Each call answers and writes as ScanProject and
// EvaluateProject do. Nothing may change the project between the two calls; an evaluation
// without a scan that read the whole project runs as EvaluateProject.
class ScannedEvaluation
{
public:
    explicit ScannedEvaluation(const CvlProject& project);
    ~ScannedEvaluation();
    ScannedEvaluation(const ScannedEvaluation&) = delete;
    ScannedEvaluation& operator=(const ScannedEvaluation&) = delete;

    int Scan(const char* scanFile, Counts& counts);
    int Evaluate(const char* reportFile, Counts& counts);

private:
    const CvlProject& m_project;
    std::unique_ptr<Run> m_scanned;   // the scan's run, while it waits for the evaluation
};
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
