// The model-mapping library: which simulator blocks were mapped onto cost components, and the
// deletion of a component together with its mapping.
#pragma once

// Nonzero when the simulator block has been mapped (it names a slot of the mapped names).
int IsMapped2(const char* blockName);
// The simulator block a cost component was mapped from, into blockName (size bytes, cut and
// terminated); 0, with an empty name, when the component was not mapped from a block.
int GetSimBlockName(const char* componentName, char* blockName, int size);

class CvlProject;

// Deletes the component (object name, in the area, of the source whose object file is given)
// through the project model, then takes its name out of "projmap" of the current folder: out of
// every block's list in "Mapped Names (Source-VELMAR)" (a block left with none is no longer
// mapped) and every "Mapped Areas" key of the component. Nonzero when the project model
// deleted the component.
int cco_delete_component3(const CvlProject& project, const char* objectFile, const char* objectName, const char* area,
                          const char* source);
