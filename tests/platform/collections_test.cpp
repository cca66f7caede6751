/*
 * Exercises the list, array and map containers through their public calls, with plain numbers,
 * strings, pointers and an element type that counts its living copies. Lists and maps are walked
 * with a POSITION that each step moves on and that turns null after the last element. Arrays are
 * addressed by index, and an index outside the array raises CInvalidArgException except in the
 * calls that grow it. The element type Tracked holds its counter and its refusal switch in static
 * members, so its tests must leave both at their starting values.
 */
#include "platform/collections.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Copies the list into a vector from head to tail. GetNext answers the element at pos and then
// moves pos on, so the loop has no step of its own. The decay strips the reference from GetHead's
// type, since a vector cannot hold references.
template <class LIST>
std::vector<typename std::decay_t<decltype(std::declval<LIST&>().GetHead())>> Forward(const LIST& list)
{
    std::vector<std::decay_t<decltype(list.GetHead())>> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    return out;
}

// The same walk from the tail. Comparing both directions shows that the links agree both ways
// after an insertion.
template <class LIST>
std::vector<std::decay_t<decltype(std::declval<LIST&>().GetHead())>> Backward(const LIST& list)
{
    std::vector<std::decay_t<decltype(list.GetHead())>> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(list.GetPrev(pos));
    return out;
}

using Ints = std::vector<int>;

TEST(CollectionsList, PositionsInsertRemoveAndFind)
{
    CList<int, int> list;
    // The position is kept because it must go on naming the element 2 while others are added
    // around it; RemoveAt uses it further down.
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    list.InsertAfter(two, 4);
    list.InsertBefore(list.Find(4), 3);
    list.InsertBefore(nullptr, 0);   // null: at the head
    list.InsertAfter(nullptr, 5);    // null: at the tail
    EXPECT_EQ(Forward(list), (Ints{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Backward(list), (Ints{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(list.GetCount(), 6);

    list.RemoveAt(two);
    list.SetAt(list.FindIndex(0), 10);
    EXPECT_EQ(Forward(list), (Ints{10, 1, 3, 4, 5}));
    // Five elements have the indices 0 to 4, so 5 is the first one that answers null.
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), 3);

    EXPECT_EQ(list.RemoveHead(), 10);
    EXPECT_EQ(list.RemoveTail(), 5);
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 4);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CollectionsList, FindStartsAfterTheGivenPosition)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail("b");
    list.AddTail("a");
    const POSITION first = list.Find("a");
    // The search begins behind the position given, so passing the last match finds the next one
    // and not the same one again.
    const POSITION second = list.Find("a", first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.Find("a", second), nullptr);
    EXPECT_EQ(list.Find("z"), nullptr);
}

TEST(CollectionsList, AddingAWholeListKeepsItsOrder)
{
    CList<int, int> list;
    CList<int, int> other;
    list.AddTail(5);
    other.AddTail(1);
    other.AddTail(2);
    // The added list goes in as a block: 1, 2 lands before 5 and not reversed, as adding each
    // element at the head in turn would do.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(Forward(list), (Ints{1, 2, 5, 1, 2}));
    EXPECT_EQ(other.GetCount(), 2);
}

TEST(CollectionsList, NullPositionAndEmptyListRaise)
{
    CPtrList list;
    // A variable is needed here because GetNext and GetPrev change the position they are given.
    POSITION none = nullptr;
    EXPECT_THROW(list.GetNext(none), CInvalidArgException);
    EXPECT_THROW(list.GetPrev(none), CInvalidArgException);
    EXPECT_THROW(list.GetAt(nullptr), CInvalidArgException);
    EXPECT_THROW(list.SetAt(nullptr, nullptr), CInvalidArgException);
    EXPECT_THROW(list.RemoveAt(nullptr), CInvalidArgException);
    EXPECT_THROW(list.GetHead(), CInvalidArgException);
    EXPECT_THROW(list.RemoveTail(), CInvalidArgException);
}

TEST(CollectionsList, RemovingDuringIterationKeepsTheNextPosition)
{
    CList<int, int> list;
    for (int i = 0; i < 6; ++i)
        list.AddTail(i);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext has already moved pos to the following element when RemoveAt runs, so the
        // removed element is not the one the loop continues from.
        const POSITION current = pos;
        if (list.GetNext(pos) % 2 == 0)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (Ints{1, 3, 5}));
}

