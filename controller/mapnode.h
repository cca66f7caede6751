// One simulator block's part of a mapping run: the block, the targets it maps onto, the
// configuration a configuration block maps onto, and the display names of the targets. A run
// keeps its blocks in a list in the order they were gathered.
#pragma once

#include "imports/list/tlist.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

struct CMapNode
{
    DWORD_PTR blockId = 0;
    CString targets;
    CString configuration;
    CString displayNames;
};

using MapNodeList = TList<CMapNode>;

// Empties target and appends copies of the source's nodes in order.
inline void CopyMapNodeList(MapNodeList& target, const MapNodeList& source)
{
    target.RemoveAll();
    source.ForEach([&target](const CMapNode& node) { target.Append(node); });
}
