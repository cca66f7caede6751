// SK_Transformer: the 2-D affine transformation of the diagram framework. Points are row
// vectors multiplied on the left: x' = x*a00 + y*a10 + tx, y' = x*a01 + y*a11 + ty.
// "A x B" means apply A first, then B. A flag tells cheaply whether the matrix is the identity.
#pragma once

#include "platform/wintypes.h"

class SK_Transformer
{
public:
    SK_Transformer();
    // Every change keeps the identity flag up to date, so a copy takes it as it is.
    SK_Transformer(const SK_Transformer& other) = default;
    explicit SK_Transformer(const SK_Transformer* other);
    SK_Transformer(float a00, float a01, float a10, float a11, float tx, float ty);
    SK_Transformer& operator=(const SK_Transformer& other) = default;
    virtual ~SK_Transformer() = default;

    bool operator==(const SK_Transformer& other) const;
    bool operator!=(const SK_Transformer& other) const { return !(*this == other); }

    virtual void GetMatrix(float& a00, float& a01, float& a10, float& a11, float& tx, float& ty) const;
    int IsIdentity() const { return m_identity; }

    // Matrix operations; each keeps the identity flag up to date.
    void Premultiply(const SK_Transformer& t);   // this := t x this
    void Postmultiply(const SK_Transformer& t);  // this := this x t
    // Answers false and leaves the matrix unchanged when it is singular (determinant 0 or not
    // finite): a singular matrix has no inverse.
    bool Invert();
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void Rotate(float degrees);
    float Determinant() const;
    bool IsSingular() const;
    void GetScaleFactors(float& sx, float& sy) const;
    bool IsRotated(float tolerance) const;
    bool IsQuarterTurn(float tolerance) const;

    // Forward mapping; integer points round halves away from zero.
    void Transform(float x, float y, float& outX, float& outY) const;
    void TransformPoint(POINT& p) const;
    void TransformPointTo(const POINT& p, POINT& out) const;
    void TransformPoints(POINT* points, int count) const;
    void TransformPointsTo(const POINT* points, int count, POINT* out) const;
    void TransformRect(float& x0, float& y0, float& x1, float& y1) const;

    // Inverse mapping computed from the matrix itself. On a singular matrix the coordinates are
    // left as given and false is answered.
    bool InvTransform(float x, float y, float& outX, float& outY) const;
    bool InvTransformPoint(POINT& p) const;
    bool InvTransformPointTo(const POINT& p, POINT& out) const;
    bool InvTransformPoints(POINT* points, int count) const;
    bool InvTransformPointsTo(const POINT* points, int count, POINT* out) const;
    bool InvTransformRect(float& x0, float& y0, float& x1, float& y1) const;
    bool InvTransformDelta(const POINT& p, float& dx, float& dy) const;

    void UpdateIdentity();
    // Makes the matrix the one given, the identity flag with it.
    void SetMatrix(float a00, float a01, float a10, float a11, float tx, float ty);
    // The same for the entries in that order: a00, a01, a10, a11, tx, ty.
    void SetMatrix(const float (&entries)[6])
    {
        m_a00 = entries[0], m_a01 = entries[1], m_a10 = entries[2], m_a11 = entries[3];
        m_tx = entries[4], m_ty = entries[5];
        UpdateIdentity();
    }

private:

    int m_identity = 1;
    float m_a00 = 1, m_a01 = 0;
    float m_a10 = 0, m_a11 = 1;
    float m_tx = 0, m_ty = 0;
};
