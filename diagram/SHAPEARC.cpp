#include "diagram/SHAPEARC.h"

#include "diagram/CATALOG.h"
#include "diagram/COMP.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Linecomp.h"
#include "diagram/READCTX.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"

#include <algorithm>
#include <memory>

namespace {

bool HasVersionWord(const SK_ReadContext& context, SK_VersionWord versionWord)
{
    if (context.IsSixteenBitFile())
        return false;
    if (versionWord == SK_VersionWord::UnlessSixteenBit)
        return true;
    const int componentVersion = context.GetComponentVersion();
    return componentVersion != 1 && !(componentVersion == 3 && !context.DerivedFirst());
}

} // namespace

int sk_read_derived_opening(CArchive& ar, const std::function<void()>& readBase, int noVersion,
                            SK_VersionWord versionWord)
{
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    const bool derivedFirst = context.DerivedFirst();
    if (!derivedFirst)
        readBase();
    int version = noVersion;
    if (HasVersionWord(context, versionWord))
        ar >> version;
    if (derivedFirst)
        readBase();
    return version;
}

void sk_read_arrow_base(CArchive& ar, SK_ArrowComp& component)
{
    if (SK_ReadContext::Of(ar).DerivedFirst())
        component.SK_ArrowComp::Serialize(ar);
    else
        component.SK_Component::Serialize(ar);
}

int sk_read_coordinate(CArchive& ar, bool word)
{
    if (word) {
        WORD value = 0;
        ar >> value;
        return value;   // zero-extended: 0xFFFF is 65535
    }
    int value = 0;
    ar >> value;
    return value;
}

int sk_take_coordinate(CArchiveFields& fields, bool word)
{
    if (word)
        return fields.Take<WORD>();   // zero-extended, as sk_read_coordinate reads it
    return fields.Take<int>();
}

namespace {

template <class Coordinate>
void TakePoints(CArchiveFields& fields, POINT* into, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        into[i].x = fields.Take<Coordinate>();   // a WORD is unsigned: 0xFFFF is 65535
        into[i].y = fields.Take<Coordinate>();
    }
}

} // namespace

void sk_read_points(CArchive& ar, bool words, POINT* points, std::size_t count)
{
    const std::size_t pointsPerRun = CArchive::kMaxFixedRead / sk_point_bytes(words);
    while (count > 0) {
        const std::size_t run = std::min(count, pointsPerRun);
        CArchiveFields fields(ar.ReadFixed(static_cast<UINT>(run * sk_point_bytes(words))));
        if (words)
            TakePoints<WORD>(fields, points, run);
        else
            TakePoints<int>(fields, points, run);
        points += run;
        count -= run;
    }
}

void sk_read_record_points(CArchive& ar, POINT* points, int count)
{
    sk_read_points(ar, SK_ReadContext::Of(ar).WordValues(), points, static_cast<std::size_t>(count));
}

POINT sk_read_record_point(CArchive& ar)
{
    POINT p;
    sk_read_record_points(ar, &p, 1);
    return p;
}

void sk_write_graphic_state(const SK_Graphic& graphic, bool withBrush, CArchive& ar)
{
    SK_Component::WriteSharedColor(graphic.GetFgColor(), ar);
    SK_Component::WriteSharedColor(graphic.GetFillColor(), ar);
    SK_Component::WriteSharedColor(graphic.GetBgColor(), ar);
    if (withBrush)
        SK_Component::WriteSharedBrush(graphic.GetBrush(), ar);
    SK_Component::WriteSharedPen(graphic.GetPen(), ar);
    SK_Component::WriteSharedTransformer(graphic.GetTransformer(), ar);
}

void sk_read_graphic_state(SK_Graphic& graphic, bool withBrush, CArchive& ar)
{
    SK_Catalog& catalog = *SK_Document::GetSharedCatalog();
    graphic.SetFgColor(catalog.ReadColor(ar));
    graphic.SetFillColor(catalog.ReadColor(ar));
    graphic.SetBgColor(catalog.ReadColor(ar));
    if (withBrush)
        graphic.SetBrush(catalog.ReadBrush(ar));
    graphic.SetPen(catalog.ReadPen(ar));
    catalog.ReadTransformerInto(ar, graphic);
}
