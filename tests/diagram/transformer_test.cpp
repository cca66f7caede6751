// The affine transformer, the math helpers and the global rounding and line helpers.
#include "diagram/GRMATRIX.h"
#include "diagram/SKGLBLS.h"
#include "diagram/Skmath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

// The six coefficients by name. Points are row vectors: x' = x*a00 + y*a10 + tx and y' = x*a01 +
// y*a11 + ty, so tx and ty form the third row.
struct Matrix
{
    float a00, a01, a10, a11, tx, ty;
};

Matrix MatrixOf(const SK_Transformer& t)
{
    Matrix m{};
    t.GetMatrix(m.a00, m.a01, m.a10, m.a11, m.tx, m.ty);
    return m;
}

TEST(Transformer, QuarterTurnLeavesTinyDiagonalSoIdentityFlagStaysOff)
{
    SK_Transformer t;
    t.Rotate(90);
    const Matrix m = MatrixOf(t);
    EXPECT_FLOAT_EQ(m.a01, 1.0f);
    EXPECT_FLOAT_EQ(m.a10, -1.0f);
    // The angle in radians is rounded, so the cosine of 90 degrees comes out near -4.4e-8 instead
    // of 0. A quarter turn therefore has to be recognised with a tolerance, such as the 1e-6
    // below.
    EXPECT_FLOAT_EQ(m.a00, -4.371139e-8f);
    EXPECT_FLOAT_EQ(m.a11, -4.371139e-8f);
    EXPECT_EQ(t.IsIdentity(), 0);
    EXPECT_TRUE(t.IsQuarterTurn(1e-6f));

    SK_Transformer full;
    full.Rotate(360);
    // A full turn leaves the same kind of residue in its sine. Code that takes a shortcut on
    // IsIdentity must not expect it after rotating back to the start.
    EXPECT_FLOAT_EQ(MatrixOf(full).a01, 1.7484555e-7f);
    EXPECT_EQ(full.IsIdentity(), 0);
}

TEST(Transformer, RotationMapsPointsClockwiseOnScreen)
{
    SK_Transformer t;
    t.Rotate(90);
    POINT p{10, 0};
    t.TransformPoint(p);
    EXPECT_EQ(p.x, 0);
    // The y axis points down on the screen, so going from +x to +y is a clockwise turn. The tiny
    // a00 gives x = -4.4e-7, which rounds to 0.
    EXPECT_EQ(p.y, 10);
}

TEST(Transformer, TranslationThereAndBackRestoresIdentity)
{
    SK_Transformer t;
    t.Translate(3, 4);
    EXPECT_EQ(t.IsIdentity(), 0);
    t.Translate(-3, -4);
    // Small whole numbers cancel exactly in float, so the flag comes back on after it was off.
    EXPECT_EQ(t.IsIdentity(), 1);
    EXPECT_TRUE(t == SK_Transformer());
}

TEST(Transformer, ScaleAfterTranslateScalesTheTranslationRow)
{
    SK_Transformer t;
    t.Translate(1, 1);
    t.Scale(2, 3);
    const Matrix m = MatrixOf(t);
    // The scale acts after the move: the translation (1, 1) becomes (1*2, 1*3). Scaling first
    // would have left it at (1, 1).
    EXPECT_FLOAT_EQ(m.tx, 2);
    EXPECT_FLOAT_EQ(m.ty, 3);
    EXPECT_FLOAT_EQ(m.a00, 2);
    EXPECT_FLOAT_EQ(m.a11, 3);
}

TEST(Transformer, EqualityUsesTheIdentityFlag)
{
    EXPECT_TRUE(SK_Transformer() == SK_Transformer(1, 0, 0, 1, 0, 0));
    EXPECT_TRUE(SK_Transformer(2, 0, 0, 2, 1, 1) == SK_Transformer(2, 0, 0, 2, 1, 1));
    EXPECT_TRUE(SK_Transformer(2, 0, 0, 2, 1, 1) != SK_Transformer(2, 0, 0, 2, 1, 2));
    EXPECT_TRUE(SK_Transformer() != SK_Transformer(1, 0, 0, 1, 0, 1));
    // The cast selects the constructor that takes a pointer; a null one gives the identity.
    EXPECT_TRUE(SK_Transformer(static_cast<const SK_Transformer*>(nullptr)) == SK_Transformer());
}

