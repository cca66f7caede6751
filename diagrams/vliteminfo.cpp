/*
 * Creates, copies and archives item records, and registers their class as a user object of
 * components.
 */
#include "diagrams/vliteminfo.h"

#include "diagram/COMP.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(VL_ItemInfo, CObject, 0)

namespace {

constexpr int kRecordVersion = 0;

CObject* CloneItemInfo(const CObject* object)
{
    const auto* info = dynamic_cast<const VL_ItemInfo*>(object);
    return info ? info->Clone() : nullptr;
}

} // namespace

VL_ItemInfo::VL_ItemInfo(int kind, const char* name, int objectId)
    : m_name(name ? name : ""), m_kind(kind), m_objectId(objectId)
{
}

void VL_ItemInfo::RegisterAsUserObject()
{
    SK_Component::RegisterUserObjectClass(RUNTIME_CLASS(VL_ItemInfo), &CloneItemInfo);
}

VL_ItemInfo* VL_ItemInfo::Clone() const
{
    // A reference held in value 2 is copied as it is, so both records then point to the same
    // diagram record.
    auto* copy = new VL_ItemInfo(m_kind, m_name.c_str(), m_objectId);
    copy->m_value1 = m_value1;
    copy->m_value2 = m_value2;
    copy->m_value3 = m_value3;
    return copy;
}

void VL_ItemInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The kind is archived as a WORD, so only 0 to 65535 come back unchanged. The loading
        // branch must read the fields in this same order.
        ar << kRecordVersion << static_cast<WORD>(m_kind) << m_name;
        return;
    }
    int version = 0;
    ar >> version;
    // A record of another version is skipped whole: the item keeps its defaults.
    if (version != kRecordVersion)
        return;
    WORD kind = 0;
    ar >> kind >> m_name;
    m_kind = kind;
}

VL_ItemInfo* VL_ItemInfo::Of(const SK_Component* component)
{
    return component ? dynamic_cast<VL_ItemInfo*>(component->GetUserData()) : nullptr;
}
