/*
 * Checks the run-time class information on a short chain, CCircle over CShape over CObject. The
 * kind test follows the bases upwards only, objects are made from a class name, and a downcast
 * answers null for an object of another kind.
 */
#include "platform/cobject.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CShape : public CObject
{
    DECLARE_DYNCREATE(CShape)
};
IMPLEMENT_DYNCREATE(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

} // namespace

TEST(RuntimeClass, KindOfFollowsTheBaseChain)
{
    CCircle circle;
    CShape shape;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_FALSE(circle.IsSerializable());
}

TEST(RuntimeClass, CreatesByNameAndDowncastsSafely)
{
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CCircle"));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CCircle");
    // An unknown name and a null name both answer null.
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);

    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, made.get()), made.get());
    CShape shape;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, &shape), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, nullptr), nullptr);
}
