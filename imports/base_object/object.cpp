/*
 * Keeps an object's relations and links as slots of its private record and turns them back into
 * lists of nodes that can be opened as objects. A slot's name carries the relation or link kind
 * and the target's name; its value carries the class id, the file and, for links, a number,
 * separated by "\n". Setters shorten the target's file with StoredFileOf, and ListByPrefix undoes
 * that with FileOfStored, so the two must stay in step.
 */
#include "imports/base_object/object.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/filehold.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "platform/paths.h"

#include <memory>
#include <string_view>

using namespace baseobj;

namespace {

// Class 7 in file "b" gives "7\nb"; SetLink adds "\n" and the link's number. ListByPrefix takes
// the fields off in this order.
std::string TargetValue(int classId, const std::string& file)
{
    return std::to_string(classId) + '\n' + file;
}

// The next "\n"-separated field of a list text, taken off its front.
std::string_view NextField(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    const std::string_view field = text.substr(0, end);
    // From "7\nb\n3" successive calls answer "7", "b" and "3". After the last field the text is
    // empty, and further calls answer empty fields, which is how a relation without a number
    // reads.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

} // namespace

CvlObject* CvlObjectInfoNode::Instantiate(const CvlObject* context) const
{
    if (m_name.IsEmpty())
        return nullptr;
    // With a context, that object decides how the node is opened; without one, a generic object
    // with user instance 0 is tried. The caller owns the answer, which is null when the record
    // can't be opened.
    if (context)
        return context->InstantiateRelative(*this);
    auto object = std::make_unique<CvlGenericObject>(0, m_file, m_name);
    return object->IsValid() ? object.release() : nullptr;
}

CvlObject* CvlObjectInfoNode::InstantiateStream(const CvlObject* project) const
{
    return project && !m_name.IsEmpty() ? project->InstantiateStreamRelative(*this) : nullptr;
}

int dllist_copy_item_at(const CvlObjectInfoList* list, int position, CvlObjectInfoNode& node, DWORD_PTR* data)
{
    return list && list->CopyAt(position, node, data) ? 1 : 0;
}

std::string CvlObject::StoredFileOf(const char* file) const
{
    std::string folder, name;
    const std::string path = ObjectFilePath(file, &folder, &name);
    if (path.empty())
        return std::string();
    // A file in the object's own folder is stored by name only, so the relation still fits when
    // the folder is moved as a whole. For an object in "/p", "/p/b" is stored as "b" and "/q/b" in
    // full.
    return folder == Path().str() ? name : path;
}

std::string CvlObject::FileOfStored(std::string_view stored) const
{
    // Relations are mostly kept within the object's own file: no joining for that.
    if (stored.empty() || stored == Fn().str())
        return Hold().File();
    if (stored.front() == '/')
        return std::string(stored);
    return platform::PathJoin(Path().str(), stored);
}

// Collects the slots that start with prefix into a new list the caller must delete. An invalid
// object, a missing record and no match all answer null, so callers need a single test.
CvlObjectInfoList* CvlObject::ListByPrefix(const std::string& prefix, int classId, bool withNumbers) const
{
    if (!IsValid())
        return nullptr;
    auto list = std::make_unique<CvlObjectInfoList>();
    // Read in place: a record of relations holds one slot per component of an area.
    const int found = lo_visit_slots(FileText(), PrivateRecordName().c_str(), [&](std::string_view slot, std::string_view value) {
        if (slot.substr(0, prefix.size()) != prefix)
            return;
        // Each NextField call moves value on, so class, file and number must be taken in this
        // order.
        const int targetClass = static_cast<int>(ParseNumber(NextField(value)).value_or(0));
        // Class 0 asks for targets of all classes. The test comes before the file is worked out,
        // which spares that work for slots that don't match.
        if (classId != 0 && targetClass != classId)
            return;
        const std::string file = FileOfStored(NextField(value));
        const std::string_view numberText = NextField(value);
        long number = 0;
        if (withNumbers && !numberText.empty())
            number = static_cast<long>(ParseNumber(numberText).value_or(0));
        // A target named like one of another class carries its class after its name.
        std::string_view name = slot.substr(prefix.size());
        // "Pump\t9" is listed as "Pump"; a name without a tab stays whole, since find then answers
        // npos.
        name = name.substr(0, name.find('\t'));
        list->Append(CvlObjectInfoNode(std::string(name).c_str(), targetClass, file.c_str(), number));
    });
    if (!found)
        return nullptr;
    return list->IsEmpty() ? nullptr : list.release();
}

CvlObjectInfoList* CvlObject::GetRelatives(int relation, int classId) const
{
    return ListByPrefix(RelationPrefix(relation), classId, false);
}

CvlObjectInfoList* CvlObject::GetRelatives(const CvlObject* object, int relation, int classId)
{
    return object ? object->GetRelatives(relation, classId) : nullptr;
}

int CvlObject::SetRelative(int relation, const CvlBaseObject& target)
{
    return target.IsValid() ? SetRelative(relation, target.ObjectName(), target.ClassId(), target.FnWithPath()) : 0;
}

int CvlObject::SetRelative(int relation, const char* name, int classId, const char* file)
{
    // The slot is made from the relation and the name alone, so relating a target of the same name
    // again overwrites the class and file stored before.
    if (!IsValid() || !name || !*name)
        return 0;
    if (relation == VL_RELATION_PARENT_AREA) {
        // One parent area: relating another replaces it.
        std::unique_ptr<CvlObjectInfoList> parents(GetRelatives(relation));
        // The list is a copy, so slots can be removed while walking it. A parent with the new name
        // is skipped, as the write below replaces its value.
        for (int i = 0; parents && i < parents->GetCount(); ++i)
            if (parents->At(i)->ObjectName() != name)
                RemoveMeta(RelationSlot(relation, parents->At(i)->ObjectName().str()).c_str());
    }
    const std::string stored = file && *file ? StoredFileOf(file) : std::string();
    return SetMeta(RelationSlot(relation, name).c_str(), TargetValue(classId, stored).c_str());
}

int CvlObject::DeleteRelation(int relation, const CvlBaseObject& target)
{
    return DeleteRelation(relation, target.ObjectName(), target.ClassId(), target.FnWithPath());
}

// Class and file are ignored because a relation's slot doesn't carry them. Asking HasRelative
// first answers 0 for a missing relation without taking the update hold that RemoveMeta needs.
int CvlObject::DeleteRelation(int relation, const char* name, int, const char*)
{
    if (!IsValid() || !name || !HasRelative(relation, name))
        return 0;
    return RemoveMeta(RelationSlot(relation, name).c_str());
}

int CvlObject::HasRelative(int relation, const char* name) const
{
    CString value;
    return IsValid() && name && _vl_ld_10(FileText(), PrivateRecordName().c_str(), RelationSlot(relation, name).c_str(), value)
               ? 1
               : 0;
}

CvlObjectInfoList* CvlObject::GetLinks(int kind, int) const
{
    // Links are listed for all classes and with their numbers, unlike relatives.
    return ListByPrefix(LinkPrefix(kind), 0, true);
}

// Chooses the slot for a link so that two targets of one name but different classes can both be
// linked. If "Pump" is held by class 7, a link to a "Pump" of class 9 goes to the plain slot's
// name with "\t9" added. A free plain slot, or one already holding this class, is used as it is.
std::string CvlObject::LinkSlotOf(int kind, const char* name, int classId) const
{
    // The plain slot, unless it names a target of another class: then the one with the class.
    const std::string plain = LinkSlot(kind, name);
    CString existing;
    if (!_vl_ld_10(FileText(), PrivateRecordName().c_str(), plain.c_str(), existing))
        return plain;
    std::string_view value = existing.str();
    // The class id is the first field of the value, so one NextField call is enough.
    if (ParseNumber(NextField(value)).value_or(0) == classId)
        return plain;
    return plain + '\t' + std::to_string(classId);
}

int CvlObject::SetLink(int kind, const CvlBaseObject& target, int, int, int)
{
    if (!IsValid() || !target.IsValid() || target.ObjectName().IsEmpty())
        return 0;
    const std::string slot = LinkSlotOf(kind, target.ObjectName().c_str(), target.ClassId());
    CString existing;
    long number = 0;
    if (_vl_ld_10(FileText(), PrivateRecordName().c_str(), slot.c_str(), existing)) {
        // Linking a target again keeps its number, the last field of the value: "7\nb\n3" keeps 3
        // while class and file are written anew.
        number = static_cast<long>(ParseNumber(SplitList(existing.str()).back()).value_or(0));
    } else {
        const CString last = Meta(LastLinkNumberSlot(kind).c_str());
        // The highest number given so far is kept per kind; with none stored the first link gets
        // 1. Deleting a link doesn't lower it, so a number is not given out twice.
        number = static_cast<long>(ParseNumber(last.str()).value_or(0)) + 1;
        // The counter is stored before the link. If that fails no link is written, so no link
        // carries a number the counter hasn't reached.
        if (!SetMeta(LastLinkNumberSlot(kind).c_str(), std::to_string(number).c_str()))
            return 0;
    }
    const std::string value = TargetValue(target.ClassId(), StoredFileOf(target.FnWithPath())) + '\n' + std::to_string(number);
    return SetMeta(slot.c_str(), value.c_str());
}

int CvlObject::DeleteLink(int kind, const CvlBaseObject& target, int)
{
    return DeleteLinkOfClass(kind, target.ObjectName().c_str(), target.ClassId());
}

int CvlObject::DeleteLinkOfClass(int kind, const char* name, int classId)
{
    if (!IsValid() || !name)
        return 0;
    CString existing;
    const std::string slot = LinkSlotOf(kind, name, classId);
    // RemoveMeta would take the update hold, so a missing link is answered with 0 before that.
    if (!_vl_ld_10(FileText(), PrivateRecordName().c_str(), slot.c_str(), existing))
        return 0;
    return RemoveMeta(slot.c_str());
}

int CvlObject::DeleteLink(int kind, const char* name, int)
{
    if (!IsValid() || !name)
        return 0;
    CString existing;
    // Without a class only the plain slot is meant, whatever class it holds; a link kept under a
    // name with a class added stays.
    const std::string slot = LinkSlot(kind, name);
    if (!_vl_ld_10(FileText(), PrivateRecordName().c_str(), slot.c_str(), existing))
        return 0;
    return RemoveMeta(slot.c_str());
}

CvlObject* CvlObject::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    // Opens without the create flag, so a node whose record has gone answers null instead of
    // making it again. The new object takes over this object's user instance and belongs to the
    // caller.
    auto object = std::make_unique<CvlGenericObject>(UserInstance(), node.File(), node.ObjectName());
    return object->IsValid() ? object.release() : nullptr;
}

CvlObject* CvlObject::InstantiateStreamRelative(const CvlObjectInfoNode&) const
{
    // No stream is opened here, so InstantiateStream answers null for a project that relies on
    // this method.
    return nullptr;
}
