// Writes the project model's installed data into a data folder: the class templates
// (class_templates/US_IP and METRIC), the template projects (template_projects/US_IP/BaseCase and
// US_Metric/BaseCase), the stored sample project (sample_projects/Sample/BaseCase) and the
// plain-text reference libraries (coa/, index/) and the libraries of the basis keys. The output
// depends on nothing but this code: running it twice gives the same bytes. It works through the
// model and the object-file calls, in the projects folder of the registry service, which the
// caller points at a scratch folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace templategen {

using Slots = std::vector<std::pair<const char*, std::string>>;

// An object file of the records with their text slots, in order.
bool WriteObjectFile(const std::string& path, const std::vector<std::pair<const char*, Slots>>& records);

bool GenerateModelData(const std::string& dataFolder, std::string* error = nullptr);

// The parts, for the generator's own use.
bool WriteClassTemplates(const std::string& folder, std::string* error);
bool WriteTemplateProject(const std::string& target, bool metric, std::string* error);
bool WriteSampleProject(const std::string& target, std::string* error);
// The codes of accounts (coa/) and the indexing libraries that refer to them (index/).
bool WriteReferenceLibraries(const std::string& dataFolder, std::string* error);
// The libraries the project basis's keys choose from on a fresh install: a standard basis per
// unit system (reference/standard_basis, from the template projects, so after them), the
// default sizing selection (sizing_selection/) and the seeds of the user's libraries
// (user_libraries/, copied into the user's folders at the first start).
bool WriteBasisLibraries(const std::string& dataFolder, std::string* error);
// The "Default" 3D-model import mapping workbook of the folder.
bool WriteDefaultMappingWorkbook(const std::string& folder);

} // namespace templategen
