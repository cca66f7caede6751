// SK_Document: the document record of the archive (the current form written, every older
// form read), the item record of the clipboard and drags, and opening a diagram file.
#include "diagram/SKDOC.h"

#include "diagram/CNCTREAD.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/READCTX.h"
#include "diagram/SKITEM.h"

#include "platform/carchive.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kMagic = 0x87654321;
constexpr DWORD kOlderMagic = 0x34127856;
constexpr DWORD kHeaderless16Bit = 0x0000FFFF;   // a root record's new-class tag and schema 0
constexpr DWORD kVersion = 3;

constexpr ULONGLONG kPageBlockBytes = 2 + 6 * 4;   // orientation WORD and six floats

ULONGLONG BytesLeft(CArchive& ar)
{
    CFile* file = ar.GetFile();   // brought to the archive's position
    const ULONGLONG length = file->GetLength(), position = file->GetPosition();
    return length > position ? length - position : 0;
}

struct PageBlock
{
    WORD orientation = 0;
    float left = 0, right = 0, top = 0, bottom = 0, paperWidth = 0, paperHeight = 0;
};

PageBlock ReadPageBlock(CArchive& ar)
{
    PageBlock page;
    ar >> page.orientation >> page.left >> page.right >> page.top >> page.bottom >> page.paperWidth >> page.paperHeight;
    return page;
}

} // namespace

BOOL SK_Document::OnOpenDocument(LPCTSTR path)
{
    if (!COleServerDoc::OnOpenDocument(path))
        return FALSE;
    if (!m_damage)
        m_damage = std::make_unique<SK_Damage>(this);
    TakeDefaultAttributes();
    return TRUE;
}

void SK_Document::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar);
}

void SK_Document::WriteRecord(CArchive& ar)
{
    ar << kMagic << kVersion;
    ar.WriteObject(m_root.get());
    ar.WriteObject(m_background.get());
    ar << static_cast<WORD>(m_orientation) << m_leftMargin << m_rightMargin << m_topMargin << m_bottomMargin
       << m_paperWidth << m_paperHeight;
}

void SK_Document::ReadRecord(CArchive& ar)
{
    const ULONGLONG start = ar.GetFile()->GetPosition();
    DWORD magic = 0;
    ar >> magic;
    DWORD version = kVersion;
    SK_ReadContext& context = SK_ReadContext::Of(ar);
    if (magic == kHeaderless16Bit) {
        context = SK_ReadContext(SK_ReadContext::kWordValues, true, 0);
        ar.GetFile()->Seek(static_cast<LONGLONG>(start), CFile::begin);   // the root's record starts here
    } else if (magic == kMagic) {
        context = SK_ReadContext();   // the current form
        ar >> version;
    } else {
        // Older forms: the first component record decides the width of values; only the form
        // of magic kOlderMagic has its base records first.
        const int order = magic == kOlderMagic ? 0 : SK_ReadContext::kDerivedFirst;
        context = SK_ReadContext(order | SK_ReadContext::kUndecided, false, 0);
        ar >> version;
    }

    // Nothing of this document changes until the whole record has been read.
    SK_ReadConnectionNotes connectionNotes;
    std::unique_ptr<SK_Composite> root;
    std::unique_ptr<SK_Component> background;
    SK_LegacyConnections legacy;
    try {
        root.reset(static_cast<SK_Composite*>(ar.ReadOwnedObject(RUNTIME_CLASS(SK_Composite))));
        background.reset(static_cast<SK_Component*>(ar.ReadOwnedObject(RUNTIME_CLASS(SK_Component))));
        if (root)
            root->SetDocument(this);
        if (background)
            background->SetDocument(this);
        if (version == 1)
            sk_read_legacy_connections(ar, legacy);
    } catch (...) {
        // What the drawing read so far only names goes with it; its own parts go with root and
        // background.
        sk_free_read_strays(root.get(), background.get(), legacy);
        throw;
    }
    sk_adopt_read_connections(ar, root.get(), background.get(), legacy, connectionNotes);
    // Headerless 16-bit files may end right after the two objects: they keep the page set-up.
    const bool hasPageBlock = context.IsSixteenBitFile() ? BytesLeft(ar) >= kPageBlockBytes : version >= 3;
    PageBlock page;
    if (hasPageBlock)
        page = ReadPageBlock(ar);

    m_root = std::move(root);
    m_background = std::move(background);
    if (!hasPageBlock)
        return;
    m_orientation = page.orientation;
    m_leftMargin = page.left;
    m_rightMargin = page.right;
    m_topMargin = page.top;
    m_bottomMargin = page.bottom;
    m_paperWidth = page.paperWidth;
    m_paperHeight = page.paperHeight;
    SetPaperSize(m_orientation, FALSE);   // the file's orientation stays, the paper is the printer's
}