// An element that counts the living copies and can refuse to be copied.
struct Tracked
{
    // Counts the objects alive now, temporaries included. It is shared by the tests that use
    // Tracked, so each of them must end at 0.
    static inline int living = 0;
    static inline bool refuseCopies = false;
    explicit Tracked(int v) : value(v) { ++living; }
    Tracked(const Tracked& other) : value(other.value)
    {
        // The throw comes before the count goes up: an object whose constructor throws is never
        // destroyed, so counting it first would leave living one too high.
        if (refuseCopies)
            throw std::runtime_error("copy refused");
        ++living;
    }
    // Assignment replaces a value in an existing object, so the count stays as it is.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --living; }
    bool operator==(const Tracked& other) const { return value == other.value; }
    int value;
};

// Collects plain numbers, so that the vector keeps no Tracked objects alive to disturb the count.
std::vector<int> Values(const CList<Tracked>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos).value);
    return out;
}

// Whatever block size a caller passes, elements removed from the middle leave the others in
// order, an emptied list starts over, and every element is destroyed exactly once.
TEST(CollectionsList, AnyBlockSizeKeepsElementsApartAndDestroysEachOnce)
{
    for (const INT_PTR blockSize : {INT_PTR{0}, INT_PTR{1}, INT_PTR{3}, INT_PTR{10}}) {
        SCOPED_TRACE(blockSize);
        {
            CList<Tracked> list(blockSize);
            // Each temporary dies at the end of its statement, which leaves only the list's own
            // copies in the count.
            for (int i = 0; i < 25; ++i)
                list.AddTail(Tracked(i));
            for (POSITION pos = list.GetHeadPosition(); pos;) {
                const POSITION current = pos;
                if (list.GetNext(pos).value % 3 != 0)
                    list.RemoveAt(current);
            }
            for (int i = 100; i < 104; ++i)
                list.AddHead(Tracked(i));
            // Of 0 to 24 the nine multiples of 3 stay. The four added at the head come out in
            // reverse, which makes 13 elements, the number of living objects expected next.
            EXPECT_EQ(Values(list), (std::vector<int>{103, 102, 101, 100, 0, 3, 6, 9, 12, 15, 18, 21, 24}));
            EXPECT_EQ(Tracked::living, 13);
            while (!list.IsEmpty())
                list.RemoveTail();
            EXPECT_EQ(Tracked::living, 0);
            // AddTail answers the new position, which InsertAfter takes directly. The list has
            // been emptied element by element before this, so it must be usable again.
            list.InsertAfter(list.AddTail(Tracked(7)), Tracked(8));
            EXPECT_EQ(Values(list), (std::vector<int>{7, 8}));
        }
        // The list still held 7 and 8 when its scope closed, so this checks its destructor.
        EXPECT_EQ(Tracked::living, 0);
    }
}

TEST(CollectionsList, AnElementThatFailsToCopyLeavesTheListAsItWas)
{
    {
        CList<Tracked> list(2);
        list.AddTail(Tracked(1));
        list.AddTail(Tracked(2));
        // Only copying is refused. The temporaries below are made from an int and succeed, so the
        // exception comes from the copy into the list.
        Tracked::refuseCopies = true;
        EXPECT_THROW(list.AddTail(Tracked(3)), std::runtime_error);
        EXPECT_THROW(list.InsertBefore(list.GetTailPosition(), Tracked(4)), std::runtime_error);
        // The switch must be off again before the next AddTail, which needs a copy.
        Tracked::refuseCopies = false;
        EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
        list.AddTail(Tracked(5));
        EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 5}));
    }
    EXPECT_EQ(Tracked::living, 0);
}

struct Shape : CObject
{
    explicit Shape(int i) : id(i) {}
    int id;
};

TEST(CollectionsTyped, TypedListAndArrayAnswerTheirType)
{
    Shape a(1);
    Shape b(2);
    CTypedPtrList<CObList, Shape*> list;
    // The list holds the addresses of objects on the stack, which must outlive it and are not its
    // to delete.
    list.AddTail(&a);
    list.AddHead(&b);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos)->id, 2);
    EXPECT_EQ(list.GetNext(pos)->id, 1);
    EXPECT_EQ(list.Find(&a), list.GetTailPosition());

    CTypedPtrArray<CPtrArray, Shape*> array;
    array.Add(&a);
    array.Add(&a);
    // The indexed element can be assigned to as well as read, and in both cases it acts as a Shape
    // pointer without a cast.
    array[1] = &b;
    EXPECT_EQ(array[1]->id, 2);
    Shape* first = array[0];
    EXPECT_EQ(first, &a);
    EXPECT_EQ(array.GetAt(1), &b);
}

