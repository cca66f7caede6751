// The OLE items of the project document: the container item for an object embedded in the
// component list, and the server item that shows the list inside another program. Nothing on
// this system embeds either; they keep the sizes and the drawing set-up such an embedding uses.
#pragma once

#include "platform/oleclient.h"
#include "platform/olesrvdoc.h"

class CZovtestDoc;

class CZovtestCntrItem : public COleClientItem
{
    DECLARE_SERIAL(CZovtestCntrItem)
public:
    explicit CZovtestCntrItem(CZovtestDoc* pContainer = nullptr);
    ~CZovtestCntrItem() override;

    CZovtestDoc* GetDocument() const;
    // An embedded object always lies at (10, 10)-(210, 210) of the list's view.
    void OnGetItemPosition(CRect& rPosition) override;
};

class CZovtestSrvrItem : public COleServerItem
{
    DECLARE_DYNAMIC(CZovtestSrvrItem)
public:
    // Deleted by whoever releases it.
    explicit CZovtestSrvrItem(CZovtestDoc* pContainerDoc);
    ~CZovtestSrvrItem() override;

    CZovtestDoc* GetDocument() const;
    // The content aspect is 3000 x 3000 whatever the document holds; other aspects are unknown.
    BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;
    // Sets the 3000 x 3000 anisotropic window the extent promises.
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    // The item is always the document's embedded item: the whole document goes with it.
    void Serialize(CArchive& ar) override;
};
