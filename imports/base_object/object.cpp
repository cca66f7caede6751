#include "imports/base_object/object.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/filehold.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "platform/paths.h"

#include <memory>

using namespace baseobj;

namespace {

std::string TargetValue(int classId, const std::string& file)
{
    return std::to_string(classId) + '\n' + file;
}

} // namespace

CvlObject* CvlObjectInfoNode::Instantiate(const CvlObject* context) const
{
    if (m_name.IsEmpty())
        return nullptr;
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
    return folder == Path().str() ? name : path;
}

std::string CvlObject::FileOfStored(const std::string& stored) const
{
    if (stored.empty())
        return Hold().File();
    if (stored.front() == '/')
        return stored;
    return platform::PathJoin(Path().str(), stored);
}

CvlObjectInfoList* CvlObject::ListByPrefix(const std::string& prefix, int classId, bool withNumbers) const
{
    if (!IsValid())
        return nullptr;
    RecordLists meta = LoadRecordLists(FileText(), PrivateRecordName().c_str());
    if (!meta.names)
        return nullptr;
    auto list = std::make_unique<CvlObjectInfoList>();
    for (int i = 0; i < meta.names->GetCount(); ++i) {
        const std::string& slot = meta.names->GetAt(i).str();
        if (slot.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::vector<std::string> fields = SplitList(meta.values->GetAt(i).str());
        const int targetClass = fields.empty() ? 0 : static_cast<int>(ParseNumber(fields[0]).value_or(0));
        if (classId != 0 && targetClass != classId)
            continue;
        const std::string file = FileOfStored(fields.size() > 1 ? fields[1] : std::string());
        long number = 0;
        if (withNumbers && fields.size() > 2)
            number = static_cast<long>(ParseNumber(fields[2]).value_or(0));
        list->Append(CvlObjectInfoNode(slot.substr(prefix.size()).c_str(), targetClass, file.c_str(), number));
    }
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
    if (!IsValid() || !name || !*name)
        return 0;
    if (relation == VL_RELATION_PARENT_AREA) {
        // One parent area: relating another replaces it.
        std::unique_ptr<CvlObjectInfoList> parents(GetRelatives(relation));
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
    return ListByPrefix(LinkPrefix(kind), 0, true);
}

int CvlObject::SetLink(int kind, const CvlBaseObject& target, int, int, int)
{
    if (!IsValid() || !target.IsValid() || target.ObjectName().IsEmpty())
        return 0;
    const std::string slot = LinkSlot(kind, target.ObjectName().str());
    CString existing;
    long number = 0;
    if (_vl_ld_10(FileText(), PrivateRecordName().c_str(), slot.c_str(), existing)) {
        number = static_cast<long>(ParseNumber(SplitList(existing.str()).back()).value_or(0));
    } else {
        const CString last = Meta(LastLinkNumberSlot(kind).c_str());
        number = static_cast<long>(ParseNumber(last.str()).value_or(0)) + 1;
        if (!SetMeta(LastLinkNumberSlot(kind).c_str(), std::to_string(number).c_str()))
            return 0;
    }
    const std::string value = TargetValue(target.ClassId(), StoredFileOf(target.FnWithPath())) + '\n' + std::to_string(number);
    return SetMeta(slot.c_str(), value.c_str());
}

int CvlObject::DeleteLink(int kind, const CvlBaseObject& target, int flag)
{
    return DeleteLink(kind, target.ObjectName(), flag);
}

int CvlObject::DeleteLink(int kind, const char* name, int)
{
    if (!IsValid() || !name)
        return 0;
    CString existing;
    const std::string slot = LinkSlot(kind, name);
    if (!_vl_ld_10(FileText(), PrivateRecordName().c_str(), slot.c_str(), existing))
        return 0;
    return RemoveMeta(slot.c_str());
}

CvlObject* CvlObject::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    auto object = std::make_unique<CvlGenericObject>(UserInstance(), node.File(), node.ObjectName());
    return object->IsValid() ? object.release() : nullptr;
}

CvlObject* CvlObject::InstantiateStreamRelative(const CvlObjectInfoNode&) const
{
    return nullptr;
}