// ---------------------------------------------------------------- items

void SK_Document::SerializeItem(CArchive& ar, SK_CompItem* item)
{
    if (!item || !item->GetComponents()) {
        Serialize(ar);
        return;
    }
    if (ar.IsStoring())
        StoreItem(ar, item);
    else
        LoadItem(ar, item);
}

namespace {

// Lends a document other contents for the length of an item's record and puts its own back,
// also when the record fails.
class BorrowedContents
{
public:
    BorrowedContents(std::unique_ptr<SK_Composite>& root, std::unique_ptr<SK_Component>& background)
        : m_root(root), m_background(background), m_savedRoot(std::move(root)), m_savedBackground(std::move(background))
    {
    }
    ~BorrowedContents()
    {
        m_root = std::move(m_savedRoot);
        m_background = std::move(m_savedBackground);
    }
    BorrowedContents(const BorrowedContents&) = delete;
    BorrowedContents& operator=(const BorrowedContents&) = delete;

private:
    std::unique_ptr<SK_Composite>& m_root;
    std::unique_ptr<SK_Component>& m_background;
    std::unique_ptr<SK_Composite> m_savedRoot;
    std::unique_ptr<SK_Component> m_savedBackground;
};

// The item's components in a composite of their own for the record, each put back under its
// own former parent afterwards.
class ItemRoot
{
public:
    explicit ItemRoot(const SK_CompList& list) : m_root(std::make_unique<SK_Composite>())
    {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            SK_Component* component = list.GetNextComponent(pos);
            m_parents.emplace_back(component, component->GetParent());
        }
        m_root->AddHeadList(&list);
    }
    ~ItemRoot()
    {
        m_root->RemoveAll();
        for (const auto& [component, parent] : m_parents)
            m_root->SetChildParent(component, parent);
    }
    ItemRoot(const ItemRoot&) = delete;
    ItemRoot& operator=(const ItemRoot&) = delete;

    std::unique_ptr<SK_Composite>& Root() { return m_root; }

private:
    std::unique_ptr<SK_Composite> m_root;
    std::vector<std::pair<SK_Component*, SK_Component*>> m_parents;
};

} // namespace

void SK_Document::StoreItem(CArchive& ar, SK_CompItem* item)
{
    ItemRoot itemRoot(*item->GetComponents());
    BorrowedContents borrowed(m_root, m_background);
    itemRoot.Root()->SetDocument(this);
    m_root.swap(itemRoot.Root());
    struct GiveBack
    {
        std::unique_ptr<SK_Composite>& documentRoot;
        std::unique_ptr<SK_Composite>& itemRoot;
        ~GiveBack() { documentRoot.swap(itemRoot); }
    } giveBack{m_root, itemRoot.Root()};
    WriteRecord(ar);
}

void SK_Document::LoadItem(CArchive& ar, SK_CompItem* item)
{
    BorrowedContents borrowed(m_root, m_background);
    ReadRecord(ar);   // an item's record brings its page set-up, as a document's does
    SK_CompList* list = item->GetComponents();
    if (m_root) {
        for (POSITION pos = m_root->GetHeadPosition(); pos;)
            list->AddTail(m_root->GetNext(pos));
        m_root->RemoveAll();
    }
    m_root.reset();
    m_background.reset();
}
