#include "platform/olesrvdoc.h"

IMPLEMENT_DYNAMIC(COleServerDoc, CDocument)
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)

void COleDataSource::CacheData(UINT format, const BYTE* data, std::size_t size)
{
    std::vector<BYTE>& bytes = m_data[format];
    bytes.assign(data, data + (data ? size : 0));
}

BOOL COleDataSource::IsDataAvailable(UINT format) const { return m_data.count(format) != 0 ? TRUE : FALSE; }

const std::vector<BYTE>* COleDataSource::GetData(UINT format) const
{
    const auto found = m_data.find(format);
    return found == m_data.end() ? nullptr : &found->second;
}

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_pDocument(pServerDoc), m_bAutoDelete(bAutoDelete)
{
}

COleServerItem::~COleServerItem() = default;

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&) { return FALSE; }

COleDataSource* COleServerItem::OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize)
{
    auto* source = new COleDataSource;
    GetClipboardData(source, bIncludeLink, lpOffset, lpSize);
    return source;
}

void COleServerItem::GetClipboardData(COleDataSource*, BOOL, LPPOINT, LPSIZE) {}
