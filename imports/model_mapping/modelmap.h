// The model-mapping library: which simulator blocks were mapped onto cost components. Only the
// two questions the results document asks are offered so far.
#pragma once

// Nonzero when the simulator block has been mapped (it names a slot of the mapped names).
int IsMapped2(const char* blockName);
// The simulator block a cost component was mapped from, into blockName (size bytes, cut and
// terminated); 0, with an empty name, when the component was not mapped from a block.
int GetSimBlockName(const char* componentName, char* blockName, int size);
