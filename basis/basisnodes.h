// The nodes and links of a basis tree as the tree document builds them: for one position of a
// node list, the label, the images and the record of the node; for one node, the links the
// section shows under it.
#pragma once

#include "basis/gentree.h"
#include "controller/basissection.h"

#include <functional>
#include <memory>
#include <optional>

struct BasisTreeBuild;

struct BasisNode
{
    CString label;
    int image = 0;   // the selected image is the next one
    std::unique_ptr<CGenTree> record;
};

// The node of one position of the node lists: its number (an entry number; for contractors a
// position, for contracts scope a conset number) and its kind. None when the section does not
// know the kind or the node's entry is missing or not valid.
std::optional<BasisNode> MakeBasisNode(BasisTreeBuild& build, BasisSection section, int number, const CString& tag);

// The image of a power-distribution or process-control entry by its class.
int ImageOfEntryClass(int entryClass);

// Calls add for each link the section shows under the node of record, in their order. Links
// that cannot be opened are left out.
void ForEachBasisLink(BasisTreeBuild& build, BasisSection section, const CGenTree& record,
                      const std::function<void(BasisNode link)>& add);
