// SK_Action: an undoable edit over a list of components, made in a view. The document executes
// it and, when it had an effect, files it in the history of the view's root. Each component
// decides what the action does to it (SK_Component::Interpret) and keeps what undo needs as a
// per-component record in the action.
#pragma once

#include "platform/cobject.h"
#include "platform/wintypes.h"

#include <memory>
#include <unordered_map>

class SK_CompList;
class SK_Component;
class SK_Document;
class SK_Graphic;
class SK_View;

// Per-component undo record kept by an action. Every record type copies itself, so that a
// cloned action keeps every record of its original.
class SK_ActData
{
public:
    virtual ~SK_ActData() = default;
    // A new record with the same values, owned by the caller.
    virtual SK_ActData* Copy() const = 0;
};

// One pointer (an old pen, brush or font ...), read back by the component that stored it.
class SK_VoidData : public SK_ActData
{
public:
    explicit SK_VoidData(void* pointer) : m_pointer(pointer) {}
    SK_ActData* Copy() const override { return new SK_VoidData(m_pointer); }
    void* GetPointer() const { return m_pointer; }

private:
    void* m_pointer;
};

class SK_MoveData : public SK_ActData
{
public:
    SK_MoveData(float dx, float dy) : m_dx(dx), m_dy(dy) {}
    SK_ActData* Copy() const override { return new SK_MoveData(m_dx, m_dy); }
    void GetOffset(float& dx, float& dy) const { dx = m_dx; dy = m_dy; }

private:
    float m_dx, m_dy;
};

// The old colour cell of one kind (0 fill, 1 background, 2 foreground).
class SK_ColorData : public SK_ActData
{
public:
    SK_ColorData(COLORREF* color, int kind) : m_color(color), m_kind(kind) {}
    SK_ActData* Copy() const override { return new SK_ColorData(m_color, m_kind); }
    COLORREF* GetColor() const { return m_color; }
    int GetKind() const { return m_kind; }

private:
    COLORREF* m_color;
    int m_kind;
};

class SK_ArrowData : public SK_ActData
{
public:
    SK_ArrowData(int start, int end) : m_start(start), m_end(end) {}
    SK_ActData* Copy() const override { return new SK_ArrowData(m_start, m_end); }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }

private:
    int m_start, m_end;
};

// A copy of a graphic's state: colours, pen, brush, font and transformer.
class SK_GSData : public SK_ActData
{
public:
    explicit SK_GSData(const SK_Graphic* graphic);
    ~SK_GSData() override;
    SK_ActData* Copy() const override { return new SK_GSData(m_state.get()); }
    SK_Graphic* GetState() const { return m_state.get(); }

private:
    std::unique_ptr<SK_Graphic> m_state;
};

// The old mobility of a component and a copy of its graphic's state.
class SK_MobilityData : public SK_ActData
{
public:
    SK_MobilityData(int mobility, const SK_Graphic* graphic);
    ~SK_MobilityData() override;
    SK_ActData* Copy() const override { return new SK_MobilityData(m_mobility, m_state.get()); }
    int GetMobility() const { return m_mobility; }
    SK_Graphic* GetState() const { return m_state.get(); }

private:
    int m_mobility;
    std::unique_ptr<SK_Graphic> m_state;
};

// Copies length bytes from source to destination and answers destination.
void* sk_memory_copy(const void* source, void* destination, unsigned length);

class SK_Action : public CObject
{
    DECLARE_DYNCREATE(SK_Action)
public:
    explicit SK_Action(SK_View* view = nullptr, SK_CompList* components = nullptr);
    ~SK_Action() override;
    SK_Action(const SK_Action&) = delete;
    SK_Action& operator=(const SK_Action&) = delete;

    virtual int GetTextId() const { return 31000; }
    virtual SK_CompList* GetCompList() const { return m_components.get(); }
    virtual SK_View* GetView() const { return m_view; }
    // Adopts the list; answers the previous one, which the caller now owns.
    virtual std::unique_ptr<SK_CompList> SetCompList(SK_CompList* list);
    virtual void SetView(SK_View* view) { m_view = view; }
    virtual void TakeSelection();
    virtual void Execute();
    virtual void Unexecute();
    virtual BOOL HasEffect();
    // Replaces the component's record (the old one is deleted); the action owns the record.
    virtual void SetData(SK_Component* component, SK_ActData* record);
    virtual SK_ActData* GetData(SK_Component* component) const;
    // A record kept under an object that is not a component (a connector keeps its connections
    // under its connection list, apart from the order record the root keeps under it).
    void SetKeyedData(const void* key, SK_ActData* record);
    SK_ActData* GetKeyedData(const void* key) const;
    // Files the action in its view's document history; answers TRUE when the history took it.
    virtual BOOL Log();
    virtual SK_Action* Clone() { return nullptr; }

    // Gives the other action this action's view, copies of its undo records (a clone never
    // shares a record with its original) and a new list with the same components.
    void CopyTo(SK_Action* other) const;
    SK_CompList* DuplicateComponents() const;
    SK_CompList* CloneComponents() const;

protected:
    // A new action of class T with no view and the given parameters, completed by CopyTo.
    template <typename T, typename... Args>
    SK_Action* CloneAs(Args... args) const
    {
        auto* copy = new T(static_cast<SK_View*>(nullptr), args...);
        CopyTo(copy);
        return copy;
    }

    // The document the action works in: its view's, else its first component's.
    SK_Document* GetWorkingDocument() const;

private:
    SK_View* m_view = nullptr;
    std::unique_ptr<SK_CompList> m_components;
    std::unordered_map<const void*, std::unique_ptr<SK_ActData>> m_records;
};

// Marks the view's document modified; undo marks it unmodified. Never logged.
class SK_DirtyAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_DirtyAct)
public:
    explicit SK_DirtyAct(SK_View* view = nullptr) : SK_Action(view) {}
    int GetTextId() const override { return 31009; }
    void Execute() override;
    void Unexecute() override;
    SK_Action* Clone() override;
};