TEST(Transformer, PremultiplyAndPostmultiplyComposeInOppositeOrders)
{
    SK_Transformer scale(2, 0, 0, 2, 0, 0);
    SK_Transformer move(1, 0, 0, 1, 5, 0);

    SK_Transformer moveThenScale(move);
    moveThenScale.Postmultiply(scale);   // move first, then scale
    float x, y;
    moveThenScale.Transform(1, 1, x, y);
    // (1, 1) moves to (6, 1) and then doubles to (12, 2).
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 2);

    SK_Transformer scaleThenMove(move);
    scaleThenMove.Premultiply(scale);    // scale first, then move
    scaleThenMove.Transform(1, 1, x, y);
    // (1, 1) doubles to (2, 2) and then moves to (7, 2).
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FLOAT_EQ(y, 2);
}

TEST(Transformer, InverseUndoesTheMapping)
{
    SK_Transformer t;
    t.Scale(2, 3);
    t.Rotate(30);
    t.Translate(7, -4);
    float x, y, bx, by;
    t.Transform(5, 6, x, y);
    // The inverse is checked in two ways: mapping back through the unchanged transformer, and
    // inverting a copy to map forward with it.
    ASSERT_TRUE(t.InvTransform(x, y, bx, by));
    EXPECT_NEAR(bx, 5, 1e-4);
    EXPECT_NEAR(by, 6, 1e-4);

    SK_Transformer inverse(t);
    ASSERT_TRUE(inverse.Invert());
    inverse.Transform(x, y, bx, by);
    EXPECT_NEAR(bx, 5, 1e-4);
    EXPECT_NEAR(by, 6, 1e-4);
}

TEST(Transformer, SingularMatrixRefusesInversion)
{
    // The determinant is 0*1 - 0*0 = 0: every x collapses onto 3, so there is no way back.
    SK_Transformer t(0, 0, 0, 1, 3, 4);
    EXPECT_TRUE(t.IsSingular());
    EXPECT_FALSE(t.Invert());
    EXPECT_TRUE(t == SK_Transformer(0, 0, 0, 1, 3, 4));   // unchanged

    float x = -1, y = -1;
    EXPECT_FALSE(t.InvTransform(10, 20, x, y));
    // A refused inversion still writes its outputs, with the input point, so the -1 values are
    // gone.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    POINT p{7, 8};
    EXPECT_FALSE(t.InvTransformPoint(p));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    EXPECT_FALSE(t.InvTransformRect(x0, y0, x1, y1));
}

TEST(Transformer, RectangleAt45DegreesGivesTheBoxOfTheRotatedCorners)
{
    SK_Transformer t;
    t.Rotate(45);
    float x0 = 0, y0 = 0, x1 = 10, y1 = 10;
    t.TransformRect(x0, y0, x1, y1);
    // The corners land at (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07). The result is their
    // upright box, larger than the original square.
    EXPECT_NEAR(x0, -7.0710678, 1e-4);
    EXPECT_NEAR(x1, 7.0710678, 1e-4);
    EXPECT_NEAR(y0, 0, 1e-4);
    EXPECT_NEAR(y1, 14.142136, 1e-4);
}

TEST(Transformer, IntegerPointsRoundHalvesAwayFromZero)
{
    struct Case
    {
        float tx;
        LONG expected;
    };
    // 0.49999997f is the largest float below one half. Adding 0.5f to it in float arithmetic gives
    // 1, so rounding by a plain add and truncate would fail this case.
    const Case cases[] = {{2.5f, 3}, {-2.5f, -3}, {-0.5f, -1}, {0.49999997f, 0}, {1.4f, 1}, {-1.6f, -2}};
    for (const Case& c : cases) {
        SK_Transformer t(1, 0, 0, 1, c.tx, 0);
        POINT p{0, 0};
        t.TransformPoint(p);
        EXPECT_EQ(p.x, c.expected) << "tx " << c.tx;
    }
}

