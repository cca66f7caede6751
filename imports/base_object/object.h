// A model object with relations and links, and the information node that names a related or
// linked object without opening it. Relations (1000000 "my parent area", 1000001 "my
// children", ...) and links (kinds 2000100-2000700, each link with a number) are kept in the
// object's private record, in the order they were made, apart from any record the program
// keeps for the same facts.
#pragma once

#include "imports/base_object/valueobject.h"
#include "imports/list/tlist.h"

#include <string_view>

class CvlObject;

// Relations the callers pass.
constexpr int VL_RELATION_PARENT_AREA = 1000000;
constexpr int VL_RELATION_CHILDREN = 1000001;

class CvlObjectInfoNode
{
public:
    CvlObjectInfoNode() = default;
    CvlObjectInfoNode(const char* name, int classId, const char* file, long number = 0)
        : m_name(name ? name : ""), m_classId(classId), m_file(file ? file : ""), m_number(number) {}

    const CString& ObjectName() const { return m_name; }
    int ClassId() const { return m_classId; }
    // The object file (with its folder) that holds the object.
    const CString& File() const { return m_file; }
    // The number a link list keeps with the link (0 for relations).
    long Number() const { return m_number; }

    // A new object for the node, owned by the caller; null when it cannot be opened. The
    // context decides the kind of object (a project makes areas and components, a configuration
    // its items); without one a generic object of the node's file is made.
    CvlObject* Instantiate(const CvlObject* context = nullptr) const;
    // The node's stream, opened in the project; null when it is not a valid stream.
    CvlObject* InstantiateStream(const CvlObject* project) const;

private:
    CString m_name;
    int m_classId = 0;
    CString m_file;
    long m_number = 0;
};

using CvlObjectInfoList = TList<CvlObjectInfoNode>;

// Copies the entry at position of a list into node (and its data word into data when given);
// 0 when there is no such entry.
int dllist_copy_item_at(const CvlObjectInfoList* list, int position, CvlObjectInfoNode& node, DWORD_PTR* data = nullptr);

class CvlObject : public CvlValueObject
{
public:
    using CvlValueObject::CvlValueObject;

    // The related objects of a relation (only those of the class when one is given) in the order
    // they were related; a new list the caller deletes, or null when there are none.
    CvlObjectInfoList* GetRelatives(int relation, int classId = 0) const;
    static CvlObjectInfoList* GetRelatives(const CvlObject* object, int relation, int classId);
    // Relates a target; relation 1000000 (the parent area) has one target at most, so a new one
    // replaces the old. Nonzero on success.
    int SetRelative(int relation, const CvlBaseObject& target);
    int SetRelative(int relation, const char* name, int classId, const char* file);
    int DeleteRelation(int relation, const CvlBaseObject& target);
    int DeleteRelation(int relation, const char* name, int classId = 0, const char* file = nullptr);
    // Whether the relation holds the named target.
    int HasRelative(int relation, const char* name) const;

    // The links of a kind in link order, each with its number; null when there are none.
    CvlObjectInfoList* GetLinks(int kind, int flag = 0) const;
    // Links a target under the next number of the kind; linking it again keeps its number.
    int SetLink(int kind, const CvlBaseObject& target, int flag1 = 1, int flag2 = 1, int flag3 = 1);
    // Targets of different classes may share a name: linking or deleting by the target (or by
    // name and class) finds the one of its class; deleting by name alone, the first linked.
    int DeleteLink(int kind, const CvlBaseObject& target, int flag = 0);
    int DeleteLink(int kind, const char* name, int flag = 0);
    int DeleteLinkOfClass(int kind, const char* name, int classId);

    // Makes the object a node names; the subclass decides the kind of object. The default makes
    // a generic object of the node's file.
    virtual CvlObject* InstantiateRelative(const CvlObjectInfoNode& node) const;
    virtual CvlObject* InstantiateStreamRelative(const CvlObjectInfoNode& node) const;

protected:
    // The file text stored for a target: its name alone when it lies in this object's folder.
    std::string StoredFileOf(const char* file) const;
    // The file of a stored text, with its folder.
    std::string FileOfStored(std::string_view stored) const;

private:
    // The slot that keeps the kind's link to the target of that name and class.
    std::string LinkSlotOf(int kind, const char* name, int classId) const;
    CvlObjectInfoList* ListByPrefix(const std::string& prefix, int classId, bool withNumbers) const;
};
