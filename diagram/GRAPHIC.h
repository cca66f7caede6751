// SK_Graphic: the drawing object of the diagram framework, and SK_FullGraphic, the graphic that
// also holds a pen, a brush and a font. Graphics form a tree through parent pointers; drawing,
// measuring and hit-testing always happen under the total state (own state combined with the
// ancestors'; for each attribute the outermost graphic that sets it wins, and the own
// transformer applies first, then the ancestors').
#pragma once

#include "platform/wintypes.h"

#include "diagram/GRMATRIX.h"

#include <cstdint>
#include <memory>
#include <utility>

class CBrush;
class CDC;
class CFont;
class CPen;
class CRect;
class SK_Component;

// Size of a graphic: minimum corner, centre and a tolerance that widens the box on every side.
struct SK_Extent
{
    float minX = 0, minY = 0, centerX = 0, centerY = 0, tolerance = 0;
    bool IsEmpty() const { return minX == centerX && minY == centerY; }
};

// Merges b into a: the union of both boxes, the larger tolerance.
void sk_extent_merge(SK_Extent& a, const SK_Extent& b);

// Recolour a shared pen or brush: the GDI object is re-created with the new colour (kept when
// it has that colour already).
void sk_set_pen_color(CPen* pen, const COLORREF* color);
void sk_set_brush_color(CBrush* brush, const COLORREF* color);

// A value that the bounds of a graphic depend on (a pen, a font, a text, the children, the
// grid's spacing), kept by the graphic it belongs to. It is read freely and changed only
// through that graphic's ChangeBounds or SetBounds, which call BeforeChange first: a change
// that would skip it does not compile.
template <class T>
class SK_BoundsValue
{
public:
    SK_BoundsValue() = default;
    explicit SK_BoundsValue(T value) : m_value(std::move(value)) {}
    SK_BoundsValue(const SK_BoundsValue&) = delete;
    SK_BoundsValue& operator=(const SK_BoundsValue&) = delete;

    const T& Get() const { return m_value; }
    operator const T&() const { return m_value; }

private:
    friend class SK_Graphic;
    T m_value{};
};

class SK_Graphic
{
public:
    explicit SK_Graphic(const SK_Graphic* state = nullptr);
    SK_Graphic(const SK_Graphic&) = delete;
    SK_Graphic& operator=(const SK_Graphic&) = delete;
    virtual ~SK_Graphic();

    virtual void Draw(CDC* dc);

    virtual void SetFgColor(COLORREF* color) { m_fgColor = color; }
    virtual void SetFillColor(COLORREF* color) { m_fillColor = color; }
    virtual void SetBgColor(COLORREF* color) { m_bgColor = color; }
    virtual COLORREF* GetFgColor() const { return m_fgColor; }
    virtual COLORREF* GetFillColor() const { return m_fillColor; }
    virtual COLORREF* GetBgColor() const { return m_bgColor; }
    virtual void SetBrush(CBrush*) {}
    virtual CBrush* GetBrush() const { return nullptr; }
    virtual void SetPen(CPen*) {}
    virtual CPen* GetPen() const { return nullptr; }
    virtual void SetFont(CFont*) {}
    virtual CFont* GetFont() const { return nullptr; }
    // SetFont, then SetPen.
    virtual void SetFontAndPen(CFont* font, CPen* pen)
    {
        SetFont(font);
        SetPen(pen);
    }

    virtual void GetCenter(float& x, float& y);
    virtual BOOL Contains(const POINT& p);
    virtual BOOL Intersects(const RECT& r);
    virtual SK_Graphic* FirstContaining(const POINT&) { return nullptr; }
    virtual SK_Graphic* LastContaining(const POINT&) { return nullptr; }
    virtual SK_Graphic* FirstIntersecting(const RECT&) { return nullptr; }
    virtual SK_Graphic* LastIntersecting(const RECT&) { return nullptr; }
    virtual SK_Graphic* FirstWithin(const RECT&) { return nullptr; }
    virtual SK_Graphic* LastWithin(const RECT&) { return nullptr; }
    virtual SK_Graphic* CopyAttributes(const SK_Graphic* other);
    virtual SK_Graphic* Clone() const { return nullptr; }
    // A copy that keeps this graphic's bounds as they are now, for the area to repaint once
    // the graphic has changed: a clone, except where a cheaper copy answers the same bounds.
    virtual SK_Graphic* Snapshot() { return Clone(); }

