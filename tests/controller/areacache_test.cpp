// The cached area lists after components leave them: what a reader sees must be what taking each
// component out at once would have left, whatever comes between the removal and the read.
#include "controller/areacache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name also serves as the third field, so an area made here has the same text in both.
CachedArea AreaOf(const char* name, const char* source, std::vector<CString> components)
{
    return {name, source, name, std::move(components)};
}

// Goes through Areas(), the read that must already show every removal. The index must be that of
// an area in the cache.
std::vector<std::string> Listed(const AreaCache& cache, int index)
{
    std::vector<std::string> names;
    for (const CString& component : cache.Areas()[static_cast<std::size_t>(index)].components)
        names.push_back(component.str());
    return names;
}

class AreaCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // P2 stands twice in A1, and P3 stands in both A1 and A2, so removals can be checked for
        // repeats and for staying within one area.
        m_cache.Append({AreaOf("A1", "PROJ", {"P1", "P2", "P3", "P2", "P4"}), AreaOf("A2", "PROJ", {"P5", "P3"}),
                        AreaOf("A3", "PROJ", {"P6"})});
    }
    AreaCache m_cache;
};

TEST_F(AreaCacheTest, RemovedComponentsLeaveTheirListInOrderEveryEntryOfThem)
{
    m_cache.RemoveComponent(0, "P2");
    m_cache.RemoveComponent(0, "P1");
    m_cache.RemoveComponent(0, "P9");   // not listed: nothing changes
    m_cache.AddComponent(1, "P1");
    EXPECT_EQ(Listed(m_cache, 0), (std::vector<std::string>{"P3", "P4"}));
    EXPECT_EQ(Listed(m_cache, 1), (std::vector<std::string>{"P5", "P3", "P1"}));
    // A name differing in case is another component.
    m_cache.RemoveComponent(1, "p5");
    EXPECT_EQ(Listed(m_cache, 1), (std::vector<std::string>{"P5", "P3", "P1"}));
}

TEST_F(AreaCacheTest, AComponentThatLeavesAndComesBackIsListedLastOnce)
{
    // The list goes from P1 P2 P3 P2 P4 to P1 P4, then gains P2 at the end. A removal still
    // waiting when P2 is added must not take the new entry too.
    m_cache.RemoveComponent(0, "P2");
    m_cache.RemoveComponent(0, "P3");
    m_cache.AddComponent(0, "P2");
    EXPECT_EQ(Listed(m_cache, 0), (std::vector<std::string>{"P1", "P4", "P2"}));
}

TEST_F(AreaCacheTest, RemovalsReachTheirAreaWhenAnEarlierAreaGoesOrSourcesChange)
{
    m_cache.RemoveComponent(1, "P5");
    m_cache.RemoveComponent(2, "P6");
    // A2 and A3 move from places 1 and 2 to 0 and 1, and their removals have to move with them.
    m_cache.RemoveArea(0);
    ASSERT_EQ(m_cache.Areas().size(), 2u);
    EXPECT_EQ(Listed(m_cache, 0), (std::vector<std::string>{"P3"}));
    EXPECT_TRUE(Listed(m_cache, 1).empty());

    m_cache.RemoveComponent(0, "P3");
    // B1 arrives at place 2 with its own P3, which the removal from A2 must not touch.
    m_cache.ReplaceSource("IMP1", {AreaOf("B1", "IMP1", {"P3"})});
    EXPECT_TRUE(Listed(m_cache, 0).empty());
    EXPECT_EQ(Listed(m_cache, 2), (std::vector<std::string>{"P3"}));
}

TEST_F(AreaCacheTest, TheProjectAreaListingAComponentIsFoundAfterItLeftAnother)
{
    // The first area in cache order wins, so A2 is given only once P3 has left A1.
    EXPECT_EQ(m_cache.ProjectAreaListing("P3"), "A1");
    m_cache.RemoveComponent(0, "P3");
    EXPECT_EQ(m_cache.ProjectAreaListing("P3"), "A2");
    m_cache.RemoveComponent(1, "P3");
    EXPECT_TRUE(m_cache.ProjectAreaListing("P3").IsEmpty());
}

} // namespace
