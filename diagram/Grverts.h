// SK_Vertices, a graphic over its own copy of a point array with a cached extent, and
// SK_MultiLine, the open polyline drawn through such points.
#pragma once

#include "diagram/GRAPHIC.h"

#include "platform/geometry.h"

#include <optional>
#include <vector>

class SK_Vertices : public SK_Graphic
{
public:
    // Copies the points, or takes them; a vertex graphic holds at least one.
    SK_Vertices(const POINT* points, int count, const SK_Graphic* state = nullptr);
    explicit SK_Vertices(std::vector<POINT>&& points, const SK_Graphic* state = nullptr);

    SK_Graphic* Clone() const override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    int IsExtentCached() const override;
    void UncacheExtent() override { m_cached.reset(); }

    // The points and their count.
    virtual int GetVertices(const POINT*& points) const;
    bool operator==(const SK_Vertices& other) const;
    bool operator!=(const SK_Vertices& other) const { return !(*this == other); }

    const std::vector<POINT>& Points() const { return m_points; }
    int GetCount() const { return static_cast<int>(m_points.size()); }

protected:
    void CacheExtent(float minX, float minY, float cx, float cy, float tolerance);
    // Maps an extent in own coordinates under the state.
    void ReportExtent(const SK_Extent& local, float& minX, float& minY, float& cx, float& cy, float& tolerance,
                      SK_Graphic* state);

    std::vector<POINT> m_points;

private:
    std::optional<SK_Extent> m_cached;   // kept in place: measuring allocates nothing
};

class SK_MultiLine : public SK_Vertices
{
public:
    SK_MultiLine(const POINT* points, int count, const SK_Graphic* state = nullptr);
    explicit SK_MultiLine(std::vector<POINT>&& points);

    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

private:
    SK_BoundsValue<CPen*> m_pen;
};
