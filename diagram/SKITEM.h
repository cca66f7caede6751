// SK_Hint: the update hint that tells the views of a document to rebuild their palettes.
// SK_CompItem: the server item of a diagram document, for the whole document or for a list of
// its components (the clipboard and drag transfers). It draws them, reports a fixed extent of
// 6 by 5.5 inches and offers their archive in the framework's private clipboard format.
#pragma once

#include "platform/olesrvdoc.h"

#include <memory>

class SK_CompList;
class SK_Document;

// Extents of transferred items are in hundredths of a millimetre.
inline constexpr int kHimetricPerInch = 2540;

class SK_Hint : public CObject
{
    DECLARE_DYNAMIC(SK_Hint)
public:
    SK_Hint() = default;
};

class SK_CompItem : public COleServerItem
{
    DECLARE_DYNAMIC(SK_CompItem)
public:
    // Takes the list object (not its components); null stands for the whole document.
    SK_CompItem(SK_Document* document, SK_CompList* components);
    ~SK_CompItem() override;

    SK_CompList* GetComponents() const { return m_components.get(); }
    SK_Document* GetDocument() const;

    // The document's item record (SK_Document::SerializeItem).
    void Serialize(CArchive& ar) override;
    // White paper with the listed components, or the background and the root of the document.
    BOOL OnDraw(CDC* dc, CSize& size) override;
    // For the content: 6 by 5.5 inches whatever the components' bounds.
    BOOL OnGetExtent(DVASPECT aspect, CSize& size) override;
    // The item record under the framework's private format; null without a list.
    COleDataSource* OnGetClipboardData(BOOL includeLink, LPPOINT offset, LPSIZE size) override;
    // Opened or shown, the item turns the symbol labels lying at the top of the root into
    // free texts at their placement points.
    void OnOpen() override;
    void OnShow() override;

private:
    void FreeTopLevelLabels();

    std::unique_ptr<SK_CompList> m_components;
};
