// Fuzz target: the object archive reading diagram-shaped object graphs. The classes below are
// shaped as the diagram's are: groups own their children, links own their two pins and refer to
// the pins they attach to, pins refer to their peers, lists refer to what they hold, and every
// component may refer to a user object. Each class keeps ownership a tree (it takes as its own
// only a finished object that nothing owns), as the diagram's readers must.
//
// Beyond the sanitizers, the target checks that a read that fails leaves nothing it made alive:
// after it, exactly the objects of the earlier successful reads remain.
#include "platform/carchive.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace archive_fuzz {

std::set<CObject*>& Live()
{
    static std::set<CObject*> live;
    return live;
}

[[noreturn]] void Refuse()
{
    throw CArchiveException(CArchiveException::badIndex);
}

class FzObject : public CObject
{
    DECLARE_DYNAMIC(FzObject)
public:
    FzObject() { Live().insert(this); }
    FzObject(const FzObject&) = delete;
    FzObject& operator=(const FzObject&) = delete;
    ~FzObject() override { Live().erase(this); }

    // Makes this object child's owner. Only a finished object that nothing owns may be taken, so
    // ownership stays a tree (no object owned twice, no cycle).
    void Adopt(FzObject* child)
    {
        if (!child || child->owner || !child->complete)
            Refuse();
        child->owner = this;
    }

    FzObject* owner = nullptr;
    bool complete = false;   // its record has been read to the end
};
IMPLEMENT_DYNAMIC(FzObject, CObject)

// Refers to what it holds; a failed item read ends the list and the rest of the record is read
// on, so the target also meets readers that carry on after a failure.
class FzRefList : public FzObject
{
    DECLARE_SERIAL(FzRefList)
public:
    void Serialize(CArchive& ar) override
    {
        WORD count = 0;
        ar >> count;
        try {
            for (; count > 0; --count)
                items.push_back(ar.ReadReference(RUNTIME_CLASS(FzObject)));
        } catch (const CArchiveException&) {
        }
        ar >> tail;
        complete = true;
    }
    std::vector<CObject*> items;
    LONG tail = 0;
};
IMPLEMENT_SERIAL(FzRefList, FzObject, 0)

class FzComponent : public FzObject
{
    DECLARE_SERIAL(FzComponent)
public:
    void Serialize(CArchive& ar) override
    {
        ReadBase(ar);
        complete = true;
    }

protected:
    void ReadBase(CArchive& ar)
    {
        ar >> id;
        user = ar.ReadReference(RUNTIME_CLASS(FzObject));
        ar >> flags;
    }

    LONG id = 0;
    CObject* user = nullptr;   // not owned
    WORD flags = 0;
};
IMPLEMENT_SERIAL(FzComponent, FzObject, 0)

class FzPin : public FzComponent
{
    DECLARE_SERIAL(FzPin)
public:
    void Serialize(CArchive& ar) override
    {
        ReadBase(ar);
        ar >> name;
        WORD count = 0;
        ar >> count;
        for (; count > 0; --count)
            peers.push_back(ar.ReadReference(RUNTIME_CLASS(FzPin)));
        complete = true;
    }
    CString name;
    std::vector<CObject*> peers;   // not owned
};
IMPLEMENT_SERIAL(FzPin, FzComponent, 0)

class FzLink : public FzComponent
{
    DECLARE_SERIAL(FzLink)
public:
    void Serialize(CArchive& ar) override
    {
        ReadBase(ar);
        startTarget = ar.ReadReference(RUNTIME_CLASS(FzPin));
        endTarget = ar.ReadReference(RUNTIME_CLASS(FzPin));
        LONG count = 0;
        ar >> count;
        if (count < 0)
            Refuse();
        ar.RequireAvailable(static_cast<ULONGLONG>(count) * 8);
        points.resize(static_cast<std::size_t>(count) * 2);
        for (float& value : points)
            ar >> value;
        startPin = TakePin(ar);
        endPin = TakePin(ar);
        complete = true;
    }
    CObject* startTarget = nullptr;   // not owned
    CObject* endTarget = nullptr;     // not owned
    std::vector<float> points;
    std::unique_ptr<FzPin> startPin;
    std::unique_ptr<FzPin> endPin;

private:
    std::unique_ptr<FzPin> TakePin(CArchive& ar)
    {
        auto* pin = static_cast<FzPin*>(ar.ReadObject(RUNTIME_CLASS(FzPin)));
        if (!pin)
            return nullptr;
        Adopt(pin);
        return std::unique_ptr<FzPin>(pin);
    }
};
IMPLEMENT_SERIAL(FzLink, FzComponent, 0)

class FzGroup : public FzComponent
{
    DECLARE_SERIAL(FzGroup)
public:
    void Serialize(CArchive& ar) override
    {
        ReadBase(ar);
        LONG count = 0;
        ar >> count;
        for (; count > 0; --count) {
            auto* child = static_cast<FzComponent*>(ar.ReadObject(RUNTIME_CLASS(FzComponent)));
            if (!child)
                continue;
            Adopt(child);
            children.emplace_back(child);
        }
        ar >> name;
        complete = true;
    }
    std::vector<std::unique_ptr<FzComponent>> children;
    CString name;
};
IMPLEMENT_SERIAL(FzGroup, FzComponent, 0)

// The objects read so far that nothing owns: the document's root and background, and what a
// damaged stream left without owner. Each is deleted with everything it owns.
void FreeUnowned()
{
    for (;;) {
        FzObject* unowned = nullptr;
        for (CObject* object : Live()) {
            auto* fz = static_cast<FzObject*>(object);
            if (!fz->owner) {
                unowned = fz;
                break;
            }
        }
        if (!unowned)
            return;
        delete unowned;
    }
}

// Reads one object as a document reads its root or background. When the read fails, nothing
// it made may be left.
void ReadTopLevel(CArchive& ar, const CRuntimeClass* expected, FzObject& document)
{
    const std::set<CObject*> before = Live();
    try {
        auto* object = static_cast<FzObject*>(ar.ReadObject(expected));
        if (object)
            document.Adopt(object);
    } catch (const CArchiveException&) {
        for (CObject* object : Live())
            if (!before.contains(object))
                std::abort();   // the failed read left an object it made alive
        throw;
    }
}

} // namespace archive_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace archive_fuzz;
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        FzObject document;
        document.complete = true;
        try {
            CArchive ar(&file, CArchive::load);
            ReadTopLevel(ar, RUNTIME_CLASS(FzGroup), document);
            ReadTopLevel(ar, RUNTIME_CLASS(FzComponent), document);
        } catch (const CArchiveException&) {
        }
        for (CObject* object : Live())
            if (static_cast<FzObject*>(object)->owner == &document)
                static_cast<FzObject*>(object)->owner = nullptr;
    }
    FreeUnowned();
    return 0;
}
