// The evaluation calls of the project and its objects, over the runs of run.h.
#include "imports/project_model/costing/run.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

namespace {

// Copies the counts out and passes the result through, so every call can end in one return. Each
// pointer may be null when the caller does not want that count.
int Answer(int result, const costing::Counts& counts, int* errors, int* warnings, int* infos)
{
    if (errors)
        *errors = counts.errors;
    if (warnings)
        *warnings = counts.warnings;
    if (infos)
        *infos = counts.infos;
    return result;
}

} // namespace

int CvlProject::Scan(const char* scanFile, int, int* errors, int* warnings, int* infos) const
{
    costing::Counts counts;
    const int result = costing::ScanProject(*this, scanFile, counts);
    return Answer(result, counts, errors, warnings, infos);
}

int CvlProject::Evaluate(const char* reportFile, int, int* errors, int* warnings, int* infos) const
{
    costing::Counts counts;
    const int result = costing::EvaluateProject(*this, reportFile, counts);
    return Answer(result, counts, errors, warnings, infos);
}

// Null cards count as empty text. When the cards yield no objects the result is 0 and no
// evaluation is started, so the counts keep their initial values.
int CvlProject::EvaluateItems(const char* cards, const char* reportFile, int, int* errors, int* warnings,
                              int* infos) const
{
    costing::Counts counts;
    const std::vector<costing::NamedObject> objects = costing::CardObjects(cards ? cards : "");
    const int result = objects.empty() ? 0 : costing::EvaluateObjects(*this, objects, reportFile, counts);
    return Answer(result, counts, errors, warnings, infos);
}

int CvlProjectObject::Evaluate(const char* reportFile, int, int* errors, int* warnings, int* infos) const
{
    costing::Counts counts;
    // Must come before the call below, which dereferences m_project. The counts are still handed
    // out, so the caller's variables are set on this path too.
    if (!IsValid() || !m_project)
        return Answer(0, counts, errors, warnings, infos);
    // A single object runs through the same evaluation as a list of cards, as a list of one.
    const int result = costing::EvaluateObjects(*m_project, {{ObjectName().str(), false}}, reportFile, counts);
    return Answer(result, counts, errors, warnings, infos);
}
