// Items of a project: areas (class 155, pipeline areas 165) and components (1705, library
// components 9001 and 9501), each a record of the project's object file named by its object
// name. An area's other values, and every object's class, model, relations, numbers and drawing
// data, are in its private record; a component's values are in its own record, where the program
// reads them. Committing an area or component writes its card text first.
#pragma once

#include "imports/base_object/object.h"

#include <span>
#include <string_view>

class CvlProject;
class CvlTemplate;
class CvlConnector;
class CvlConnectorInfoNode;
using CvlConnectorList = TList<CvlConnectorInfoNode>;

constexpr int VL_CLASS_AREA = 155;
constexpr int VL_CLASS_PIPELINE_AREA = 165;
constexpr int VL_CLASS_COMPONENT = 1705;
constexpr int VL_CLASS_UCL_COMPONENT = 9001;
constexpr int VL_CLASS_EML_COMPONENT = 9501;

bool IsAreaClass(int classId);
bool IsComponentClass(int classId);

// An object that takes part in the project's connections: components and streams.
class CvlItemObject : public CvlObject
{
public:
    using CvlObject::CvlObject;

    int Exists() const { return IsValid(); }
    // The objects connected to this one (through any connector), appended once each.
    int GetConnectedObjects(CvlObjectInfoList& objects) const;
    // The connected connectors of a side (0 both, 1 source or inlet, 2 sink or outlet); null
    // when there are none. The caller deletes the list.
    CvlConnectorList* GetConnectors(int side, int flag = 1, int reserved = 0) const;
    // The named connector of this object (the caller deletes it); null when the name is empty.
    CvlConnector* GetConnector(const char* name, int flag = 1) const;

    CString ProjectName() const;
    CString ScenarioName() const;

    // Drawing data by drawing type (1 process flow diagram, 2 P&ID, 3 plot plan).
    int GetDwgInsertionPoint(int type, double& x, double& y) const;
    int SetDwgInsertionPoint(int type, double x, double y, int flag = 0);
    int SetDwgExtent(int type, double width, double height, int flag = 0);
    int GetDwgExtent(int type, double& width, double& height) const;
    int GetDwgReferenceObject(int type, CString& reference, int* classId = nullptr) const;
    int SetDwgReferenceObject(int type, const char* reference, int classId);

protected:
    const CvlProject* m_project = nullptr;

private:
    int GetDrawingPair(int type, const char* what, double& first, double& second) const;
    int SetDrawingPair(int type, const char* what, double first, double second);
};

class CvlProjectObject : public CvlItemObject
{
public:
    // The object named name (or, when no record has that name and it is a number, the object
    // with that reference number) of the class, in the file of its parent: a CvlProject or an
    // area. With create set, a new object is made when none exists: an area under the project,
    // a component under an area (both sides related, the area's record listing it) or directly
    // under the project.
    CvlProjectObject(const char* name, int classId, const CvlObject* parent, int create = 0);

    // The display key of a component; an area's display name.
    int GetDisplayName(CString& name) const;
    // The area a component lies in (the caller deletes it), or null.
    CvlProjectObject* GetParentAreaObject() const;
    int GetParentAreaObjectName(CString& name) const;
    // The model text: the one set for the object, else the item code of its name.
    CString Model() const;
    int SetModel(const char* model);
    // For an area or the project: what opening one of its components by name and reading the
    // slots with GetValue and its Model would answer (values[i] empty where GetValue finds
    // nothing), each of the component's two records looked up once, for readers of thousands of
    // components. False when no record has that name or it does not open as a component; a
    // caller that also finds components by reference number then opens the object.
    bool ReadComponentValues(const char* name, std::span<const std::string_view> slots, std::span<CString> values,
                             CString& model) const;

    // Writes the card text, then the object's file.
    int Commit() override;
    // Deletes the object with its private record, its relations and (for an area) its components.
    int Delete();

    // Whether the object's card text holds no missing value; with 1 its leading "R" cards are
    // not looked at. Both answers agree with the program's card test.
    int IsStatusOK(int skipRLines = 0) const;
    // Prices this component (or every component of this area) into the report; answers 1 when it
    // ran and fills the message counts (costing/run.h).
    int Evaluate(const char* reportFile, int specsType, int* errors, int* warnings, int* infos) const;
    // An area's components; null when there are none.
    CvlObjectInfoList* GetEquipment(int flag = 1) const;
    // Takes out of a slot list of an area every name that is no specification value.
    int RemoveAreaSlots(CStrList& names) const;
    // Copies the value slots of a record (or object) into this component; nonzero when done.
    int CopyComponentInfo(const CvlValueObject& source, const CvlProject* project = nullptr);
    int CopyComponentBulkInfo(const CvlProjectObject& source, const CvlProject* project = nullptr);
    // Gives every template slot without a value its default.
    int SetDefaultAreaSlots();
    // Links a new area to the first conset.
    int SetDefaultAreaLinks();
    int PreSizer() { return IsValid(); }
    int DoConnectedPIDProcessing(int query);
    int DoDisconnectedPIDProcessingAll() { return IsValid(); }

    const CvlTemplate* Template() const override;
    CvlObject* InstantiateRelative(const CvlObjectInfoNode& node) const override;

    // The card values of the object: its template's slots, else its own values.
    std::string CardText() const;

protected:
    bool IsPrivateSlot(std::string_view slot) const override;
    bool IsValueSlot(std::string_view slot, bool inPrivateRecord) const override;

private:
    bool Open(const char* name, int classId);
    bool Create(int classId, const CvlObject* parent);
    bool ResolveReferenceNumber(const char* text, int classId);
    bool IsArea() const { return IsAreaClass(ClassId()); }
    std::string ProjectFileRecordList(const char* record) const;

    const CvlProjectObject* m_parentArea = nullptr;
};
