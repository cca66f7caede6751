/*
 * Builds the listing of the project's file slots in memory, one line per slot in table order, and
 * hands it over as a single atomic write, so that no half-written summary is left under the final
 * name.
 */
#include "project/projfile_specs.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"

#include <string>

namespace {

constexpr const char* kNotSet = "(not set)";

// The project information slots that name the project's files, in the order the file table
// reads them.
constexpr const char* kFileSlots[] = {
    "Input File",
    "Input File Format",
    "Output File",
    "Output File Format",
    "Units of Measure File",
    "Component Map File",
    "Standard Basis Specs File",
    "Additional Components File",
    "User Components Library File",
    "Capital Report File",
    "Custom Pipe Specs File",
    "COA File",
    "Indexing File",
};

} // namespace

int projfile_write_spec_summary(const char* project, const CStrList* names, const CStrList* values)
{
    // Without a project name the file would be called by the bare suffix, so nothing is written.
    if (!project || !*project)
        return 0;
    std::string text = std::string("Specification files of project ") + project + "\n\n";
    for (const char* slot : kFileSlots) {
        CString value;
        // A slot that exists but is empty counts as not set too.
        const bool set = list2_get_slot_value(names, values, slot, value) && !value.IsEmpty();
        text += std::string(slot) + ": " + (set ? value.str() : kNotSet) + "\n";
    }
    return platform::WriteFileAtomically(std::string(project) + kSpecSummarySuffix, text) ? 1 : 0;
}
