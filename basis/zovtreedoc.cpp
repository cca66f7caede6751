// Building a basis tree from the standard-basis sets of the project shown.
#include "basis/zovtreedoc.h"

#include "basis/basisnodes.h"
#include "basis/basisreads.h"
#include "basis/basissectioncounts.h"
#include "basis/basissets.h"
#include "imports/base_object/odb.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "platform/waitcursor.h"
#include "resources/basis_tree_images.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CZOVTreeDoc, CDocument)
IMPLEMENT_DYNCREATE(CZOVSpbTreeDoc, CZOVTreeDoc)
IMPLEMENT_DYNCREATE(CZOVSpcTreeDoc, CZOVTreeDoc)
IMPLEMENT_DYNCREATE(CZOVSpdTreeDoc, CZOVTreeDoc)
IMPLEMENT_DYNCREATE(CZOVScsTreeDoc, CZOVTreeDoc)

namespace {

constexpr const char* kRootText = "Project";
constexpr DWORD kTreeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
constexpr int kImageSize = 16;

// The construction workforces' names by workforce number.
std::map<int, CString> WorkforceNames(CvlCache& cache)
{
    std::map<int, CString> names;
    CvlItemCache& workforces = BasisSetItems(cache, basisset::kConstructionWorkforces);
    for (int position = 0; position < workforces.Length(); ++position) {
        const CvlProjectConfigItem* entry = workforces.Item(position);
        const CString number = BasisText(entry, "CwWorkforceNumber");
        // Entries without a number are left out. emplace keeps the first name when a number occurs
        // twice.
        if (!number.IsEmpty())
            names.emplace(static_cast<int>(std::strtol(number.c_str(), nullptr, 10)), BasisText(entry, "CwWorkforceName"));
    }
    return names;
}

} // namespace

// The cache is built from the path, project and scenario members, so these must stay declared
// before it in the struct: members are initialized in declaration order. The path parameter has
// been moved from by then, and only the member may be used.
BasisTreeBuild::BasisTreeBuild(const char* projectName, const char* scenarioName, std::string standardBasisPath)
    : project(projectName ? projectName : ""),
      scenario(scenarioName ? scenarioName : ""),
      path(std::move(standardBasisPath)),
      cache(0, path.c_str(), project.c_str(), scenario.c_str())
{
    // openProject stays null both when there is no project name and when the project does not
    // open, so users of it need just one null test.
    if (!project.IsEmpty()) {
        openProject = std::make_unique<CvlProject>(0, project.c_str(), scenario.c_str());
        if (!openProject->IsValid())
            openProject.reset();
    }
}

BasisTreeBuild::~BasisTreeBuild() = default;

CZOVTreeDoc::CZOVTreeDoc() = default;
CZOVTreeDoc::~CZOVTreeDoc() = default;

void CZOVTreeDoc::Serialize(CArchive&) {}

BOOL CZOVTreeDoc::OnOpenDocument(LPCTSTR)
{
    return TRUE;
}

void CZOVTreeDoc::LoadImages(CTreeCtrl& tree)
{
    // The pictures are loaded once per document; a later call only attaches the same list. The
    // control refers to m_images, so the document's list has to outlive its use by the tree.
    if (!m_images.GetSafeHandle()) {
        m_images.Create(kImageSize, kImageSize, ILC_MASK, 0, 0);
        resources::AddBasisTreeImages(m_images);
    }
    tree.SetImageList(&m_images, TVSIL_NORMAL);
}

BOOL CZOVTreeDoc::CanShowItemMenu(CTreeCtrl&, HTREEITEM)
{
    return TRUE;
}

HTREEITEM CZOVTreeDoc::InsertNode(CTreeCtrl& tree, const char* text, int image, int selectedImage, HTREEITEM parent)
{
    // TVI_LAST keeps the items in the order in which they are inserted, which AddNodes relies on
    // to show the lists in their own order.
    return tree.InsertItem(text, image, selectedImage, parent ? parent : TVI_ROOT, TVI_LAST);
}

