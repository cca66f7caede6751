/*
 * Reads and writes the parts that line and shape records have in common. The reading side asks the
 * archive's SK_ReadContext for the order of base and derived record, the presence of a version
 * word and the coordinate width, while the writing side has a single form. Points and graphic
 * state carry no tags, so each reader must take its fields in exactly the order in which they were
 * written.
 */
#include "diagram/SHAPEARC.h"

#include "diagram/CATALOG.h"
#include "diagram/COMP.h"
#include "diagram/FIXEDREC.h"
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
    // Component version 2 has the word, version 1 does not, and version 3 has it only when the
    // derived record comes first.
    const int componentVersion = context.GetComponentVersion();
    return componentVersion != 1 && !(componentVersion == 3 && !context.DerivedFirst());
}

} // namespace

int sk_read_derived_opening(CArchive& ar, const std::function<void()>& readBase, int noVersion,
                            SK_VersionWord versionWord)
{
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    // Taken once before readBase runs, so both tests below agree and the base is read exactly
    // once.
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
    // The qualified calls run the Serialize of the named class, not the override of the
    // component's actual class.
    if (SK_ReadContext::Of(ar).DerivedFirst())
        component.SK_ArrowComp::Serialize(ar);
    else
        component.SK_Component::Serialize(ar);
}

POINT sk_read_point(CArchive& ar, bool words)
{
    const SK_PointRecord point = sk_read_record<SK_PointRecord>(ar, words);
    return POINT{point.x, point.y};
}

namespace {

template <bool Words>
void TakePoints(CArchiveFields& fields, POINT* into, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const SK_PointRecord point = sk_take_record<SK_PointRecord>(fields, Words);
        into[i] = POINT{point.x, point.y};
    }
}

} // namespace

void sk_read_points(CArchive& ar, bool words, POINT* points, std::size_t count)
{
    const UINT pointBytes = sk_record_bytes<SK_PointRecord>(words);
    // The division rounds down, so no point is split between two runs. If 100 points fitted, a
    // count of 250 would be read as 100, 100 and 50.
    const std::size_t pointsPerRun = CArchive::kMaxFixedRead / pointBytes;
    while (count > 0) {
        const std::size_t run = std::min(count, pointsPerRun);
        CArchiveFields fields = ar.ReadFixed(static_cast<UINT>(run * pointBytes));
        if (words)
            TakePoints<true>(fields, points, run);
        else
            TakePoints<false>(fields, points, run);
        points += run;
        count -= run;
    }
}

void sk_read_record_points(CArchive& ar, POINT* points, int count)
{
    // The count must not be negative, because the cast would turn it into a huge size.
    sk_read_points(ar, SK_ReadContext::Of(ar).WordValues(), points, static_cast<std::size_t>(count));
}

POINT sk_read_record_point(CArchive& ar) { return sk_read_point(ar, SK_ReadContext::Of(ar).WordValues()); }

void sk_write_point(CArchive& ar, const POINT& point) { sk_write_record<SK_PointRecord>(ar, {point.x, point.y}); }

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

// The withBrush value must match the one used for writing, since no flag for the brush is stored
// and a mismatch would shift the pen and transformer reads.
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
