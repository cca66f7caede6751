// The common base of the documents that show project items (the project document and the
// diagram documents). The controller tells every registered document through its item hooks
// that items were added, changed or deleted, and that the project was saved under a new name.
#pragma once

#include "controller/itemhooks.h"
#include "platform/olesrvdoc.h"

// The interface id under which the document's dispatch interface is exposed.
inline constexpr const char* kZovBaseDocInterfaceId = "{D3C4B9E2-3CA5-11D0-9D46-AA0004004004}";

class CZOVBaseDoc : public COleServerDoc, public CItemHooks
{
    DECLARE_DYNCREATE(CZOVBaseDoc)
public:
    CZOVBaseDoc() = default;
    ~CZOVBaseDoc() override = default;

    // No embedded item: documents that serve containers supply their own.
    COleServerItem* OnGetEmbeddedItem() override { return nullptr; }
};
