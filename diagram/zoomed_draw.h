// Drawing at a view's zoom without touching the model.
#pragma once

#include "diagram/GRAPHIC.h"

#include <memory>

// Draws through the graphic scaled by the zoom about (0, 0) for the duration of the call; the
// graphic's own transformer is put back exactly afterwards, so drawing never changes the model.
template <typename Draw>
void SK_WithZoom(SK_Graphic* graphic, float zoom, Draw draw)
{
    if (!graphic)
        return;
    std::unique_ptr<SK_Transformer> saved;
    if (graphic->GetTransformer())
        saved = std::make_unique<SK_Transformer>(*graphic->GetTransformer());
    graphic->Scale(zoom, zoom, 0, 0);
    draw();
    std::unique_ptr<SK_Transformer> scaled = graphic->SetTransformer(saved.release());
}