    // The only ways to change a value the bounds depend on (SK_BoundsValue): BeforeChange first,
    // then the edit of the value (ChangeBounds answers what the edit answers) or its
    // replacement. Dropping the caches is the caller's, as the change needs it.
    template <class T, class Edit>
    decltype(auto) ChangeBounds(SK_BoundsValue<T>& value, Edit&& edit)
    {
        BeforeChange();
        return std::forward<Edit>(edit)(value.m_value);
    }
    template <class T, class U>
    void SetBounds(SK_BoundsValue<T>& value, U&& replacement)
    {
        BeforeChange();
        value.m_value = std::forward<U>(replacement);
    }
    template <class T, class U, class V, class W>
    void SetBounds(SK_BoundsValue<T>& first, U&& firstReplacement, SK_BoundsValue<V>& second, W&& secondReplacement)
    {
        BeforeChange();
        first.m_value = std::forward<U>(firstReplacement);
        second.m_value = std::forward<W>(secondReplacement);
    }
    // Set while this graphic stands for its owner's snapshot; the owner sets and clears it.
    void SetOwnersSnapshot(bool standsFor) { m_isOwnersSnapshot = standsFor; }
    bool IsOwnersSnapshot() const { return m_isOwnersSnapshot; }

    virtual void DrawWithState(CDC*, SK_Graphic*) {}
    // Concrete graphics report their size here; a bare graphic leaves the outputs as passed.
    virtual void GetExtent(float&, float&, float&, float&, float&, SK_Graphic*) {}
    virtual BOOL ContainsWithState(const POINT& p, SK_Graphic* state);
    virtual BOOL IntersectsWithState(const RECT& r, SK_Graphic* state);
    virtual int IsExtentCached() const { return 0; }
    virtual void UncacheExtent() {}
    virtual void UncacheParents();
    virtual void UncacheChildren() {}
    virtual void InvalidateCaches();
    virtual void ConcatState(const SK_Graphic* a, const SK_Graphic* b, SK_Graphic* destination);
    virtual void ConcatTransformer(const SK_Transformer* a, const SK_Transformer* b, SK_Transformer* destination);
    virtual void Concat(const SK_Graphic* a, const SK_Graphic* b, SK_Graphic* destination);

    // Tree and owner
    SK_Graphic* GetParent() const { return m_parent; }
    void SetParent(SK_Graphic* parent) { m_parent = parent; }
    static void SetParentIfNone(SK_Graphic* child, SK_Graphic* composite);
    static void ClearParent(SK_Graphic* child);
    SK_Component* GetOwner() const { return m_owner; }
    void SetOwner(SK_Component* owner) { m_owner = owner; }

    // Transformation. SetTransformer adopts t unless t's matrix equals the current one; it
    // answers what the caller owns afterwards: the replaced transformer, or t when it was not
    // adopted (null when nothing is left over).
    // Read only: the transformer changes through the setters below, which call BeforeChange.
    const SK_Transformer* GetTransformer() const { return m_transformer; }
    [[nodiscard]] std::unique_ptr<SK_Transformer> SetTransformer(SK_Transformer* t);
    // Makes the transformer a copy of t (none for null), kept inside the graphic: copying a
    // state or a transformer allocates nothing.
    void CopyTransformer(const SK_Transformer* t);
    // Makes the transformer the matrix given (a00, a01, a10, a11, tx, ty), as CopyTransformer
    // of a transformer of that matrix would, without making one first.
    void SetTransformerMatrix(const float (&entries)[6])
    {
        BeforeChange();
        if (!m_transformer)
            m_transformer = &m_ownTransformer;
        m_transformer->SetMatrix(entries);
    }
    void Translate(float dx, float dy);
    // A scaling whose resulting transformer would be singular or not finite is refused (factors
    // of 0, not finite, or so small or large that the product underflows or overflows).
    void Scale(float sx, float sy, float cx, float cy);
    void Rotate(float degrees, float cx, float cy);
    void GetScale(float& sx, float& sy) const;
    void Align(int code, SK_Graphic* other, int otherCode);
    void GetAnchorPoint(int code, float& x, float& y);
    void GetTotalTransformation(SK_Transformer& t) const;
    void GetParentTransformation(SK_Transformer& t) const;

