// Fuzz target: a diagram document opened from a file as the user opens it and drawn as a view
// draws it. The first byte answers the question an older 16-bit file asks (bit 0: yes) and picks
// the zoom (bits 1-2); the rest is the file. Every draw must finish, and drawing must not change
// what saving the document writes.
#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/zoomed_draw.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/saved_document.h"

#include "platform/dc.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr float kZooms[] = {1.0f, 0.25f, 4.0f, 0.01f};
constexpr int kViewWidth = 160;
constexpr int kViewHeight = 120;

// Draws a component at the zoom as the view does.
void DrawZoomed(SK_Component* component, float zoom, CDC* dc)
{
    if (component)
        SK_WithZoom(component->GetGraphic(), zoom, [&] { component->Draw(dc); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::FixedAnswers answers((data[0] & 1) ? IDYES : IDNO);
    platform::ScopedDialogResponder installed(answers);
    const float zoom = kZooms[(data[0] >> 1) & 3];
    const fuzz::InputFile input(data + 1, size - 1);
    SK_Document document;
    if (!document.OnOpenDocument(input.Path().c_str()))
        return 0;
    const std::vector<BYTE> before = fuzz::SavedDocumentBytes(document);
    CImageDC view(kViewWidth, kViewHeight);
    DrawZoomed(document.GetBackground(), zoom, &view);
    DrawZoomed(document.GetRoot(), zoom, &view);
    if (fuzz::SavedDocumentBytes(document) != before)
        std::abort();
    return 0;
}
