// What every list row of the open project reads alike, read once while the rows of many items
// are filled: the scenario's folder, its errors file and bulk file kept loaded, and the areas'
// report-group titles. Built with the rows in zovshell_itemattrs.cpp.
#pragma once

#include "controller/loadedfilehold.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <unordered_map>

class CvlObject;
class CvlProject;
class CZOVObjTreeNode;
class ZovShell;

// The area slot that holds the title.
inline constexpr const char* kReportGroupTitleSlot = "ArReportGroupTitle";

class ListRowFacts
{
public:
    ListRowFacts(unsigned userInstance, std::string project, std::string scenario);
    ~ListRowFacts();
    ListRowFacts(const ListRowFacts&) = delete;
    ListRowFacts& operator=(const ListRowFacts&) = delete;

    const std::string& ScenarioFolder() const { return m_folder; }
    const std::string& ErrorsFile() const { return m_errorsFile; }
    bool ErrorsReadable() const { return m_errorsReadable; }
    // Most projects have no bulk file: then no row has installation bulks.
    bool HasBulkFile() const { return m_hasBulkFile; }

    // The open project, opened at the first call; nothing when it cannot be opened.
    const CvlProject* Project();
    // The title of the project's area of that object name; empty when it has none or cannot be read.
    const CString& TitleOfArea(const CString& areaName);
    // The title the area object kept in the object cache holds (while the areas load), read once
    // for all the rows of the area's components.
    const CString& TitleOfCachedArea(const CZOVObjTreeNode& areaNode, const CvlObject& area);

    // While the project loads into the tree, whether every area and component that the project's
    // numbering test covers was found numbered by the reading the load does anyway: the open then
    // knows the project is numbered without reading every item again. A row tells its component's
    // number as it is filled; the load notes each item it cannot vouch for.
    void StartNumberingWatch();
    bool WatchesNumbering() const { return m_watchingNumbering; }
    void NoteRowNumbered(DWORD_PTR componentId, bool numbered);
    bool RowFoundNumbered(DWORD_PTR componentId) const;
    void NoteNotKnownNumbered() { m_allKnownNumbered = false; }
    // Ends the watch: true when every item was found numbered.
    bool EndNumberingWatch();

private:
    CString ReadTitle(const CString& areaName);

    unsigned m_userInstance;
    std::string m_project;
    std::string m_scenario;
    std::string m_folder;
    std::string m_errorsFile;
    LoadedFileHold m_errors;
    LoadedFileHold m_bulks;
    bool m_errorsReadable;
    bool m_hasBulkFile;
    std::unique_ptr<CvlProject> m_openProject;
    std::unordered_map<std::string, CString> m_titles;
    std::unordered_map<std::string, CString> m_cachedAreaTitles;   // by source and area name
    bool m_watchingNumbering = false;
    bool m_allKnownNumbered = false;
    DWORD_PTR m_lastRowId = 0;
    bool m_lastRowNumbered = false;
};

// The list-row facts while it lives: those of the operation that encloses it, or its own.
class ListRowFactsScope
{
public:
    explicit ListRowFactsScope(const ZovShell& shell);
    ~ListRowFactsScope();
    ListRowFactsScope(const ListRowFactsScope&) = delete;
    ListRowFactsScope& operator=(const ListRowFactsScope&) = delete;

    ListRowFacts* operator->() const { return m_facts; }
    ListRowFacts& operator*() const { return *m_facts; }

private:
    const ZovShell& m_shell;
    ListRowFacts* m_facts;
    bool m_owns;
};