    // Mapping under a state's transformer (the own one without a state); no transformer, no change.
    void TransformPoint(POINT& p, const SK_Graphic* state = nullptr) const;
    void TransformPointTo(const POINT& p, POINT& out, const SK_Graphic* state = nullptr) const;
    void Transform(float x, float y, float& outX, float& outY, const SK_Graphic* state = nullptr) const;
    void TransformPointsTo(const POINT* points, int count, POINT* out, const SK_Graphic* state = nullptr) const;
    void TransformRect(float& x0, float& y0, float& x1, float& y1, const SK_Graphic* state = nullptr) const;
    void InvTransformPoint(POINT& p, const SK_Graphic* state = nullptr) const;

    void GetTotalState(SK_Graphic* destination) const;

    // Bounds: float bounds include the tolerance; the integer box widens them by one unit and
    // truncates toward zero; rectangles are normalised.
    void GetBoundsWithState(float& minX, float& minY, float& maxX, float& maxY, SK_Graphic* state);
    void GetBounds(float& minX, float& minY, float& maxX, float& maxY);
    void GetBox(int& minX, int& minY, int& maxX, int& maxY);
    void GetBoundsRect(CRect& r);
    void GetBoundsRectWithState(CRect& r, SK_Graphic* state);

    // Selects the state's pen, brush and font (the framework defaults where it has none), in the
    // state's colours. Each PrepareDC must be followed by RestoreDC before the next one.
    static void PrepareDC(CDC* dc, const SK_Graphic* state);
    static void RestoreDC(CDC* dc);

    // Framework-wide values
    static int GetLivingCount();
    static const SK_Transformer* GetSharedIdentity();
    static void EnableExtentCache();
    static int IsExtentCacheEnabled();
    // How many times a graphic has come to hold a cached extent: while the count stays the
    // same, no graphic made in the meantime holds one, and attaching it drops nothing.
    static std::uint64_t GetCachedExtentCount();

protected:
    // Every graphic that stores a cached extent counts it here.
    static void CountCachedExtent();

private:
    // The state to evaluate under: the graphic itself at the root, else its total state.
    template <typename Fn>
    auto WithTotalState(Fn fn);

    SK_Graphic* m_parent = nullptr;
    COLORREF* m_fgColor = nullptr;
    COLORREF* m_fillColor = nullptr;
    COLORREF* m_bgColor = nullptr;
    SK_Component* m_owner = nullptr;
    // The transformer: null, the room inside the graphic, or one adopted by SetTransformer.
    SK_Transformer* m_transformer = nullptr;
    SK_Transformer m_ownTransformer;
    bool m_isOwnersSnapshot = false;

    // Every change to what the bounds of this graphic or of its ancestors depend on (the
    // transformer and the SK_BoundsValue of derived graphics) calls this first. An owner whose
    // snapshot is still its graphic as it stands (SK_Component::TakeSnapshot) gets its copy
    // here, before the change: an unchanged graphic is never copied. A graphic that stands for
    // no snapshot and has no parent, as one being read, has nothing to do: kept inline.
    void BeforeChange()
    {
        if (m_isOwnersSnapshot || m_parent)
            KeepSnapshotsBeforeChange();
    }
    // A component that lets its graphic go keeps its snapshot first (SK_Component::SetGraphic).
    friend class SK_Component;
    // BeforeChange for this graphic and its ancestors.
    void KeepSnapshotsBeforeChange();
    // The transformer, made the identity first when there is none.
    SK_Transformer& OwnTransformer();
    void DropTransformer();
};

class SK_FullGraphic : public SK_Graphic
{
public:
    explicit SK_FullGraphic(const SK_Graphic* state = nullptr);

    void SetBrush(CBrush* brush) override { m_brush = brush; }
    CBrush* GetBrush() const override { return m_brush; }
    // Final: SetFontAndPen changes both with one round of cache invalidation, which a graphic
    // of its own pen or font setting would bypass.
    void SetPen(CPen* pen) final;
    CPen* GetPen() const override { return m_pen; }
    void SetFont(CFont* font) final;
    CFont* GetFont() const override { return m_font; }
    void SetFontAndPen(CFont* font, CPen* pen) final;
    SK_Graphic* Clone() const override;

private:
    SK_BoundsValue<CPen*> m_pen;
    CBrush* m_brush = nullptr;
    SK_BoundsValue<CFont*> m_font;
};
