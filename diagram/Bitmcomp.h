// SK_BitmapComp: a picture placed in a diagram, on an SK_Bitmap. Its record carries the whole
// picture as BMP data with the name of the file it came from; the file is never opened again.
// It moves, scales, stretches and rotates as every component does; the reshape tool leaves it.
#pragma once

#include "diagram/COMP.h"

class SK_Bitmap;

class SK_BitmapComp : public SK_Component
{
    DECLARE_SERIAL(SK_BitmapComp)
public:
    explicit SK_BitmapComp(SK_Graphic* graphic = nullptr) : SK_Component(graphic) {}

    // Version 3, the component record, the first corner, whether a picture follows (a word),
    // the picture as BMP data, the file name and the graphic's own transformer. Pictures that
    // are not sound BMP data fail the read with an archive exception.
    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;

    SK_Bitmap* GetBitmapGraphic() const;
};
