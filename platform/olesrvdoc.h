// The server document of OLE: a document that other programs could embed. On this system no
// other program embeds our documents, so it is a plain document that offers an embedded item
// factory answering none.
#pragma once

#include "platform/document.h"

class COleServerItem;

class COleServerDoc : public CDocument
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc() = default;
    ~COleServerDoc() override = default;

    // The item that shows the document in a container; the caller owns it. None by default.
    virtual COleServerItem* OnGetEmbeddedItem() { return nullptr; }
};
