// Fixtures of the editing tests: named components, the root's order and the selection as
// text, the history's length, and commands sent to the view as a menu would.
#pragma once

#include "diagram_fixtures.h"

#include "diagram/ACTION.h"
#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/GRMATRIX.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"

#include "platform/cmdtarget.h"
#include "platform/gdiobjects.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

class EditTest : public DocumentTest
{
public:
    // Open to the tables of cases, whose lambdas drive the fixture.
    using DocumentTest::document;
    using DocumentTest::view;

protected:
    void TearDown() override
    {
        document->GetGlobal()->ClearHistory(nullptr);
        DocumentTest::TearDown();
    }

public:
    SK_Composite* Root() { return document->GetRoot(); }

    // A box at x, 0 .. x + 10, 10 on top of the root, known by its name, filled black.
    BoxComp* Box(const std::string& name, float x)
    {
        BoxComp* box = AddBox(x, 0, x + 10, 10);
        names[box] = name;
        box->GetGraphic()->SetBrush(SK_Document::GetSharedCatalog()->GetBrush(BS_SOLID, 0));
        box->GetGraphic()->SetFillColor(SK_Document::GetSharedCatalog()->GetColor(0, 0, 0));
        return box;
    }

    // A serialisable part: an empty composite translated to (x, 0).
    SK_Composite* Part(const std::string& name, float x)
    {
        auto* part = new SK_Composite;
        part->GetGraphic()->Translate(x, 0);
        Root()->AddTail(part);
        names[part] = name;
        return part;
    }

    // Boxes named by the letters of the text, 20 units apart, in that order.
    void Boxes(const std::string& letters)
    {
        float x = 0;
        for (char letter : letters) {
            Box(std::string(1, letter), x);
            x += 20;
        }
    }

    SK_Component* Named(const std::string& name)
    {
        for (const auto& [component, n] : names)
            if (n == name)
                return component;
        return nullptr;
    }

    // A component's name; a copy is named after its original with a 2 when it lies 8 units
    // right of and below it (by its bounds, or for an empty part by its translation), else "?".
    std::string NameOf(SK_Component* component)
    {
        if (const auto found = names.find(component); found != names.end())
            return found->second;
        const CRect mine = component->GetBounds();
        float mx, my;
        TranslationOf(component, mx, my);
        for (const auto& [original, n] : names) {
            const CRect theirs = original->GetBounds();
            float tx, ty;
            TranslationOf(original, tx, ty);
            const bool boundsMoved = mine.left - theirs.left == 8 && mine.top - theirs.top == 8 &&
                                     mine.Width() == theirs.Width();
            const bool moved = mx - tx == 8 && my - ty == 8 && (boundsMoved || mine == theirs);
            if (moved)
                return n + "2";
        }
        return "?";
    }

    static void TranslationOf(SK_Component* component, float& x, float& y)
    {
        x = y = 0;
        if (const SK_Transformer* t = component->GetGraphic()->GetTransformer())
            t->Transform(0, 0, x, y);
    }

    // A component as text: a group (a composite that is not a named part) by its members.
    std::string Text(SK_Component* component)
    {
        auto* group = dynamic_cast<SK_Composite*>(component);
        const bool isGroup = group && !group->IsEmpty() && !names.count(component);
        return isGroup ? "G{" + Describe(group) + "}" : NameOf(component);
    }

    // The children as "K L G{M N}".
    std::string Describe(const SK_Composite* composite)
    {
        std::string text;
        for (POSITION pos = composite->GetHeadPosition(); pos;)
            text += (text.empty() ? "" : " ") + Text(composite->GetNext(pos));
        return text;
    }
    std::string Order() { return Describe(Root()); }

    std::string Listed(const SK_CompList* list)
    {
        std::string text;
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            text += (text.empty() ? "" : " ") + Text(list->GetNextComponent(pos));
        return text;
    }
    std::string Selected() { return Listed(view->GetSelection()); }

    void Select(const std::string& letters)
    {
        SK_Selection* selection = view->GetSelection();
        selection->Clear();
        SK_CompList list;
        for (char letter : letters)
            if (letter != ' ')
                list.AddTail(Named(std::string(1, letter)));
        selection->AddAll(&list);
    }

    std::size_t Done()
    {
        SK_ActionList *done, *undone;
        document->GetGlobal()->GetLists(Root(), done, undone);
        return done->size();
    }
    std::size_t Undone()
    {
        SK_ActionList *done, *undone;
        document->GetGlobal()->GetLists(Root(), done, undone);
        return undone->size();
    }

    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    platform::CommandState State(UINT id) { return platform::QueryCommandState(*view, id); }

    std::map<SK_Component*, std::string> names;
};
