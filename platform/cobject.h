// CObject and its run-time class records: class names, base-class chains for IsKindOf,
// dynamic creation by class name, and the schema number that persistent classes store.
#pragma once

#include "platform/wintypes.h"

class CObject;
class CArchive;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                    // 0xFFFF for classes that are not persistent
    CObject* (*m_pfnCreateObject)();   // null for classes that cannot be created by name
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Every class record made by the IMPLEMENT_ macros, looked up by its exact name.
    static CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);
};

// Adds a class record to the by-name table when the program starts.
struct CRuntimeClassRegistration
{
    explicit CRuntimeClassRegistration(CRuntimeClass* record);
};

class CObject
{
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* record) const;
    bool IsSerializable() const;
    virtual void Serialize(CArchive& ar);

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                    \
public:                                                \
    static CRuntimeClass class##class_name;            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                  \
    DECLARE_DYNAMIC(class_name)                        \
    static CObject* CreateObject();

// Persistent classes can be read through CArchive's object records (operator>>).
#define DECLARE_SERIAL(class_name)                     \
    DECLARE_DYNCREATE(class_name)                      \
    friend CArchive& operator>>(CArchive& ar, class_name*& object);

#define VELMAR_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, creator)                  \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), (schema),   \
                                                   (creator), RUNTIME_CLASS(base_name)};        \
    static const CRuntimeClassRegistration velmarRegister##class_name(RUNTIME_CLASS(class_name)); \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    VELMAR_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                        \
    CObject* class_name::CreateObject() { return new class_name; }        \
    VELMAR_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                        \
    CObject* class_name::CreateObject() { return new class_name; }                             \
    VELMAR_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, class_name::CreateObject)     \
    CArchive& operator>>(CArchive& ar, class_name*& object)                                    \
    {                                                                                          \
        object = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));           \
        return ar;                                                                             \
    }

// Downcast that answers null when the object is not of that class.
template <typename T>
T* VelmarDynamicDowncast(const CRuntimeClass* record, CObject* object)
{
    return (object && object->IsKindOf(record)) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) \
    VelmarDynamicDowncast<class_name>(RUNTIME_CLASS(class_name), (object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
