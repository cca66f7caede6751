// The pre-mapping library: which configuration a configuration block (a column, an absorber)
// is pre-mapped with and which roles (tower, reboiler ...) it then makes, written into the
// scenario's "zovproc" for the mapping to follow. README.md gives the rules.
#pragma once

#include "platform/cstring.h"

class CStrList;
class CvlProject;
class CvlSimCase;

// Pre-maps the block with the configuration (the model's first configuration when this one is
// not among those the model allows): "PREMAP#<block>" gets one empty slot per role, in role
// order, and "PREMAP#<block>-configure" the configuration with "update" = "no". 1 when
// written; 0 for an invalid project or case, a block without a model, or a model without
// configurations (nothing is written then).
int pxlhxst_premap(const CvlProject& project, const CvlSimCase& simCase, int flags, const char* block,
                   const char* configuration);

// The configurations the model allows, in order ("Configurations" of "MAP_CFG").
int premap_configurations(const char* model, CStrList& configurations);
// The roles of the configuration that have a model key in the model's role table, in the
// configuration's order, with their model keys beside them; 0 when the configuration is unknown.
int premap_roles(const char* model, const char* configuration, CStrList& roles, CStrList& modelKeys);
// The simulator model of the block ("ITEM MODEL" of its record in "proc"); empty when none.
CString premap_block_model(const char* block);
// The configuration the block was pre-mapped with; empty when it never was.
CString premap_stored_configuration(const char* block);
// 1 when the block is to be pre-mapped (again): never pre-mapped, marked for an update, or
// pre-mapped with another configuration than the one given (any case); 0 when it stands.
int premap_is_needed(const char* block, const char* configuration);
// The roles the block was pre-mapped with, in order; 0 when it never was.
int premap_block_roles(const char* block, CStrList& roles);
// Pre-maps again, with its stored configuration, every block of the case that was pre-mapped,
// so that its roles follow the configuration table as it is now. The number pre-mapped again.
int premap_repeat_all(const CvlProject& project, const CvlSimCase& simCase);
// Marks for a new pre-mapping every block of the case ("proc") that the file (the scenario's
// "zovproc") holds a pre-mapping of: "update" = "yes" in its configure record and, for the kind
// "DESIGN", the name of the design criteria it is to be sized on. The number of blocks marked
// (0 also when the file cannot be loaded for update).
int update_premap_objects(const char* kind, const char* name, const char* file);