TEST(CollectionsTyped, TypedMapLooksUpAndIterates)
{
    Shape a(1);
    CTypedPtrMap<CMapStringToPtr, CString, Shape*> map;
    map["a"] = &a;
    Shape* found = nullptr;
    EXPECT_TRUE(map.Lookup("a", found));
    EXPECT_EQ(found, &a);
    // Starts with a value other than null, so that a failed lookup that cleared its output would
    // be noticed.
    Shape* untouched = &a;
    EXPECT_FALSE(map.Lookup("b", untouched));
    EXPECT_EQ(untouched, &a);
    POSITION pos = map.GetStartPosition();
    CString key;
    Shape* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, &a);
    EXPECT_EQ(pos, nullptr);
}

TEST(CollectionsArray, GrowInsertRemove)
{
    CDWordArray array;
    array.SetSize(2);
    EXPECT_EQ(array[0], 0u);
    array.SetAt(1, 7);
    array.InsertAt(4, 9);   // past the end: grows with zeros first
    // The array had 2 elements. Inserting at 4 fills 2 and 3 with zeros and puts 9 at 4, which
    // makes 5.
    EXPECT_EQ(array.GetSize(), 5);
    EXPECT_EQ(array.GetUpperBound(), 4);
    EXPECT_EQ(array[3], 0u);
    EXPECT_EQ(array[4], 9u);
    array.InsertAt(0, 3, 2);
    // Two threes at the front give 3, 3, 0, 7, 0, 0, 9. Removing two from index 2 takes out 0 and
    // 7.
    array.RemoveAt(2, 2);
    std::vector<DWORD> values(array.GetData(), array.GetData() + array.GetSize());
    EXPECT_EQ(values, (std::vector<DWORD>{3, 3, 0, 0, 9}));
    array.SetAtGrow(6, 1);
    EXPECT_EQ(array.GetSize(), 7);
    // Add answers the index of the new element. The value comes from the array itself and must
    // arrive unchanged even though the array grows.
    EXPECT_EQ(array.Add(array[0]), 7);
    EXPECT_EQ(array[7], 3u);
}

TEST(CollectionsArray, AppendCopyAndSelfAppend)
{
    CStringArray a;
    a.Add("x");
    a.Add("y");
    CStringArray b;
    b.Add("0");
    // Append answers the index of the first element added: 1 behind the single "0", then 3.
    // Appending b to itself must take its length once at the start, giving 0, x, y, 0, x, y.
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(b.Append(b), 3);
    ASSERT_EQ(b.GetSize(), 6);
    EXPECT_EQ(b[5], "y");
    a.Copy(b);
    EXPECT_EQ(a.GetSize(), 6);
    a.RemoveAll();
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CollectionsArray, IndicesOutsideRaise)
{
    CByteArray array;
    array.Add(1);
    EXPECT_THROW(array.GetAt(1), CInvalidArgException);
    EXPECT_THROW(array[-1], CInvalidArgException);
    EXPECT_THROW(array.SetAt(5, 0), CInvalidArgException);
    // The start is valid but the count runs past the single element, and that raises too.
    EXPECT_THROW(array.RemoveAt(0, 2), CInvalidArgException);
    EXPECT_THROW(array.SetSize(-1), CInvalidArgException);
}

TEST(CollectionsMap, IteratesInTheOrderKeysWereFirstAdded)
{
    CMapStringToString map;
    for (const char* key : {"pump", "tank", "valve", "compressor"})
        map[key] = CString(key) + "!";
    map.SetAt("tank", "replaced");   // keeps its place
    map.RemoveKey("pump");
    map["pump"] = "again";           // goes to the end

    std::vector<std::string> keys;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        CString value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key.str() + "=" + value.str());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"tank=replaced", "valve=valve!", "compressor=compressor!", "pump=again"}));
}

TEST(CollectionsMap, LookupRemoveAndRemovingWhileIterating)
{
    int a = 0;
    int b = 0;
    CMapPtrToPtr map;
    map.InitHashTable(17);
    map.SetAt(&a, &b);
    map.SetAt(&b, &a);
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(&a, value));
    EXPECT_EQ(value, &b);
    EXPECT_EQ(map[&value], nullptr);   // a new key answers a null value
    EXPECT_EQ(map.GetCount(), 3);

    for (POSITION pos = map.GetStartPosition(); pos;) {
        void* key = nullptr;
        // Moves pos on before the key is removed, so the loop can empty the map as it goes.
        map.GetNextAssoc(pos, key, value);
        map.RemoveKey(key);
    }
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.RemoveKey(&a));
    EXPECT_FALSE(map.Lookup(&a, value));

    CMapWordToPtr words;
    words[7] = &a;
    EXPECT_TRUE(words.Lookup(7, value));
    EXPECT_EQ(value, &a);
}

} // namespace
