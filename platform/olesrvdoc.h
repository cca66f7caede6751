// The server side of OLE: a document that other programs could embed, the item that shows the
// document (or a part of it) elsewhere, and the data source through which an item offers its
// data to the clipboard or to a drag. On this system no other program embeds our documents:
// an item offers its program's own formats and a PNG picture of itself (no embedding or link).
#pragma once

#include "platform/document.h"
#include "platform/dragdrop.h"
#include "platform/geometry.h"

#include <map>
#include <vector>

class CDC;
struct HGLOBAL__;
class COleServerItem;

// The aspects an item can be drawn in.
enum DVASPECT { DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4, DVASPECT_DOCPRINT = 8 };

// Data offered under clipboard formats (platform/clipboard.h), held as copies of the bytes.
class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override = default;

    // Offers the bytes under the format, replacing what was offered under it before.
    void CacheData(UINT format, const BYTE* data, std::size_t size);
    // Offers the global block's bytes under the format; the data source takes the block and
    // frees it.
    void CacheGlobalData(UINT format, HGLOBAL__* block);
    BOOL IsDataAvailable(UINT format) const;
    // The bytes offered under the format, or null.
    const std::vector<BYTE>* GetData(UINT format) const;
    // Every offered format with its bytes.
    const std::map<UINT, std::vector<BYTE>>& GetOffered() const { return m_data; }
    void Empty() { m_data.clear(); }
    // Puts a copy of every offered format on the system clipboard (platform/clipboard.h names
    // the MIME types); the caller keeps the data source.
    void SetClipboard() const;
    // Drags the offered formats with the effects allowed and answers the effect of the drop:
    // DROPEFFECT_NONE when nothing took it. Runs until the drag ends (platform/dragdrop.h).
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr);

private:
    std::map<UINT, std::vector<BYTE>> m_data;
};

class COleServerDoc : public CDocument
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc() = default;
    ~COleServerDoc() override = default;

    // The item that shows the document in a container; the caller owns it. None by default.
    virtual COleServerItem* OnGetEmbeddedItem() { return nullptr; }
};

class COleServerItem : public CCmdTarget
{
    DECLARE_DYNAMIC(COleServerItem)
public:
    // An item of the document; an auto-deleting item is deleted by the code that is done with
    // it (the clipboard or drag transfer), the others by their creator.
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
    ~COleServerItem() override;

    COleServerDoc* GetDocument() const { return m_pDocument; }
    BOOL IsAutoDelete() const { return m_bAutoDelete; }

    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    // The item's size in HIMETRIC units (hundredths of a millimetre); FALSE when unknown.
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);
    // A new data source (the caller owns it) with the item's data; the base offers the
    // standard formats only.
    virtual COleDataSource* OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize);
    // Puts the item's data (OnGetClipboardData) on the system clipboard.
    void CopyToClipboard(BOOL bIncludeLink = FALSE);
    // Adds the standard formats of an item to the data source: a PNG picture (CF_DIB) of what
    // OnDraw draws at the size OnGetExtent gives, at the screen's resolution; nothing without
    // an extent or when the drawing fails.
    void GetClipboardData(COleDataSource* pDataSource, BOOL bIncludeLink = FALSE, LPPOINT lpOffset = nullptr,
                          LPSIZE lpSize = nullptr);
    // Drags the item's data (OnGetClipboardData, given the hot spot and the item rectangle's
    // size in device pixels) with an Object Descriptor of that size and hot spot in HIMETRIC,
    // when the data holds none. The rectangle is in screen coordinates; the hot spot is the
    // pointer's offset from its top-left. The drag starts at once: the start rectangle is not
    // waited for. Answers the effect the target took: DROPEFFECT_NONE when the drop was
    // refused or landed where nothing takes it (platform::ScriptDrops scripts it for tests).
    DROPEFFECT DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink = FALSE,
                          DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, LPCRECT lpRectStartDrag = nullptr);
    // The item is opened or shown in its document's own windows.
    virtual void OnOpen() {}
    virtual void OnShow() {}

private:
    COleServerDoc* m_pDocument;
    BOOL m_bAutoDelete;
};
