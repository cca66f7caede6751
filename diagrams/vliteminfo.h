// VL_ItemInfo: the record that ties a diagram component to the project item it stands for. It
// is the component's user object (the component owns it); a component without one is plain
// drawing. Only the kind and the name are archived: the diagrams rebuild the object ids from
// the project when they open.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"

#include <cstdint>

class CArchive;
class SK_Component;

class VL_ItemInfo : public CObject
{
    DECLARE_SERIAL(VL_ItemInfo)
public:
    VL_ItemInfo() = default;
    VL_ItemInfo(int kind, const char* name, int objectId);

    // Accepts the record as a component's user object in archives, with Clone as its copy.
    static void RegisterAsUserObject();
    // The component's item record, or null for none (or no component).
    static VL_ItemInfo* Of(const SK_Component* component);

    void Serialize(CArchive& ar) override;

    virtual void SetName(const char* name) { m_name = name ? name : ""; }
    virtual void SetKind(int kind) { m_kind = kind; }
    // A new record with the same name, kind, object id and further values; the caller owns it.
    virtual VL_ItemInfo* Clone() const;
    virtual void GetName(CString& name) const { name = m_name; }
    virtual int GetKind() const { return m_kind; }
    virtual void SetObjectId(int id) { m_objectId = id; }
    virtual int GetObjectId() const { return m_objectId; }
    virtual void SetValue1(int value) { m_value1 = value; }
    virtual int GetValue1() const { return m_value1; }
    // Value 2 holds either a number or a reference to a record of the diagram that made the
    // item (never owned here).
    virtual void SetValue2(int value) { m_value2 = value; }
    virtual int GetValue2() const { return static_cast<int>(m_value2); }
    void SetValue2Reference(void* reference) { m_value2 = reinterpret_cast<std::intptr_t>(reference); }
    void* GetValue2Reference() const { return reinterpret_cast<void*>(m_value2); }
    virtual void SetValue3(int value) { m_value3 = value; }
    virtual int GetValue3() const { return m_value3; }
    virtual int IsValue3One() const { return m_value3 == 1 ? 1 : 0; }

    const CString& Name() const { return m_name; }

private:
    CString m_name;
    int m_kind = 0;
    int m_objectId = 0;
    int m_value1 = 0;
    std::intptr_t m_value2 = 0;
    int m_value3 = 0;
};