HTREEITEM CZOVTreeDoc::InsertRecord(CTreeCtrl& tree, HTREEITEM parent, const CString& label, int image,
                                    std::unique_ptr<CGenTree> record)
{
    // The selected picture is the one after the normal picture, for example 8 and 9 for
    // kMainImage. If the insertion fails, the record is still held by the parameter and is freed
    // on return.
    const HTREEITEM item = InsertNode(tree, label.c_str(), image, image + 1, parent);
    // From here the item owns the record (ReleaseItemRecords frees it).
    if (item)
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(record.release()));
    return item;
}

void CZOVTreeDoc::BuildTree(CTreeCtrl& tree)
{
    tree.ModifyStyle(0, kTreeStyles);
    CString project, scenario;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    const std::string path = StandardBasisPath(project.c_str(), scenario.c_str());
    CvlODB database(0, path.c_str());
    if (path.empty() || !database.IsValid())
        return;
    CWaitCursor wait;
    // The file stays loaded for the whole build: every read below finds it.
    database.Open();
    LoadImages(tree);
    const BasisSection section = CurrentBasisSection();
    if (section == BasisSection::None) {
        database.Close();
        return;
    }
    BasisTreeBuild build(project.c_str(), scenario.c_str(), path);
    // The names are read once here, before any node is made, and only for the section that needs
    // them.
    if (section == BasisSection::Contractors)
        build.workforceNames = WorkforceNames(build.cache);
    const HTREEITEM root = InsertNode(tree, kRootText, kRootImage, kRootImage, nullptr);
    BasisSectionCounts counts;
    CStrList numbers, tags;
    // Fills the parallel lists of the top-level nodes; AddNodes then descends from these, asking
    // each record for its own children.
    LoadBasisNodes(counts, build.cache, path.c_str(), numbers, tags);
    if (!numbers.IsEmpty())
        AddNodes(build, tree, root, numbers, tags);
    // Closed only after AddNodes has returned, because the recursion goes on reading child lists
    // and links.
    database.Close();
}

void CZOVTreeDoc::AddNodes(BasisTreeBuild& build, CTreeCtrl& tree, HTREEITEM parent, const CStrList& numbers,
                           const CStrList& tags)
{
    const BasisSection section = CurrentBasisSection();
    for (int position = 0; position < numbers.GetCount(); ++position) {
        const int number = static_cast<int>(std::strtol(numbers.GetAt(position).c_str(), nullptr, 10));
        std::optional<BasisNode> node = MakeBasisNode(build, section, number, tags.GetAt(position));
        // An entry that yields no node is skipped together with everything below it, since its
        // children are never asked for.
        if (!node)
            continue;
        CStrList childNumbers, childTags;
        // The children are read before the record is handed to the tree item, while the node still
        // owns it.
        node->record->LoadChildren(build.cache, childNumbers, childTags);
        // This reference outlives the move below: moving the unique_ptr passes on ownership but
        // leaves the object where it is. It is valid only while the item holds the record.
        const CGenTree& record = *node->record;
        const HTREEITEM item = InsertRecord(tree, parent, node->label, node->image, std::move(node->record));
        // A failed insertion has already freed the record, so going on to the links would use a
        // dangling reference.
        if (!item)
            continue;
        // Links go in before the child nodes and therefore appear above them. They get no children
        // of their own here.
        ForEachBasisLink(build, section, record, [&](BasisNode link) {
            InsertRecord(tree, item, link.label, link.image, std::move(link.record));
        });
        if (!childNumbers.IsEmpty())
            AddNodes(build, tree, item, childNumbers, childTags);
        // Expanding has to wait until the links and children exist, as a tree control does not
        // expand an item that has no children.
        tree.Expand(item, TVE_EXPAND);
    }
}