TEST(Transformer, InverseDeltaIsTheMovementBackToLocalCoordinates)
{
    SK_Transformer t(1, 0, 0, 1, 10, 20);
    float dx, dy;
    ASSERT_TRUE(t.InvTransformDelta(POINT{15, 25}, dx, dy));
    // (15, 25) maps back to (5, 5), and the delta is that minus the given point: 5 - 15 = -10 and
    // 5 - 25 = -20.
    EXPECT_FLOAT_EQ(dx, -10);
    EXPECT_FLOAT_EQ(dy, -20);
}

TEST(MathHelpers, CubicRootByFalsePosition)
{
    double root = 0;
    // x^3 - 2 has its root at the cube root of 2.
    ASSERT_EQ(sk_cubic_root(1, 0, 0, -2, 1e-9, 0, 2, &root, 100), 1);
    EXPECT_NEAR(root, 1.2599210498948732, 1e-6);
    // No sign change between the ends, and a root exactly at an end, are not found.
    EXPECT_EQ(sk_cubic_root(1, 0, 0, -2, 1e-9, 2, 3, &root, 100), 0);
    EXPECT_EQ(sk_cubic_root(1, 0, 0, -8, 1e-9, 2, 3, &root, 100), 0);
    // Too few iterations give up.
    EXPECT_EQ(sk_cubic_root(1, 0, 0, -2, 1e-12, 0, 2, &root, 2), 0);
    // The coefficients run from the cube down to the constant: 1*8 + 2*4 + 3*2 + 4 = 26.
    EXPECT_DOUBLE_EQ(sk_cubic_value(1, 2, 3, 4, 2), 26);
}

TEST(MathHelpers, MinimaAndMaxima)
{
    EXPECT_EQ(sk_fmax4(1, 7, -3, 2), 7);
    EXPECT_EQ(sk_fmin4(1, 7, -3, 2), -3);
    EXPECT_EQ(sk_abs(-5), 5);
    EXPECT_EQ(sk_iabs(-5), 5);
}

TEST(Globals, RoundHalvesAwayFromZeroAndClampsAtTheIntRange)
{
    EXPECT_EQ(sk_round(2.5), 3);
    EXPECT_EQ(sk_round(-2.5), -3);
    EXPECT_EQ(sk_round(0), 0);
    EXPECT_EQ(sk_round(-0.4), 0);
    EXPECT_EQ(sk_round(1e12), INT_MAX);
    EXPECT_EQ(sk_round(-1e12), INT_MIN);
    EXPECT_EQ(sk_round(-2147483647.9), INT_MIN);   // rounds to the last int, not past it
    EXPECT_EQ(sk_round(2147483646.9), INT_MAX);
}

TEST(Globals, NextLineSplitsAtLineFeedsAndDropsCarriageReturns)
{
    struct Case
    {
        const char* text;
        // last is the index of the line's final character, inclusive, so an empty line at 0 has
        // -1. next is where the following line starts; a line that ends with the text gives length
        // + 1, as "abc" gives 4.
        int start, last, count, next;
    };
    const Case cases[] = {
        {"ab\r\ncd", 0, 1, 2, 4},
        {"ab\r\ncd", 4, 5, 2, 7},
        {"\nxy", 0, -1, 0, 1},
        {"abc", 0, 2, 3, 4},
        {"\r\n", 0, -1, 0, 2},
    };
    for (const Case& c : cases) {
        // No case expects -9, so an output left unwritten shows up as a failure.
        int last = -9, count = -9, next = -9;
        sk_next_line(c.text, static_cast<int>(std::strlen(c.text)), c.start, last, count, next);
        EXPECT_EQ(last, c.last) << c.text << " from " << c.start;
        EXPECT_EQ(count, c.count) << c.text << " from " << c.start;
        EXPECT_EQ(next, c.next) << c.text << " from " << c.start;
    }
}

TEST(Globals, StrdupCopiesWithTerminator)
{
    // The caller owns the copy and frees it with delete[], hence the array form of unique_ptr.
    std::unique_ptr<char[]> copy(sk_strdup("pump"));
    EXPECT_STREQ(copy.get(), "pump");
    EXPECT_EQ(sk_strdup(nullptr), nullptr);
}

} // namespace
