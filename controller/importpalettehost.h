// What the import palettes ask of the controller they were made for: the open project, the
// stored archives and the imports into the open project. The record's answers are made by
// MakeImportPaletteHost (palettes/importpalettehost.h); the palettes know nothing else of the
// controller.
#pragma once

#include "platform/wintypes.h"

#include <optional>
#include <string>

// Where a drop from the palette lands in the open project: the names handed to the project
// model's import, and the drawing position when the drop was on the process flow diagram.
struct ImportDropTarget
{
    std::string model;
    std::string area;
    std::string reportGroupName;
    std::string reportGroupNumber;
    bool hasPosition = false;
    int position[2] = {0, 0};
};

// One dragged item as the project model imports it; an empty source name is a whole scenario.
struct ImportDropItem
{
    std::string archive;
    std::string sourceName;
    std::string project;
    std::string scenario;
    int kind = 0;
    int flags = 0;
};

enum class ImportDropResult
{
    Imported,
    // The open project could not be opened for it: the drop goes on with the next item.
    Skipped,
    Failed,
};

class ImportPaletteHost
{
public:
    virtual ~ImportPaletteHost() = default;

    virtual bool IsProjectOpen() const = 0;
    virtual std::string OpenProjectName() const = 0;
    virtual std::string OpenScenarioName() const = 0;
    virtual int UserInstance() const = 0;
    // Whether archive/project/scenario holds a packed project (".vzp", ".vzt" in template mode).
    virtual bool HasProjectArchive(const char* archive, const char* project, const char* scenario) = 0;
    // Unpacks the packed project and data archives of a scenario folder into that folder.
    virtual bool UnpackProjectArchives(const char* folder, const char* archive, const char* scenario) = 0;
    // Asks the password of a stored scenario (its own "projinfo", or the one in its packed
    // project), before anything of it is copied; true when it has none or the user gave it.
    virtual bool AskStoredPassword(const char* archive, const char* project, const char* scenario) = 0;
    // The same for the archive housekeeping, whose prompt names the project and the scenario.
    virtual bool AskStoredPasswordNamed(const char* archive, const char* project, const char* scenario) = 0;
    // Opens the stored scenario as the open project (templates: in template mode).
    virtual void OpenScenario(const char* archive, const char* project, const char* scenario, bool templateMode) = 0;
    // Closes the open project as the main menu's Close does, with its question; true when closed.
    virtual bool CloseOpenProject() = 0;
    // Closes the open project with no question, storing it first when save is set; true when
    // closed (a store that failed keeps it open).
    virtual bool CloseProjectForOpen(bool save) = 0;
    // Whether the open project holds a change a save would keep; true when that is not known.
    virtual bool HasUnsavedChanges() const = 0;
    // Shows the project properties of the archive project the palette chose (folder: the
    // scenario's or the project's stored folder).
    virtual void EditArchiveProperties(const char* folder) = 0;

    // The drop into the open project; a host that takes no drops keeps these refusals.
    // Whether a component class's or the area spreadsheet is open, which refuses every drag.
    virtual bool RefusesDrag() const { return false; }
    // While dragging: over an item of the project view tree, that item gets the drop highlight;
    // elsewhere off that tree the highlight goes.
    virtual void TrackDropTarget(POINT) {}
    virtual void RemoveDropHighlight() {}
    // The target of a drop at the screen point, or none where nothing takes a drop.
    virtual std::optional<ImportDropTarget> FindDropTarget(POINT) { return std::nullopt; }
    // Imports one dropped item into the open project and shows what came in.
    virtual ImportDropResult ImportDroppedItem(const ImportDropItem&, const ImportDropTarget&)
    {
        return ImportDropResult::Failed;
    }
};
