// The results document "TarvoVelmar.xml" of an evaluated scenario: project costs, unit
// operations, areas, equipment with their cost data and the evaluation's messages, in the
// element and attribute order the clients' stylesheets rely on.
#pragma once

#include "automation/outputdoc.h"
#include "imports/list/strlist.h"

class CvlProject;

class CQvOutputDoc : public COutputDoc
{
public:
    // The project stays the caller's and must live for the build.
    CQvOutputDoc(const CvlProject& project, const char* path);

    // Fills the tree from the project and saves it to the path; false only when the save fails.
    // A source that cannot be read leaves its section without items.
    bool Build();
    // The Index text of the first unit operation whose name equals the component's simulator
    // block without regard to case; empty when the component was not mapped from one.
    std::string FindUnitOperation(const char* componentName) const;

private:
    OutputEntry* AddElement(OutputEntry* parent, const char* name);
    void AddProjectCosts(OutputEntry* root);
    void AddUnitOperations();
    void AddAreas();
    void AddEquipments();
    CStrList ComponentsOfArea(const char* areaName) const;
    void AddCostData(OutputEntry* equipment, const class CvlProjectObject& component);
    void AddErrors(OutputEntry* root);

    const CvlProject& m_project;
    std::string m_path;
    OutputEntry* m_unitOperations = nullptr;
    OutputEntry* m_areas = nullptr;
    OutputEntry* m_equipments = nullptr;
};
