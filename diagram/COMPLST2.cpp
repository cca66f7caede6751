// SK_CompList::RelinkCopies: the relink data of links copied or cut with other components.
#include "diagram/COMPLIST.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/COMPKIND.h"
#include "diagram/COMPOSITE.h"
#include "diagram/Linkcomp.h"

namespace {

// The copy standing at the symbol's place among the sources; null when it is not there.
SK_Composite* CopyOfSymbol(const SK_CompList* copies, const SK_CompList* sources, SK_Component* symbol)
{
    if (!symbol)
        return nullptr;
    // Both lists are walked in step and the walk ends with the shorter one, so the pairing holds
    // only while the copies stand in the order of their sources.
    POSITION c = copies->GetHeadPosition();
    for (POSITION s = sources->GetHeadPosition(); s && c;) {
        SK_Component* source = sources->GetNextComponent(s);
        SK_Component* copy = copies->GetNextComponent(c);
        if (source == symbol && sk_is_kind_of(source, kSymbolCompClass))
            return dynamic_cast<SK_Composite*>(copy);
    }
    return nullptr;
}

// The copy's child standing at the connector's place among the symbol's children.
SK_Connector* CopyOfConnector(SK_Component* symbol, SK_Composite* symbolCopy, SK_Connector* connector)
{
    // Only direct children of the symbol are compared; a connector nested deeper gives null. The
    // pairing relies on the symbol's copy having its children in the same order, as
    // SK_Composite::Clone adds them.
    auto* source = dynamic_cast<SK_Composite*>(symbol);
    if (!source || !symbolCopy || !connector)
        return nullptr;
    POSITION c = symbolCopy->GetHeadPosition();
    for (POSITION s = source->GetHeadPosition(); s && c;) {
        SK_Component* child = source->GetNext(s);
        SK_Component* copy = symbolCopy->GetNext(c);
        if (child == connector)
            return dynamic_cast<SK_Connector*>(copy);
    }
    return nullptr;
}

} // namespace

void SK_CompList::RelinkCopies(const SK_CompList* copies, const SK_CompList* sources)
{
    if (!copies || !sources)
        return;
    POSITION c = copies->GetHeadPosition();
    for (POSITION s = sources->GetHeadPosition(); s && c;) {
        // Both positions advance before the test, so skipping a pair that is not two links keeps
        // the lists in step.
        auto* source = dynamic_cast<SK_LinkComp*>(sources->GetNextComponent(s));
        auto* copy = dynamic_cast<SK_LinkComp*>(copies->GetNextComponent(c));
        if (!source || !copy)
            continue;
        SK_Component* startSymbol = source->GetStartSymbol();
        SK_Component* endSymbol = source->GetEndSymbol();
        SK_Composite* startCopy = CopyOfSymbol(copies, sources, startSymbol);
        SK_Composite* endCopy = CopyOfSymbol(copies, sources, endSymbol);
        // Each end is resolved by itself. If the start symbol is third among the sources and the
        // end symbol is not among them, the start gets the third copy and its connector, and the
        // end gets null for both.
        copy->SetRelinkData(CopyOfConnector(startSymbol, startCopy, source->GetStartTarget()),
                            CopyOfConnector(endSymbol, endCopy, source->GetEndTarget()), startCopy, endCopy);
    }
}
