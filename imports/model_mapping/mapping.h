// The model-mapping library's part of a mapping run: which cost components (targets) a
// simulator block maps onto by the project's component map "map", the components made from a
// block with the values its map field table names, the block's last mapping, and the repeat of
// the pre-mapping and the refresh of mapped values after a reload. README.md gives the map.
#pragma once

#include "platform/cstring.h"

class CvlProject;

// The block's targets for the run mode ("\n"-separated entries "%-14s%s"; for a configuration
// model the configuration too): 2 the Last Session, 5 the Last Mapping, any other the map.
// Nonzero when targets were found.
int MapGetTarget2(const CvlProject& project, const char* block, const char* model, CString& configuration,
                  CString& targets, int runMode);
// The display-name list of a target list, one line per entry: the entry itself, or the entry's
// model key followed by name for an entry without a name part.
int GetTargetDisplay(const char* name, const char* targets, CString& display);
// Nonzero when the model maps onto a configuration of roles ("Configurations" of "MAP_CFG").
int IsConfigModel2(const char* model);
// The names of the components mapped from the block ("projmap"); 0 when none are recorded.
int GetMappedNames2(const char* block, CString& names);
// Nonzero when the block is to be pre-mapped (again) for the configuration.
int IsPremapNeeded2(const char* block, const char* model, const char* configuration);
// 1 with the model's default configuration in out when the one given is empty or not allowed.
int tqn_map_need_default_config2(const char* block, const char* model, const char* configuration, CString& out);
// Pre-maps the block of the scenario with the configuration; the pre-mapping library's answer.
int size_do_premap2(const char* project, const char* scenario, unsigned userInstance, const char* area,
                    const char* block, const char* configuration, int flag);
// The targets whose role the block was pre-mapped with, in the pre-mapped order.
int MapTrimPremappedTarget2(const char* block, const char* targets, CString& trimmed);
// Makes the component of the target entry in the target area with the display name and the
// values the map's field table takes from the block; componentName gets its object name, or is
// emptied when none was made (an entry without a name part, an unknown area, a name in use).
int MapToVlComp4(const char* source, const char* blockArea, const char* block, const char* model,
                 const char* displayName, CString& componentName, const char* entry, const char* targetArea,
                 int mapAndSelect, const CvlProject& project, const char* projectFile, int runMode);
// Records the model the block was last mapped with; an empty model records that it maps onto
// nothing.
int AfterMapSaveLastMapping2(const char* block, const char* model);
// Fills the named component's slots from the block by the map's field table; 1 when the
// component exists.
int MapFillComponentValues(const CvlProject& project, const char* component, const char* block);

// Nonzero when the scenario already holds simulator data (its process file exists).
int IsReload(const CvlProject& project, const char* processFile);
// Repeats the pre-mapping of the pre-mapped blocks after a reload; the number repeated.
int do_repremap(const CvlProject& project);
// After a reload: every component still mapped from a block takes the block's new values by
// the field table; the number refreshed.
int PostReload(const CvlProject& project);
